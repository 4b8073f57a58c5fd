/*
 * Renders a set of characters from a font file into one PNG page and writes the .fnt text file
 * that tells a reader where each character lies. writeBitmapFont first measures every character,
 * then lets pack give each inked one a cell, and only then draws, because the page height is known
 * only after packing. The Glyph records carry the numbers through all the stages, so the picture
 * and the text file agree. Face holds the font open for the whole run.
 */
#include "BitmapFont.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace fonts {
namespace {

// A cell must be no wider than this, since pack can start a new row but cannot split a cell.
constexpr int kPageWidth = 256;
constexpr int kSpacing = 1;  // empty pixels between cells, so filtering never bleeds

struct Glyph {
    // One byte, later handed to cairo as UTF-8 text, so the character has to be ASCII.
    char character;
    int inkLeft, inkTop, inkWidth, inkHeight;  // whole-pixel ink box relative to the pen at the baseline
    int advance;
    int x = 0, y = 0, width = 0, height = 0;   // cell on the page
};

// Gives 64 for 64 and 128 for 65. Zero gives 1, so a set without any ink still gets a valid page
// height.
int nextPowerOfTwo(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Owns the FreeType face and the cairo face made from it.
class Face {
public:
    explicit Face(const std::string& path) {
        // A failed step returns early and leaves the later members null. The destructor then frees
        // just what was made, and ok() reports the failure.
        if (FT_Init_FreeType(&m_library) != 0) return;
        if (FT_New_Face(m_library, path.c_str(), 0, &m_ftFace) != 0) return;
        m_face = cairo_ft_font_face_create_for_ft_face(m_ftFace, 0);
    }
    ~Face() {
        if (m_face) cairo_font_face_destroy(m_face);
        // cairo keeps faces in a cache; empty it before the FreeType face goes.
        cairo_debug_reset_static_data();
        // The cairo face only borrows the FreeType face, so the order is cairo face, FreeType
        // face, library. The cache reset also needs every other cairo object to be gone, which is
        // why writeBitmapFont destroys its surfaces and contexts before it returns.
        if (m_ftFace) FT_Done_Face(m_ftFace);
        if (m_library) FT_Done_FreeType(m_library);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool ok() const { return m_face && cairo_font_face_status(m_face) == CAIRO_STATUS_SUCCESS; }
    cairo_font_face_t* face() const { return m_face; }
    // Reads the FreeType face directly, so call it only once ok() has returned true.
    std::string description() const {
        return std::string(m_ftFace->family_name) + (m_ftFace->style_name ? std::string(" ") + m_ftFace->style_name : "");
    }
    bool bold() const { return m_ftFace->style_flags & FT_STYLE_FLAG_BOLD; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_ftFace = nullptr;
    cairo_font_face_t* m_face = nullptr;
};

// Used for both the measuring and the drawing context. With hinting off, the shapes and advances
// keep their fractional sizes, and the ink boxes measured earlier match what is drawn.
void useFace(cairo_t* cr, const Face& face, double size) {
    cairo_set_font_face(cr, face.face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Shelf packing, tallest first; returns the page height used.
int pack(std::vector<Glyph*> glyphs) {
    // Only the local list of pointers is sorted, so the caller's glyphs keep their order while
    // their cells are filled in. The stable sort keeps equal heights in input order, which makes
    // the layout repeatable.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int x = 0, y = 0, shelf = 0;
    for (Glyph* g : glyphs) {
        // A cell at x = 240 with width 20 would end at 260, so it opens a new shelf below the
        // tallest cell of the current one. A cell ending exactly at 256 still fits.
        if (x + g->width > kPageWidth) {
            x = 0;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + kSpacing;
        shelf = std::max(shelf, g->height);
    }
    return y + shelf;
}

}  // namespace

bool writeBitmapFont(const std::string& ttfPath, const FontStyle& style, const std::string& folder) {
    Face face(ttfPath);
    if (!face.ok()) {
        fprintf(stderr, "fonts: cannot open %s\n", ttfPath.c_str());
        return false;
    }
    // Measure on a scratch surface.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    useFace(measure, face, style.pixelSize);
    cairo_font_extents_t fontExtents;
    cairo_font_extents(measure, &fontExtents);
    cairo_text_extents_t digit;
    cairo_text_extents(measure, "0", &digit);

    // Room on each side for the outline plus one pixel for its soft edge: an outline of 2.5 gives
    // 3 + 1 = 4.
    const int pad = int(std::ceil(style.outlineWidth)) + 1;
    const int shadow = int(std::ceil(style.shadowOffset));
    std::vector<Glyph> glyphs;
    for (char c : style.characters) {
        char text[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(measure, text, &e);
        Glyph g{c, 0, 0, 0, 0, int(std::lround(e.x_advance + style.outlineWidth))};
        // A blank such as the space has no ink. It keeps width 0 and gets no cell, but stays in
        // the list because its advance is still needed.
        if (e.width > 0 && e.height > 0) {
            // Rounding outwards keeps partly covered pixels. Ink from 0.6 to 9.3 becomes the box 0
            // to 10.
            g.inkLeft = int(std::floor(e.x_bearing));
            g.inkTop = int(std::floor(e.y_bearing));
            g.inkWidth = int(std::ceil(e.x_bearing + e.width)) - g.inkLeft;
            g.inkHeight = int(std::ceil(e.y_bearing + e.height)) - g.inkTop;
            g.width = g.inkWidth + 2 * pad;
            g.height = g.inkHeight + 2 * pad + shadow;
        }
        glyphs.push_back(g);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    // These pointers lead into glyphs, so that vector must not grow or be reordered from here on.
    std::vector<Glyph*> inked;
    for (Glyph& g : glyphs)
        if (g.width > 0) inked.push_back(&g);
    const int pageHeight = nextPowerOfTwo(pack(inked));

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, pageHeight);
    cairo_t* cr = cairo_create(page);
    useFace(cr, face, style.pixelSize);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Glyph* g : inked) {
        char text[2] = {g->character, 0};
        // Puts the ink exactly pad pixels inside the cell. With cell x 20, pad 4 and inkLeft -1
        // the pen is at 25 and the ink starts at 24.
        double penX = g->x + pad - g->inkLeft;
        double baseline = g->y + pad - g->inkTop;
        // The shadow goes down first, as a filled and stroked copy as wide as the outlined
        // character, so the outline and the fill cover all but its lower rim.
        if (shadow > 0) {
            cairo_new_path(cr);
            cairo_move_to(cr, penX, baseline + style.shadowOffset);
            cairo_text_path(cr, text);
            setColour(cr, style.shadow);
            cairo_set_line_width(cr, 2 * style.outlineWidth);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, penX, baseline);
        cairo_text_path(cr, text);
        if (style.outlineWidth > 0) {
            setColour(cr, style.outline);
            // A stroke is centred on the contour, so twice the width leaves outlineWidth outside.
            // The fill drawn next covers the inner half.
            cairo_set_line_width(cr, 2 * style.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        // The gradient spans the digit height, so every character shares one band of colour.
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline + digit.y_bearing, 0, baseline);
        cairo_pattern_add_color_stop_rgba(fill, 0, style.top.r, style.top.g, style.top.b, style.top.a);
        cairo_pattern_add_color_stop_rgba(fill, 0.5, style.middle.r, style.middle.g, style.middle.b, style.middle.a);
        cairo_pattern_add_color_stop_rgba(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b, style.bottom.a);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
    }
    cairo_destroy(cr);
    std::string pngName = style.name + ".png";
    cairo_status_t written = cairo_surface_write_to_png(page, (folder + "/" + pngName).c_str());
    cairo_surface_destroy(page);
    if (written != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "fonts: cannot write %s/%s: %s\n", folder.c_str(), pngName.c_str(), cairo_status_to_string(written));
        return false;
    }

    std::string fntPath = folder + "/" + style.name + ".fnt";
    FILE* out = fopen(fntPath.c_str(), "w");
    if (!out) {
        fprintf(stderr, "fonts: cannot write %s\n", fntPath.c_str());
        return false;
    }
    const int base = int(std::ceil(fontExtents.ascent));
    const int lineHeight = int(std::ceil(fontExtents.ascent + fontExtents.descent));
    fprintf(out,
            "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
            "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
            face.description().c_str(), int(std::lround(style.pixelSize)), face.bold() ? 1 : 0, kSpacing, kSpacing,
            int(std::ceil(style.outlineWidth)));
    fprintf(out, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight, base,
            kPageWidth, pageHeight);
    fprintf(out, "page id=0 file=\"%s\"\n", pngName.c_str());
    fprintf(out, "chars count=%zu\n", glyphs.size());
    for (const Glyph& g : glyphs) {
        // Undoes the padding so the ink lands where the font wants it. With base 24, inkTop -18
        // and pad 4 the cell starts 2 below the top of the line.
        int xoffset = g.width > 0 ? g.inkLeft - pad : 0;
        int yoffset = g.width > 0 ? base + g.inkTop - pad : 0;
        fprintf(out,
                "char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
                "page=0  chnl=15\n",
                int(static_cast<unsigned char>(g.character)), g.x, g.y, g.width, g.height, xoffset, yoffset,
                g.advance);
    }
    // Buffered text may reach the disk only on closing, so a full disk can first show up here.
    bool ok = fclose(out) == 0;
    if (!ok) fprintf(stderr, "fonts: writing %s failed\n", fntPath.c_str());
    return ok;
}

}  // namespace fonts
