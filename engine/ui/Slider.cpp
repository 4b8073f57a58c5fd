/*
 * Turns a touch position into a value within a range and draws three pictures from that value.
 * Touches pass through the base widget's press handling first, then move the value; drawing works
 * back from the value to a fraction of the width. The size comes from the track picture at init.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Touch.h"

namespace engine {

Slider* Slider::create(const std::string& track, const std::string& fill, const std::string& thumb,
                       PictureSource source) {
    auto* slider = new Slider();
    if (!slider->init(track, fill, thumb, source)) {
        slider->release();
        return nullptr;
    }
    return autoreleased(slider);
}

bool Slider::init(const std::string& track, const std::string& fill, const std::string& thumb, PictureSource source) {
    Widget::init();
    setTouchEnabled(true);
    m_track.load(track, source);
    m_fill.load(fill, source);
    m_thumb.load(thumb, source);
    setContentSize(m_track.size());
    return true;
}

void Slider::setValueRange(float minimum, float maximum) {
    if (maximum < minimum) std::swap(minimum, maximum);
    m_min = minimum;
    m_max = maximum;
    // The current value is pulled into the new range without calling the value handler.
    m_value = std::clamp(m_value, m_min, m_max);
}

void Slider::setValue(float value) { m_value = std::clamp(value, m_min, m_max); }

// With a range of 10 to 30, the value 15 gives 0.25. An empty range gives 0, which avoids dividing
// by zero.
float Slider::getFraction() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0; }

float Slider::valueAt(Vec2 worldPoint) const {
    const float width = getContentSize().width;
    // A finger past either end gives the minimum or maximum, so a drag may leave the track.
    const float fraction = width > 0 ? std::clamp(convertToNodeSpace(worldPoint).x / width, 0.0f, 1.0f) : 0;
    return m_min + fraction * (m_max - m_min);
}

void Slider::moveTo(Vec2 worldPoint) {
    const float value = valueAt(worldPoint);
    // Movement that leaves the value unchanged, such as dragging beyond an end, does not call the
    // handler again.
    if (value == m_value) return;
    m_value = value;
    if (m_valueHandler) {
        // Keeps the slider alive through the call, in case the handler drops the last other
        // reference.
        retain();
        m_valueHandler(this, m_value);
        release();
    }
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    moveTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    // Checked here as well as in the base, whose early return would not stop moveTo from following
    // another finger.
    if (touch->getId() != heldTouchId()) return;
    Widget::onTouchMoved(touch);
    moveTo(touch->getLocation());
}

void Slider::draw(Renderer& renderer, const Affine& world) {
    const Size size = getContentSize();
    const Rgb tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    const float z = getGlobalZOrder();
    const Rect box(0, 0, size.width, size.height);
    m_track.draw(renderer, world, box, tint, opacity, z);
    // The fill picture keeps its own height, centred on the track, cut at the thumb.
    const Size fill = m_fill.empty() ? size : m_fill.size();
    m_fill.draw(renderer, world, Rect(0, (size.height - fill.height) * 0.5f, size.width, fill.height), tint, opacity, z,
                0, getFraction());
    const Size thumb = m_thumb.size();
    // The thumb is centred on the value, so half of it hangs over the track at either end.
    const float x = getFraction() * size.width;
    m_thumb.draw(renderer, world, Rect(x - thumb.width * 0.5f, (size.height - thumb.height) * 0.5f, thumb.width,
                                       thumb.height), tint, opacity, z);
}

}  // namespace engine
