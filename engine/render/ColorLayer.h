#pragma once
// A layer filled with one colour (backdrops, dimming behind dialogs, fades).
#include "engine/core/Layer.h"
#include "engine/render/Renderer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    // Autoreleased. Without a size the layer covers the visible area.
    static ColorLayer* create(Rgba color);
    static ColorLayer* create(Rgba color, float width, float height);
    bool initWithColor(Rgba color, Size size);

    // Colour and opacity in one go.
    void setColorAndOpacity(Rgba color);
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Affine& world) override;

private:
    BlendFunc m_blend = BlendFunc::premultiplied;
};

}  // namespace engine
