// The player's characters: shooting bodies and hands, hurt and death frames, portraits and figures.
#include <algorithm>
#include <vector>

#include "characters/Figure.h"
#include "core/Subjects.h"

namespace art {

namespace {

// Shooting frames share one 110 x 170 box; the feet stand a quarter up from the bottom, where the
// ground shadow goes, and the hands meet the gun's grip at the right edge.
constexpr int kW = 110, kH = 170;
// Starting origin of the shooting, hurt and death pictures, shared by body and hands so they line
// up when overlaid. It leaves 42 px below the feet.
constexpr Pt kFeet{62, 128};
// The body falls to the right, so a death frame has 184 - 62 = 122 px beyond the feet instead of
// 48.
constexpr int kDieW = 184;

Pose shootPose(int frame) {
    Pose p;
    p.legFront = 14;
    p.legBack = -12;
    p.kneeBend = 10;
    if (frame == 1) {
        p.lean = 4;
        p.bob = -1;
        p.headTilt = 4;
    }
    return p;
}

ArmPose handsFor(int kind, int frame) {
    ArmPose a;
    if (kind == 0) {
        a.frontHand = {42, -61};
        a.backHand = {37, -60};
    } else {
        a.frontHand = {46, -64};
        a.backHand = {36, -57};
    }
    if (frame == 1) {
        a.frontHand.x -= 5;
        a.frontHand.y -= 3;
        a.backHand.x -= 5;
        a.backHand.y -= 3;
    }
    return a;
}

// Adds six pictures: for both frames a body without arms, then an "a" and a "b" hand picture. The
// painters run later, from renderPicture, so they capture plain integers and look the character up
// again.
void addShooting(Catalog& c, int character) {
    const Look& look = lookOf(character);
    for (int frame = 0; frame < 2; ++frame) {
        const std::string stem = look.name + "-shoot-" + numbered("", frame + 1, 3, "");
        c.frame("pic3", stem + ".png", kW, kH, [character, frame](cairo_t* cr, double, double) {
            Transform t(cr, kFeet.x, kFeet.y);
            drawFigure(cr, lookOf(character), shootPose(frame), nullptr);
        });
        for (int kind = 0; kind < 2; ++kind) {
            c.frame("pic3", stem + (kind == 0 ? "a" : "b") + ".png", kW, kH,
                    [character, frame, kind](cairo_t* cr, double, double) {
                        Transform t(cr, kFeet.x, kFeet.y);
                        // The hands need the same origin and pose as the body frame, or they would
                        // come away from its shoulders.
                        drawArms(cr, lookOf(character), shootPose(frame), handsFor(kind, frame));
                    });
        }
    }
}

// Three frames of recovery from a blow: lean runs 14, 9, 4 degrees, head tilt 12, 8, 4, and the
// front leg 20, 17, 14, ending at the shooting stance.
void addHurt(Catalog& c, int character) {
    const Look& look = lookOf(character);
    for (int frame = 0; frame < 3; ++frame) {
        c.frame("pic3", look.name + "-hurt-" + numbered("", frame + 1, 3), kW, kH,
                [character, frame](cairo_t* cr, double, double) {
                    Pose p = shootPose(0);
                    p.lean = 14 - frame * 5;
                    p.headTilt = 12 - frame * 4;
                    p.bob = -2 + frame;
                    p.hurtFace = frame < 2;
                    p.legFront = 20 - frame * 3;
                    ArmPose a;
                    a.frontHand = {30 - frame * 2.0, -70 + frame * 4.0};
                    a.backHand = {16.0 + frame * 6, -78 + frame * 7.0};
                    // The tint has to be declared before the transform: destructors run in
                    // reverse, so the transform is restored before the group is closed and painted
                    // back. Its strength falls 0.45, 0.2, 0.
                    Tint flash(cr, mix(pal::red, pal::white, 0.3), frame == 0 ? 0.45 : (frame == 1 ? 0.2 : 0));
                    Transform t(cr, kFeet.x - frame * 2.0 - 4, kFeet.y);
                    drawFigure(cr, lookOf(character), p, &a);
                });
    }
}

void addDeath(Catalog& c, int character, int frames) {
    const Look& look = lookOf(character);
    for (int frame = 0; frame < frames; ++frame) {
        c.frame("pic3", look.name + "-die-" + numbered("", frame + 1, 3), kDieW, kH,
                [character, frame, frames](cairo_t* cr, double, double) {
                    // Progress from 0 to 1 over the run; a single frame takes 1 at once, which
                    // avoids dividing by zero. With four frames t is 0, 1/3, 2/3, 1, and the angle
                    // below comes to about 8, 21, 55 and 90 degrees, the last cut down from 108.
                    const double t = frames == 1 ? 1 : double(frame) / (frames - 1);
                    // Collapse forward about the feet; the last frames settle flat on the floor.
                    const double angle = std::min(90.0, 8 + t * t * 90 + t * 10);
                    Pose p;
                    // The two faces split at 0.4, so of four frames the first two look hurt and
                    // the last two have closed eyes.
                    p.closedEyes = t > 0.4;
                    p.hurtFace = t <= 0.4;
                    p.kneeBend = 30 * (1 - t) + 8;
                    p.legFront = 10 + 20 * (1 - t);
                    p.legBack = -4;
                    ArmPose a;
                    a.frontHand = {26 - 14 * t, -76 + 30 * t};
                    a.backHand = {14 - 10 * t, -80 + 30 * t};
                    // Grows from about 1 px to 10 as the body turns flat; being subtracted from y,
                    // it moves the pivot up.
                    const double sink = 10 * (angle / 90);
                    Transform at(cr, kFeet.x, kFeet.y - sink);
                    // Nested inside the translation, so the turn pivots on the feet; with y down a
                    // positive angle swings the head to the right.
                    Transform turn(cr, 0, 0, angle);
                    drawFigure(cr, lookOf(character), p, &a);
                });
    }
}

// Portrait backdrops by character, so the five read apart at a glance.
Rgb backdropOf(int character) {
    const Rgb colours[5] = {hex(0x9cc3ea), hex(0x9fe0d2), hex(0xb9dc9a), hex(0xf6c2d8), hex(0xc8cbe6)};
    return colours[character];
}

void portrait(cairo_t* cr, double w, double h, int character, bool round) {
    const double r = std::min(w, h) / 2 - 3;
    if (round)
        circle(cr, w / 2, h / 2, r);
    else
        roundRect(cr, 3, 3, w - 6, h - 6, 10);
    setColor(cr, backdropOf(character));
    // Keeps the path after filling, so the same shape can become the clip that holds the bust
    // inside the backdrop.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    {
        // The bust is about 56 px across, so w / 60 makes it about 52 px wide in a 56 px portrait.
        Transform t(cr, w / 2, h / 2 + 6, 0, w / 60, w / 60);
        drawBust(cr, lookOf(character));
    }
    cairo_restore(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void figure(cairo_t* cr, double w, double h, int character, double scale) {
    ellipse(cr, w / 2, h - 14, w * 0.32, 9);
    fillOnly(cr, withAlpha(pal::ink, 0.25));
    Transform t(cr, w / 2 - 4 * scale, h - 14, 0, scale, scale);
    Pose p;
    p.legFront = 6;
    p.legBack = -6;
    p.kneeBend = 2;
    ArmPose a;
    a.frontHand = {16, -46};
    a.backHand = {-14, -44};
    drawFigure(cr, lookOf(character), p, &a);
}

}  // namespace

void addPlayers(Catalog& c) {
    const int deathFrames[5] = {5, 4, 4, 6, 5};
    for (int character = 0; character < 5; ++character) {
        addShooting(c, character);
        addHurt(c, character);
        addDeath(c, character, deathFrames[character]);
    }
    // Portraits and figures are numbered by the menus' own order of the five characters.
    const int hudOrder[5] = {2, 4, 1, 0, 3};   // touxiangN-youxijiemian
    const int menuOrder[5] = {3, 0, 1, 4, 2};  // touxiang-N and renwutubiaoN
    const int itemOrder[5] = {2, 3, 0, 4, 1};  // tubiaoN-renwu
    // The tables map picture number n to a character index, and each must stay a permutation of 0
    // to 4, or one character would appear twice and another not at all. For n = 1, hud, menu and
    // item are 2, 3 and 2.
    for (int n = 1; n <= 5; ++n) {
        const int hud = hudOrder[n - 1], menu = menuOrder[n - 1], item = itemOrder[n - 1];
        c.frame("pic3", "touxiang" + std::to_string(n) + "-youxijiemian.png", 56, 56,
                [hud](cairo_t* cr, double w, double h) { portrait(cr, w, h, hud, false); });
        c.frame("pic0", "touxiang-" + std::to_string(n) + ".png", 60, 60,
                [menu](cairo_t* cr, double w, double h) { portrait(cr, w, h, menu, true); });
        c.frame("pic0", "renwutubiao" + std::to_string(n) + ".png", 190, 240,
                [menu](cairo_t* cr, double w, double h) { figure(cr, w, h, menu, 1.8); });
        c.frame("pic0", "tubiao" + std::to_string(n) + "-renwu.png", 150, 190,
                [item](cairo_t* cr, double w, double h) { figure(cr, w, h, item, 1.42); });
    }
}

}  // namespace art
