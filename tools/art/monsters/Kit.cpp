/*
 * Turns poses into monster frames and draws the small parts that the creature painters share.
 * walkRun, hurtRun and attackFrame build RunSpecs, each pairing a frame name with a pose in an
 * Act. addCreature registers one frame per RunSpec and hands its Act to the creature's painter,
 * which reads the pose through helpers such as swing, bob and eye. One painter can therefore draw
 * walking, striking and hurt frames, and no state is kept between them.
 */
#include "monsters/Kit.h"

#include <algorithm>

namespace art {

// Zero outside Walk, so painters can add it without testing the kind. With amplitude 24, phase 0
// gives 0 and phase 0.25 gives 24.
double swing(const Act& a, double amplitude, double offset) {
    if (a.kind != Act::Walk) return 0;
    return std::sin((a.phase + offset) * 2 * kPi) * amplitude;
}

// The absolute value gives two peaks a cycle, at phases 0 and 0.5, just when an unshifted swing is
// 0 and the legs pass each other.
double bob(const Act& a, double amplitude) {
    if (a.kind != Act::Walk) return 0;
    return std::fabs(std::cos(a.phase * 2 * kPi)) * amplitude;
}

void eye(cairo_t* cr, double x, double y, double r, const Act& a, Rgb iris, bool angry) {
    if (a.kind == Act::Hurt && a.hurt > 0.5) {
        line(cr, {x - r, y - r}, {x + r, y + r}, 2.5, pal::ink);
        line(cr, {x - r, y + r}, {x + r, y - r}, 2.5, pal::ink);
        return;
    }
    circle(cr, x, y, r);
    fillOutline(cr, pal::white, 2);
    circle(cr, x - r * 0.35, y, r * 0.5);
    fillOnly(cr, iris);
    if (angry) {
        polygon(cr, {{x - r * 1.3, y - r * 1.4}, {x + r * 1.3, y - r * 0.6}, {x + r * 1.3, y - r * 1.5}});
        fillOnly(cr, pal::ink);
    }
}

void fangs(cairo_t* cr, double x0, double x1, double y, double size, bool down) {
    // Rounds down to whole teeth, then stretches the step to fill the gap: 26 wide at size 4 gives
    // 6 teeth of 4.33. size must not be 0.
    const int n = std::max(2, static_cast<int>((x1 - x0) / size));
    const double step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double x = x0 + i * step;
        polygon(cr, {{x, y}, {x + step, y}, {x + step / 2, y + (down ? size : -size)}});
        fillOutline(cr, pal::bone, 1.5);
    }
}

void claw(cairo_t* cr, Pt at, double size, double degrees) {
    Transform t(cr, at.x, at.y, degrees);
    for (int i = -1; i <= 1; ++i) {
        polygon(cr, {{0, i * size * 0.35 - 2}, {0, i * size * 0.35 + 2}, {-size, i * size * 0.5}});
        fillOutline(cr, pal::bone, 1.5);
    }
}

void addCreature(Catalog& c, const std::string& atlas, int w, int h, const std::vector<RunSpec>& frames,
                 CreaturePainter paint) {
    for (const RunSpec& spec : frames) {
        const Act act = spec.act;
        c.frame(atlas, spec.name, w, h, [paint, act](cairo_t* cr, double fw, double fh) {
            const double fy = feetY(fh);
            // A hit knocks the creature back and flashes it red.
            Tint flash(cr, pal::red, act.kind == Act::Hurt ? act.hurt * 0.45 : 0);
            cairo_save(cr);
            if (act.kind == Act::Hurt) {
                // With the feet as the origin, the turn and squash pivot on the ground. At hurt 1
                // the creature moves 6 right, turns 9 degrees and loses 6% of its height.
                cairo_translate(cr, fw / 2 + act.hurt * 6, fy);
                cairo_rotate(cr, rad(act.hurt * 9));
                cairo_scale(cr, 1 + act.hurt * 0.04, 1 - act.hurt * 0.06);
                cairo_translate(cr, -fw / 2, -fy);
            }
            paint(cr, fw, fh, act);
            cairo_restore(cr);
        });
    }
}

std::vector<RunSpec> walkRun(const std::string& stem, int n) {
    std::vector<RunSpec> out;
    for (int i = 0; i < n; ++i) {
        Act a;
        a.kind = Act::Walk;
        // Stops short of 1, because phase 1 would repeat the pose of frame 0: n = 4 gives 0, 0.25,
        // 0.5 and 0.75.
        a.phase = double(i) / n;
        a.frame = i;
        out.push_back({numbered(stem + "-walk", i + 1, 3), a});
    }
    return out;
}

std::vector<RunSpec> hurtRun(const std::string& stem, int n) {
    std::vector<RunSpec> out;
    for (int i = 0; i < n; ++i) {
        Act a;
        a.kind = Act::Hurt;
        // Three frames give 1, 0.67 and 0.33, so eye draws crosses in the first two and an open
        // eye in the last.
        a.hurt = 1.0 - double(i) / n;
        a.frame = i;
        out.push_back({numbered(stem + "-hurt", i + 1, 3), a});
    }
    return out;
}

RunSpec attackFrame(const std::string& name, double strike, bool released) {
    Act a;
    a.kind = Act::Attack;
    a.strike = strike;
    a.released = released;
    return {name, a};
}

}  // namespace art

namespace art {
std::vector<Pt> legPoints(Pt hip, double length, double swingDegrees, double kneeDegrees) {
    const double a = rad(swingDegrees);
    const Pt knee{hip.x - std::sin(a) * length / 2, hip.y + std::cos(a) * length / 2};
    // The knee bend turns the shin back to the right: swing 24 with knee 14 leaves it 10 degrees
    // forward.
    const double b = a - rad(kneeDegrees);
    const Pt foot{knee.x - std::sin(b) * length / 2, knee.y + std::cos(b) * length / 2};
    return {hip, knee, foot};
}
}  // namespace art
