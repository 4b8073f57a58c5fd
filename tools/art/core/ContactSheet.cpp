/*
 * Draws a labelled grid of pictures into one PNG. The pictures are sorted by name, the grid is
 * sized from their count, and each one is rendered afresh, scaled into its cell and captioned with
 * its name and pixel size. A checkerboard behind each picture makes its transparent parts visible.
 */
#include "core/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "core/Paint.h"
#include "engine/platform/Log.h"

namespace art {

namespace {
constexpr int kSheetWidth = 2100;
constexpr int kLabel = 26;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    setColor(cr, hex(0xd8d8d8));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    setColor(cr, hex(0xbdbdbd));
    // The dark squares are gathered into one path and filled together. Squares at the right and
    // bottom are trimmed to the area: for a width of 25 the columns are 10, 10 and 5 wide.
    for (int row = 0; row * 10 < h; ++row)
        for (int col = 0; col * 10 < w; ++col)
            if ((row + col) % 2 == 0) cairo_rectangle(cr, x + col * 10, y + row * 10, std::min(10.0, w - col * 10),
                                                      std::min(10.0, h - row * 10));
    cairo_fill(cr);
}
}  // namespace

bool writeContactSheet(const std::vector<const Picture*>& input, const std::string& path, int cell) {
    // The default cell of 150 gives 14 columns. A cell wider than the sheet still gets one column,
    // which keeps the divisions by columns below valid; cell itself must not be zero.
    const int columns = std::max(1, kSheetWidth / cell);
    const int thumb = cell - 12;
    std::vector<const Picture*> pictures = input;
    std::sort(pictures.begin(), pictures.end(), [](const Picture* a, const Picture* b) { return a->name < b->name; });
    // Rounds up, so 15 pictures in 14 columns take two rows.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    const int width = columns * cell;
    const int height = rows * (cell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, hex(0x2a2c34));
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = *pictures[i];
        const double x = static_cast<double>(i % columns) * cell;
        const double y = static_cast<double>(i / columns) * (cell + kLabel);
        // Large cells are for close review, so they may also enlarge small frames.
        const double cap = cell > 150 ? 3.0 : 1.0;
        // The tighter side decides, which keeps the proportions. In a 150 px cell thumb is 138, so
        // a 190 x 240 picture is scaled by 0.575 to about 109 x 138, while a 56 x 56 one stays at
        // full size.
        const double scale = std::min(cap, std::min(double(thumb) / p.width, double(thumb) / p.height));
        const double tw = p.width * scale, th = p.height * scale;
        const double tx = x + (cell - tw) / 2, ty = y + 6 + (thumb - th) / 2;
        checker(cr, tx, ty, tw, th);
        cairo_surface_t* picture = renderPicture(p);
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
        textFit(cr, p.name, x + cell / 2.0, y + cell + 6, 11, cell - 6, pal::white);
        text(cr, size, x + cell / 2.0, y + cell + 19, 9, hex(0x9aa7b4));
    }
    cairo_destroy(cr);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::log::write("art: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace art
