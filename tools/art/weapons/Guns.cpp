// The seven guns in the player's hands, their list icons and item pictures, muzzle flashes and bullets.
#include <algorithm>
#include <string>

#include "core/Subjects.h"
#include "weapons/Arms.h"

namespace art {

namespace {

// Shapes by picture number 1..7: pistol, heavy gatling, shotgun, rifle, laser, machine pistol, plasma cannon.
const GunShape kShapes[7] = {{56, 0}, {132, 8}, {118, 8}, {124, 10}, {120, 8}, {70, 0}, {128, 14}};

// The foot is the top edge moved left by slant. With width 14 and slant 5 at x = 0, the top spans
// -7..7 and the foot -12..2. The top starts at y = 2, inside the gun body, so grips are drawn
// before the body that covers the join.
void grip(cairo_t* cr, double x, double width, double length, double slant, Rgb colour) {
    polygon(cr, {{x - width / 2, 2}, {x + width / 2, 2}, {x + width / 2 - slant, length}, {x - width / 2 - slant, length}});
    fillOutline(cr, colour, 2);
}

// With y growing downwards, the arc from 0 to pi runs through the lower half, so the guard hangs
// under y = 6 and spans x + 3 to x + 15. The path must be empty on entry, because cairo_arc would
// otherwise join the arc to the old point with a line.
void trigger(cairo_t* cr, double x) {
    cairo_arc(cr, x + 9, 6, 6, 0, kPi);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The body runs from -6 to 56, and 56 is also this gun's length in kShapes. Each of the seven guns
// ends at its table length, which addWeapons relies on to place the grip, so change the drawing
// and the table together.
void pistol(cairo_t* cr) {
    grip(cr, 0, 14, 26, 5, pal::brownDark);
    trigger(cr, 2);
    roundRect(cr, -6, -9, 62, 14, 3);
    fillOutline(cr, pal::steel);
    for (int i = 0; i < 4; ++i) line(cr, {2.0 + i * 5, -6}, {2.0 + i * 5, 1}, 1.5, pal::steelDark);
    roundRect(cr, 44, -12, 5, 4, 1);
    fillOnly(cr, pal::ink);
}

void gatling(cairo_t* cr) {
    roundRect(cr, -8, -10, 24, 40, 5);  // ammo drum under the body
    fillOutline(cr, hex(0x6b6a3e));
    grip(cr, 0, 12, 26, 4, pal::night);
    roundRect(cr, -10, -16, 70, 28, 6);
    fillOutline(cr, pal::steelDark);
    // Barrels 6 high at steps of 8 leave gaps of 2 and cover y from -12 to 10. The two gold bands
    // drawn after them span -15 to 11, enough to clasp all three.
    for (int b = 0; b < 3; ++b) {
        roundRect(cr, 56, -12 + b * 8, 76, 6, 3);
        fillOutline(cr, pal::steel, 1.8);
    }
    for (double x : {70.0, 108.0}) {
        roundRect(cr, x, -15, 8, 26, 2);
        fillOutline(cr, pal::gold, 2);
    }
    roundRect(cr, 8, -22, 30, 7, 3);
    fillOutline(cr, pal::gold, 2);
}

void shotgun(cairo_t* cr) {
    polygon(cr, {{-8, -6}, {10, -8}, {10, 6}, {-8, 14}});
    fillOutline(cr, pal::brown);
    grip(cr, 4, 12, 22, 6, pal::brown);
    trigger(cr, 6);
    roundRect(cr, 6, -10, 40, 14, 3);
    fillOutline(cr, pal::steelDark);
    roundRect(cr, 40, -9, 78, 7, 3);
    fillOutline(cr, pal::steel, 2);
    roundRect(cr, 46, -1, 62, 7, 3);
    fillOutline(cr, pal::steelDark, 2);
    roundRect(cr, 58, -3, 30, 11, 4);
    fillOutline(cr, pal::brown, 2);
}

void rifle(cairo_t* cr) {
    polygon(cr, {{-10, -8}, {6, -8}, {6, 6}, {-10, 10}});
    fillOutline(cr, pal::night);
    grip(cr, 2, 12, 22, 5, pal::night);
    trigger(cr, 4);
    roundRect(cr, 4, -11, 70, 16, 3);
    fillOutline(cr, hex(0x4f6b3a));
    // The curved magazine starts at y = 4, just inside the receiver's lower edge at 5, so the two
    // shapes join without a gap.
    cairo_move_to(cr, 26, 4);
    cairo_curve_to(cr, 28, 20, 34, 28, 40, 30);
    cairo_line_to(cr, 48, 26);
    cairo_curve_to(cr, 40, 20, 38, 12, 38, 4);
    cairo_close_path(cr);
    fillOutline(cr, pal::night, 2);
    roundRect(cr, 70, -7, 54, 7, 2);
    fillOutline(cr, pal::steel, 2);
    roundRect(cr, 20, -19, 28, 8, 3);
    fillOutline(cr, pal::night, 2);
    circle(cr, 44, -15, 3);
    fillOnly(cr, pal::red);
}

void laser(cairo_t* cr) {
    polygon(cr, {{-8, -6}, {8, -10}, {8, 6}, {-8, 8}});
    fillOutline(cr, pal::white);
    grip(cr, 2, 12, 22, 5, pal::slateDark);
    trigger(cr, 4);
    blobPath(cr, {{4, -12}, {60, -16}, {112, -8}, {120, -2}, {112, 6}, {56, 8}, {4, 6}});
    fillOutline(cr, pal::white);
    roundRect(cr, 14, -4, 86, 5, 2.5);
    fillOnly(cr, pal::teal);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 30 + i * 22, -9, 3);
        fillOnly(cr, lighter(pal::teal, 0.4));
    }
    roundRect(cr, 108, -6, 12, 9, 3);
    fillOutline(cr, pal::tealDark, 2);
}

void machinePistol(cairo_t* cr) {
    // The magazine reaches down to y = 34 and the grip drawn over it stops at 22, which leaves the
    // last 12 units showing below the hand.
    roundRect(cr, -6, 0, 12, 34, 2);  // magazine through the grip
    fillOutline(cr, pal::steelDark);
    grip(cr, 0, 14, 22, 2, pal::night);
    trigger(cr, 4);
    roundRect(cr, -6, -11, 60, 17, 3);
    fillOutline(cr, pal::night);
    roundRect(cr, 50, -7, 20, 7, 2);
    fillOutline(cr, pal::steel, 2);
    roundRect(cr, 28, 4, 10, 16, 3);
    fillOutline(cr, pal::night, 2);
}

void plasma(cairo_t* cr) {
    polygon(cr, {{-14, -10}, {4, -14}, {4, 10}, {-14, 12}});
    fillOutline(cr, pal::purpleDark);
    grip(cr, 2, 14, 24, 5, pal::night);
    trigger(cr, 4);
    roundRect(cr, 2, -18, 94, 32, 10);
    fillOutline(cr, pal::purple);
    circle(cr, 52, -2, 11);
    fillOutline(cr, pal::pink, 2);
    glow(cr, 52, -2, 14, withAlpha(pal::white, 0.8));
    roundRect(cr, 92, -12, 36, 20, 6);
    fillOutline(cr, pal::purpleDark);
    for (double x : {100.0, 110.0, 120.0}) line(cr, {x, -10}, {x, 6}, 2, pal::pink);
}

}  // namespace

// Clamping keeps the index inside the table: 0 reads the first row and 9 the last.
GunShape gunShape(int number) { return kShapes[std::clamp(number, 1, 7) - 1]; }

void drawGun(cairo_t* cr, int number, bool firing) {
    // The recoil is applied around the whole gun: 4 units back, 2 up and a tilt of 4 degrees. The
    // gun functions draw the same picture in both states and need not know about firing.
    Transform kick(cr, firing ? -4 : 0, firing ? -2 : 0, firing ? -4 : 0);
    switch (number) {
        case 1: pistol(cr); break;
        case 2: gatling(cr); break;
        case 3: shotgun(cr); break;
        case 4: rifle(cr); break;
        case 5: laser(cr); break;
        case 6: machinePistol(cr); break;
        default: plasma(cr); break;
    }
}

// Fits a box around the gun, with some margin, by the tighter side. The gatling spans -18 to 134,
// so in a 74 by 42 box the scales are 74 / 152 = 0.49 and 42 / 58 = 0.72, and 0.49 wins. The fit
// is worked out for the level gun, before the 8 degree tilt.
void drawGunInBox(cairo_t* cr, int number, double x, double y, double w, double h) {
    const GunShape s = gunShape(number);
    const double left = -s.stock - 10, right = s.length + 2, top = -24, bottom = 34;
    const double scale = std::min(w / (right - left), h / (bottom - top));
    Transform t(cr, x + w / 2, y + h / 2, -8, scale, scale);
    // Moves the middle of the gun's box to the origin before the outer transform acts, so the gun
    // turns and scales about its middle and not about the grip.
    Transform centre(cr, -(left + right) / 2, -(top + bottom) / 2);
    drawGun(cr, number, false);
}

void addWeapons(Catalog& c) {
    // Hand position (in the player's 110-px frame) and the layout's shift per gun picture number.
    struct Hold {
        double handX, dx, my;
    };
    const Hold holds[7] = {{108, -20, 35}, {104, -6, 32}, {104, -12, 30}, {108, -7, 38},
                           {104, -12, 31}, {104, -10, 37}, {108, -18, 34}};
    for (int n = 1; n <= 7; ++n) {
        const GunShape s = gunShape(n);
        const Hold hold = holds[n - 1];
        // The game puts the gun's left edge at 110 - 0.05 w + dx in the player's frame.
        const int w = static_cast<int>((hold.handX - 110 - hold.dx + s.length) / 0.95 + 0.5);
        // The width solves the left edge formula for the hand: left edge + w - length must equal
        // handX. For gun 1 that is (108 - 110 + 20 + 56) / 0.95 = 77.9, rounded to 78. The grip is
        // then at 22 and the muzzle on the frame's right edge; the left edge 86.1 plus 22 gives
        // the wanted 108.
        const double gripX = w - s.length;
        // 70 is half of the 140 high frame, and my lifts the barrel above it: 35 for gun 1 gives a
        // barrel line at y = 35.
        const double barrelY = 70 - hold.my;
        // Picture 001 is the gun at rest and 002 the firing one. Both share one frame size and
        // grip point, so only the recoil moves when they are swapped.
        for (int f = 0; f < 2; ++f) {
            c.frame("pic3", "gun00" + std::to_string(n) + "-00" + std::to_string(f + 1) + ".png", w, 140,
                    [n, f, gripX, barrelY](cairo_t* cr, double, double) {
                        Transform t(cr, gripX, barrelY);
                        drawGun(cr, n, f == 1);
                    });
        }
        c.frame("pic0", "wuqi-" + std::to_string(n) + ".png", 80, 48,
                [n](cairo_t* cr, double fw, double fh) { drawGunInBox(cr, n, 3, 3, fw - 6, fh - 6); });
        // The numbers 10 to 16 follow on from the shield cards, which addShields numbers 6 to 9.
        c.frame("pic0", "tubiao" + std::to_string(9 + n) + "-wuqi.png", 180, 120,
                [n](cairo_t* cr, double fw, double fh) { drawGunInBox(cr, n, 4, 4, fw - 8, fh - 8); });
    }

    for (int f = 0; f < 2; ++f)
        c.frame("pic3", "huoshe00" + std::to_string(f + 1) + ".png", 44, 34, [f](cairo_t* cr, double w, double h) {
            glow(cr, w * 0.35, h / 2, h * 0.6, withAlpha(pal::gold, 0.8));
            // The two flashes differ in points, reach and turn: seven points reaching 0.45 w, then
            // five reaching 0.55 w and turned by 36 degrees. Swapping them makes the flash
            // flicker.
            starPath(cr, w * 0.4, h / 2, f ? w * 0.55 : w * 0.45, h * 0.18, f ? 5 : 7, f ? 36 : 0);
            fillOnly(cr, pal::orange);
            starPath(cr, w * 0.36, h / 2, w * 0.28, h * 0.12, 6, 15);
            fillOnly(cr, lighter(pal::gold, 0.5));
        });
    // The game hangs a bullet from its top edge 36 units above the muzzle flash, so each bullet
    // picture is drawn in the bottom rows of a taller, clear frame: it then flies out of the barrel.
    constexpr int kBulletFrameHeight = 44, kBulletHeight = 14;
    c.frame("pic3", "zidan01.png", 30, kBulletFrameHeight, [](cairo_t* cr, double w, double fh) {
        // Moves the origin down by 44 - 14 = 30 rows, so the code below can draw as if the frame
        // were 14 high.
        Transform low(cr, 0, fh - kBulletHeight);
        const double h = kBulletHeight;
        glow(cr, w / 2, h / 2, h * 0.8, withAlpha(pal::gold, 0.9));
        ellipse(cr, w / 2, h / 2, w * 0.3, h * 0.25);
        fillOnly(cr, pal::white);
    });
    const struct {
        const char* name;
        Rgb core, trail;
    } bullets[3] = {{"zidan04-01.png", pal::gold, pal::orange},
                    {"zidan03-01.png", lighter(pal::sky, 0.5), pal::sky},
                    {"zidan02-01.png", pal::pink, pal::purple}};
    // Each lambda takes its own copy of b, because the array is local to addWeapons.
    for (const auto& b : bullets)
        c.frame("pic3", b.name, 40, kBulletFrameHeight, [b](cairo_t* cr, double w, double fh) {
            Transform low(cr, 0, fh - kBulletHeight);
            const double h = kBulletHeight;
            // The trail widens from 3 units at the tail to 8 at x = 30, where the head is centred.
            // The head is 8 long each way and ends at 38, inside the 40 wide frame.
            polygon(cr, {{2, h / 2 - 1.5}, {w - 10, h / 2 - 4}, {w - 10, h / 2 + 4}, {2, h / 2 + 1.5}});
            fillOnly(cr, withAlpha(b.trail, 0.6));
            ellipse(cr, w - 10, h / 2, 8, 4.5);
            fillOutline(cr, b.core, 1.5);
        });
}

}  // namespace art
