#pragma once
// Every picture the tool draws: its name, size, where it goes and how it is painted.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Paints one picture in its own coordinates: origin top-left, y down, w x h pixels.
using Painter = std::function<void(cairo_t* cr, double w, double h)>;

struct Picture {
    std::string name;   // frame name inside an atlas, or a path for a loose file
    std::string atlas;  // "pic0", "pic2", "pic3"; empty for a loose file
    int width = 0;
    int height = 0;
    Painter paint;
};

class Catalog {
public:
    void frame(const std::string& atlas, const std::string& name, int w, int h, Painter paint);
    void file(const std::string& path, int w, int h, Painter paint);

    const std::vector<Picture>& pictures() const { return m_pictures; }
    std::vector<const Picture*> framesOf(const std::string& atlas) const;
    std::vector<const Picture*> allFrames() const;
    std::vector<const Picture*> files() const;

private:
    std::vector<Picture> m_pictures;
};

// Renders one picture into a fresh surface of its size.
cairo_surface_t* renderPicture(const Picture& picture);

// Name formatting for numbered frame runs: numbered("boss01-walk", 3, 3) is "boss01-walk003.png".
std::string numbered(const std::string& stem, int n, int digits, const std::string& tail = ".png");

}  // namespace art
