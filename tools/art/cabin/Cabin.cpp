// The lift: the main scene's cabin, doors, wall and call button; the battle backdrop seen from the
// cabin; the folding gate; and the shaft boards of the floor change.
#include <cmath>
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

constexpr Rgb kSteel = hex(0xb8c2cc);
constexpr Rgb kSteelShade = hex(0x8a96a3);
constexpr Rgb kTile = hex(0xe8dcc0);
constexpr Rgb kTileLine = hex(0xcdbd98);

// Builds a metal panel in two layers: a gradient from lighter to darker going down, then faint
// streaks every 9 px that stop 4 px short of both ends.
void brushed(cairo_t* cr, double x, double y, double w, double h, Rgb base) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, lighter(base, 0.15), y + h, darker(base, 0.12));
    for (double lx = x + 6; lx < x + w; lx += 9) line(cr, {lx, y + 4}, {lx, y + h - 4}, 1, withAlpha(pal::white, 0.18));
}

// Inside the cabin: a steel back wall with a mirror, a handrail, ceiling lights and a floor.
void interior(cairo_t* cr, double w, double h) {
    brushed(cr, 0, 0, w, h, kSteel);
    cairo_rectangle(cr, 0, 0, w, 40);
    fillOnly(cr, pal::slateDark);
    for (double x = 60; x < w; x += 120) {
        roundRect(cr, x, 12, 70, 14, 7);
        fillOnly(cr, hex(0xfff4c8));
        glow(cr, x + 35, 26, 60, withAlpha(hex(0xfff4c8), 0.35));
    }
    roundRect(cr, w * 0.56, 110, w * 0.3, 180, 8);
    fillOutline(cr, hex(0xcfe8f4), 3);
    line(cr, {w * 0.6, 130}, {w * 0.66, 190}, 6, withAlpha(pal::white, 0.6));
    line(cr, {w * 0.62, 120}, {w * 0.72, 250}, 3, withAlpha(pal::white, 0.5));
    roundRect(cr, 0, 300, w, 12, 6);
    fillOutline(cr, pal::gold, 2.5);
    cairo_rectangle(cr, 0, h - 40, w, 40);
    fillVertical(cr, h - 40, hex(0x6d5a48), h, hex(0x4d3e31));
    line(cr, {0, h - 40}, {w, h - 40}, 2.5, pal::ink);
}

// The 2 px inset leaves room for the 3 px outline, which reaches 1.5 px to either side of its
// path. The dark strip marks the meeting edge: x 148 to 158 on a 160 px left leaf, 2 to 12 on the
// right one.
void door(cairo_t* cr, double w, double h, bool left) {
    brushed(cr, 2, 2, w - 4, h - 4, kSteel);
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double edge = left ? w - 12 : 2;
    cairo_rectangle(cr, edge, 2, 10, h - 4);
    fillOutline(cr, pal::night, 2);
    roundRect(cr, w * 0.25, h * 0.18, w * 0.5, h * 0.18, 6);
    fillOutline(cr, kSteelShade, 2);
    roundRect(cr, w * 0.25, h * 0.62, w * 0.5, h * 0.18, 6);
    fillOutline(cr, kSteelShade, 2);
}

void tiles(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    fillOnly(cr, kTile);
    for (double y = y0; y < y1; y += 40) line(cr, {x0, y}, {x1, y}, 1.5, kTileLine);
    // Odd rows start half a tile further in, so the joints of neighbouring rows are staggered: row
    // 0 begins at x0, row 1 at x0 + 30. A last row that does not fit is cut at y1.
    for (double y = y0; y < y1; y += 40)
        for (double x = x0 + ((static_cast<int>((y - y0) / 40) % 2) ? 30 : 0); x < x1; x += 60)
            line(cr, {x, y}, {x, std::min(y + 40, y1)}, 1.5, kTileLine);
}

// The lobby wall with the lift opening cut out; the doors and the cabin show through it.
void wall(cairo_t* cr, double w, double h) {
    // The opening is 300 by 330 px and its lower edge is also the floor line. Two door leaves of
    // 160 px make 320, a little more than its width.
    const double hx0 = 330, hx1 = 630, hy0 = 90, hy1 = 420;
    // Saved before the clip, since a clip can only shrink; the restore below brings back the full
    // surface and the former fill rule.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, hx1, hy0, hx0 - hx1, hy1 - hy0);  // reversed: a hole with the even-odd rule
    // Must come before cairo_clip(), which reads it. A point in the opening lies inside both
    // rectangles, an even count, so it stays outside the clip and nothing drawn before the restore
    // can cover it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    tiles(cr, 0, 0, w, hy1);
    cairo_rectangle(cr, 0, hy1, w, h - hy1);
    fillVertical(cr, hy1, hex(0x8a6a4e), h, hex(0x5a4434));
    line(cr, {0, hy1}, {w, hy1}, 3, pal::ink);
    for (double x = 40; x < w; x += 120) line(cr, {x, hy1}, {x - 30, h}, 1.5, withAlpha(pal::ink, 0.3));
    // Frame around the opening.
    cairo_rectangle(cr, hx0 - 24, hy0 - 24, hx1 - hx0 + 48, hy1 - hy0 + 24);
    // Filled as a solid block, yet it shows only as a 24 px band at the top and sides, because the
    // clip keeps the opening empty; the next block recolours the inner 12 px.
    fillOutline(cr, pal::steelDark, 3);
    cairo_rectangle(cr, hx0 - 12, hy0 - 12, hx1 - hx0 + 24, hy1 - hy0 + 12);
    fillOutline(cr, kSteelShade, 2);
    cairo_restore(cr);
    // Floor indicator over the lift.
    roundRect(cr, 420, 22, 120, 40, 8);
    fillOutline(cr, pal::night, 3);
    polygon(cr, {{446, 52}, {458, 32}, {470, 52}});
    fillOnly(cr, pal::red);
    text(cr, "B1", 500, 42, 20, pal::red);
    // Plate behind the call button, and a small sign.
    roundRect(cr, 690, 182, 50, 110, 8);
    fillOutline(cr, pal::steelDark, 2.5);
    roundRect(cr, 120, 150, 150, 90, 6);
    fillOutline(cr, pal::cream, 2.5);
    word(cr, "LIFT", 195, 180, 26, 120, pal::blue);
    text(cr, "going up?", 195, 212, 14, pal::slate);
}

void callButton(cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 10);
    fillOutline(cr, pal::slateDark, 2.5);
    // The halo comes first so that the disc covers its centre. At width 52 the disc's radius is
    // 16.6 px, enough to hold the arrow, whose tip is 10 px above the centre.
    glow(cr, w / 2, h / 2, w * 0.6, withAlpha(pal::gold, 0.7));
    circle(cr, w / 2, h / 2, w * 0.32);
    fillOutline(cr, pal::gold, 2.5);
    polygon(cr, {{w / 2, h / 2 - 10}, {w / 2 + 9, h / 2 + 6}, {w / 2 - 9, h / 2 + 6}});
    fillOnly(cr, pal::white);
}

// The folding gate: open = the bars folded tight against the left post, so the cabin's corner
// (the left fifth, which the battle shows) stays see-through; closed = stretched across.
void gate(cairo_t* cr, double w, double h, double closed) {
    // The value of closed runs from 0 to 1. At width 260 the gate reaches 18.2 px when open and
    // 260 when closed; the 8 px taken off leave 4 px at each end, so the nine posts stand about
    // 1.3 or 31.5 px apart.
    const double reach = w * (0.07 + 0.93 * closed);
    const int posts = 9;
    const double step = (reach - 8) / (posts - 1);
    for (int i = 0; i + 1 < posts; ++i) {
        const double x0 = 4 + i * step, x1 = x0 + step;
        // Rows are at least 18 px high; with the 1.3 px step of a folded gate the crossings would
        // otherwise crowd into a solid mass. Loop and bars use the same height, so each row starts
        // where the last one ended.
        for (double y = 16; y < h - 24; y += std::max(18.0, step * 1.1)) {
            line(cr, {x0, y}, {x1, y + std::max(18.0, step * 1.1)}, 3, pal::steelDark);
            line(cr, {x1, y}, {x0, y + std::max(18.0, step * 1.1)}, 3, pal::steelDark);
        }
    }
    for (int i = 0; i < posts; ++i) {
        const double x = 4 + i * step;
        roundRect(cr, x - 3, 6, 6, h - 12, 3);
        fillOutline(cr, pal::steel, 1.5);
    }
    roundRect(cr, 0, 2, reach, 10, 4);
    fillOutline(cr, pal::steelDark, 2);
    roundRect(cr, 0, h - 12, reach, 10, 4);
    fillOutline(cr, pal::steelDark, 2);
    roundRect(cr, reach - 10, h * 0.45, 10, 30, 3);
    fillOutline(cr, pal::gold, 2);
}

// What the player sees from the cabin: its own corner on the left, the floor's hall on the right.
void battleBackdrop(cairo_t* cr, double w, double h) {
    // The hall is painted first and the cabin corner with its door frame over it, covering x 0 to
    // 162; the pillars start at 220 to stay clear of them.
    const double floorTop = 250, floorBottom = 390;
    cairo_rectangle(cr, 0, 0, w, floorTop);
    fillVertical(cr, 0, hex(0x3a4658), floorTop, hex(0x56657a));
    for (double x = 220; x < w; x += 150) {
        // Pillars and dim lamps down the hall.
        cairo_rectangle(cr, x, 30, 36, floorTop - 30);
        fillOutline(cr, hex(0x465468), 2);
        glow(cr, x + 18, 70, 40, withAlpha(hex(0xffd98a), 0.45));
        circle(cr, x + 18, 70, 6);
        fillOnly(cr, hex(0xffe6a8));
        roundRect(cr, x + 56, 110, 64, 110, 6);
        fillOutline(cr, hex(0x2f3a4a), 2);
    }
    cairo_rectangle(cr, 0, 0, w, 26);
    fillOnly(cr, hex(0x2a3240));
    cairo_rectangle(cr, 0, floorTop, w, h - floorTop);
    fillVertical(cr, floorTop, hex(0x6d6458), floorBottom, hex(0x4a443c));
    // The gap grows with the distance from the far edge, which makes the floor seem to come
    // nearer: lines fall at 268, 294.5, about 327.6 and about 369.
    for (double y = floorTop + 18; y < floorBottom; y += 22 + (y - floorTop) * 0.25)
        line(cr, {0, y}, {w, y}, 1.5, withAlpha(pal::ink, 0.25));
    // Each line slants 120 px to the left on its way down, so the loop runs past the right edge;
    // stopping at w would leave the lower right corner bare.
    for (double x = 160; x < w + 200; x += 80) line(cr, {x, floorTop}, {x - 120, floorBottom}, 1.5, withAlpha(pal::ink, 0.2));
    line(cr, {0, floorTop}, {w, floorTop}, 3, pal::ink);
    // The cabin corner: steel wall, lit floor, and the door frame the player stands inside.
    brushed(cr, 0, 26, 150, floorTop - 26, kSteel);
    cairo_rectangle(cr, 0, floorTop, 150, floorBottom - floorTop);
    fillVertical(cr, floorTop, hex(0x8a755e), floorBottom, hex(0x6a5846));
    roundRect(cr, 0, 190, 150, 10, 5);
    fillOutline(cr, pal::gold, 2);
    cairo_rectangle(cr, 146, 0, 16, floorBottom);
    fillOutline(cr, pal::steelDark, 2.5);
    cairo_rectangle(cr, 0, 0, 162, 26);
    fillOutline(cr, pal::slateDark, 2.5);
    cairo_rectangle(cr, 0, floorBottom, w, h - floorBottom);
    fillOnly(cr, pal::slateDark);
}

// Floor-change boards: the top and bottom boards together are the cabin's inside wall, ceiling
// lights above and floor below; the shaft strips scroll past its open side on the right.
// Flat, so the two boards meet without a seam.
void cabinWall(cairo_t* cr, double w, double y0, double y1) {
    // Streaks and joints depend on x alone and the fill is one colour, unlike brushed(), so boards
    // of equal width match wherever they are cut.
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    fillOnly(cr, kSteel);
    for (double lx = 6; lx < w; lx += 9) line(cr, {lx, y0}, {lx, y1}, 1, withAlpha(pal::white, 0.18));
    for (double x = 0; x < w; x += 160) line(cr, {x, y0}, {x, y1}, 2, withAlpha(pal::ink, 0.35));
}

void boardTop(cairo_t* cr, double w, double h) {
    cabinWall(cr, w, 0, h);
    cairo_rectangle(cr, 0, 0, w, 56);
    fillOutline(cr, pal::slateDark, 3);
    for (double x = 60; x < w; x += 140) {
        roundRect(cr, x, 18, 80, 16, 8);
        fillOnly(cr, hex(0xfff4c8));
        glow(cr, x + 40, 40, 70, withAlpha(hex(0xfff4c8), 0.3));
    }
    roundRect(cr, w * 0.42, 90, 120, 44, 8);
    fillOutline(cr, pal::night, 3);
    for (int i = 0; i < 3; ++i) {
        circle(cr, w * 0.42 + 30 + i * 30, 112, 8);
        fillOnly(cr, i == 1 ? pal::gold : pal::steelDark);
    }
}

void boardBottom(cairo_t* cr, double w, double h) {
    cabinWall(cr, w, 0, h - 70);
    roundRect(cr, 0, 40, w, 14, 7);
    fillOutline(cr, pal::gold, 2.5);
    cairo_rectangle(cr, 0, h - 70, w, 70);
    fillVertical(cr, h - 70, hex(0x8a755e), h, hex(0x5a4838));
    line(cr, {0, h - 70}, {w, h - 70}, 3, pal::ink);
    for (double x = 0; x < w; x += 40) line(cr, {x, h - 70}, {x - 26, h}, 1.5, withAlpha(pal::ink, 0.3));
}

void shaftStrip(cairo_t* cr, double w, double h, bool landing) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillOnly(cr, hex(0x3a3f4c));
    // A 240 px strip holds eight courses of 30 px, so strips stacked on each other keep the
    // spacing.
    for (double y = 0; y < h; y += 30) line(cr, {0, y}, {w, y}, 1.5, withAlpha(pal::ink, 0.4));
    line(cr, {10, 0}, {10, h}, 6, pal::steelDark);
    line(cr, {w - 10, 0}, {w - 10, h}, 6, pal::steelDark);
    if (landing) {
        roundRect(cr, 34, 40, w - 68, h - 60, 4);
        fillOutline(cr, kSteelShade, 3);
        line(cr, {w / 2, 40}, {w / 2, h - 20}, 3, pal::ink);
        roundRect(cr, w / 2 - 26, 14, 52, 20, 5);
        fillOutline(cr, pal::night, 2);
        glow(cr, w / 2, 24, 16, withAlpha(pal::gold, 0.8));
    } else {
        cairo_rectangle(cr, 20, h / 2 - 14, w - 40, 28);
        fillOutline(cr, pal::orange, 2.5);
        // Each stripe is 14 px wide with a pitch of 28, so dark and orange alternate evenly. A 180
        // px strip gets five, from x 20 to 132, and the last one's top corner ends at 160, exactly
        // where the beam does.
        for (double x = 20; x < w - 20; x += 28) {
            polygon(cr, {{x, h / 2 + 14}, {x + 14, h / 2 + 14}, {x + 28, h / 2 - 14}, {x + 14, h / 2 - 14}});
            fillOnly(cr, pal::night);
        }
    }
}

void doorLight(cairo_t* cr, double w, double h) {
    // The three stops share one colour and differ only in alpha, so the light fades to nothing at
    // both sides.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.9, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source() holds its own reference, so this drops only ours; leaving it out would
    // leak the pattern.
    cairo_pattern_destroy(g);
}

}  // namespace

// Some sizes belong together: the boards of 250 and 230 px add up to the 480 px of the backdrop.
// Lambdas supply the extra argument where one painter serves several frames.
void addCabin(Catalog& c) {
    c.frame("pic0", "4-neubu.png", 640, 420, interior);
    c.frame("pic0", "3-men01.png", 160, 330, [](cairo_t* cr, double w, double h) { door(cr, w, h, true); });
    c.frame("pic0", "3-men02.png", 160, 330, [](cairo_t* cr, double w, double h) { door(cr, w, h, false); });
    c.frame("pic0", "door-light.png", 120, 300, doorLight);
    c.frame("pic0", "2-qiang.png", 800, 480, wall);
    c.frame("pic0", "1-huxideng.png", 52, 80, callButton);
    // Names end in 01 to 04 while closed goes 0, 1/3, 2/3, 1. The divisor has to be 3.0, as
    // whole-number division would give 0, 0, 0, 1, and f is captured by value so each painter
    // keeps its own number.
    for (int f = 0; f < 4; ++f)
        c.frame("pic2", "gualanmen0" + std::to_string(f + 1) + ".png", 260, 300,
                [f](cairo_t* cr, double w, double h) { gate(cr, w, h, f / 3.0); });
    c.frame("pic2", "beijing1-youxichangjing.png", 800, 480, battleBackdrop);
    c.frame("pic2", "zhuanchang-up02.png", 800, 250, boardTop);
    c.frame("pic2", "zhuanchang-down03.png", 800, 230, boardBottom);
    c.frame("pic2", "zhuanchang01-0.png", 180, 240,
            [](cairo_t* cr, double w, double h) { shaftStrip(cr, w, h, true); });
    c.frame("pic2", "zhuanchang01-1.png", 180, 240,
            [](cairo_t* cr, double w, double h) { shaftStrip(cr, w, h, false); });
}

}  // namespace art
