#pragma once
// The five player characters as one rig: the same bones, each with their own look.
#include <string>

#include "core/Paint.h"

namespace art {

enum class Hair { Short, Ponytail, Buzz, Pigtails, Cap };
enum class Outfit { Jacket, Top, Tank, Dress, Coat };

struct Look {
    std::string name;  // frame name stem: "man", "woman", ...
    Rgb skin, hair, top, topTrim, legs, shoes;
    Hair hair_style;
    Outfit outfit;
    double height = 1.0;   // whole-figure scale
    double breadth = 1.0;  // shoulder width factor
};

const Look& lookOf(int character);  // 0 man, 1 woman, 2 strong, 3 lolita, 4 captain

struct Pose {
    double lean = 0;      // degrees, positive leans back (away from the monsters)
    double bob = 0;       // lifts the torso
    double headTilt = 0;  // degrees
    double legFront = 8, legBack = -8;  // leg swing in degrees
    double kneeBend = 6;
    bool hurtFace = false;
    bool closedEyes = false;
};

struct ArmPose {
    // Hand targets relative to the feet (x right, y up is negative); arms bend to reach them.
    Pt frontHand{40, -62};
    Pt backHand{34, -64};
    bool visible = true;
};

// Draws the figure with its feet at the current origin, facing right, 170-px frame scale.
void drawFigure(cairo_t* cr, const Look& look, const Pose& pose, const ArmPose* arms);
// Only the arms of a pose (the separate hand pictures of the shooting frames).
void drawArms(cairo_t* cr, const Look& look, const Pose& pose, const ArmPose& arms);
// Head and shoulders for portraits, centred on the current origin, about 56 px across.
void drawBust(cairo_t* cr, const Look& look);

}  // namespace art
