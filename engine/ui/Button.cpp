/*
 * Holds three pictures for a touchable widget and chooses one at each draw from the enabled and
 * highlighted state, so a state change swaps nothing here. The normal picture alone sets the
 * content size when loaded, and whichever picture is shown is drawn into a rectangle of the
 * current content size.
 */
#include "engine/ui/Button.h"

namespace engine {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       PictureSource source) {
    auto* button = new Button();
    if (!button->init(normal, pressed, disabled, source)) {
        // The button is not autoreleased yet, so the reference from new has to be given up by
        // hand.
        button->release();
        return nullptr;
    }
    return autoreleased(button);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  PictureSource source) {
    Widget::init();
    setTouchEnabled(true);
    loadNormalPicture(normal, source);
    loadPressedPicture(pressed, source);
    loadDisabledPicture(disabled, source);
    return true;
}

void Button::loadNormalPicture(const std::string& name, PictureSource source) {
    m_normal.load(name, source);
    setContentSize(m_normal.size());
}

void Button::loadPressedPicture(const std::string& name, PictureSource source) { m_pressed.load(name, source); }

void Button::loadDisabledPicture(const std::string& name, PictureSource source) { m_disabled.load(name, source); }

Button::Look Button::currentLook() const {
    // Disabled is tested first and so wins over a highlight that is still set.
    if (!isEnabled()) return Look::Disabled;
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

const Picture& Button::shownPicture() const {
    switch (currentLook()) {
        // The fallback is decided per draw, so a picture loaded later takes effect without further
        // calls.
        case Look::Disabled: return m_disabled.empty() ? m_normal : m_disabled;
        case Look::Pressed: return m_pressed.empty() ? m_normal : m_pressed;
        case Look::Normal: break;
    }
    return m_normal;
}

void Button::draw(Renderer& renderer, const Affine& world) {
    const Size size = getContentSize();
    shownPicture().draw(renderer, world, Rect(0, 0, size.width, size.height), getDisplayedColor(),
                        getDisplayedOpacity(), getGlobalZOrder());
}

}  // namespace engine
