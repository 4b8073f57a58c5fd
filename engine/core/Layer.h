#pragma once
// A plain full-screen layer: its content is the visible size and it ignores its anchor.
#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
