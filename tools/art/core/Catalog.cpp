/*
 * Collects pictures as descriptions with a paint callback and draws nothing until renderPicture is
 * called. An empty atlas name marks a loose file, and the queries sort pictures by that alone.
 */
#include "core/Catalog.h"

#include <cstdio>

namespace art {

void Catalog::frame(const std::string& atlas, const std::string& name, int w, int h, Painter paint) {
    m_pictures.push_back(Picture{name, atlas, w, h, std::move(paint)});
}

void Catalog::file(const std::string& path, int w, int h, Painter paint) {
    m_pictures.push_back(Picture{path, "", w, h, std::move(paint)});
}

// The pointers lead into m_pictures, so adding another picture can invalidate them; finish the
// catalog before querying it.
std::vector<const Picture*> Catalog::framesOf(const std::string& atlas) const {
    std::vector<const Picture*> out;
    for (const Picture& p : m_pictures)
        if (p.atlas == atlas) out.push_back(&p);
    return out;
}

std::vector<const Picture*> Catalog::allFrames() const {
    std::vector<const Picture*> out;
    for (const Picture& p : m_pictures)
        if (!p.atlas.empty()) out.push_back(&p);
    return out;
}

std::vector<const Picture*> Catalog::files() const {
    std::vector<const Picture*> out;
    for (const Picture& p : m_pictures)
        if (p.atlas.empty()) out.push_back(&p);
    return out;
}

// The caller owns the returned surface and must destroy it. The clip cuts off paint that strays
// outside the picture's size.
cairo_surface_t* renderPicture(const Picture& picture) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_clip(cr);
    picture.paint(cr, picture.width, picture.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Pads with zeros to at least the given digits: 7 with 3 digits gives "007".
std::string numbered(const std::string& stem, int n, int digits, const std::string& tail) {
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%0*d", digits, n);
    return stem + buffer + tail;
}

}  // namespace art
