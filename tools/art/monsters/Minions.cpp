// The four ordinary monsters: a shambling ghoul, a goblin slinger, a snapping raptor, a hopping pumpkin imp.
#include "core/Subjects.h"
#include "monsters/Kit.h"

namespace art {

namespace {

// The ellipse sits 0.3 of its size left of the ankle, so the toes point the way the monster faces.
void foot(cairo_t* cr, Pt p, double size, Rgb colour) {
    ellipse(cr, p.x - size * 0.3, p.y - 2, size, size * 0.45);
    fillOutline(cr, colour, 2);
}

// Ghoul: hunched, arms reaching forward, a swipe of both claws.
void ghoul(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb skinC = hex(0x8fc46a), shirt = hex(0x6a4a8e);
    const double up = bob(a, 3);
    const double s = swing(a, 24);
    // Only a positive strike lunges: 1 gives 10, 0.4 gives 4 and a wind-up gives 0.
    const double lunge = a.kind == Act::Attack ? std::max(0.0, a.strike) * 10 : 0;
    const double hx = w * 0.55;
    // Side 1 is the far leg and must come first; s * side makes the two legs swing against each
    // other.
    for (int side : {1, -1}) {
        const auto leg = legPoints({hx + side * 5 - lunge * 0.3, fy - 34}, 34, s * side, 14);
        limb(cr, leg, 10, side > 0 ? darker(shirt, 0.25) : darker(shirt, 0.1));
        foot(cr, leg[2], 8, darker(skinC, 0.2));
        // The head is drawn in this block too, so that it tilts with the torso. The angle is -10
        // at rest, -2 in the wind-up and -22 on a full blow.
        if (side > 0) {
            // Torso between the two legs so the near leg sits in front.
            Transform lean(cr, hx, fy - 34 - up, -10 - lunge * 1.2 + (a.kind == Act::Attack && a.strike < 0 ? 8 : 0));
            blobPath(cr, {{-18, 0}, {-22, -26}, {-8, -46}, {12, -44}, {18, -18}, {12, 2}});
            fillOutline(cr, shirt);
            polygon(cr, {{-16, -4}, {-10, 4}, {-4, -4}, {2, 5}, {8, -3}, {14, 4}, {12, -6}, {-16, -10}});
            fillOnly(cr, darker(shirt, 0.2));
            // Head.
            circle(cr, -12, -56, 17);
            fillOutline(cr, skinC);
            ellipse(cr, -22, -46, 10, 7);
            fillOutline(cr, darker(skinC, 0.15));
            fangs(cr, -30, -14, -47, 4);
            eye(cr, -20, -60, 5.5, a, pal::red);
            eye(cr, -7, -61, 4.5, a, pal::red);
            polygon(cr, {{-4, -72}, {2, -80}, {4, -70}});
            fillOutline(cr, hex(0x4a5a3a), 1.5);
        }
    }
    // Arms: out in front while walking, raised for the wind-up, slashing down on the blow.
    Pt hand{w * 0.12, fy - 62 + swing(a, 5, 0.25)};
    // Hand positions are in frame coordinates, outside the torso's lean. The hand keeps falling
    // after the blow: strike 1 puts it at fy - 50, strike 0.4 at fy - 42.8.
    if (a.kind == Act::Attack) {
        if (a.strike < 0)
            hand = {w * 0.34, fy - 108};
        else
            hand = {w * 0.06 - a.strike * 2, fy - 50 + (1 - a.strike) * 12};
    } else if (a.kind == Act::Hurt) {
        hand = {w * 0.36, fy - 96};
    }
    for (int side : {1, -1}) {
        const Pt shoulder{hx - 10 - lunge + side * 3, fy - 70 + side * 2};
        const Pt hp{hand.x + side * 6, hand.y + side * 4};
        // The elbow hangs 4 below the lower of shoulder and hand, so the arm still bends downwards
        // when the hand is raised.
        const Pt elbow{(shoulder.x + hp.x) / 2, std::max(shoulder.y, hp.y) + 4};
        limb(cr, {shoulder, elbow, hp}, 9, side > 0 ? darker(skinC, 0.15) : skinC);
        claw(cr, hp, 10, a.kind == Act::Attack && a.strike < 0 ? -60 : 10);
    }
    // Slash marks belong to the full blow; the 0.4 follow-through stays under the limit.
    if (a.kind == Act::Attack && a.strike > 0.5) {
        for (int i = 0; i < 3; ++i) line(cr, {4.0 + i * 6, fy - 90 + i * 4}, {14.0 + i * 6, fy - 40 + i * 4}, 3,
                                         withAlpha(pal::white, 0.85));
    }
}

// Goblin slinger: big ears, a pouch of stones, throws from over the shoulder.
void goblin(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb skinC = hex(0xd98f4a), cloth = hex(0x7a5a3a);
    const double up = bob(a, 4);
    const double s = swing(a, 28);
    const double cx = w * 0.52;
    for (int side : {1, -1}) {
        // up raises the hip and lengthens the leg by the same amount, so the bob comes from the
        // legs stretching and not from the feet leaving the ground.
        const auto leg = legPoints({cx + side * 6, fy - 30 - up}, 30 + up, s * side, 18);
        limb(cr, leg, 8, side > 0 ? darker(skinC, 0.2) : skinC);
        foot(cr, leg[2], 8, cloth);
    }
    const double lean = a.kind == Act::Attack ? (a.strike < 0 ? 12 : -14) : -4;
    // From here on, coordinates start at the hips and tilt with the body, so y = -66 means 66
    // above them. The legs are already drawn and do not take the lean.
    Transform body(cr, cx, fy - 30 - up, lean);
    // Back arm with the sling stone, behind the body.
    Pt throwHand{20, -40};
    if (a.kind == Act::Attack) throwHand = a.strike < 0 ? Pt{26, -66} : Pt{-30, -52};
    if (a.kind == Act::Hurt) throwHand = {22, -58};
    // The elbow is the midpoint of shoulder and hand, pushed 6 backwards: a hand at (20, -40) puts
    // it at (19, -37).
    limb(cr, {{6, -34}, {(6 + throwHand.x) / 2 + 6, (throwHand.y - 34) / 2}, throwHand}, 7, darker(skinC, 0.15));
    // released is false by default, so walking and hurt frames show the stone as well as the
    // wind-up.
    if (!a.released) {
        circle(cr, throwHand.x, throwHand.y - 5, 7);
        fillOutline(cr, pal::steel, 2);
    }
    blobPath(cr, {{-14, 0}, {-16, -24}, {-2, -38}, {14, -34}, {16, -10}, {10, 2}});
    fillOutline(cr, cloth);
    line(cr, {-12, -28}, {14, -8}, 3, pal::brownDark);
    roundRect(cr, 6, -16, 12, 12, 3);
    fillOutline(cr, pal::brown, 2);
    // Head with long ears.
    polygon(cr, {{2, -58}, {30, -74}, {10, -50}});
    fillOutline(cr, skinC);
    polygon(cr, {{-16, -58}, {-40, -70}, {-20, -48}});
    fillOutline(cr, skinC);
    // Drawn after both ears so that the head covers their roots.
    circle(cr, -6, -54, 16);
    fillOutline(cr, skinC);
    polygon(cr, {{-18, -52}, {-30, -46}, {-16, -44}});
    fillOutline(cr, darker(skinC, 0.1), 2);
    eye(cr, -12, -58, 5, a, hex(0xc02020));
    // Angles grow clockwise here because y runs down, so 10 to 170 degrees is the lower part of
    // the circle, a grin for the fangs to hang into.
    cairo_arc(cr, -8, -44, 6, rad(10), rad(170));
    fillOutline(cr, pal::ink, 1.5);
    fangs(cr, -13, -4, -44, 3);
    // Front arm.
    Pt front{-20, -28 + swing(a, 4)};
    if (a.kind == Act::Attack && a.strike > 0) front = {-30, -36};
    limb(cr, {{-4, -32}, {-12, -24}, front}, 7, skinC);
}

// Snapping raptor: the body rides over the legs at the back, the long jaw leads.
void raptor(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb scale = hex(0x4fa3a0), belly = hex(0xe7d9a8);
    const double up = bob(a, 3);
    const double s = swing(a, 30);
    const double hipX = w * 0.7;
    double reachOut = 0, jaw = 10;
    if (a.kind == Act::Attack) {
        // The sign matters: strike -1 draws the head 22 back to the right, strike 1 throws it 22
        // forward to the left.
        reachOut = a.strike * 22;
        // For the strikes -0.5, -1, 1, 0.7 and 0.2 the jaw goes 18, 18, 26, 4 and 10: open while
        // drawing back, widest at full reach, snapped nearly shut, then at rest. The limits and
        // the strike list in addMinions have to be changed together.
        jaw = a.strike > 0.9 ? 26 : (a.strike > 0.5 ? 4 : (a.strike < 0 ? 18 : 10));
    }
    if (a.kind == Act::Hurt) jaw = 20;
    // This leg takes -s and the front one s, so they stride in turn. up is subtracted from the
    // legs, tail, body and head alike, which lifts the whole animal together.
    const auto back = legPoints({hipX + 6, fy - 40 - up}, 40, -s, 40);
    limb(cr, back, 10, darker(scale, 0.25));
    claw(cr, back[2], 8, 0);
    // Tail.
    blobPath(cr, {{hipX + 10, fy - 62 - up}, {w - 4, fy - 80 - up + swing(a, 6)}, {w - 10, fy - 70 - up},
                  {hipX + 14, fy - 44 - up}});
    fillOutline(cr, scale);
    // Body and neck reaching forward.
    const double headX = w * 0.22 - reachOut, headY = fy - 72 - up + (a.strike < 0 ? -8 : 0);
    // The neck points follow headX and headY while the hip points stay put, so a lunge stretches
    // the body and does not slide it off the legs.
    blobPath(cr, {{hipX + 16, fy - 60 - up}, {hipX - 8, fy - 74 - up}, {headX + 24, headY - 8},
                  {headX + 26, headY + 10}, {hipX - 14, fy - 42 - up}, {hipX + 12, fy - 40 - up}});
    fillOutline(cr, scale);
    blobPath(cr, {{hipX - 6, fy - 44 - up}, {headX + 30, headY + 10}, {hipX - 20, fy - 54 - up}});
    fillOnly(cr, belly);
    for (int i = 0; i < 4; ++i) {
        const double x = hipX + 8 - i * 14, y = fy - 70 - up - i * 2;
        polygon(cr, {{x, y}, {x - 6, y - 10}, {x - 10, y + 1}});
        fillOutline(cr, pal::orange, 1.5);
    }
    // Head: upper jaw and lower jaw open by `jaw` degrees.
    {
        Transform t(cr, headX + 20, headY);
        {
            // The jaw points left, so a negative turn drops its tip: by about 6 at 10 degrees and
            // 15 at 26. The inner block ends this turn before the upper jaw is drawn over the
            // hinge.
            Transform lower(cr, 0, 4, -jaw);
            polygon(cr, {{0, -2}, {-34, 2}, {-30, 8}, {2, 8}});
            fillOutline(cr, belly);
            fangs(cr, -30, -6, 2, 4, false);
        }
        blobPath(cr, {{8, -12}, {-10, -16}, {-40, -6}, {-36, 2}, {6, 4}});
        fillOutline(cr, scale);
        fangs(cr, -34, -8, 1, 4);
        eye(cr, -6, -8, 5, a, hex(0xe0b020));
    }
    const auto front = legPoints({hipX - 6, fy - 40 - up}, 40, s, 40);
    limb(cr, front, 11, scale);
    claw(cr, front[2], 9, 0);
    limb(cr, {{hipX - 26, fy - 56 - up}, {hipX - 34, fy - 46 - up}}, 5, scale);
}

// Pumpkin imp: hops along, and bites with a glowing mouth.
void imp(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb pumpkin = pal::orange, leaf = pal::greenDark;
    // The hop: crouch, in the air, landing; frames alternate after the first crouch.
    double lift = 0, squash = 1;
    if (a.kind == Act::Walk) {
        // The hop goes by frame number, not phase. Frame 0 is the deepest crouch, odd frames are
        // in the air and later even ones are landings.
        const int f = a.frame;
        if (f == 0) squash = 0.86;
        else if (f % 2 == 1) { lift = 9; squash = 1.06; }
        else squash = 0.92;
    }
    double lean = 0, mouth = 0.3;
    if (a.kind == Act::Attack) {
        lean = a.strike < 0 ? 14 : -22;
        mouth = a.strike < 0 ? 0.5 : 1.0;
        lift = a.strike > 0 ? 6 : 0;
    }
    const double cx = w * 0.5;
    // Little legs.
    for (int side : {-1, 1}) {
        const double lx = cx + side * 12;
        // At lift 9 the hip, knee and foot are 29, 14.5 and 9 above the ground line. The cap is
        // written 10.0 because std::min needs both arguments to be of one type.
        limb(cr, {{lx, fy - 20 - lift}, {lx + side * 3, fy - 10 - lift * 0.5}, {lx - 2, fy - std::min(lift, 10.0)}}, 6,
             hex(0x3a2a4a));
        foot(cr, {lx - 2, fy - std::min(lift, 10.0)}, 7, hex(0x3a2a4a));
    }
    // Width takes the inverse of the height factor to keep the body's area: 0.86 high is about
    // 1.16 wide. The origin lies at the top of the legs and the body is drawn upwards from it, so
    // squashing does not part the two.
    Transform body(cr, cx, fy - 20 - lift, lean, 1 / squash, squash);
    for (int i = -2; i <= 2; ++i) {
        ellipse(cr, i * 11, -27, 16 - std::abs(i) * 2, 27);
        // -1 % 2 is -1 in C++, so the test compares with 0 and not with 1; that keeps the shades
        // alternating on both sides of the middle.
        fillOutline(cr, i % 2 == 0 ? pumpkin : darker(pumpkin, 0.12));
    }
    polygon(cr, {{-4, -52}, {4, -52}, {8, -66}, {-2, -64}});
    fillOutline(cr, pal::brownDark, 2);
    blobPath(cr, {{4, -58}, {22, -70}, {30, -60}, {14, -54}});
    fillOutline(cr, leaf, 2);
    // Carved face, lit from inside.
    const Rgb fire = mix(pal::gold, pal::white, mouth * 0.4);
    polygon(cr, {{-22, -42}, {-12, -48}, {-10, -38}});
    fillOutline(cr, a.kind == Act::Hurt ? pal::ink : fire, 1.5);
    polygon(cr, {{-2, -46}, {8, -42}, {-2, -36}});
    fillOutline(cr, a.kind == Act::Hurt ? pal::ink : fire, 1.5);
    cairo_move_to(cr, -26, -26);
    // Odd points sit 5 lower to make the teeth, and the sine bows the row most in the middle: at i
    // = 3, y is -18 at rest and -11 on a full bite.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, -26 + i * 5, -26 + ((i % 2) ? 5 : 0) + mouth * 10 * std::sin(i * kPi / 6));
    cairo_line_to(cr, 6, -24 + mouth * 14);
    cairo_line_to(cr, -24, -20 + mouth * 12);
    cairo_close_path(cr);
    fillOutline(cr, fire, 1.5);
    if (a.kind == Act::Attack && a.strike > 0) glow(cr, -12, -20, 20, withAlpha(pal::gold, 0.6));
}

}  // namespace

// Painters mix fractions of w and h with fixed pixel offsets, so changing a frame size here shifts
// the parts against each other and does not scale the creature.
void addMinions(Catalog& c) {
    const std::string atlas = "pic3";
    {
        auto frames = walkRun("monster01", 8);
        frames.push_back(attackFrame("monster01-attack001.png", -1));
        frames.push_back(attackFrame("monster01-attack002.png", 1));
        // The blow comes before this weaker strike on purpose: 0.4 is the follow-through, with a
        // shorter lunge and no slash marks.
        frames.push_back(attackFrame("monster01-attack003.png", 0.4));
        for (auto& f : hurtRun("monster01", 3)) frames.push_back(f);
        addCreature(c, atlas, 104, 144, frames, ghoul);
    }
    {
        auto frames = walkRun("monster02", 5);
        frames.push_back(attackFrame("monster02-attack001.png", -1));
        // The last argument empties the throwing hand, so the goblin is drawn without its stone
        // from the moment of the throw.
        frames.push_back(attackFrame("monster02-attack002b.png", 1, true));
        for (auto& f : hurtRun("monster02", 3)) frames.push_back(f);
        addCreature(c, atlas, 100, 132, frames, goblin);
    }
    {
        auto frames = walkRun("monster03", 6);
        const double strikes[5] = {-0.5, -1, 1, 0.7, 0.2};
        for (int i = 0; i < 5; ++i) frames.push_back(attackFrame(numbered("monster03-attack", i + 1, 3), strikes[i]));
        addCreature(c, atlas, 150, 120, frames, raptor);
    }
    {
        // An odd count ends the run on a landing, which leads back into the crouch of frame 0. An
        // even count would cut from mid-air to the crouch.
        auto frames = walkRun("monster04", 7);
        frames.push_back(attackFrame("monster04-attack001.png", -1));
        frames.push_back(attackFrame("monster04-attack002.png", 1));
        addCreature(c, atlas, 96, 136, frames, imp);
    }
}

}  // namespace art
