/*
 * Wraps cairo in a small set of shapes, fills, text and scoped effects. Shape helpers such as
 * roundRect, ellipse and blobPath only add to the current path, and a fill helper called
 * afterwards paints and clears it. Others, such as limb, glow and the text functions, set their
 * own path and colour and paint at once. Transform and Tint work by scope: the constructor changes
 * the context and the destructor undoes or completes it, so they must be nested strictly.
 */
#include "core/Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

// Blends alpha as well as colour. The factor is not clamped, so values outside 0 to 1 overshoot
// the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
Rgb lighter(Rgb c, double amount) { return mix(c, Rgb{1, 1, 1, c.a}, amount); }
// Moves towards a dark violet instead of pure black, which keeps shadows close to the ink outline
// in hue.
Rgb darker(Rgb c, double amount) { return mix(c, Rgb{0.07, 0.06, 0.14, c.a}, amount); }
Rgb withAlpha(Rgb c, double alpha) { return Rgb{c.r, c.g, c.b, alpha}; }
double lerp(double a, double b, double t) { return a + (b - a) * t; }
double rad(double degrees) { return degrees * kPi / 180.0; }

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The stroke is centred on the path, so half its width lies outside the shape and the other half
// covers the edge of the fill.
void fillOutline(cairo_t* cr, Rgb fill, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOnly(cairo_t* cr, Rgb fill) {
    setColor(cr, fill);
    cairo_fill(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap; at exactly half the
    // ends become semicircles.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh sub-path, so cairo does not draw a line from an earlier point to the first
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would give a matrix that cannot be inverted and put the whole context into
    // an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path survives the restore, while the stretched scale does not, so a later stroke has an
    // even width all round.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void polygon(cairo_t* cr, std::initializer_list<Pt> points) { polygon(cr, std::vector<Pt>(points)); }

void polygon(cairo_t* cr, const std::vector<Pt>& points) {
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

void blobPath(cairo_t* cr, const std::vector<Pt>& p) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Neighbours wrap around the ends, and adding n before subtracting 1 keeps the unsigned
        // index from going below zero. For the points (0,0), (6,0), (6,6), (0,6) the first curve
        // runs from (0,0) to (6,0) with control points (1,-1) and (5,-1), so it bulges slightly
        // outwards.
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

static void strokePolyline(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb colour) {
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    // A lone point gets a tiny segment, so the round caps draw it as a dot.
    if (points.size() == 1) cairo_line_to(cr, points[0].x + 0.01, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, colour);
    cairo_stroke(cr);
}

void limb(cairo_t* cr, std::initializer_list<Pt> points, double width, Rgb fill) {
    limb(cr, std::vector<Pt>(points), width, fill);
}

void limb(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb fill) {
    // The whole ink line goes down before the whole fill, so no outline shows across the joints. A
    // limb 10 wide gets 15 of ink below it, leaving a 2.5 rim on both sides.
    strokePolyline(cr, points, width + 2 * kOutline, pal::ink);
    strokePolyline(cr, points, width, fill);
}

void line(cairo_t* cr, Pt a, Pt b, double width, Rgb colour) { strokePolyline(cr, {a, b}, width, colour); }

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // At half the radius the alpha is already down to 45 percent, which gives a bright core with a
    // soft edge.
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners; five points make ten corners,
        // 36 degrees apart.
        const double a = rad(rotation) - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

static void textAt(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
                   double outlineWidth) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the visible ink, not the pen position. With a width of 40 and a bearing of 2,
    // centring on 100 starts the pen at 78, and the ink spans 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // The fill painted afterwards hides the inner half of the stroke, so doubling the width
        // leaves outlineWidth visible outside the letters.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
          double outlineWidth) {
    textAt(cr, s, cx, cy, size, fill, outline, outlineWidth);
}

void textFit(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth, Rgb fill,
             Rgb outline, double outlineWidth) {
    // The font has to be set before measuring. Text that already fits keeps its size; without an
    // outline, text 200 wide in a space of 100 drops from size 11 to 5.5.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    const double full = e.width + outlineWidth * 2;
    if (full > maxWidth) size *= maxWidth / full;
    textAt(cr, s, cx, cy, size, fill, outline, outlineWidth);
}

// Points are scaled first, then rotated, then moved, so (x, y) is where the local origin lands and
// the rotation turns about it.
Transform::Transform(cairo_t* cr, double x, double y, double degrees, double sx, double sy) : m_cr(cr) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rad(degrees));
    cairo_scale(cr, sx, sy);
}
Transform::~Transform() { cairo_restore(m_cr); }

// From here on drawing goes to an off-screen group and reaches the target only when the object is
// destroyed.
Tint::Tint(cairo_t* cr, Rgb overlay, double amount) : m_cr(cr), m_overlay(overlay), m_amount(amount) {
    cairo_push_group(cr);
}

Tint::~Tint() {
    cairo_pattern_t* drawn = cairo_pop_group(m_cr);
    cairo_set_source(m_cr, drawn);
    cairo_paint(m_cr);
    if (m_amount > 0) {
        // The overlay only lands where the figure is, so the silhouette keeps its edge.
        setColor(m_cr, withAlpha(m_overlay, m_amount));
        // Uses the drawing's own alpha as the mask, so a half transparent pixel takes half the
        // overlay. The pattern is needed for both passes and is released after them.
        cairo_mask(m_cr, drawn);
    }
    cairo_pattern_destroy(drawn);
}

}  // namespace art
