#pragma once
// The back layer of the scenes: one colour over the whole screen, with an optional picture
// centred in the design frame.
#include <string>

#include "engine/render/ColorLayer.h"

namespace engine {
class Sprite;
}

class ZDBgLayer : public engine::ColorLayer {
public:
    // An empty frame name means no picture.
    static ZDBgLayer* create(const std::string& frameName, engine::Rgba color);
    bool init(const std::string& frameName, engine::Rgba color);

    engine::Sprite* getBgSprite() const { return m_pBgSprite; }

    ZDBgLayer() = default;

private:
    std::string m_sBgName;
    engine::Sprite* m_pBgSprite = nullptr;
};
