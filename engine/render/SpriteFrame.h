#pragma once
// A rectangle of a texture that a sprite shows: an atlas entry or a whole picture.
#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

namespace engine {

class Texture;

class SpriteFrame : public RefCounted {
public:
    // `pixelRect` in texture pixels, y measured from the top row. Autoreleased; null without texture.
    static SpriteFrame* create(Texture* texture, const Rect& pixelRect);
    // The whole texture.
    static SpriteFrame* create(Texture* texture);
    bool init(Texture* texture, const Rect& pixelRect);

    Texture* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_rect.size; }

    SpriteFrame() = default;

protected:
    ~SpriteFrame() override;

private:
    Texture* m_texture = nullptr;  // retained
    Rect m_rect;
};

}  // namespace engine
