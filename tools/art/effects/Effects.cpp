// Short frame effects: hit sparks, the bomb blast, the spinning coin, the revive and heal lights.
#include <cmath>
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

// A burst that grows and thins out over t = 0..1.
void spark(cairo_t* cr, double w, double h, double t, Rgb hot, Rgb rim, int points) {
    // The 2 pixel margin keeps the star inside the picture at its largest. In a 64 pixel frame r
    // is 30, so the outer points travel from 13.5 at t = 0 to the full 30 at t = 1.
    const double r = std::min(w, h) / 2 - 2;
    const double outer = r * (0.45 + 0.55 * t), inner = outer * (0.35 + 0.3 * t);
    // Opacity ends at 0.3 rather than 0, so the last frame of the burst still shows.
    const double fade = 1 - t * 0.7;
    glow(cr, w / 2, h / 2, outer, withAlpha(hot, 0.6 * fade));
    starPath(cr, w / 2, h / 2, outer, inner, points, t * 25);
    setColor(cr, withAlpha(rim, fade));
    cairo_fill(cr);
    starPath(cr, w / 2, h / 2, outer * 0.6, inner * 0.5, points, t * 25 + 12);
    setColor(cr, withAlpha(pal::white, fade));
    cairo_fill(cr);
}

// Expects frame 0 to 3, which maps to t = 0..1. On a 200 pixel frame the ball's base radius r
// grows from 40 to 96, and the distances and sizes below scale with it.
void blast(cairo_t* cr, double w, double h, int frame) {
    const double t = frame / 3.0;
    const double cx = w / 2, cy = h * 0.55;
    const double r = w * (0.2 + 0.28 * t);
    // Nine puffs 40 degrees apart close the ring, and the ring turns 9 degrees per frame. (i * 5)
    // % 3 runs 0, 2, 1, so the puffs sit at 0.5, 1.0 and 0.75 of r and the edge looks ragged
    // without random numbers.
    for (int i = 0; i < 9; ++i) {
        const double a = rad(i * 40 + frame * 9);
        const double d = r * (0.5 + 0.25 * ((i * 5) % 3));
        circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, r * (0.45 - 0.1 * t));
        fillOnly(cr, withAlpha(frame < 3 ? pal::orange : pal::steelDark, 1 - t * 0.5));
    }
    circle(cr, cx, cy, r * (0.9 - 0.3 * t));
    fillOnly(cr, withAlpha(frame < 2 ? pal::gold : pal::orange, 1 - t * 0.6));
    // The white heart goes on after the coloured core, or the core would cover it. It is gone from
    // frame 2 on, when the fire cools.
    if (frame < 2) {
        circle(cr, cx, cy, r * 0.5);
        fillOnly(cr, pal::white);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = rad(i * 45 + 20);
        const double d = r * (1.2 + t * 0.6);
        circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 4 - t * 2);
        fillOnly(cr, pal::gold);
    }
}

// The coin seen edge-on as it turns.
void spinningCoin(cairo_t* cr, double w, double h, int frame) {
    // One full turn in four steps: face on, narrowing, edge on, widening. The frame indexes this
    // table unchecked, so it must stay within 0 to 3.
    const double widths[4] = {1.0, 0.6, 0.15, 0.6};
    const double sx = widths[frame];
    // Paths are built squeezed, then filled and stroked unsqueezed so the outline keeps its weight.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, sx, 1);
    // Cairo keeps path points already transformed, and cairo_restore does not bring back an older
    // path, so the squeezed circle survives the restore that follows.
    circle(cr, 0, 0, h * 0.44);
    cairo_restore(cr);
    fillOutline(cr, frame == 2 ? pal::goldDark : pal::gold, 2);
    // Edge on, the coin shows its dark rim and no mark; at a width of 0.15 the bar would be under
    // one pixel wide.
    if (frame != 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, sx, 1);
        roundRect(cr, -h * 0.07, -h * 0.22, h * 0.14, h * 0.44, 2);
        cairo_restore(cr);
        fillOnly(cr, pal::goldDark);
    }
}

// Revive: a column of light falls, wings of light open, then it fades.
void revive(cairo_t* cr, double w, double h, int frame) {
    const double t = frame / 5.0;
    // Half the beam's width: 0.15 of w in the first and last frames and close to 0.4 in the middle
    // ones, following half a sine wave.
    const double beam = w * (0.15 + 0.25 * std::sin(t * kPi));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 0.7, 0.7 * (1 - t * 0.6));
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0.9 * (1 - t * 0.6));
    // The beam is 0.3 of the height at frame 0, 0.7 at frame 1 and reaches the ground at frame 2,
    // which is when the wings start to open.
    cairo_rectangle(cr, w / 2 - beam, 0, beam * 2, h * std::min(1.0, 0.3 + t * 2));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this drops ours; without it the pattern would
    // leak.
    cairo_pattern_destroy(g);
    if (frame >= 2) {
        // Gives 1/3, 2/3, 1 and 1 for frames 2 to 5; the min holds the wings open in the last
        // frame.
        const double open = std::min(1.0, (frame - 1) / 3.0);
        for (int side : {-1, 1}) {
            Transform wing(cr, w / 2, h * 0.45, side * (20 - 30 * open), side, 1);
            blobPath(cr, {{0, 0}, {40, -40}, {70, -30}, {60, 0}, {40, 20}});
            fillOnly(cr, withAlpha(pal::white, 0.8 * (1.2 - t)));
        }
    }
    for (int i = 0; i < 7; ++i) {
        // fmod wraps a sparkle that leaves the top back to the bottom, and the 0.13 steps stagger
        // the seven of them.
        const double x = w * (0.2 + 0.1 * i), y = h * (1 - std::fmod(t + i * 0.13, 1.0));
        starPath(cr, x, y, 6, 2.5, 4);
        fillOnly(cr, withAlpha(pal::gold, 1 - t * 0.5));
    }
}

// Heal: green crosses and sparkles rise around the player.
void heal(cairo_t* cr, double w, double h, int frame) {
    const double t = frame / 3.0;
    ellipse(cr, w / 2, h - 40, w * 0.45, 12);
    fillOnly(cr, withAlpha(pal::green, 0.45 * (1 - t * 0.5)));
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.15 + 0.14 * i);
        // The crosses rise 90 pixels over the effect and wrap after 120, so in the 170 pixel frame
        // their centres stay between y = 10 and y = 130.
        const double y = h - 40 - std::fmod(t * 90 + i * 23, 120.0);
        const double s = 10 + (i % 3) * 3;
        roundRect(cr, x - s * 0.18, y - s / 2, s * 0.36, s, 2);
        fillOutline(cr, pal::green, 1.5);
        roundRect(cr, x - s / 2, y - s * 0.18, s, s * 0.36, 2);
        fillOutline(cr, pal::green, 1.5);
        roundRect(cr, x - s * 0.12, y - s * 0.12, s * 0.24, s * 0.24, 1);
        fillOnly(cr, pal::green);
    }
    glow(cr, w / 2, h * 0.55, w * 0.5, withAlpha(lighter(pal::green, 0.5), 0.35 * (1 - t * 0.6)));
}

}  // namespace

// Frame counts and divisors belong together: the last frame reaches t = 1 because three frames
// divide by 2 and five by 4. The other painters divide by a constant of their own, so a changed
// count here needs a change there too. File names count from 1, painters from 0.
void addEffects(Catalog& c) {
    for (int f = 0; f < 3; ++f)
        c.frame("pic3", "beijizhong-" + std::to_string(f + 1) + ".png", 64, 64,
                [f](cairo_t* cr, double w, double h) { spark(cr, w, h, f / 2.0, pal::gold, pal::orange, 6); });
    for (int f = 0; f < 5; ++f)
        c.frame("pic3", "menbeijizhong-" + std::to_string(f + 1) + ".png", 80, 80,
                [f](cairo_t* cr, double w, double h) { spark(cr, w, h, f / 4.0, pal::red, pal::white, 8); });
    for (int f = 0; f < 4; ++f)
        c.frame("pic2", numbered("dabaozha", f + 1, 3), 200, 200,
                [f](cairo_t* cr, double w, double h) { blast(cr, w, h, f); });
    for (int f = 0; f < 4; ++f)
        c.frame("pic3", "donghua-jinbi" + std::to_string(f + 1) + ".png", 40, 40,
                [f](cairo_t* cr, double w, double h) { spinningCoin(cr, w, h, f); });
    for (int f = 0; f < 6; ++f)
        c.frame("pic2", numbered("fuhuo", f + 1, 3), 160, 200,
                [f](cairo_t* cr, double w, double h) { revive(cr, w, h, f); });
    for (int f = 0; f < 4; ++f)
        c.frame("pic3", numbered("huifu-", f + 1, 3), 110, 170,
                [f](cairo_t* cr, double w, double h) { heal(cr, w, h, f); });
    // A soft light streak kept in the texture cache for the effects.
    c.file("effect/donghuateiao2-xin.png", 256, 32, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        // The corner radius is half the bar's height, 8 of 16 pixels, so the ends are fully round.
        roundRect(cr, 0, h * 0.25, w, h * 0.5, h * 0.25);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
}

}  // namespace art
