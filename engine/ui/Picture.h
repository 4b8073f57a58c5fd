#pragma once
// A picture a widget draws itself: a whole image file or an atlas frame, drawn into a rectangle
// with the widget's colour and opacity. Widgets draw their pictures directly instead of through
// child sprites, so a widget's children keep their own colour and opacity.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

enum class PictureSource { Frame, File };

class Picture {
public:
    Picture() = default;
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // An empty name clears the picture. False (and a log line) when it cannot be found; the
    // picture is then empty.
    bool load(const std::string& name, PictureSource source);
    void clear();
    bool empty() const { return m_texture == nullptr; }
    Size size() const { return m_rect.size; }
    const std::string& name() const { return m_name; }

    // Draws the part [fromX, toX] x [0, 1] of the picture (fractions) into `box` (node space).
    void draw(Renderer& renderer, const Affine& world, const Rect& box, Rgb tint, uint8_t opacity, float globalZ,
              float fromX = 0, float toX = 1) const;

private:
    Texture* m_texture = nullptr;  // retained
    Rect m_rect;                   // texture pixels, y from the top row
    std::string m_name;
};

}  // namespace engine
