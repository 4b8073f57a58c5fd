#pragma once
// A sprite drawn in grey (disabled buttons). Each one builds its own copy of the grey program;
// disabled buttons are few.
#include "engine/render/Sprite.h"

namespace engine {
class SpriteFrame;
}

class ZDSprite : public engine::Sprite {
public:
    static constexpr const char* kVertexShader = "gl/gray.vsh";
    static constexpr const char* kFragmentShader = "gl/gray.fsh";

    // Null when the frame is null.
    static ZDSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    bool initWithSpriteFrame(engine::SpriteFrame* frame);

    ZDSprite() = default;
};
