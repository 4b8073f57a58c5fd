#include "engine/core/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) { return makeAutoreleased<MenuItem>(std::move(callback)); }

bool MenuItem::init(Callback callback) {
    m_callback = std::move(callback);
    setAnchorPoint({0.5f, 0.5f});
    // Fading or tinting a button affects its pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item or replace the scene; keep both alive for the call.
    retain();
    const Callback callback = m_callback;
    callback(this);
    release();
}

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace engine
