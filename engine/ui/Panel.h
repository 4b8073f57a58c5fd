#pragma once
// The layout widget: a sized box that holds other widgets (list rows, cards), optionally filled
// with a colour and optionally clipping its children.
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    static Panel* create();
    static Panel* create(Size size);
    // Panels are placed by their bottom-left corner.
    bool init() override;

    void setBackgroundColor(Rgba color);
    void clearBackgroundColor() { m_hasBackground = false; }
    bool hasBackgroundColor() const { return m_hasBackground; }
    using Widget::setClippingEnabled;

    void draw(Renderer& renderer, const Affine& world) override;

    Panel() = default;

private:
    Rgba m_background;
    bool m_hasBackground = false;
};

}  // namespace engine
