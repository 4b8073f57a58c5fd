// The eleven bosses, each with its own silhouette: ogre, skeleton spearman, spider, bomb golem,
// minotaur, knight, slime king, fire witch, cannon mech, dragon and lantern wraith. The game shows
// them 1.3 times larger than they are drawn.
#include <algorithm>
#include <string>

#include "core/Subjects.h"
#include "monsters/Kit.h"

namespace art {

namespace {

// p is the end of the leg. The box reaches 1.1 sizes to the left of it and 0.5 to the right, so
// the toe points left, the way the bosses face.
void boot(cairo_t* cr, Pt p, double size, Rgb colour) {
    roundRect(cr, p.x - size * 1.1, p.y - size * 0.5, size * 1.6, size * 0.6, size * 0.25);
    fillOutline(cr, colour, 2);
}

// Draws two legs that swing against each other, because side flips the sign of the swing. The far
// leg (side 1) comes first so that the near one overlaps it. Mind the argument order: the near
// colour stands before the far one.
void legs(cairo_t* cr, double hx, double hipY, double len, double width, Rgb near, Rgb far, const Act& a,
          double amplitude, double spread = 6) {
    const double s = swing(a, amplitude);
    for (int side : {1, -1}) {
        const auto leg = legPoints({hx + side * spread, hipY}, len, s * side, 12);
        limb(cr, leg, width, side > 0 ? far : near);
        boot(cr, leg[2], width * 0.8, darker(side > 0 ? far : near, 0.3));
    }
}

// 01 Ogre: a huge belly, a small head and a club swung overhead.
void ogre(cairo_t* cr, double w, double h, const Act& a) {
    // fy is the ground line, and heights in the painters are written as fy minus a distance, so a
    // larger number is higher up. Here up lifts the body, while the hips passed to legs stay put
    // and the belly hides the joint.
    const double fy = feetY(h);
    const Rgb hide = hex(0x8aa070), cloth = hex(0x7a5a3a);
    const double up = bob(a, 3);
    legs(cr, w * 0.55, fy - 38, 40, 18, hide, darker(hide, 0.2), a, 18, 12);
    double club = -30;  // degrees from pointing up; negative leans back
    // The wind-up leans the club from -50 at strike -0.5 to -70 at -1. The blow then carries it to
    // 45 at 0.5 and 110 at 1, past level and down in front, and 0.3 brings it back to 19.
    if (a.kind == Act::Attack) club = a.strike < 0 ? -30 + 40 * a.strike : -20 + a.strike * 130;
    if (a.kind == Act::Walk) club = -30 + swing(a, 8);
    const Pt shoulder{w * 0.46, fy - 96 - up};
    {
        // The angle is negated because the ogre faces left: a positive club angle must turn the
        // arm towards the left edge. The arm is painted before the belly, so the body covers the
        // shoulder.
        Transform arm(cr, shoulder.x, shoulder.y, -club);
        limb(cr, {{0, 0}, {-5, -20}, {-6, -34}}, 14, darker(hide, 0.1));
        // Nested in the arm's transform, this moves the origin to the hand at the end of the limb,
        // so the club follows the arm. Both transforms end with the block, and later coordinates
        // are frame coordinates again.
        Transform grip(cr, -6, -34, 0);
        blobPath(cr, {{-6, 6}, {6, 6}, {11, -34}, {0, -44}, {-13, -34}});
        fillOutline(cr, pal::brown);
        for (int i = 0; i < 3; ++i) {
            polygon(cr, {{-12.0 + i * 10, -30}, {-8.0 + i * 10, -42}, {-4.0 + i * 10, -30}});
            fillOutline(cr, pal::bone, 1.5);
        }
    }
    blobPath(cr, {{w * 0.3, fy - 60 - up}, {w * 0.34, fy - 104 - up}, {w * 0.6, fy - 112 - up},
                  {w * 0.8, fy - 84 - up}, {w * 0.76, fy - 40 - up}, {w * 0.5, fy - 34 - up}});
    fillOutline(cr, hide);
    ellipse(cr, w * 0.48, fy - 64 - up, 24, 20);
    fillOnly(cr, lighter(hide, 0.25));
    polygon(cr, {{w * 0.3, fy - 50 - up}, {w * 0.76, fy - 50 - up}, {w * 0.72, fy - 30 - up}, {w * 0.34, fy - 30 - up}});
    fillOutline(cr, cloth);
    circle(cr, w * 0.36, fy - 118 - up, 16);
    fillOutline(cr, hide);
    eye(cr, w * 0.31, fy - 122 - up, 4.5, a, pal::red);
    fangs(cr, w * 0.26, w * 0.38, fy - 110 - up, 4, false);
    limb(cr, {{w * 0.7, fy - 96 - up}, {w * 0.8, fy - 70 - up}, {w * 0.74, fy - 52 - up}}, 13, hide);
    // Impact lines need a strike above 0.7, so of the ogre's attack frames just the one at full
    // strike gets them; 0.5 and 0.3 stay below.
    if (a.kind == Act::Attack && a.strike > 0.7) {
        for (int i = 0; i < 4; ++i) line(cr, {w * 0.08 + i * 8, fy - 4}, {w * 0.02 + i * 10, fy - 22 - i * 3}, 3, pal::bone);
    }
}

// 02 Skeleton spearman: thin bones, a round shield and a spear thrown overarm.
void skeleton(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const double up = bob(a, 2);
    const double cx = w * 0.52;
    const double s = swing(a, 22);
    for (int side : {1, -1}) {
        const auto leg = legPoints({cx + side * 5, fy - 44 - up}, 44, s * side, 10);
        limb(cr, leg, 5, pal::bone);
        boot(cr, leg[2], 6, pal::steelDark);
    }
    // The hand's place picks the pose: beside the body at rest, high and behind for the wind-up,
    // in front after the throw. The elbow is worked out from it further down, so moving the hand
    // is enough to move the whole arm.
    Pt hand{cx + 18, fy - 104};
    // Once the spear is released it is no longer drawn. The flag stays set for the rest of the
    // attack, so frames 002b and 003 both show an empty hand.
    bool spear = !a.released;
    if (a.kind == Act::Attack) hand = a.strike < 0 ? Pt{cx + 34, fy - 118} : Pt{cx - 30, fy - 96};
    if (a.kind == Act::Hurt) hand = {cx + 24, fy - 110};
    limb(cr, {{cx + 6, fy - 92 - up}, {(cx + 6 + hand.x) / 2 + 6, fy - 86}, hand}, 5, pal::bone);
    if (spear) {
        const double tilt = a.kind == Act::Attack && a.strike > 0 ? -6 : 10;
        Transform t(cr, hand.x, hand.y, tilt);
        // The shaft lies along the x axis with the hand at its middle, and the point is at -78, to
        // the left. The transform above turns the whole spear about the hand.
        line(cr, {60, 0}, {-60, 0}, 4, pal::brown);
        polygon(cr, {{-60, -6}, {-78, 0}, {-60, 6}});
        fillOutline(cr, pal::steel, 2);
    }
    // Ribs, spine and skull.
    line(cr, {cx, fy - 44 - up}, {cx - 2, fy - 96 - up}, 5, pal::bone);
    // Four ribs 9 pixels apart, with half widths 14, 13, 12 and 11, so the chest narrows towards
    // the waist.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, cx - 2, fy - 88 - up + i * 9, 14 - i, 3.5);
        fillOutline(cr, pal::bone, 2);
    }
    ellipse(cr, cx, fy - 44 - up, 12, 6);
    fillOutline(cr, pal::bone, 2);
    circle(cr, cx - 6, fy - 112 - up, 14);
    fillOutline(cr, pal::bone);
    roundRect(cr, cx - 18, fy - 104 - up, 16, 10, 3);
    fillOutline(cr, pal::bone, 2);
    // The socket and its red dot are plain circles instead of a call to eye, so this face does not
    // change with the pose.
    circle(cr, cx - 12, fy - 114 - up, 4.5);
    fillOnly(cr, pal::ink);
    circle(cr, cx - 12, fy - 114 - up, 1.8);
    fillOnly(cr, pal::red);
    // Angles grow clockwise on screen because y points down, so 190 to 350 degrees is the upper
    // part of the circle. Closing the path adds the straight brim of the helmet.
    cairo_arc(cr, cx - 4, fy - 118 - up, 15, rad(190), rad(350));
    cairo_close_path(cr);
    fillOutline(cr, pal::steelDark, 2);
    // Round shield on the front arm.
    circle(cr, cx - 18, fy - 72 - up + swing(a, 3), 16);
    fillOutline(cr, pal::redDark);
    circle(cr, cx - 18, fy - 72 - up + swing(a, 3), 5);
    fillOutline(cr, pal::gold, 2);
}

// 03 Spider: a wide low body on eight jointed legs; the fangs strike forward.
void spider(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb shell = hex(0x4a3a5e), mark = pal::red;
    // A negative strike moves the body back and a positive one forward. In the 170 pixel frame bx
    // is 95.2 at rest, 111.2 at strike -1 and 79.2 at strike 1. The wind-up also lifts the body by
    // 10, while the feet keep their height on the ground.
    const double lunge = a.kind == Act::Attack ? a.strike * 16 : 0;
    const double bx = w * 0.56 - lunge, by = fy - 46 - bob(a, 3) + (a.kind == Act::Attack && a.strike < 0 ? -10 : 0);
    for (int i = 0; i < 4; ++i) {
        for (int side : {1, -1}) {
            // Neighbouring legs are a quarter cycle apart and the two sides half a cycle, so the
            // legs of a pair step in turn.
            const double phase = swing(a, 12, i * 0.25 + (side > 0 ? 0.5 : 0));
            const double rootX = bx - 14 + i * 9;
            // The feet are spaced 42 pixels apart but the roots just 9, which fans the legs out
            // from the body. The first two knees bend forward and the last two back. Far legs are
            // darker and end 4 pixels higher, for depth.
            const double footX = bx - 70 + i * 42 + phase;
            const Pt knee{(rootX + footX) / 2 + (i < 2 ? -6 : 6), by - 34 - (side > 0 ? 4 : 0)};
            limb(cr, {{rootX, by}, knee, {footX, fy - (side > 0 ? 4 : 0)}}, 6, side > 0 ? darker(shell, 0.3) : shell);
        }
    }
    ellipse(cr, bx + 34, by - 8, 40, 30);
    fillOutline(cr, shell);
    polygon(cr, {{bx + 34, by - 30}, {bx + 44, by - 10}, {bx + 34, by + 10}, {bx + 24, by - 10}});
    fillOutline(cr, mark, 2);
    ellipse(cr, bx - 16, by - 2, 24, 20);
    fillOutline(cr, darker(shell, 0.1));
    for (int i = 0; i < 3; ++i) eye(cr, bx - 26 + i * 8, by - 10 - (i % 2) * 4, 3.5, a, pal::red, false);
    // The fangs are shut in the wind-up, because max turns a negative strike into 0. They open to
    // 25 at full strike and to 10 at 0.4; outside an attack they rest at 8.
    const double open = a.kind == Act::Attack ? std::max(0.0, a.strike) * 25 : 8;
    for (int side : {1, -1}) {
        Transform fang(cr, bx - 34, by + 6, side * open);
        polygon(cr, {{0, -4}, {-14, side * 2.0}, {0, 4}});
        fillOutline(cr, pal::bone, 1.5);
    }
}

// 04 Bomb golem: an iron ball on stubby legs with a burning fuse; it only walks, then bursts.
void bombGolem(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const double up = bob(a, 5);
    const double cx = w * 0.5, cy = fy - 60 - up;
    // The legs go first because the ball, with a radius of 46, reaches down to fy - 14 before the
    // bob and so hides the hips at fy - 26.
    legs(cr, cx, fy - 26, 26, 14, pal::steelDark, darker(pal::steelDark, 0.2), a, 26, 12);
    circle(cr, cx, cy, 46);
    fillOutline(cr, pal::night, 3);
    circle(cr, cx - 16, cy - 18, 10);
    fillOnly(cr, withAlpha(pal::white, 0.25));
    for (int i = 0; i < 6; ++i) {
        circle(cr, cx - 38 + i * 15, cy + 18 + (i % 2) * 4, 3);
        fillOnly(cr, pal::steel);
    }
    roundRect(cr, cx + 6, cy - 58, 20, 14, 3);
    fillOutline(cr, pal::steelDark, 2);
    // Odd frames give the spark an outer radius of 13 and even ones 7, and each step turns it by
    // 20, so the fuse flickers from the frame number alone.
    const double flick = (a.frame % 2) ? 4 : -2;
    line(cr, {cx + 16, cy - 58}, {cx + 24, cy - 72}, 3, pal::brown);
    starPath(cr, cx + 24, cy - 74, 9 + flick, 4, 7, a.frame * 20);
    fillOutline(cr, pal::gold, 1.5);
    eye(cr, cx - 22, cy - 2, 8, a, pal::orange);
    eye(cr, cx + 2, cy - 2, 7, a, pal::orange);
    cairo_arc(cr, cx - 10, cy + 14, 12, rad(20), rad(160));
    fillOutline(cr, pal::orange, 2);
}

// 05 Minotaur: horned bull-man with a double axe chopped down in front.
void minotaur(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb fur = hex(0x8a5a3c);
    const double up = bob(a, 3);
    legs(cr, w * 0.56, fy - 42, 42, 15, fur, darker(fur, 0.25), a, 20, 9);
    // Negative leans forward, to the left: a slight stoop of -6 at rest, 10 backwards to wind up
    // and -14 into the blow.
    const double lean = a.kind == Act::Attack ? (a.strike < 0 ? 10 : -14) : -6;
    // This transform lasts to the end of the function, so the coordinates from here on are
    // measured from the hips and the head, horns and axe lean with the torso. The axe's transform
    // is declared later and so destroyed first, which unwinds the two in the right order.
    Transform body(cr, w * 0.56, fy - 42 - up, lean);
    blobPath(cr, {{-26, 4}, {-34, -40}, {-14, -72}, {24, -70}, {28, -30}, {18, 4}});
    fillOutline(cr, fur);
    ellipse(cr, -8, -44, 16, 20);
    fillOnly(cr, lighter(fur, 0.2));
    roundRect(cr, -28, -6, 52, 12, 4);
    fillOutline(cr, pal::steelDark, 2);
    // Head with horns and a ring in the nose.
    blobPath(cr, {{-20, -66}, {-44, -78}, {-48, -92}, {-22, -102}, {-6, -86}});
    fillOutline(cr, fur);
    for (int side : {1, -1}) {
        blobPath(cr, {{-16 + side * 8.0, -98}, {-6 + side * 26.0, -118}, {-2 + side * 30.0, -132}, {-12 + side * 18.0, -110}});
        fillOutline(cr, pal::bone, 2);
    }
    cairo_arc(cr, -46, -80, 5, 0, 2 * kPi);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    eye(cr, -28, -92, 4.5, a, pal::red);
    // The axe in both hands.
    double angle = 30;
    if (a.kind == Act::Attack) angle = a.strike < 0 ? 70 : -60 * a.strike;
    Transform axe(cr, -10, -58, -angle);
    limb(cr, {{14, 0}, {-4, 6}, {-20, 4}}, 11, fur);
    line(cr, {-20, 30}, {-20, -70}, 5, pal::brownDark);
    // The two curves mirror each other through side and meet the haft at the same two points,
    // which makes the axe double-edged.
    for (int side : {1, -1}) {
        cairo_move_to(cr, -20, -62);
        cairo_curve_to(cr, -20 + side * 30, -80, -20 + side * 34, -50, -20, -44);
        cairo_close_path(cr);
        fillOutline(cr, pal::steel, 2);
    }
}

// 06 Knight: plate armour, a plumed helm, a tall shield and a sword thrust.
void knight(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb plate = pal::steel, trim = pal::gold;
    const double up = bob(a, 2);
    legs(cr, w * 0.55, fy - 42, 42, 13, plate, pal::steelDark, a, 16, 7);
    const double cx = w * 0.55, top = fy - 42 - up;
    // Stays 0 through the wind-up, so the arm and blade lengthen just on a forward strike: 16
    // pixels at strike 1 and 6.4 at 0.4.
    const double thrust = a.kind == Act::Attack && a.strike > 0 ? a.strike * 16 : 0;
    // Sword arm behind the body: held up and forward, swung back over the head, then thrust ahead.
    {
        // The arm is drawn along the x axis, so -90 points up and -180 straight ahead to the left.
        // At rest it is -130. The wind-up gives -94 and then -70, just past upright; the thrust
        // gives -180, and the recovery at 0.4 gives -150.
        const double angle = a.kind == Act::Attack ? (a.strike < 0 ? -130 - 60 * a.strike : -130 - 50 * a.strike) : -130;
        Transform arm(cr, cx + 4, top - 54, angle);
        limb(cr, {{0, 0}, {16, 2}, {26 + thrust, 0}}, 9, pal::steelDark);
        roundRect(cr, 24 + thrust, -6, 6, 12, 2);
        fillOutline(cr, trim, 1.5);
        polygon(cr, {{30 + thrust, -3}, {74 + thrust, -2}, {82 + thrust, 0}, {74 + thrust, 2}, {30 + thrust, 3}});
        fillOutline(cr, pal::white, 2);
    }
    roundRect(cr, cx - 20, top - 64, 42, 66, 10);
    fillOutline(cr, plate);
    line(cr, {cx + 1, top - 60}, {cx + 1, top - 4}, 3, trim);
    circle(cr, cx - 2, top - 80, 16);
    fillOutline(cr, plate);
    roundRect(cr, cx - 20, top - 84, 20, 5, 2);
    fillOnly(cr, pal::ink);
    circle(cr, cx - 12, top - 82, 2);
    fillOnly(cr, a.kind == Act::Hurt ? pal::white : pal::red);
    blobPath(cr, {{cx - 2, top - 96}, {cx + 14, top - 112}, {cx + 30, top - 100}, {cx + 12, top - 92}});
    fillOutline(cr, pal::red, 2);
    // Tower shield in front.
    const double sx = cx - 30 + (a.kind == Act::Attack && a.strike > 0 ? 8 : 0);
    // The shield is drawn last so that it covers the body, and it moves 8 pixels back during the
    // thrust to clear the sword. The star below takes the same offsets, or it would slide about on
    // the shield.
    roundRect(cr, sx - 14, top - 66 + swing(a, 2), 28, 70, 8);
    fillOutline(cr, pal::blue);
    starPath(cr, sx, top - 32 + swing(a, 2), 9, 4, 4);
    fillOutline(cr, trim, 1.5);
}

// 07 Slime king: a wobbling blob with a crown; it rears up and slams down.
void slime(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb goo = pal::green;
    // Height and width change in opposite directions so that the blob seems to keep its volume:
    // walking gives at most 1.1 by 0.9, rearing up 0.82 by 1.3 and the slam 1.25 by 0.72.
    double sx = 1, sy = 1, shift = 0;
    if (a.kind == Act::Walk) {
        const double t = std::sin(a.phase * 2 * kPi);
        sx = 1 + t * 0.1;
        sy = 1 - t * 0.1;
        shift = -a.phase * 6;
    } else if (a.kind == Act::Attack) {
        sx = a.strike < 0 ? 0.82 : 1.25;
        sy = a.strike < 0 ? 1.3 : 0.72;
        shift = a.strike > 0 ? -12 : 0;
    }
    const double cx = w * 0.5 + shift;
    // The puddle lies outside the squash transform and so applies sx by hand; its height stays at
    // 8 whatever the blob does.
    ellipse(cr, cx, fy - 2, 60 * sx, 8);
    fillOnly(cr, withAlpha(darker(goo, 0.3), 0.6));
    {
        // The origin is on the ground line, so squashing moves the top and leaves the base where
        // it is. Face and crown are drawn inside the same block to deform with the body.
        Transform squash(cr, cx, fy, 0, sx, sy);
        blobPath(cr, {{-58, 0}, {-52, -40}, {-24, -80}, {14, -84}, {48, -54}, {60, 0}});
        fillOutline(cr, withAlpha(goo, 0.92), 3);
        blobPath(cr, {{-40, -30}, {-30, -58}, {-14, -64}, {-24, -36}});
        fillOnly(cr, withAlpha(pal::white, 0.35));
        for (int i = 0; i < 3; ++i) {
            circle(cr, -10 + i * 18, -26 + (i % 2) * 8, 5 + i);
            fillOnly(cr, withAlpha(darker(goo, 0.25), 0.7));
        }
        eye(cr, -28, -50, 8, a, pal::ink, false);
        eye(cr, -4, -52, 7, a, pal::ink, false);
        cairo_arc(cr, -16, -30, 12, rad(10), rad(170));
        fillOutline(cr, pal::greenDark, 2);
        polygon(cr, {{-14, -82}, {-10, -104}, {0, -92}, {8, -106}, {14, -90}, {24, -102}, {24, -80}});
        fillOutline(cr, pal::gold, 2);
    }
    // Drops fly at strike 1 but not in the recovery at 0.4. They come after the squash block has
    // ended, so they stay round.
    if (a.kind == Act::Attack && a.strike > 0.5)
        for (int i = 0; i < 5; ++i) {
            circle(cr, cx - 70 + i * 8, fy - 10 - (i % 3) * 10, 5);
            fillOutline(cr, goo, 1.5);
        }
}

// 08 Fire witch: robes, a pointed hat and a staff that hurls fireballs.
void witch(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb robe = pal::purple;
    const double hover = std::sin(a.phase * 2 * kPi) * 3;
    // The hover is switched off outside the walk. The robe, head, hat and hand are placed from
    // base, so they float together.
    const double cx = w * 0.55, base = fy - 4 + hover * (a.kind == Act::Walk ? 1 : 0);
    polygon(cr, {{cx - 30, base}, {cx + 34, base}, {cx + 14, base - 80}, {cx - 16, base - 80}});
    fillOutline(cr, robe);
    for (int i = 0; i < 5; ++i) {
        polygon(cr, {{cx - 30 + i * 13, base}, {cx - 24 + i * 13, base - 10}, {cx - 17 + i * 13, base}});
        fillOnly(cr, darker(robe, 0.3));
    }
    roundRect(cr, cx - 18, base - 50, 36, 6, 3);
    fillOnly(cr, pal::gold);
    circle(cr, cx - 2, base - 92, 15);
    fillOutline(cr, hex(0xa8d890));
    polygon(cr, {{cx - 12, base - 90}, {cx - 24, base - 84}, {cx - 12, base - 84}});
    fillOutline(cr, hex(0xa8d890), 2);
    eye(cr, cx - 8, base - 96, 4, a, pal::gold);
    polygon(cr, {{cx - 28, base - 102}, {cx + 26, base - 100}, {cx + 20, base - 150}, {cx + 34, base - 160}});
    fillOutline(cr, pal::purpleDark);
    roundRect(cr, cx - 30, base - 106, 58, 8, 4);
    fillOutline(cr, pal::purpleDark, 2);
    // Staff arm: raised for the spell, thrust forward on release.
    Pt hand{cx - 26, base - 66};
    double charge = 0;
    // A strike of exactly 0 would keep the resting hand, since both tests are strict.
    if (a.kind == Act::Attack) {
        if (a.strike < 0) hand = {cx - 10, base - 118};
        if (a.strike > 0) hand = {cx - 44, base - 84};
        // Charge builds with the wind-up, 0.5 and then 1, and drops to 0 at release, when the
        // fireball has left the staff. The release flag stays set, so the recovery at 0.2 shows no
        // glow either.
        charge = a.strike < 0 ? -a.strike : (a.released ? 0 : a.strike);
    }
    limb(cr, {{cx - 4, base - 72}, {(cx - 4 + hand.x) / 2, base - 64}, hand}, 8, robe);
    line(cr, {hand.x + 2, hand.y + 40}, {hand.x - 2, hand.y - 34}, 4, pal::brown);
    circle(cr, hand.x - 2, hand.y - 38, 7);
    fillOutline(cr, pal::red, 2);
    if (charge > 0) {
        // The glow shares the orb's centre and so follows the hand. Its radius goes from 23 at
        // half charge to 30 at full, and the gold core from 9 to 12.
        glow(cr, hand.x - 2, hand.y - 38, 16 + charge * 14, withAlpha(pal::orange, 0.85));
        circle(cr, hand.x - 2, hand.y - 38, 6 + charge * 6);
        fillOnly(cr, pal::gold);
    }
}

// 09 Cannon mech: a walking box on piston legs with a cannon arm that recoils.
void mech(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb hull = hex(0xd8a23a);
    const double up = bob(a, 4);
    const double s = swing(a, 16);
    for (int side : {1, -1}) {
        // The hip rises by up and the leg is longer by the same amount, so the feet stay on the
        // ground while the hull bobs. Change the two together, or the mech lifts off.
        const auto leg = legPoints({w * 0.56 + side * 10, fy - 48 - up}, 48 + up, s * side, 30);
        limb(cr, leg, 10, side > 0 ? pal::steelDark : pal::steel);
        // Of the leg's points, [1] is the knee, which gets a joint disc, and [2] the foot, which
        // gets a flat plate.
        circle(cr, leg[1].x, leg[1].y, 6);
        fillOutline(cr, pal::night, 2);
        roundRect(cr, leg[2].x - 14, leg[2].y - 6, 24, 8, 3);
        fillOutline(cr, pal::night, 2);
    }
    double recoil = 0;
    // The arm slides 4 pixels forward to aim and 12 back after the shot. The release flag holds
    // from 002b on, so the recovery frame stays recoiled.
    if (a.kind == Act::Attack) recoil = a.released ? 12 : (a.strike < 0 ? -4 : 0);
    const double top = fy - 118 - up;
    roundRect(cr, w * 0.34, top, 76, 64, 10);
    fillOutline(cr, hull);
    roundRect(cr, w * 0.34 + 6, top + 8, 34, 20, 5);
    fillOutline(cr, hex(0x7fd6e6), 2);
    circle(cr, w * 0.34 + 16, top + 18, 4);
    fillOnly(cr, a.kind == Act::Hurt ? pal::white : pal::red);
    for (int i = 0; i < 3; ++i) {
        circle(cr, w * 0.34 + 52 + i * 7, top + 50, 2.5);
        fillOnly(cr, pal::ink);
    }
    line(cr, {w * 0.34 + 60, top}, {w * 0.34 + 66, top - 18}, 2, pal::ink);
    circle(cr, w * 0.34 + 66, top - 20, 4);
    fillOutline(cr, pal::red, 1.5);
    // Cannon arm on the front.
    const double aim = a.kind == Act::Attack && a.strike < 0 ? 10 : 0;
    // Recoil shifts the pivot itself, so barrel, muzzle ring and flash move as one. The flash at
    // -72 sits just outside the ring, which starts at -66, and shows in both released frames.
    Transform arm(cr, w * 0.34 + 20 + recoil, top + 40, aim);
    roundRect(cr, -58, -10, 62, 20, 6);
    fillOutline(cr, pal::steelDark);
    roundRect(cr, -66, -13, 12, 26, 4);
    fillOutline(cr, pal::night, 2);
    if (a.released) glow(cr, -72, 0, 18, withAlpha(pal::gold, 0.9));
}

// 10 Dragon: a long neck, bat wings and fire breath that builds and rolls out.
void dragon(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const Rgb scale = pal::redDark, belly = hex(0xf0c070);
    const double up = bob(a, 3);
    // The wings beat once per walk cycle, 20 degrees either way, and hold still in the other
    // poses. The far wing takes the angle negated, so the two wings move against each other.
    const double flap = a.kind == Act::Walk ? std::sin(a.phase * 2 * kPi) * 20 : (a.kind == Act::Attack ? -10 : 10);
    const double bx = w * 0.72, by = fy - 50 - up;
    // Far wing, tail, body, near wing.
    {
        Transform wing(cr, bx, by - 26, -flap - 10);
        blobPath(cr, {{0, 0}, {20, -60}, {60, -70}, {50, -30}, {30, -10}});
        fillOutline(cr, darker(scale, 0.3));
    }
    // The tail's tip is tied to the right edge of the frame, not to the body. It sways by the same
    // swing as the barb below, which keeps the two joined.
    blobPath(cr, {{bx + 30, by - 4}, {w - 6, by - 24 + swing(a, 6)}, {w - 10, by - 12}, {bx + 30, by + 12}});
    fillOutline(cr, scale);
    polygon(cr, {{w - 10, by - 26 + swing(a, 6)}, {w - 2, by - 36 + swing(a, 6)}, {w - 4, by - 18 + swing(a, 6)}});
    fillOutline(cr, pal::gold, 1.5);
    const double s = swing(a, 18);
    for (int side : {1, -1}) {
        const auto leg = legPoints({bx + side * 16, by + 8}, 34, s * side, 30);
        limb(cr, leg, 12, side > 0 ? darker(scale, 0.25) : scale);
        claw(cr, leg[2], 8, 0);
    }
    ellipse(cr, bx, by - 6, 44, 28);
    fillOutline(cr, scale);
    ellipse(cr, bx - 6, by + 4, 30, 14);
    fillOnly(cr, belly);
    // Neck reaching forward: further and lower as the breath builds.
    const double reachOut = a.kind == Act::Attack ? std::max(0.0, a.strike) * 18 : 0;
    const double rear = a.kind == Act::Attack && a.strike < 0 ? -a.strike * 16 : 0;
    const Pt head{w * 0.4 - reachOut, by - 58 - rear + reachOut * 0.6};
    limb(cr, {{bx - 24, by - 16}, {(bx - 24 + head.x) / 2 + 6, head.y + 10}, {head.x + 16, head.y + 4}}, 20, scale);
    blobPath(cr, {{head.x + 22, head.y - 10}, {head.x - 4, head.y - 14}, {head.x - 30, head.y - 2}, {head.x - 26, head.y + 8},
                  {head.x + 20, head.y + 12}});
    fillOutline(cr, scale);
    for (int side : {0, 1}) {
        polygon(cr, {{head.x + 14 + side * 8.0, head.y - 10}, {head.x + 30 + side * 8.0, head.y - 28}, {head.x + 22 + side * 8.0, head.y - 8}});
        fillOutline(cr, pal::bone, 1.5);
    }
    eye(cr, head.x + 2, head.y - 4, 4.5, a, pal::gold);
    fangs(cr, head.x - 26, head.x - 6, head.y + 6, 3.5);
    {
        Transform nearWing(cr, bx + 4, by - 24, flap);
        blobPath(cr, {{0, 0}, {-6, -64}, {30, -80}, {34, -40}, {20, -8}});
        fillOutline(cr, scale);
        for (int i = 0; i < 3; ++i) line(cr, {0, 0}, {4.0 + i * 12, -70.0 + i * 12}, 2, darker(scale, 0.35));
    }
    if (a.kind == Act::Attack && a.strike > 0) {
        // The flame rolls out from the jaws towards the left edge as the breath builds.
        const double from = head.x - 28, to = 6;
        // The cast cuts off the fraction: strikes 0.2, 0.5, 0.8 and 1 give 2, 4, 5 and 6 puffs.
        // The recovery at 0.3 falls back to 3.
        const int puffs = 2 + static_cast<int>(a.strike * 4);
        // Runs from the farthest puff to the nearest, so the small ones at the jaws end up on top.
        // k reaches 1 with the sixth puff, so at full strike the flame spans from x = 50 to x = 6
        // and its radius grows from 6 to 22.
        for (int i = puffs - 1; i >= 0; --i) {
            const double k = double(i) / 5;
            const double x = lerp(from, to, k * a.strike);
            const double r = 6 + k * 16 * a.strike;
            circle(cr, x, head.y + 4 + k * 8, r);
            fillOnly(cr, withAlpha(i % 2 ? pal::orange : pal::red, 0.9));
            circle(cr, x + 2, head.y + 3 + k * 8, r * 0.55);
            fillOnly(cr, pal::gold);
        }
    }
}

// 11 Lantern wraith: a hooded ghost floating behind a lantern; it sails in and bursts.
void wraith(cairo_t* cr, double w, double h, const Act& a) {
    const double fy = feetY(h);
    const double hover = std::sin(a.phase * 2 * kPi) * 6;
    // The hover is part of top, and the hood, face and lantern hang from top, so the whole ghost
    // floats with it.
    const double cx = w * 0.55, top = fy - 130 + hover;
    cairo_move_to(cr, cx - 30, top + 40);
    cairo_curve_to(cr, cx - 34, top - 10, cx + 34, top - 10, cx + 32, top + 40);
    const double wave = a.phase * 2 * kPi;
    cairo_line_to(cr, cx + 36, top + 96);
    // The hem runs from right to left in five scallops of 15 pixels, each dipping to a tip
    // halfway. Adding i to the wave makes the tips move one after another. The outline is one path
    // until it is filled, so no other shape may be drawn in between.
    for (int i = 0; i < 5; ++i) {
        const double x = cx + 36 - (i + 1) * 15;
        cairo_line_to(cr, x + 7, top + 110 + std::sin(wave + i) * 5);
        cairo_line_to(cr, x, top + 96);
    }
    cairo_close_path(cr);
    fillOutline(cr, withAlpha(hex(0xd8e4f0), 0.92));
    ellipse(cr, cx - 4, top + 26, 20, 22);
    fillOnly(cr, pal::night);
    eye(cr, cx - 12, top + 24, 4, a, pal::sky, false);
    eye(cr, cx + 2, top + 24, 4, a, pal::sky, false);
    // Lantern on a thin arm.
    const Pt lamp{cx - 38, top + 64 + std::sin(wave + 1) * 4};
    limb(cr, {{cx - 16, top + 52}, {cx - 28, top + 58}, {lamp.x, lamp.y - 14}}, 6, hex(0xd8e4f0));
    glow(cr, lamp.x, lamp.y, 26, withAlpha(pal::sky, 0.55));
    roundRect(cr, lamp.x - 9, lamp.y - 12, 18, 24, 4);
    fillOutline(cr, withAlpha(lighter(pal::sky, 0.5), 0.9), 2);
    line(cr, {lamp.x - 9, lamp.y - 12}, {lamp.x + 9, lamp.y - 12}, 3, pal::steelDark);
}

// Builds the attack frames from pairs of name ending and strike. The painters read a negative
// strike as the wind-up, -1 being fully drawn back, and a positive one as the blow, 1 being full
// reach. A small positive value at the end serves as the recovery.
std::vector<RunSpec> attacks(const std::string& stem, std::initializer_list<std::pair<const char*, double>> frames,
                             const char* releasedFrom = nullptr) {
    std::vector<RunSpec> out;
    bool released = false;
    for (const auto& [tail, strike] : frames) {
        // The flag is never cleared, so the named frame and those after it count as released. The
        // ending must match exactly: "002" would not match "002b", and the weapon would then stay
        // in hand for the whole attack.
        if (releasedFrom && std::string(tail) == releasedFrom) released = true;
        out.push_back(attackFrame(stem + "-attack" + tail + ".png", strike, released));
    }
    return out;
}

// `scale` shrinks a creature about its feet so its reach stays inside the frame.
void addBoss(Catalog& c, const std::string& atlas, int number, int w, int h, int walkFrames,
             std::vector<RunSpec> attackFrames, int hurtFrames, CreaturePainter paint, double scale = 1) {
    // The attack names are built from stems spelled out in addBosses, so those must agree with
    // this number or a boss would get frames under another's name.
    const std::string stem = numbered("boss", number, 2, "");
    auto frames = walkRun(stem, walkFrames);
    for (auto& f : attackFrames) frames.push_back(f);
    for (auto& f : hurtRun(stem, hurtFrames)) frames.push_back(f);
    addCreature(c, atlas, w, h, frames, [paint, scale](cairo_t* cr, double fw, double fh, const Act& a) {
        const double fy = feetY(fh);
        // Moves the origin to the feet, scales, then moves it back, so the point on the ground
        // stays fixed while the painter goes on using plain frame coordinates. For the dragon at
        // 0.86, the last flame puff would reach x = -16 unscaled; about the centre at 120 it lands
        // at 120 - 0.86 * 136, roughly 3, inside the frame.
        Transform about(cr, fw / 2, fy, 0, scale, scale);
        Transform back(cr, -fw / 2, -fy);
        paint(cr, fw, fh, a);
    });
}

}  // namespace

// The numbers after the atlas are the boss, the frame's width and height and the walk frames; the
// one after the attacks is the count of hurt frames. Bosses 4 and 11 have an empty attack list and
// so just walk. Bosses 2, 8 and 9 name the frame in which their shot leaves the hand or barrel.
// Where a last number is given, it shrinks the figure to fit.
void addBosses(Catalog& c) {
    addBoss(c, "pic2", 1, 150, 170, 5, attacks("boss01", {{"001", -0.5}, {"002", -1}, {"003", 0.5}, {"004", 1}, {"005", 0.3}}), 0, ogre, 0.86);
    addBoss(c, "pic2", 2, 150, 170, 5, attacks("boss02", {{"001", -1}, {"002b", 1}, {"003", 0.3}}, "002b"), 3, skeleton);
    addBoss(c, "pic2", 3, 170, 130, 6, attacks("boss03", {{"001", -1}, {"002", 1}, {"003", 0.4}}), 3, spider);
    addBoss(c, "pic2", 4, 130, 150, 8, {}, 0, bombGolem, 0.82);
    addBoss(c, "pic2", 5, 160, 180, 5, attacks("boss05", {{"001", -1}, {"002", 0.6}, {"003", 1}}), 2, minotaur, 0.84);
    addBoss(c, "pic2", 6, 170, 170, 6, attacks("boss06", {{"001", -0.6}, {"002", -1}, {"003", 1}, {"004", 0.4}}), 0, knight);
    addBoss(c, "pic3", 7, 150, 140, 6, attacks("boss07", {{"001", -1}, {"002", 1}, {"003", 0.4}}), 0, slime);
    addBoss(c, "pic3", 8, 140, 190, 5,
            attacks("boss08", {{"001", -0.5}, {"002", -1}, {"003b", 1}, {"004", 0.2}}, "003b"), 0, witch);
    addBoss(c, "pic3", 9, 150, 170, 5, attacks("boss09", {{"001", -1}, {"002b", 1}, {"003", 0.3}}, "002b"), 2, mech);
    addBoss(c, "pic2", 10, 240, 170, 6,
            attacks("boss10", {{"001", -0.4}, {"002", -0.8}, {"003", -1}, {"004", 0.2}, {"005", 0.5}, {"006", 0.8},
                               {"007", 1}, {"008", 0.3}}),
            0, dragon, 0.86);
    addBoss(c, "pic3", 11, 130, 170, 6, {}, 0, wraith);
}

}  // namespace art
