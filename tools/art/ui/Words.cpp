// Pictures that are words: the win and loss banners, titles, and the help bubbles.
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

// Paints from back to front: the rays, the two ribbon tails, the ribbon itself, then the letters.
// Each layer hides the inner ends of the one before, so changing the order would show the raw
// joins.
void banner(cairo_t* cr, double w, double h, const char* s, Rgb ribbon, Rgb letters) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart fill the circle, and the half step of 15 keeps them off the
        // straight vertical and horizontal.
        Transform t(cr, w / 2, h / 2, i * 30 + 15);
        polygon(cr, {{0, 0}, {-10, -w * 0.5}, {10, -w * 0.5}});
        fillOnly(cr, withAlpha(lighter(ribbon, 0.5), 0.35));
    }
    // The tail reaches in to 0.16 w while the ribbon starts at 0.12 w. On the 420 wide frame that
    // tucks about 17 pixels of it under the ribbon.
    polygon(cr, {{4, h * 0.34}, {w * 0.16, h * 0.34}, {w * 0.16, h * 0.8}, {4, h * 0.8}, {w * 0.07, h * 0.57}});
    fillOutline(cr, darker(ribbon, 0.25));
    polygon(cr, {{w - 4, h * 0.34}, {w * 0.84, h * 0.34}, {w * 0.84, h * 0.8}, {w - 4, h * 0.8}, {w * 0.93, h * 0.57}});
    fillOutline(cr, darker(ribbon, 0.25));
    roundRect(cr, w * 0.12, h * 0.26, w * 0.76, h * 0.46, 10);
    fillOutline(cr, ribbon, 3);
    textFit(cr, s, w / 2, h * 0.49, h * 0.34, w * 0.7, letters, pal::ink, 3.5);
}

void bubble(cairo_t* cr, double w, double h, double tailX, const char* a, const char* b) {
    roundRect(cr, 3, 3, w - 6, h - 18, 14);
    cairo_move_to(cr, tailX - 10, h - 16);
    cairo_line_to(cr, tailX, h - 2);
    cairo_line_to(cr, tailX + 10, h - 16);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, 2.5);
    // The body is filled again without an outline. This covers the ink that falls inside it, above
    // all the tail's top edge at h - 16, one unit within the body's lower edge at h - 15.
    roundRect(cr, 3, 3, w - 6, h - 18, 14);
    fillOnly(cr, pal::white);
    text(cr, a, w / 2, h * 0.28, 15, pal::ink);
    text(cr, b, w / 2, h * 0.55, 13, pal::slate);
}

void plainWord(Catalog& c, const std::string& atlas, const std::string& name, int w, int h, const char* s,
               double size, Rgb colour) {
    // The lambda keeps the bare pointer s, so the text must live at least as long as the drawing
    // function; the literals passed by addWords do.
    c.frame(atlas, name, w, h,
            [s, size, colour](cairo_t* cr, double fw, double fh) { word(cr, s, fw / 2, fh / 2, size, fw - 8, colour); });
}

}  // namespace

void addWords(Catalog& c) {
    c.frame("pic2", "shengli.png", 420, 140,
            [](cairo_t* cr, double w, double h) { banner(cr, w, h, "VICTORY!", pal::gold, pal::white); });
    c.frame("pic2", "shibai.png", 420, 140,
            [](cairo_t* cr, double w, double h) { banner(cr, w, h, "DEFEATED", pal::steelDark, pal::red); });
    plainWord(c, "pic0", "zi1-fuhuojiemian.png", 300, 44, "REVIVE?", 32, pal::gold);
    plainWord(c, "pic0", "reborn-wrd.png", 380, 40, "Stand up again with full life!", 18, pal::white);
    plainWord(c, "pic0", "zi2-shangdianjiemian.png", 64, 20, "GET", 16, pal::white);
    plainWord(c, "pic0", "zi3-shangdianjiemian.png", 64, 20, "BUY", 16, pal::white);
    plainWord(c, "pic2", "zi5-youxijiemian.png", 36, 20, "HP", 16, pal::red);
    c.frame("pic2", "sheild-help-tip.png", 220, 70, [](cairo_t* cr, double w, double h) {
        bubble(cr, w, h, w * 0.2, "Tap to raise the shield", "It recharges by itself");
    });
    c.frame("pic2", "weapon-help-tip.png", 220, 70, [](cairo_t* cr, double w, double h) {
        bubble(cr, w, h, w * 0.8, "Tap to fire one shot", "Let go to reload");
    });
}

}  // namespace art
