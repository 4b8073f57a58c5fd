#pragma once
// A horizontal slider: a track picture, a fill picture shown up to the thumb and a thumb. Pressing
// on the slider moves the thumb under the finger; every change of value calls the value handler.
#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Slider : public Widget {
public:
    using ValueHandler = std::function<void(Slider* sender, float value)>;

    // Autoreleased; values run from 0 to 1 until setValueRange.
    static Slider* create(const std::string& track, const std::string& fill, const std::string& thumb,
                          PictureSource source = PictureSource::Frame);
    bool init(const std::string& track, const std::string& fill, const std::string& thumb, PictureSource source);

    void setValueRange(float minimum, float maximum);
    float getMinimum() const { return m_min; }
    float getMaximum() const { return m_max; }
    // Clamped to the range; does not call the value handler.
    void setValue(float value);
    float getValue() const { return m_value; }
    // Position of the value along the track, 0..1.
    float getFraction() const;
    // The value a touch at `worldPoint` would give.
    float valueAt(Vec2 worldPoint) const;

    void setValueHandler(ValueHandler handler) { m_valueHandler = std::move(handler); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

    void draw(Renderer& renderer, const Affine& world) override;

    Slider() = default;

private:
    void moveTo(Vec2 worldPoint);

    Picture m_track, m_fill, m_thumb;
    float m_min = 0, m_max = 1, m_value = 0;
    ValueHandler m_valueHandler;
};

}  // namespace engine
