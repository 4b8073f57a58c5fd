// Panels, plates, rows and windows of the menus and overlays.
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

// The menus' backdrop: a sky over a skyline of towers, each with its lift shaft lit.
void menuBackdrop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, hex(0x27bafd), h, hex(0x9fe3ff));
    // Six clouds of three circles each, filled once as a single path so that the overlaps do not
    // come out denser. The sideways shift repeats every 2 clouds and the height every 3, which
    // keeps them from lining up.
    for (int i = 0; i < 6; ++i) {
        const double x = 60 + i * 140 + (i % 2) * 30, y = 50 + (i % 3) * 30;
        for (double dx : {0.0, 26.0, 52.0}) circle(cr, x + dx, y + (dx == 26.0 ? -10 : 0), 22);
        fillOnly(cr, withAlpha(pal::white, 0.75));
    }
    const double heights[9] = {220, 300, 180, 340, 250, 200, 320, 230, 270};
    for (int i = 0; i < 9; ++i) {
        // Towers are 96 wide but 92 apart, so neighbours overlap by 4 and leave no gap at their
        // feet. The nine run from x = -10 to 822 across an 800 wide picture.
        const double bw = 96, x = i * 92 - 10, top = h - heights[i];
        // Ten units taller than the tower's visible part, so the rounded lower corners fall below
        // the picture's edge.
        roundRect(cr, x, top, bw, heights[i] + 10, 4);
        fillOutline(cr, i % 2 ? hex(0x3d6c9a) : hex(0x4d7fb0), 2);
        for (double wy = top + 16; wy < h - 20; wy += 26)
            for (double wx = x + 12; wx < x + bw - 16; wx += 22) {
                cairo_rectangle(cr, wx, wy, 10, 14);
                // The cast covers the sum alone, so the division by 22 drops its remainder and the
                // gold windows follow a fixed pattern, the same on each run. In the first tower's
                // top row the sums 278, 300, 322 and 344 give 12, 13, 14 and 15, so the first and
                // fourth windows are gold.
                fillOnly(cr, ((int(wx + wy) / 22) % 3 == 0) ? pal::gold : withAlpha(hex(0xbfe6ff), 0.8));
            }
    }
    // Painted last to cover the feet of the towers and the windows that run that low.
    cairo_rectangle(cr, 0, h - 24, w, 24);
    fillOutline(cr, pal::slateDark, 2);
}

// One row of kPanels. The table fills these fields by position, so a change of their order here
// has to be repeated in each row there.
struct Spec {
    const char* atlas;
    const char* name;
    int w, h;
    Rgb rim, inside;
    double radius;
};

// Plain framed panels: rim colour, paper colour.
const Spec kPanels[] = {
    {"pic0", "diban2-zhuangbeijiemian.png", 440, 276, pal::blue, pal::cream, 16},
    {"pic0", "diban3-zhuangbeijiemian.png", 260, 320, pal::blue, hex(0xd6ecf7), 16},
    {"pic0", "diban9-zhuangbeijiemian2.png", 250, 330, pal::blue, pal::cream, 16},
    {"pic0", "diban10-zhuangbeijiemian2.png", 480, 330, pal::blue, pal::cream, 16},
    {"pic0", "diban15-zhuangbeijiemian2.png", 240, 220, pal::teal, pal::paper, 12},
    {"pic0", "diban4-wuqi.png", 240, 220, pal::orange, pal::paper, 12},
    {"pic0", "diban14-tongyongtankuang.png", 440, 280, pal::blue, pal::cream, 20},
    {"pic0", "diban17-shangdianjiemian.png", 500, 330, pal::orange, pal::cream, 20},
    {"pic0", "diban19-haoyoujiemian.png", 740, 300, pal::blue, pal::cream, 18},
    {"pic0", "diban1-libaojiemian.png", 520, 360, pal::red, pal::cream, 22},
    {"pic0", "diban6-libaojiemian.png", 420, 140, pal::gold, hex(0xfff6d8), 14},
    {"pic0", "diban2-libaojiemian.png", 116, 116, pal::teal, hex(0xe4f6f0), 14},
};

// Mode pictures of the upgrade scene: a coloured stage the item stands on.
void modeStage(cairo_t* cr, double w, double h, Rgb sky, Rgb floor) {
    roundRect(cr, 2, 2, w - 4, h - 4, 14);
    setColor(cr, sky);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Holds the rays and the floor inside the rounded sheet. The rays are h long from a point at
    // 70% of the height and would otherwise run past its edges.
    cairo_clip_preserve(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten turns of 36 degrees make the full circle. The object lives for one pass of the loop,
        // so each ray is turned from the same starting position.
        Transform t(cr, w / 2, h * 0.7, i * 36);
        polygon(cr, {{0, 0}, {-12, -h}, {12, -h}});
        fillOnly(cr, withAlpha(pal::white, 0.18));
    }
    ellipse(cr, w / 2, h - 26, w * 0.42, 16);
    fillOnly(cr, floor);
    cairo_restore(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The rim colour fills the whole tile, not just its border; the inset layer of 35% white then
// lightens the middle while the rim's hue still shows through.
void headFrame(cairo_t* cr, double w, double h, Rgb rim) {
    roundRect(cr, 2, 2, w - 4, h - 4, 12);
    fillOutline(cr, rim, 3);
    roundRect(cr, 6, 6, w - 12, h - 12, 9);
    fillOutline(cr, withAlpha(pal::white, 0.35), 1.5);
}

// The rim colour does not go round the row: it appears as a half-transparent strip 4 high near the
// bottom, at y = 56 to 60 on a row 66 high.
void row(cairo_t* cr, double w, double h, Rgb fill, Rgb rim) {
    roundRect(cr, 2, 2, w - 4, h - 4, 12);
    fillOutline(cr, fill, 2.5);
    roundRect(cr, 6, h - 10, w - 12, 4, 2);
    fillOnly(cr, withAlpha(rim, 0.5));
}

}  // namespace

void addPanels(Catalog& c) {
    c.frame("pic0", "diban0-tongyong.png", 800, 480, menuBackdrop);
    // Each painter captures its own copy of the Spec, so it does not depend on the loop variable.
    for (const Spec& s : kPanels)
        c.frame(s.atlas, s.name, s.w, s.h, [s](cairo_t* cr, double w, double h) {
            panelFace(cr, w, h, s.rim, s.inside, s.radius);
        });

    c.frame("pic0", "diban1-zhuangbeijiemian.png", 780, 60, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, 14);
        fillOutline(cr, pal::blue, 3);
        roundRect(cr, 6, 6, w - 12, h * 0.4, 8);
        fillOnly(cr, withAlpha(pal::white, 0.2));
    });
    c.frame("pic0", "diban4-zhuangbeijiemian.png", 430, 66,
            [](cairo_t* cr, double w, double h) { row(cr, w, h, hex(0xbfe1f5), pal::blue); });
    c.frame("pic0", "diban7-zhuangbeijiemian.png", 40, 160, [](cairo_t* cr, double w, double h) {
        // The bottom edge is notched at its middle, 14 above the corners, which gives the ribbon a
        // swallow tail.
        polygon(cr, {{2, 2}, {w - 2, 2}, {w - 2, h - 2}, {w / 2, h - 16}, {2, h - 2}});
        fillOutline(cr, pal::red);
        // A quarter turn makes the word run upward, so its width limit comes from h. At h = 160 it
        // is centred at y = 74 with at most 124 of length, from 12 to 136, clear of the notch at
        // 144.
        Transform t(cr, w / 2, h / 2 - 6, -90);
        word(cr, "RANKING", 0, 0, 18, h - 36);
    });
    c.frame("pic0", "diban8-zhuangbeijiemian.png", 130, 40,
            [](cairo_t* cr, double w, double h) { plateFace(cr, w, h, withAlpha(pal::night, 0.85)); });
    c.frame("pic0", "diban11-zhuangbeijiemian2.png", 220, 72,
            [](cairo_t* cr, double w, double h) { row(cr, w, h, hex(0xffe7a6), pal::orange); });
    c.frame("pic0", "diban12-zhuangbeijiemian2.png", 220, 72,
            [](cairo_t* cr, double w, double h) { row(cr, w, h, hex(0xdcecf5), pal::blue); });
    // The three stage pictures share one size and one painter and differ in their sky and floor
    // colours.
    c.frame("pic0", "diban1-renwu.png", 200, 220,
            [](cairo_t* cr, double w, double h) { modeStage(cr, w, h, hex(0x9cc3ea), pal::blueDark); });
    c.frame("pic0", "diban2-hudun.png", 200, 220,
            [](cairo_t* cr, double w, double h) { modeStage(cr, w, h, hex(0x9fe0d2), pal::tealDark); });
    c.frame("pic0", "diban3-wuqi.png", 200, 220,
            [](cairo_t* cr, double w, double h) { modeStage(cr, w, h, hex(0xf6c98e), pal::brown); });
    c.frame("pic0", "diban15-tongyongtankuang.png", 260, 50, [](cairo_t* cr, double w, double h) {
        polygon(cr, {{2, 10}, {22, 2}, {w - 22, 2}, {w - 2, 10}, {w - 14, h - 4}, {14, h - 4}});
        fillOutline(cr, pal::gold, 3);
        roundRect(cr, 24, 8, w - 48, 6, 3);
        fillOnly(cr, withAlpha(pal::white, 0.45));
    });
    c.frame("pic0", "diban18-shangdianjiemian.png", 450, 60,
            [](cairo_t* cr, double w, double h) { row(cr, w, h, hex(0xfff0c8), pal::orange); });
    c.frame("pic0", "diban21-sousuohaoyoujiemian.png", 300, 80,
            [](cairo_t* cr, double w, double h) { row(cr, w, h, hex(0xdcecf5), pal::blue); });
    c.frame("pic0", "diban22-sousuohaoyoujiemian.png", 300, 44, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
        fillOutline(cr, pal::white, 2.5);
        icon(cr, Icon::Search, w - 24, h / 2, 26);
    });
    c.frame("pic0", "diban23-xitongjiemian.png", 560, 70,
            [](cairo_t* cr, double w, double h) { row(cr, w, h, hex(0xe8f3fa), pal::blue); });
    c.frame("pic0", "diban4-libaojiemian.png", 300, 36, [](cairo_t* cr, double w, double h) {
        // The two points at half height pull both ends in by 14, which makes a ribbon with forked
        // ends.
        polygon(cr, {{2, 4}, {w - 2, 4}, {w - 16, h / 2}, {w - 2, h - 4}, {2, h - 4}, {16, h / 2}});
        fillOutline(cr, hex(0xe9e3b8), 2.5);
    });
    c.frame("pic0", "diban5-libaojiemian.png", 440, 150, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, 14);
        fillOutline(cr, hex(0xfff6d8), 2);
    });
    c.frame("pic0", "diban10-libaojiemian.png", 110, 40,
            [](cairo_t* cr, double w, double h) { plateFace(cr, w, h, withAlpha(pal::purpleDark, 0.9)); });
    c.frame("pic0", "diban-1-touxiang.png", 64, 64,
            [](cairo_t* cr, double w, double h) { headFrame(cr, w, h, pal::gold); });
    c.frame("pic0", "diban-2-touxiang.png", 62, 62,
            [](cairo_t* cr, double w, double h) { headFrame(cr, w, h, pal::teal); });
    c.frame("pic0", "daojishi2-zhuangbeijiemian.png", 90, 22,
            [](cairo_t* cr, double w, double h) { plateFace(cr, w, h, withAlpha(pal::redDark, 0.9)); });
    c.frame("pic0", "xiaoxidi-zhuangbeijiemian.png", 26, 26, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w / 2 - 2);
        fillOutline(cr, pal::red, 2);
    });
    c.frame("pic0", "daojishi3-fuhuojiemian.png", 80, 80, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w / 2 - 3);
        fillOutline(cr, pal::night, 3);
        // Cairo's angles grow clockwise on screen, so the arc starts at the top and covers 290
        // degrees, leaving a gap of 70 at the upper left. Its radius of 29 with a stroke of 7
        // reaches 32.5, inside the dark disc of radius 37.
        cairo_arc(cr, w / 2, h / 2, w / 2 - 11, rad(-90), rad(200));
        setColor(cr, pal::orange);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
}

}  // namespace art
