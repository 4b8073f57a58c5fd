#pragma once
// A picture as a widget (row backgrounds, icons, medals). Its colour and opacity touch the
// picture only; children keep their own.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    // Autoreleased; an empty name gives an empty view. A missing picture is logged.
    static ImageView* create(const std::string& name = "", PictureSource source = PictureSource::Frame);
    bool init(const std::string& name, PictureSource source);

    // The view takes the picture's size.
    void loadPicture(const std::string& name, PictureSource source = PictureSource::Frame);
    const std::string& getPictureName() const { return m_picture.name(); }
    bool hasPicture() const { return !m_picture.empty(); }

    void draw(Renderer& renderer, const Affine& world) override;

    ImageView() = default;

private:
    Picture m_picture;
};

}  // namespace engine
