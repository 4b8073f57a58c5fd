#pragma once
// A push button with a normal, a pressed and a disabled picture. Touch events (began, moved,
// ended, cancelled) go to the touch handler; a release inside also calls the click handler.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    // Autoreleased. Missing pictures are logged; a button without a pressed or disabled picture
    // shows its normal one instead.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", PictureSource source = PictureSource::Frame);
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              PictureSource source);

    void loadNormalPicture(const std::string& name, PictureSource source = PictureSource::Frame);
    void loadPressedPicture(const std::string& name, PictureSource source = PictureSource::Frame);
    void loadDisabledPicture(const std::string& name, PictureSource source = PictureSource::Frame);
    const std::string& getNormalPictureName() const { return m_normal.name(); }

    enum class Look { Normal, Pressed, Disabled };
    Look currentLook() const;

    void draw(Renderer& renderer, const Affine& world) override;

    Button() = default;

private:
    const Picture& shownPicture() const;

    Picture m_normal, m_pressed, m_disabled;
};

}  // namespace engine
