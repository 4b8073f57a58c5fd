/*
 * Paints the icon back to front on one cairo surface and saves it as a PNG. The entry point scales
 * the context once, so the helpers all work in 256-unit canvas coordinates. Each helper paints
 * over the ones before it, which makes their call order the stacking order. The hero and the
 * shield come from drawing code declared in other art headers.
 */
#include "icon/AppIcon.h"

#include <cairo.h>

#include <filesystem>

#include "characters/Figure.h"
#include "core/Paint.h"
#include "engine/platform/Log.h"
#include "weapons/Arms.h"

namespace art {

namespace {

// Drawn on a 256-unit canvas and scaled, so every size shows the same picture.
constexpr double kCanvas = 256;
constexpr Rgb kSteel = hex(0xb8c2cc);
constexpr Rgb kCabinLight = hex(0xfff4c8);

// The shaft wall: a rounded tile in the game's night blue.
void backdrop(cairo_t* cr) {
    roundRect(cr, 8, 8, 240, 240, 44);
    fillVertical(cr, 8, pal::slate, 248, pal::night);
    roundRect(cr, 8, 8, 240, 240, 44);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The floor lamp over the doors: a gold arrow pointing up.
void floorLamp(cairo_t* cr) {
    roundRect(cr, 100, 20, 56, 30, 10);
    fillOutline(cr, pal::slateDark, 4);
    polygon(cr, {{128, 25}, {144, 43}, {112, 43}});
    fillOutline(cr, pal::gold, 2.5);
}

// The doors part on a lit cabin with the hero inside.
void cabin(cairo_t* cr) {
    roundRect(cr, 36, 58, 184, 178, 8);
    fillOutline(cr, kSteel, 6);
    cairo_rectangle(cr, 52, 72, 152, 164);
    fillVertical(cr, 72, kCabinLight, 236, hex(0xd8c49a));
    glow(cr, 128, 80, 90, withAlpha(pal::white, 0.6));
    cairo_save(cr);
    cairo_rectangle(cr, 52, 72, 152, 164);
    // Keeps the enlarged bust inside the opening. The clip is lifted before the doors, whose
    // outlines reach 2 units past it, and before the wider sill line.
    cairo_clip(cr);
    {
        Transform hero(cr, 128, 150, 0, 2.3, 2.3);
        drawBust(cr, lookOf(0));
    }
    cairo_restore(cr);
    // The leaves cover x 52 to 76 and 180 to 204, which leaves 104 units of the cabin in view.
    for (double x : {52.0, 180.0}) {
        cairo_rectangle(cr, x, 72, 24, 164);
        fillVertical(cr, 72, lighter(kSteel, 0.1), 236, darker(kSteel, 0.15));
        cairo_rectangle(cr, x, 72, 24, 164);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    line(cr, {36, 236}, {220, 236}, 6, pal::ink);
}

void shield(cairo_t* cr) {
    Transform at(cr, 190, 186, -12, 1.5, 1.5);
    drawShieldItem(cr, 1, 56);
}

}  // namespace

bool writeAppIcon(const std::string& file, int size) {
    const std::filesystem::path path(file);
    std::error_code ignored;
    // An error here is dropped because the PNG write below then fails and logs it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // kCanvas is a double, so size 16 scales by 0.0625 instead of truncating to 0.
    cairo_scale(cr, size / kCanvas, size / kCanvas);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    backdrop(cr);
    floorLamp(cr);
    cabin(cr);
    shield(cr);
    cairo_destroy(cr);
    // A surface that could not be created also reports its error through this status.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::log::write("art: cannot write %s: %s", file.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace art
