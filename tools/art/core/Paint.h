#pragma once
// Drawing helpers shared by every picture: one palette, one outline weight, flat fills.
#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgb hex(unsigned rgb, double alpha = 1.0) {
    return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double amount = 0.25);
Rgb darker(Rgb c, double amount = 0.25);
Rgb withAlpha(Rgb c, double alpha);

// The game's palette. Everything is drawn from these so the screens read as one game.
namespace pal {
constexpr Rgb ink = hex(0x1f1d36);
constexpr Rgb white = hex(0xffffff);
constexpr Rgb cream = hex(0xf6ecd2);
constexpr Rgb paper = hex(0xe9dcbc);
constexpr Rgb slate = hex(0x4d616f);
constexpr Rgb slateDark = hex(0x34434e);
constexpr Rgb slateLight = hex(0x7890a0);
constexpr Rgb steel = hex(0x9aa7b4);
constexpr Rgb steelDark = hex(0x5e6b78);
constexpr Rgb gold = hex(0xf5c542);
constexpr Rgb goldDark = hex(0xc98a1e);
constexpr Rgb orange = hex(0xf08a24);
constexpr Rgb red = hex(0xe0463c);
constexpr Rgb redDark = hex(0x9c2a2a);
constexpr Rgb pink = hex(0xf07aa8);
constexpr Rgb green = hex(0x5cc85a);
constexpr Rgb greenDark = hex(0x2f8a44);
constexpr Rgb teal = hex(0x2fb6a8);
constexpr Rgb tealDark = hex(0x1d7c78);
constexpr Rgb sky = hex(0x27bafd);
constexpr Rgb blue = hex(0x3a7bd5);
constexpr Rgb blueDark = hex(0x284f96);
constexpr Rgb purple = hex(0x8a5cc8);
constexpr Rgb purpleDark = hex(0x5a3a8e);
constexpr Rgb brown = hex(0x8a5a3c);
constexpr Rgb brownDark = hex(0x5a3a28);
constexpr Rgb skinLight = hex(0xf6cfa8);
constexpr Rgb skin = hex(0xe2a97e);
constexpr Rgb skinDark = hex(0xa8714e);
constexpr Rgb bone = hex(0xeee3c6);
constexpr Rgb night = hex(0x202229);
}  // namespace pal

constexpr double kOutline = 2.5;

struct Pt {
    double x = 0, y = 0;
};

void setColor(cairo_t* cr, Rgb c);
// Fills the current path and strokes it with the outline colour.
void fillOutline(cairo_t* cr, Rgb fill, double width = kOutline);
void fillOnly(cairo_t* cr, Rgb fill);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void polygon(cairo_t* cr, std::initializer_list<Pt> points);
void polygon(cairo_t* cr, const std::vector<Pt>& points);
// A smooth closed blob through the points (Catmull-Rom as Bezier).
void blobPath(cairo_t* cr, const std::vector<Pt>& points);

// A limb: a thick rounded stroke with the outline around it.
void limb(cairo_t* cr, std::initializer_list<Pt> points, double width, Rgb fill);
void limb(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb fill);
void line(cairo_t* cr, Pt a, Pt b, double width, Rgb colour);

// Radial glow that fades to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb colour);
// Vertical gradient fill of the current path.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

// A star with n points.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Bold text centred on (cx, cy), with an outline when outlineWidth > 0.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline = pal::ink, double outlineWidth = 0);
// Text shrunk so it fits the given width.
void textFit(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth, Rgb fill,
             Rgb outline = pal::ink, double outlineWidth = 0);

// Pushes a transform: translate to (x, y), rotate by degrees, scale.
class Transform {
public:
    Transform(cairo_t* cr, double x, double y, double degrees = 0, double sx = 1, double sy = 1);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

private:
    cairo_t* m_cr;
};

// Draws into a group and paints it back with a colour overlay (hurt flash, grey disabled look).
class Tint {
public:
    Tint(cairo_t* cr, Rgb overlay, double amount);
    ~Tint();
    Tint(const Tint&) = delete;
    Tint& operator=(const Tint&) = delete;

private:
    cairo_t* m_cr;
    Rgb m_overlay;
    double m_amount;
};

double lerp(double a, double b, double t);
constexpr double kPi = 3.14159265358979323846;
double rad(double degrees);

}  // namespace art
