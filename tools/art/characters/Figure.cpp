/*
 * Draws five characters as jointed figures with cairo: a Look gives colours, clothes and build, a
 * Pose gives the angles. drawFigure() paints the back leg, torso, head and front leg in that
 * order, then calls drawArms() if visible arms are given; drawBust() reuses only the torso and
 * head. Parts are measured from the ground at y = 0 with up negative, and they face right. The
 * part functions apply no height scale or lean, so the caller has to set that transform first.
 */
#include "characters/Figure.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// lookOf() finds a row by its position, and values are matched to the fields of Look by order as
// well.
const Look kLooks[5] = {
    {"man", pal::skin, hex(0x5a3a28), pal::blue, pal::blueDark, hex(0x33364a), hex(0x2a2a33), Hair::Short,
     Outfit::Jacket, 1.0, 1.0},
    {"woman", pal::skinLight, hex(0xc4462c), pal::teal, pal::tealDark, hex(0x5e6b78), hex(0x3a2a2a),
     Hair::Ponytail, Outfit::Top, 0.98, 0.92},
    {"strong", pal::skinDark, hex(0x2a2320), pal::green, pal::greenDark, hex(0x6b6a3e), hex(0x3a2f24),
     Hair::Buzz, Outfit::Tank, 1.04, 1.3},
    {"lolita", pal::skinLight, hex(0xf2cf5b), pal::pink, hex(0xc4507e), pal::white, hex(0x8a3a5e),
     Hair::Pigtails, Outfit::Dress, 0.86, 0.85},
    {"captain", pal::skin, hex(0xd9d4c8), hex(0x27355e), pal::gold, hex(0x27355e), hex(0x1d1d24), Hair::Cap,
     Outfit::Coat, 1.0, 1.05},
};

// Bones in the 170-px frame scale, feet at the origin.
constexpr double kHip = 38, kShoulder = 74, kHeadY = 96, kHeadR = 19;
// A straight leg is 20 + 19 = 39, one more than the hip height, so it reaches the ground line. The
// arm's limit is 24 + 23 = 47.
constexpr double kThigh = 20, kShin = 19, kUpperArm = 24, kForearm = 23;

// Positive degrees turn from +x towards +y, clockwise on screen, the same sense as cairo_rotate();
// drawArms() relies on that to follow the leaning torso.
Pt rotateAbout(Pt p, Pt c, double degrees) {
    const double a = rad(degrees);
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
}

// Two-bone reach: the elbow bends downwards so arms read naturally.
Pt elbowFor(Pt shoulder, Pt hand, double upper, double fore) {
    const double dx = hand.x - shoulder.x, dy = hand.y - shoulder.y;
    double d = std::sqrt(dx * dx + dy * dy);
    // Held just short of the full arm so that the three lengths still form a triangle and the
    // elbow stays slightly bent.
    d = std::min(d, upper + fore - 0.01);
    // Angle at the shoulder by the law of cosines. With lengths 24 and 23 and a hand 40 px
    // straight to the right, the cosine is 1647 / 1920, about 31 degrees, and the elbow lands 20.6
    // px across and 12.3 px down. The clamp keeps the argument within the range of acos.
    const double a = std::acos(std::clamp((upper * upper + d * d - fore * fore) / (2 * upper * d), -1.0, 1.0));
    const double base = std::atan2(dy, dx);
    return {shoulder.x + std::cos(base + a) * upper, shoulder.y + std::sin(base + a) * upper};
}

Pt reach(Pt shoulder, Pt hand, double length) {
    const double dx = hand.x - shoulder.x, dy = hand.y - shoulder.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Within range the hand stays put; this also keeps a hand exactly on the shoulder, d = 0, away
    // from the division below.
    if (d <= length) return hand;
    return {shoulder.x + dx / d * length, shoulder.y + dy / d * length};
}

void drawLeg(cairo_t* cr, const Look& look, Pt hip, double swing, double knee, bool front) {
    const double a = rad(swing);
    const Pt kneeP{hip.x + std::sin(a) * kThigh, hip.y + std::cos(a) * kThigh};
    // Angles are measured from straight down, positive towards the face. The knee bend is
    // subtracted, so the shin folds backwards: swing 30 with knee 40 sets the thigh at 30 and the
    // shin at -10.
    const double b = a - rad(knee);
    const Pt foot{kneeP.x + std::sin(b) * kShin, kneeP.y + std::cos(b) * kShin};
    const Rgb legColour = front ? look.legs : darker(look.legs, 0.15);
    if (look.outfit == Outfit::Dress) {
        // Stockings under the dress.
        limb(cr, {hip, kneeP, foot}, 8, front ? pal::white : hex(0xe6dde8));
    } else {
        limb(cr, {hip, kneeP, foot}, look.outfit == Outfit::Tank ? 13 : 11, legColour);
    }
    roundRect(cr, foot.x - 6, foot.y - 5, 16, 7, 3);
    fillOutline(cr, front ? look.shoes : darker(look.shoes, 0.2));
}

void drawTorso(cairo_t* cr, const Look& look) {
    const double half = 13 * look.breadth;
    // The cap makes broad figures taper: a breadth of 1.3 gives a half width of 16.9 at the
    // shoulders but only 12.65 at the waist.
    const double waist = 11 * std::min(look.breadth, 1.15);
    switch (look.outfit) {
        case Outfit::Dress: {
            // Bodice and a frilly bell skirt.
            polygon(cr, {{-half, -kShoulder + 4}, {half, -kShoulder + 4}, {waist, -kHip - 6}, {-waist, -kHip - 6}});
            fillOutline(cr, look.top);
            cairo_move_to(cr, -waist, -kHip - 6);
            cairo_line_to(cr, waist, -kHip - 6);
            cairo_line_to(cr, 24, -kHip + 16);
            cairo_line_to(cr, -24, -kHip + 16);
            cairo_close_path(cr);
            fillOutline(cr, look.top);
            for (int i = 0; i < 6; ++i) circle(cr, -20 + i * 8, -kHip + 17, 5);
            fillOutline(cr, pal::white, 1.8);
            circle(cr, 0, -kShoulder + 12, 4);
            fillOutline(cr, look.topTrim, 1.5);
            break;
        }
        case Outfit::Coat: {
            polygon(cr, {{-half, -kShoulder + 2}, {half, -kShoulder + 2}, {half - 1, -kHip + 8}, {-half + 1, -kHip + 8}});
            fillOutline(cr, look.top);
            line(cr, {2, -kShoulder + 4}, {2, -kHip + 8}, 2, look.topTrim);
            for (int i = 0; i < 3; ++i) circle(cr, 6, -kShoulder + 12 + i * 9, 2);
            fillOnly(cr, look.topTrim);
            roundRect(cr, -half - 3, -kShoulder, 10, 5, 2);
            fillOutline(cr, look.topTrim, 1.5);
            roundRect(cr, half - 7, -kShoulder, 10, 5, 2);
            fillOutline(cr, look.topTrim, 1.5);
            break;
        }
        default: {
            polygon(cr, {{-half, -kShoulder + 2}, {half, -kShoulder + 2}, {waist, -kHip + 2}, {-waist, -kHip + 2}});
            fillOutline(cr, look.top);
            if (look.outfit == Outfit::Jacket) {
                polygon(cr, {{-3, -kShoulder + 2}, {5, -kShoulder + 2}, {3, -kHip + 2}, {-1, -kHip + 2}});
                fillOnly(cr, pal::white);
                line(cr, {-half + 3, -kHip + 5}, {waist - 1, -kHip + 5}, 3, look.topTrim);
            } else if (look.outfit == Outfit::Tank) {
                polygon(cr, {{-half + 6, -kShoulder + 2}, {half - 6, -kShoulder + 2}, {half - 9, -kShoulder + 9},
                             {-half + 9, -kShoulder + 9}});
                fillOnly(cr, look.skin);
                line(cr, {-waist, -kHip + 4}, {waist, -kHip + 4}, 4, pal::brownDark);
            } else {
                line(cr, {-half + 2, -kShoulder + 10}, {half - 2, -kShoulder + 10}, 3, look.topTrim);
            }
            break;
        }
    }
}

// Runs twice for each head: with back set before the skull is painted, then without it for the
// fringe or cap. Only the ponytail and the pigtails draw something in the back pass.
void drawHair(cairo_t* cr, const Look& look, bool back) {
    const Rgb h = look.hair;
    switch (look.hair_style) {
        case Hair::Ponytail:
            if (back) {
                blobPath(cr, {{-14, -kHeadY - 10}, {-30, -kHeadY + 2}, {-26, -kHeadY + 26}, {-14, -kHeadY + 12}});
                fillOutline(cr, h);
            } else {
                // Cairo arcs run clockwise on screen from +x, so 175 to 340 degrees passes over
                // the crown; the points that follow cut the fringe on the way back.
                cairo_arc(cr, 0, -kHeadY, kHeadR + 2, rad(175), rad(340));
                cairo_line_to(cr, 10, -kHeadY - 10);
                cairo_line_to(cr, -6, -kHeadY - 6);
                cairo_line_to(cr, -16, -kHeadY + 8);
                cairo_close_path(cr);
                fillOutline(cr, h);
            }
            break;
        case Hair::Pigtails:
            if (back) {
                for (int side : {-1, 1}) {
                    const double x = side * 19 - 4;
                    blobPath(cr, {{x, -kHeadY - 8}, {x + side * 12, -kHeadY + 4}, {x + side * 8, -kHeadY + 24},
                                  {x - side * 2, -kHeadY + 6}});
                    fillOutline(cr, h);
                    starPath(cr, x, -kHeadY - 8, 7, 3.5, 4, 45);
                    fillOutline(cr, pal::pink, 1.5);
                }
            } else {
                cairo_arc(cr, 0, -kHeadY, kHeadR + 2, rad(170), rad(350));
                cairo_line_to(cr, 14, -kHeadY - 6);
                cairo_line_to(cr, 4, -kHeadY - 9);
                cairo_line_to(cr, -4, -kHeadY - 4);
                cairo_line_to(cr, -14, -kHeadY - 2);
                cairo_close_path(cr);
                fillOutline(cr, h);
            }
            break;
        case Hair::Buzz:
            if (!back) {
                cairo_arc(cr, 0, -kHeadY, kHeadR + 1, rad(185), rad(335));
                cairo_close_path(cr);
                fillOutline(cr, h);
            }
            break;
        case Hair::Cap:
            if (!back) {
                cairo_arc(cr, 0, -kHeadY, kHeadR, rad(180), rad(360));
                cairo_close_path(cr);
                fillOutline(cr, look.top);
                roundRect(cr, -kHeadR - 3, -kHeadY - 4, 2 * kHeadR + 6, 6, 3);
                fillOutline(cr, pal::ink);
                roundRect(cr, 4, -kHeadY - 1, 20, 5, 2.5);
                fillOutline(cr, pal::ink);
                circle(cr, 2, -kHeadY - 12, 4);
                fillOutline(cr, pal::gold, 1.5);
            }
            break;
        case Hair::Short:
            if (!back) {
                cairo_arc(cr, 0, -kHeadY, kHeadR + 2, rad(170), rad(345));
                cairo_line_to(cr, 8, -kHeadY - 12);
                cairo_line_to(cr, -2, -kHeadY - 8);
                cairo_line_to(cr, -14, -kHeadY + 4);
                cairo_close_path(cr);
                fillOutline(cr, h);
            }
            break;
    }
}

void drawFace(cairo_t* cr, const Look& look, const Pose& pose) {
    const double ex = 9, ey = -kHeadY - 1;
    // Either flag crosses out the eye, but only hurtFace also changes the mouth.
    if (pose.hurtFace || pose.closedEyes) {
        line(cr, {ex - 4, ey - 3}, {ex + 3, ey + 3}, 2.5, pal::ink);
        line(cr, {ex - 4, ey + 3}, {ex + 3, ey - 3}, 2.5, pal::ink);
    } else {
        ellipse(cr, ex, ey, 3.2, 4.2);
        fillOnly(cr, pal::ink);
        circle(cr, ex + 1, ey - 1.5, 1.2);
        fillOnly(cr, pal::white);
    }
    if (look.hair_style == Hair::Cap) {
        // A grey moustache under the cap's peak.
        blobPath(cr, {{6, -kHeadY + 8}, {16, -kHeadY + 6}, {18, -kHeadY + 10}, {8, -kHeadY + 11}});
        fillOutline(cr, look.hair, 1.5);
    } else if (look.hair_style == Hair::Buzz) {
        blobPath(cr, {{-6, -kHeadY + 6}, {16, -kHeadY + 4}, {14, -kHeadY + 16}, {0, -kHeadY + 18}});
        fillOutline(cr, look.hair, 1.5);
    }
    // Painted after moustache and beard so that the open mouth shows on top of them. Without
    // hurtFace those two styles get no mouth.
    if (pose.hurtFace) {
        ellipse(cr, 13, -kHeadY + 10, 4, 3);
        fillOutline(cr, pal::redDark, 1.5);
    } else if (look.hair_style != Hair::Cap && look.hair_style != Hair::Buzz) {
        cairo_arc(cr, 12, -kHeadY + 7, 4, rad(20), rad(150));
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (look.outfit == Outfit::Dress || look.outfit == Outfit::Top) {
        circle(cr, 4, -kHeadY + 6, 3);
        fillOnly(cr, withAlpha(pal::pink, 0.7));
    }
}

void drawHead(cairo_t* cr, const Look& look, const Pose& pose) {
    cairo_save(cr);
    const Pt neck{0, -kShoulder};
    // Tilts about the neck: the pivot goes to the origin, the turn follows, and the pivot goes
    // back. A positive headTilt moves the crown to the left, away from the face.
    cairo_translate(cr, neck.x, neck.y);
    cairo_rotate(cr, rad(-pose.headTilt));
    cairo_translate(cr, -neck.x, -neck.y);
    drawHair(cr, look, true);
    circle(cr, 0, -kHeadY, kHeadR);
    fillOutline(cr, look.skin);
    ellipse(cr, -6, -kHeadY + 2, 4, 5);
    fillOutline(cr, darker(look.skin, 0.08), 1.5);
    drawHair(cr, look, false);
    drawFace(cr, look, pose);
    cairo_restore(cr);
}

void drawOneArm(cairo_t* cr, const Look& look, Pt shoulder, Pt hand, bool front) {
    // Shortened first, so that limb and fist use the same point; otherwise a far hand would float
    // free of the arm.
    hand = reach(shoulder, hand, kUpperArm + kForearm);
    const Pt elbow = elbowFor(shoulder, hand, kUpperArm, kForearm);
    const Rgb sleeve = front ? look.top : darker(look.top, 0.18);
    const bool bareArm = look.outfit == Outfit::Tank;
    const double width = look.outfit == Outfit::Tank ? 12 : (look.outfit == Outfit::Dress ? 8 : 10);
    limb(cr, {shoulder, elbow, hand}, width, bareArm ? (front ? look.skin : darker(look.skin, 0.12)) : sleeve);
    if (look.outfit == Outfit::Dress) {
        circle(cr, shoulder.x, shoulder.y + 2, 7);
        fillOutline(cr, sleeve, 2);
    }
    circle(cr, hand.x, hand.y, width * 0.55 + 1.5);
    fillOutline(cr, front ? look.skin : darker(look.skin, 0.12), 2);
}

}  // namespace

// Out-of-range numbers take the nearest row, so -1 gives the first and 9 the last. The reference
// points into a static table and stays valid.
const Look& lookOf(int character) { return kLooks[std::clamp(character, 0, 4)]; }

void drawArms(cairo_t* cr, const Look& look, const Pose& pose, const ArmPose& arms) {
    cairo_save(cr);
    cairo_scale(cr, look.height, look.height);
    // Lean and bob are worked out by hand here, since drawFigure() has already undone its
    // transform when it calls this. Only the shoulders follow the body; the hands stay where arms
    // puts them.
    const Pt shoulder = rotateAbout({0, -kShoulder - pose.bob + 4}, {0, -kHip}, -pose.lean);
    const double half = 12 * look.breadth;
    // Hand positions come in unscaled pixels, but cairo_scale() above will multiply them. Dividing
    // first cancels that: at height 0.86 a hand at 43 becomes 50 and is drawn at 43 again.
    const Pt scale{1 / look.height, 1 / look.height};
    auto local = [&](Pt p) { return Pt{p.x * scale.x, p.y * scale.y}; };
    drawOneArm(cr, look, {shoulder.x - half * 0.5, shoulder.y}, local(arms.backHand), false);
    drawOneArm(cr, look, {shoulder.x + half * 0.5, shoulder.y + 1}, local(arms.frontHand), true);
    cairo_restore(cr);
}

void drawFigure(cairo_t* cr, const Look& look, const Pose& pose, const ArmPose* arms) {
    cairo_save(cr);
    cairo_scale(cr, look.height, look.height);
    const Pt hip{0, -kHip};
    drawLeg(cr, look, {hip.x - 3, hip.y}, pose.legBack, pose.kneeBend, false);
    cairo_save(cr);
    // Cairo applies the last call to a point first: the hip moves to the origin, the body turns,
    // moves back and is then lifted by bob. Both legs are drawn outside this block, so lean and
    // bob do not move the feet.
    cairo_translate(cr, 0, -pose.bob);
    cairo_translate(cr, hip.x, hip.y);
    cairo_rotate(cr, rad(-pose.lean));
    cairo_translate(cr, -hip.x, -hip.y);
    drawTorso(cr, look);
    drawHead(cr, look, pose);
    cairo_restore(cr);
    drawLeg(cr, look, {hip.x + 3, hip.y}, pose.legFront, pose.kneeBend, true);
    cairo_restore(cr);
    // Called after the restore because drawArms() scales by height itself; inside, 0.86 would be
    // applied twice and give about 0.74. A null arms draws none.
    if (arms && arms->visible) drawArms(cr, look, pose, *arms);
}

// look.height is not applied, so every bust has the same head size. The shift of 84 puts the
// head's centre at -96 + 84 = -12.
void drawBust(cairo_t* cr, const Look& look) {
    cairo_save(cr);
    cairo_translate(cr, 0, 84);
    Pose pose;
    cairo_save(cr);
    cairo_rectangle(cr, -40, -120, 80, 120);
    cairo_clip(cr);
    drawTorso(cr, look);
    cairo_restore(cr);
    drawHead(cr, look, pose);
    cairo_restore(cr);
}

}  // namespace art
