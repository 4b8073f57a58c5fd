#pragma once
// The root of one screen. It fills the visible area and ignores its anchor for positioning.
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
