// What monsters leave and throw: death puffs, remains on the floor, stones, spears, fireballs, shells.
#include <cmath>
#include <string>

#include "core/Subjects.h"
#include "monsters/Kit.h"

namespace art {

namespace {

// Death style 0: a puff of smoke that swells and thins away.
void smokePuff(cairo_t* cr, double w, double h, double t) {
    // t runs from 0 to 1. At w = 140 each puff grows from 19.6 to 42 while alpha falls to 0.25, so
    // the last picture is still faintly visible.
    const double r = w * (0.14 + 0.16 * t);
    const double alpha = 1 - t * 0.75;
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 51 degrees make 357, near enough a full ring, and t turns that ring by 40
        // degrees as it spreads.
        const double a = rad(i * 51 + t * 40);
        const double d = w * (0.08 + 0.2 * t);
        circle(cr, w / 2 + std::cos(a) * d, h * 0.6 + std::sin(a) * d * 0.7 - t * 14, r);
        fillOnly(cr, withAlpha(mix(pal::white, pal::steel, t), alpha));
    }
    // Of the five frames only t = 0 and t = 0.25 get the star; at w = 140 its outer radius shrinks
    // from 42 to 31.5.
    if (t < 0.5) {
        starPath(cr, w / 2, h * 0.6, w * 0.3 * (1 - t), w * 0.1, 8);
        fillOnly(cr, withAlpha(pal::gold, 0.8));
    }
}

// Death style 1: a burst of sparks and bone shards for the bigger monsters.
void shardBurst(cairo_t* cr, double w, double h, double t) {
    glow(cr, w / 2, h * 0.6, w * (0.2 + 0.3 * t), withAlpha(pal::purple, 0.7 * (1 - t)));
    for (int i = 0; i < 10; ++i) {
        const double a = rad(i * 36 + 10);
        const double d = w * (0.05 + 0.38 * t);
        // The outward spread is even, but t * t makes the shards fall faster and faster: 0, 1.25,
        // 5, 11.25 and 20 down over the five frames.
        const double x = w / 2 + std::cos(a) * d, y = h * 0.6 + std::sin(a) * d * 0.8 + t * t * 20;
        // Declared inside the loop so that each shard is placed from the frame's own origin and
        // not from the shard before it.
        Transform spin(cr, x, y, i * 40 + t * 200);
        roundRect(cr, -6, -2.5, 12, 5, 2.5);
        fillOutline(cr, withAlpha(pal::bone, 1 - t * 0.6), 1.5);
    }
    // Radius and alpha both reach 0 at t = 1, as does the glow's alpha, so the last frame holds
    // just the shards at alpha 0.4.
    circle(cr, w / 2, h * 0.6, w * 0.16 * (1 - t));
    fillOnly(cr, withAlpha(pal::white, 1 - t));
}

// fresh changes nothing but opacity, so the two pictures of a pair keep the same shapes in the
// same places.
void remains(cairo_t* cr, double w, double h, bool fresh, bool boss) {
    const double alpha = fresh ? 1 : 0.55;
    ellipse(cr, w / 2, h * 0.65, w * 0.46, h * 0.26);
    fillOnly(cr, withAlpha(boss ? pal::purpleDark : hex(0x4a5a3a), alpha * 0.8));
    for (int i = 0; i < (boss ? 5 : 3); ++i) {
        // Bones step to the right by 0.13 of the width: three end at 0.51, a boss's five at 0.77,
        // with odd ones set lower.
        Transform t(cr, w * (0.25 + 0.13 * i), h * (0.55 + 0.08 * (i % 2)), i * 50 - 30);
        roundRect(cr, -w * 0.08, -2.5, w * 0.16, 5, 2.5);
        fillOutline(cr, withAlpha(pal::bone, alpha), 1.5);
    }
    if (boss) {
        circle(cr, w * 0.5, h * 0.4, h * 0.2);
        fillOutline(cr, withAlpha(pal::bone, alpha), 2);
        circle(cr, w * 0.46, h * 0.38, 3);
        fillOnly(cr, withAlpha(pal::ink, alpha));
    }
}

void stone(cairo_t* cr, double w, double h, double turn) {
    // The farthest outline point is 10 from the centre and half the 24 pixel frame is 12, so the
    // stone can be turned to any angle.
    Transform t(cr, w / 2, h / 2, turn);
    blobPath(cr, {{-8, -6}, {2, -9}, {9, -2}, {6, 8}, {-6, 8}});
    fillOutline(cr, pal::steel, 2);
    line(cr, {-3, -3}, {3, 2}, 1.5, pal::steelDark);
}

void spear(cairo_t* cr, double w, double h, double wobble) {
    // In a frame 16 high there is little room to tilt: at 3 degrees the back corners of the
    // spearhead are already about 7.4 from the middle line, out of 8.
    Transform t(cr, w / 2, h / 2, wobble);
    line(cr, {-w / 2 + 16, 0}, {w / 2 - 4, 0}, 4, pal::brown);
    polygon(cr, {{-w / 2 + 18, -6}, {-w / 2 + 2, 0}, {-w / 2 + 18, 6}});
    fillOutline(cr, pal::steel, 2);
    for (int side : {-1, 1}) {
        // 6.0 keeps the product a double. A plain int product inside the braces would be a
        // narrowing conversion and would not compile.
        polygon(cr, {{w / 2 - 14, 0}, {w / 2 - 4, side * 6.0}, {w / 2 - 2, 0}});
        fillOutline(cr, pal::red, 1.5);
    }
}

// A nonzero flicker lifts the end of the tail and shrinks the body, at h = 44 from 13.2 to 11.4,
// which gives a second picture of the flame.
void fireball(cairo_t* cr, double w, double h, int flicker, Rgb outer, Rgb inner) {
    // Flies left: the tail streams to the right.
    polygon(cr, {{w * 0.4, h * 0.3}, {w - 2, h * (flicker ? 0.42 : 0.5)}, {w * 0.4, h * 0.7}});
    fillOnly(cr, withAlpha(outer, 0.7));
    glow(cr, w * 0.38, h / 2, h * 0.5, withAlpha(outer, 0.8));
    circle(cr, w * 0.36, h / 2, h * (flicker ? 0.26 : 0.3));
    fillOutline(cr, outer, 2);
    circle(cr, w * 0.33, h * 0.46, h * 0.14);
    fillOnly(cr, inner);
}

void shell(cairo_t* cr, double w, double h) {
    roundRect(cr, 8, h / 2 - 6, w - 12, 12, 6);
    fillOutline(cr, pal::steelDark, 2);
    cairo_move_to(cr, 12, h / 2 - 6);
    // Both control points are at x = 0, but the curve itself only reaches x = 3, a quarter of the
    // 12 it starts from.
    cairo_curve_to(cr, 0, h / 2 - 6, 0, h / 2 + 6, 12, h / 2 + 6);
    cairo_close_path(cr);
    fillOutline(cr, pal::gold, 2);
    for (int i = 0; i < 3; ++i) {
        circle(cr, w - 2 - i * 5, h / 2 + (i - 1) * 4, 3 - i * 0.6);
        fillOnly(cr, withAlpha(pal::steel, 0.7));
    }
}

}  // namespace

void addMonsterFx(Catalog& c) {
    for (int f = 0; f < 5; ++f) {
        // The divisor is the frame count less 1, so that t ends exactly at 1, and 4.0 avoids
        // integer division, which would give 0 for the first four frames. Change it together with
        // the loop limit.
        const double t = f / 4.0;
        // The fixed 0 before the number gives two digits up to nine frames.
        c.frame("pic3", "siwang01-0" + std::to_string(f + 1) + ".png", 140, 140,
                [t](cairo_t* cr, double w, double h) { smokePuff(cr, w, h, t); });
        c.frame("pic3", "siwang02-0" + std::to_string(f + 1) + ".png", 180, 180,
                [t](cairo_t* cr, double w, double h) { shardBurst(cr, w, h, t); });
    }
    // The ordinary pair has the faded picture as 01 and the fresh one as 02; the boss pair below
    // runs the other way round.
    c.frame("pic3", "sihou01.png", 90, 40, [](cairo_t* cr, double w, double h) { remains(cr, w, h, false, false); });
    c.frame("pic3", "sihou02.png", 90, 40, [](cairo_t* cr, double w, double h) { remains(cr, w, h, true, false); });
    c.frame("pic3", "sihou-boss-01.png", 140, 54, [](cairo_t* cr, double w, double h) { remains(cr, w, h, true, true); });
    c.frame("pic3", "sihou-boss-02.png", 140, 54, [](cairo_t* cr, double w, double h) { remains(cr, w, h, false, true); });

    c.frame("pic3", "monster02-attack002a01.png", 24, 24, [](cairo_t* cr, double w, double h) { stone(cr, w, h, 0); });
    c.frame("pic3", "monster02-attack002a02.png", 24, 24, [](cairo_t* cr, double w, double h) { stone(cr, w, h, 120); });
    c.frame("pic3", "boss02-attack002a.png", 90, 16, [](cairo_t* cr, double w, double h) { spear(cr, w, h, 0); });
    c.frame("pic3", "attack002a.png", 90, 16, [](cairo_t* cr, double w, double h) { spear(cr, w, h, -3); });
    c.frame("pic3", "attack002b.png", 90, 16, [](cairo_t* cr, double w, double h) { spear(cr, w, h, 3); });
    c.frame("pic3", "boss08-attack003a.png", 44, 44,
            [](cairo_t* cr, double w, double h) { fireball(cr, w, h, 0, pal::orange, pal::gold); });
    c.frame("pic3", "attack001a.png", 44, 44,
            [](cairo_t* cr, double w, double h) { fireball(cr, w, h, 0, pal::orange, pal::gold); });
    // Differs from its partner in the outer colour as well as in the flicker.
    c.frame("pic3", "attack001b.png", 44, 44,
            [](cairo_t* cr, double w, double h) { fireball(cr, w, h, 1, pal::red, pal::gold); });
    c.frame("pic3", "boss09-attack002a.png", 40, 24, [](cairo_t* cr, double w, double h) { shell(cr, w, h); });
}

}  // namespace art
