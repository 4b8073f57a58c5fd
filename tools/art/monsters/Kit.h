#pragma once
// Shared pieces for the monsters: what a frame asks of a creature, and the small parts they share.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "core/Paint.h"

namespace art {

// What one frame shows. Monsters face left, towards the player.
struct Act {
    enum Kind { Walk, Attack, Hurt } kind = Walk;
    double phase = 0;   // walking cycle, 0..1
    double strike = 0;  // attack: -1 full wind-up .. 0 rest .. 1 full blow
    double hurt = 0;    // 1 just hit .. 0 recovered
    bool released = false;  // a thrower's hand is empty
    int frame = 0;
};

using CreaturePainter = std::function<void(cairo_t* cr, double w, double h, const Act& act)>;

// Feet stand a quarter up from the bottom of the frame, where the ground shadow is drawn.
inline double feetY(double h) { return h * 0.75 + 4; }

double swing(const Act& a, double amplitude, double offset = 0);  // leg swing for the walk cycle
double bob(const Act& a, double amplitude);                        // up-down of the walk cycle

void eye(cairo_t* cr, double x, double y, double r, const Act& a, Rgb iris = pal::ink, bool angry = true);
void fangs(cairo_t* cr, double x0, double x1, double y, double size, bool down = true);
void claw(cairo_t* cr, Pt at, double size, double degrees);

// Adds a numbered run of frames of one creature.
struct RunSpec {
    std::string name;  // full frame name
    Act act;
};

void addCreature(Catalog& c, const std::string& atlas, int w, int h, const std::vector<RunSpec>& frames,
                 CreaturePainter paint);

// Standard acts: n walking frames; attack strikes; hurt frames.
std::vector<RunSpec> walkRun(const std::string& stem, int n);
std::vector<RunSpec> hurtRun(const std::string& stem, int n);
RunSpec attackFrame(const std::string& name, double strike, bool released = false);

}  // namespace art

namespace art {
// A two-part leg from the hip: swing in degrees (positive forward, to the left), knee bend in degrees.
std::vector<Pt> legPoints(Pt hip, double length, double swingDegrees, double kneeDegrees);
}  // namespace art
