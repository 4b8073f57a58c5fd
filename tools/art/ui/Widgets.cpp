/*
 * Paints the shared pieces that other pictures are built from: button, panel, plate and bar faces,
 * fitted captions and a set of glyphs. Each function draws on the cairo context it is handed and
 * keeps nothing of its own between calls. The faces measure from the top left corner of a w by h
 * frame, while the glyph helpers draw around the origin at size s and rely on icon() to move that
 * origin first. Shapes go down back to front, so the order of calls inside a function is part of
 * the picture.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace art {

// A negative radius asks for the default, 0.32 of the shorter side; zero is taken as given. The
// darker base ends at h - 2 and the face at h - 6, so 4 units of base show below the face and make
// the button look raised.
void buttonFace(cairo_t* cr, double w, double h, Rgb face, double radius) {
    const double r = radius < 0 ? std::min(w, h) * 0.32 : radius;
    roundRect(cr, 2, 3, w - 4, h - 5, r);
    fillOutline(cr, darker(face, 0.35));
    roundRect(cr, 2, 2, w - 4, h - 8, r);
    fillOutline(cr, face);
    cairo_save(cr);
    // The face's outline is laid again as a clip, so that the square-cornered gloss below keeps to
    // the rounded corners. The gloss ends at 45% of the face's height.
    roundRect(cr, 2, 2, w - 4, h - 8, r);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, (h - 8) * 0.45 + 2);
    fillOnly(cr, withAlpha(lighter(face, 0.45), 0.55));
    // Lifts the clip, which would otherwise cut whatever the caller draws on the button next.
    cairo_restore(cr);
    roundRect(cr, 7, 5, w * 0.28, 3, 1.5);
    fillOnly(cr, withAlpha(pal::white, 0.7));
}

void panelFace(cairo_t* cr, double w, double h, Rgb rim, Rgb inside, double radius) {
    roundRect(cr, 2, 2, w - 4, h - 4, radius);
    fillOutline(cr, rim, 3);
    // The paper starts 8 inside the rim. Its radius shrinks with the inset so that the two curves
    // look even, but not below 4: a radius of 16 gives 9, and a radius of 10 gives 4 rather than
    // 3.
    roundRect(cr, 10, 10, w - 20, h - 20, std::max(4.0, radius - 7));
    fillOutline(cr, inside, 2);
    // Four studs, one per corner, centred 7 from each edge.
    for (double x : {7.0, w - 7.0})
        for (double y : {7.0, h - 7.0}) {
            circle(cr, x, y, 3);
            fillOnly(cr, lighter(rim, 0.5));
        }
}

// A pill with a pale edge in place of the ink outline. The fill may be see-through, as callers
// pass colours with alpha. The path is kept after the fill so that the same shape can be stroked.
void plateFace(cairo_t* cr, double w, double h, Rgb fill) {
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::white, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Both radii are half the height of their shape, which makes the ends round. The trough loses 6 of
// the height, so h has to be more than 6: a frame 10 high keeps a trough of 4 with a radius of 2.
void barFrame(cairo_t* cr, double w, double h) {
    roundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    fillOutline(cr, pal::slateDark, 2);
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    fillOnly(cr, pal::night);
}

// Three layers without an ink outline: the body, a pale streak near the top and a darker band at
// the bottom. The band starts at 0.62 h and ends at h - 0.5, level with the body's lower edge.
void barFill(cairo_t* cr, double w, double h, Rgb colour) {
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
    fillOnly(cr, colour);
    // The streak starts 0.3 h in from either end to stay clear of the round caps. It is 2.8 high
    // on a bar of 10, and the floor of 1 keeps it visible on very low bars.
    roundRect(cr, h * 0.3, 1.5, w - h * 0.6, std::max(1.0, h * 0.28), h * 0.14);
    fillOnly(cr, withAlpha(pal::white, 0.45));
    roundRect(cr, 0.5, h * 0.62, w - 1, h * 0.38 - 0.5, h * 0.19);
    fillOnly(cr, withAlpha(darker(colour, 0.4), 0.5));
}

// A caption centred on (cx, cy) with an ink edge. The edge grows with the asked size but is at
// least 1.5: size 12 would give 1.08 and gets 1.5, size 18 gets 1.62.
void word(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth, Rgb fill) {
    textFit(cr, s, cx, cy, size, maxWidth, fill, pal::ink, std::max(1.5, size * 0.09));
}

namespace {

void coin(cairo_t* cr, double s) {
    circle(cr, 0, 0, s * 0.46);
    fillOutline(cr, pal::goldDark, 2);
    // The lighter face sits slightly up and left of the rim's centre, so the dark rim looks
    // thicker at the lower right, as if lit from the upper left.
    circle(cr, -s * 0.03, -s * 0.03, s * 0.36);
    fillOnly(cr, pal::gold);
    roundRect(cr, -s * 0.08, -s * 0.22, s * 0.14, s * 0.44, s * 0.05);
    fillOnly(cr, pal::goldDark);
    circle(cr, -s * 0.18, -s * 0.18, s * 0.06);
    fillOnly(cr, withAlpha(pal::white, 0.8));
}

void diamond(cairo_t* cr, double s) {
    // Half width, then the heights of the flat top, the widest line and the bottom point; y grows
    // downward, so the negative ones lie above the centre. At s = 40 they are 20, -12, -3.2 and
    // 16.8.
    const double w = s * 0.5, t = -s * 0.3, m = -s * 0.08, b = s * 0.42;
    polygon(cr, {{-w * 0.55, t}, {w * 0.55, t}, {w, m}, {0, b}, {-w, m}});
    fillOutline(cr, pal::sky, 2);
    polygon(cr, {{-w * 0.55, t}, {w * 0.55, t}, {w, m}, {-w, m}});
    fillOnly(cr, lighter(pal::sky, 0.45));
    polygon(cr, {{-w * 0.2, m}, {w * 0.2, m}, {0, b}});
    fillOnly(cr, lighter(pal::sky, 0.2));
    // Drawn after the facets, because their fills meet along this line and would cover it.
    line(cr, {-w, m}, {w, m}, 1.5, pal::ink);
}

void bolt(cairo_t* cr, double s) {
    polygon(cr, {{s * 0.1, -s * 0.46}, {-s * 0.3, s * 0.06}, {-s * 0.02, s * 0.06}, {-s * 0.12, s * 0.46},
                 {s * 0.3, -s * 0.08}, {s * 0.02, -s * 0.08}});
    fillOutline(cr, pal::gold, 2);
}

void heart(cairo_t* cr, double s, Rgb c) {
    // Starts at the bottom tip, climbs the left side to the dip at -0.2 s and comes back down the
    // right. The two curves mirror each other's control points, so a change to one needs the same
    // change in the other.
    cairo_move_to(cr, 0, s * 0.4);
    cairo_curve_to(cr, -s * 0.6, -s * 0.02, -s * 0.42, -s * 0.52, 0, -s * 0.2);
    cairo_curve_to(cr, s * 0.42, -s * 0.52, s * 0.6, -s * 0.02, 0, s * 0.4);
    cairo_close_path(cr);
    fillOutline(cr, c, 2);
    circle(cr, -s * 0.2, -s * 0.18, s * 0.07);
    fillOnly(cr, withAlpha(pal::white, 0.8));
}

// Lays down the path and leaves the painting to the caller, which lets the Shield glyph use it
// twice, at full size and at 0.62 for the inner field.
void shieldShape(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, -s * 0.46);
    cairo_curve_to(cr, s * 0.2, -s * 0.36, s * 0.32, -s * 0.36, s * 0.4, -s * 0.36);
    cairo_curve_to(cr, s * 0.42, s * 0.06, s * 0.26, s * 0.3, 0, s * 0.46);
    cairo_curve_to(cr, -s * 0.26, s * 0.3, -s * 0.42, s * 0.06, -s * 0.4, -s * 0.36);
    cairo_curve_to(cr, -s * 0.32, -s * 0.36, -s * 0.2, -s * 0.36, 0, -s * 0.46);
    cairo_close_path(cr);
}

// The bottle is a cork, a pale glass ball and the liquid. The liquid's radius is 2 less than the
// ball's, so s has to be above about 8 for the small bottle (0.26 s must exceed 2).
void potion(cairo_t* cr, double s, Rgb liquid, bool big) {
    const double r = big ? s * 0.32 : s * 0.26;
    roundRect(cr, -s * 0.1, -s * 0.44, s * 0.2, s * 0.2, 2);
    fillOutline(cr, pal::brown, 2);
    circle(cr, 0, s * 0.12, r);
    fillOutline(cr, withAlpha(pal::white, 0.9), 2);
    cairo_save(cr);
    circle(cr, 0, s * 0.12, r - 2);
    cairo_clip(cr);
    // A plain rectangle cut by the round clip gives the liquid its flat surface. It starts at 0.04
    // s, a little above the ball's centre at 0.12 s, so the bottle looks just over half full.
    cairo_rectangle(cr, -s, s * 0.04, 2 * s, s);
    fillOnly(cr, liquid);
    cairo_restore(cr);
    if (big) {
        // Two bars, both centred on y = 0.09 s, make the white cross that marks the big bottle.
        roundRect(cr, -s * 0.16, s * 0.04, s * 0.32, s * 0.1, 1);
        fillOnly(cr, pal::white);
        roundRect(cr, -s * 0.05, -s * 0.07, s * 0.1, s * 0.32, 1);
        fillOnly(cr, pal::white);
    }
}

}  // namespace

// Moves the origin to (cx, cy) for as long as this call lasts, so each case draws around zero.
// Shapes scale with s, but many outlines are a fixed 2 units wide and look heavier on small
// glyphs. The switch has no default: a kind without a case draws nothing.
void icon(cairo_t* cr, Icon kind, double cx, double cy, double s) {
    Transform at(cr, cx, cy);
    switch (kind) {
        case Icon::Coin: coin(cr, s); break;
        case Icon::Diamond: diamond(cr, s); break;
        case Icon::Bolt: bolt(cr, s); break;
        case Icon::Heart: heart(cr, s, pal::red); break;
        case Icon::Star:
            starPath(cr, 0, s * 0.04, s * 0.48, s * 0.22, 5);
            fillOutline(cr, pal::gold, 2);
            starPath(cr, -s * 0.02, 0, s * 0.26, s * 0.12, 5);
            fillOnly(cr, withAlpha(pal::white, 0.45));
            break;
        case Icon::Lock:
            // The arc from kPi to 2 * kPi is the upper half of a circle, since y grows downward.
            // It is stroked wide in ink and then at half the width in steel, which leaves an ink
            // edge of 0.04 s on both sides. The body comes next and hides the open ends.
            cairo_arc(cr, 0, -s * 0.12, s * 0.22, kPi, 2 * kPi);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, s * 0.16);
            cairo_stroke(cr);
            cairo_arc(cr, 0, -s * 0.12, s * 0.22, kPi, 2 * kPi);
            setColor(cr, pal::steel);
            cairo_set_line_width(cr, s * 0.08);
            cairo_stroke(cr);
            roundRect(cr, -s * 0.34, -s * 0.12, s * 0.68, s * 0.56, s * 0.08);
            fillOutline(cr, pal::gold, 2);
            circle(cr, 0, s * 0.1, s * 0.07);
            fillOnly(cr, pal::ink);
            break;
        case Icon::Plus:
            roundRect(cr, -s * 0.12, -s * 0.38, s * 0.24, s * 0.76, s * 0.06);
            fillOutline(cr, pal::white, 2);
            roundRect(cr, -s * 0.38, -s * 0.12, s * 0.76, s * 0.24, s * 0.06);
            fillOutline(cr, pal::white, 2);
            roundRect(cr, -s * 0.1, -s * 0.1, s * 0.2, s * 0.2, 1);
            fillOnly(cr, pal::white);
            break;
        case Icon::Back:
            polygon(cr, {{-s * 0.44, 0}, {-s * 0.04, -s * 0.38}, {-s * 0.04, -s * 0.16}, {s * 0.42, -s * 0.16},
                         {s * 0.42, s * 0.16}, {-s * 0.04, s * 0.16}, {-s * 0.04, s * 0.38}});
            fillOutline(cr, pal::white, 2);
            break;
        case Icon::Mail:
            roundRect(cr, -s * 0.44, -s * 0.3, s * 0.88, s * 0.6, s * 0.06);
            fillOutline(cr, pal::white, 2);
            cairo_move_to(cr, -s * 0.42, -s * 0.26);
            cairo_line_to(cr, 0, s * 0.06);
            cairo_line_to(cr, s * 0.42, -s * 0.26);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case Icon::Friends:
            // The right figure is drawn first so that the left one stands in front of it. Each
            // side takes one end of the skin mix and its own shirt colour.
            for (int side : {1, -1}) {
                const double x = side * s * 0.18, c = side > 0 ? 1.0 : 0.0;
                circle(cr, x, -s * 0.16, s * 0.16);
                fillOutline(cr, mix(pal::skinLight, pal::skin, c), 2);
                cairo_arc(cr, x, s * 0.32, s * 0.26, kPi, 2 * kPi);
                // Closing the half circle adds the straight lower edge, so the outline runs all
                // the way round the shoulders.
                cairo_close_path(cr);
                fillOutline(cr, side > 0 ? pal::green : pal::blue, 2);
            }
            break;
        case Icon::Cart:
            polygon(cr, {{-s * 0.44, -s * 0.3}, {-s * 0.28, -s * 0.3}, {-s * 0.18, s * 0.12}, {s * 0.36, s * 0.12},
                         {s * 0.44, -s * 0.2}, {-s * 0.24, -s * 0.2}});
            fillOutline(cr, pal::white, 2);
            for (double x : {-s * 0.12, s * 0.28}) {
                circle(cr, x, s * 0.3, s * 0.09);
                fillOutline(cr, pal::white, 2);
            }
            break;
        case Icon::Shield:
            shieldShape(cr, s);
            fillOutline(cr, pal::blue, 2);
            shieldShape(cr, s * 0.62);
            fillOnly(cr, lighter(pal::blue, 0.35));
            break;
        case Icon::Gun:
            roundRect(cr, -s * 0.46, -s * 0.2, s * 0.86, s * 0.22, 3);
            fillOutline(cr, pal::steel, 2);
            polygon(cr, {{-s * 0.3, 0}, {-s * 0.08, 0}, {-s * 0.16, s * 0.38}, {-s * 0.38, s * 0.38}});
            fillOutline(cr, pal::brown, 2);
            roundRect(cr, s * 0.34, -s * 0.26, s * 0.08, s * 0.08, 1);
            fillOnly(cr, pal::ink);
            break;
        case Icon::Hero:
            circle(cr, 0, -s * 0.18, s * 0.2);
            fillOutline(cr, pal::skin, 2);
            // The hair is a half disc slightly larger and higher than the head, so it caps the top
            // of it and leaves the face showing below.
            cairo_arc(cr, 0, -s * 0.22, s * 0.21, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutline(cr, pal::brownDark, 2);
            cairo_arc(cr, 0, s * 0.4, s * 0.32, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutline(cr, pal::blue, 2);
            break;
        case Icon::Play:
            polygon(cr, {{-s * 0.28, -s * 0.4}, {s * 0.42, 0}, {-s * 0.28, s * 0.4}});
            fillOutline(cr, pal::white, 2);
            break;
        case Icon::Restart:
            // An arc of 300 degrees with its gap at the top, stroked in ink and then thinner in
            // white to get an edge. Both ends lie at y = -0.26 s (0.3 s times the sine of 60
            // degrees), the height on which the arrowhead below is centred.
            cairo_arc(cr, 0, 0, s * 0.3, rad(-60), rad(240));
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, s * 0.2);
            cairo_stroke(cr);
            cairo_arc(cr, 0, 0, s * 0.3, rad(-60), rad(240));
            setColor(cr, pal::white);
            cairo_set_line_width(cr, s * 0.11);
            cairo_stroke(cr);
            polygon(cr, {{s * 0.02, -s * 0.46}, {s * 0.3, -s * 0.26}, {s * 0.02, -s * 0.06}});
            fillOutline(cr, pal::white, 2);
            break;
        case Icon::Pause:
            // These are left edges, not centres: the bars span -0.26 s to -0.08 s and 0.08 s to
            // 0.26 s, which is even about the origin.
            for (double x : {-s * 0.26, s * 0.08}) {
                roundRect(cr, x, -s * 0.36, s * 0.18, s * 0.72, 2);
                fillOutline(cr, pal::white, 2);
            }
            break;
        case Icon::Music:
            // The stems go first so that the beam and the note heads cover their ends.
            line(cr, {-s * 0.1, s * 0.28}, {-s * 0.1, -s * 0.36}, s * 0.1, pal::ink);
            line(cr, {s * 0.3, s * 0.2}, {s * 0.3, -s * 0.44}, s * 0.1, pal::ink);
            polygon(cr, {{-s * 0.14, -s * 0.4}, {s * 0.34, -s * 0.48}, {s * 0.34, -s * 0.3}, {-s * 0.14, -s * 0.22}});
            fillOutline(cr, pal::gold, 2);
            ellipse(cr, -s * 0.22, s * 0.3, s * 0.15, s * 0.12);
            fillOutline(cr, pal::gold, 2);
            ellipse(cr, s * 0.18, s * 0.22, s * 0.15, s * 0.12);
            fillOutline(cr, pal::gold, 2);
            break;
        case Icon::Speaker:
            polygon(cr, {{-s * 0.4, -s * 0.14}, {-s * 0.2, -s * 0.14}, {s * 0.06, -s * 0.38}, {s * 0.06, s * 0.38},
                         {-s * 0.2, s * 0.14}, {-s * 0.4, s * 0.14}});
            fillOutline(cr, pal::gold, 2);
            // Two sound waves with radii of 0.16 s and 0.32 s. Each arc is stroked before the next
            // begins, or cairo would join them with a straight line.
            for (int i = 1; i <= 2; ++i) {
                cairo_arc(cr, s * 0.04, 0, s * 0.16 * i, rad(-50), rad(50));
                setColor(cr, pal::ink);
                cairo_set_line_width(cr, s * 0.07);
                cairo_stroke(cr);
            }
            break;
        case Icon::Bullet:
            roundRect(cr, -s * 0.14, -s * 0.1, s * 0.28, s * 0.5, 2);
            fillOutline(cr, pal::goldDark, 2);
            cairo_move_to(cr, -s * 0.14, -s * 0.1);
            cairo_curve_to(cr, -s * 0.14, -s * 0.4, s * 0.14, -s * 0.4, s * 0.14, -s * 0.1);
            cairo_close_path(cr);
            fillOutline(cr, pal::orange, 2);
            break;
        case Icon::Check:
            cairo_move_to(cr, -s * 0.34, 0);
            cairo_line_to(cr, -s * 0.08, s * 0.26);
            cairo_line_to(cr, s * 0.36, -s * 0.28);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, s * 0.24);
            // Keeps the path so that the narrower white stroke follows the very same line, leaving
            // an ink edge of 0.055 s on each side.
            cairo_stroke_preserve(cr);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, s * 0.13);
            cairo_stroke(cr);
            break;
        case Icon::Cross:
            // Both ink strokes come before both white ones. Finishing one diagonal first would let
            // the other's ink cut across its white.
            line(cr, {-s * 0.28, -s * 0.28}, {s * 0.28, s * 0.28}, s * 0.24, pal::ink);
            line(cr, {-s * 0.28, s * 0.28}, {s * 0.28, -s * 0.28}, s * 0.24, pal::ink);
            line(cr, {-s * 0.28, -s * 0.28}, {s * 0.28, s * 0.28}, s * 0.13, pal::white);
            line(cr, {-s * 0.28, s * 0.28}, {s * 0.28, -s * 0.28}, s * 0.13, pal::white);
            break;
        case Icon::Search:
            // The handle is drawn first so that the lens covers its inner end.
            line(cr, {s * 0.1, s * 0.1}, {s * 0.38, s * 0.38}, s * 0.16, pal::brown);
            circle(cr, -s * 0.08, -s * 0.08, s * 0.26);
            fillOutline(cr, lighter(pal::sky, 0.5), 2.5);
            break;
        case Icon::Gift:
            roundRect(cr, -s * 0.38, -s * 0.1, s * 0.76, s * 0.5, 3);
            fillOutline(cr, pal::red, 2);
            roundRect(cr, -s * 0.44, -s * 0.26, s * 0.88, s * 0.18, 3);
            fillOutline(cr, pal::red, 2);
            // The ribbon runs from the top of the lid to the bottom of the box, -0.26 s to 0.4 s,
            // and so has to follow both of them.
            cairo_rectangle(cr, -s * 0.07, -s * 0.26, s * 0.14, s * 0.66);
            fillOnly(cr, pal::gold);
            for (int side : {-1, 1}) {
                ellipse(cr, side * s * 0.14, -s * 0.34, s * 0.14, s * 0.09);
                fillOutline(cr, pal::gold, 2);
            }
            break;
        case Icon::Bomb:
            circle(cr, -s * 0.04, s * 0.08, s * 0.34);
            fillOutline(cr, pal::night, 2);
            roundRect(cr, s * 0.08, -s * 0.34, s * 0.16, s * 0.14, 2);
            fillOutline(cr, pal::steelDark, 2);
            // The fuse starts at the top of the neck, and the spark is painted over its far end.
            line(cr, {s * 0.18, -s * 0.34}, {s * 0.3, -s * 0.44}, 2.5, pal::brown);
            starPath(cr, s * 0.32, -s * 0.44, s * 0.14, s * 0.06, 6);
            fillOnly(cr, pal::gold);
            circle(cr, -s * 0.16, -s * 0.04, s * 0.08);
            fillOnly(cr, withAlpha(pal::white, 0.6));
            break;
        case Icon::Snow:
            // Three full-length bars 60 degrees apart give six arms. The whole ink layer goes down
            // before any pale bar, so that no ink crosses the pale centre.
            for (int i = 0; i < 3; ++i) {
                Transform r(cr, 0, 0, i * 60);
                line(cr, {0, -s * 0.44}, {0, s * 0.44}, s * 0.16, pal::ink);
            }
            for (int i = 0; i < 3; ++i) {
                Transform r(cr, 0, 0, i * 60);
                line(cr, {0, -s * 0.44}, {0, s * 0.44}, s * 0.08, lighter(pal::sky, 0.6));
                // Puts a pair of twigs on each end of the bar, branching at 0.28 s and leaning
                // outward to 0.4 s.
                for (int e : {-1, 1}) {
                    line(cr, {0, e * s * 0.28}, {s * 0.12, e * s * 0.4}, s * 0.06, lighter(pal::sky, 0.6));
                    line(cr, {0, e * s * 0.28}, {-s * 0.12, e * s * 0.4}, s * 0.06, lighter(pal::sky, 0.6));
                }
            }
            break;
        case Icon::PotionSmall: potion(cr, s, pal::green, false); break;
        case Icon::PotionBig: potion(cr, s, pal::red, true); break;
        case Icon::Crit:
            starPath(cr, 0, 0, s * 0.46, s * 0.2, 8, 22);
            fillOutline(cr, pal::orange, 2);
            text(cr, "!", 0, 0, s * 0.5, pal::white, pal::ink, 1.5);
            break;
        case Icon::Pierce:
            line(cr, {-s * 0.42, s * 0.3}, {s * 0.3, -s * 0.3}, s * 0.1, pal::steelDark);
            polygon(cr, {{s * 0.44, -s * 0.44}, {s * 0.16, -s * 0.34}, {s * 0.34, -s * 0.16}});
            fillOutline(cr, pal::steel, 2);
            // The upright slab is painted after the shaft and hides part of it, so the arrow seems
            // to pass through.
            roundRect(cr, -s * 0.16, -s * 0.3, s * 0.1, s * 0.6, 2);
            fillOutline(cr, pal::brown, 2);
            break;
        case Icon::Triple:
            // Three copies of one bullet, stacked 0.28 s apart about the centre. Each head is 0.2
            // s high, which leaves 0.08 s between rows before the outlines.
            for (int i = -1; i <= 1; ++i) {
                Transform r(cr, 0, i * s * 0.28, 0);
                roundRect(cr, -s * 0.36, -s * 0.07, s * 0.56, s * 0.14, s * 0.07);
                fillOutline(cr, pal::gold, 1.5);
                polygon(cr, {{s * 0.2, -s * 0.1}, {s * 0.42, 0}, {s * 0.2, s * 0.1}});
                fillOutline(cr, pal::orange, 1.5);
            }
            break;
        case Icon::ArrowUp:
            polygon(cr, {{0, -s * 0.46}, {s * 0.4, 0}, {s * 0.16, 0}, {s * 0.16, s * 0.42}, {-s * 0.16, s * 0.42},
                         {-s * 0.16, 0}, {-s * 0.4, 0}});
            fillOutline(cr, pal::green, 2);
            break;
        case Icon::Clock:
            circle(cr, 0, 0, s * 0.42);
            fillOutline(cr, pal::white, 2);
            line(cr, {0, 0}, {0, -s * 0.28}, 2.5, pal::ink);
            line(cr, {0, 0}, {s * 0.2, 0}, 2.5, pal::ink);
            break;
        case Icon::Handshake:
            circle(cr, -s * 0.16, -s * 0.14, s * 0.16);
            fillOutline(cr, pal::skin, 2);
            cairo_arc(cr, -s * 0.16, s * 0.36, s * 0.26, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutline(cr, pal::teal, 2);
            // Calls back into this function for the small plus. Its position counts from this
            // glyph's centre, because the outer transform is still in force, and the nesting ends
            // there, as the Plus case draws its own shapes.
            icon(cr, Icon::Plus, s * 0.26, -s * 0.08, s * 0.44);
            break;
    }
}

}  // namespace art
