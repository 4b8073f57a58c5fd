// The four shields of the lists and cards, and the energy wall the shield fighter raises in battle.
#include <cmath>
#include <string>

#include "core/Subjects.h"
#include "weapons/Arms.h"

namespace art {

namespace {

// Only lays down the path; the caller fills it. The outline goes from the top down the right side
// and back up the left with mirrored numbers, so a change to one side needs the same change on the
// other. It is 0.96 s tall.
void kite(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, -s * 0.48);
    cairo_curve_to(cr, s * 0.24, -s * 0.4, s * 0.36, -s * 0.42, s * 0.4, -s * 0.36);
    cairo_curve_to(cr, s * 0.42, s * 0.06, s * 0.26, s * 0.32, 0, s * 0.48);
    cairo_curve_to(cr, -s * 0.26, s * 0.32, -s * 0.42, s * 0.06, -s * 0.4, -s * 0.36);
    cairo_curve_to(cr, -s * 0.36, -s * 0.42, -s * 0.24, -s * 0.4, 0, -s * 0.48);
    cairo_close_path(cr);
}

// Hexagon cells of the energy wall.
void hexCell(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the top and bottom. Such a cell is 1.73 r wide,
        // and its rows interlock at 1.5 r, which are the steps energyWall uses.
        const double a = rad(60 * i + 30);
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The wall: a tall curved sheet of cells over an emitter. `pulse` 0..1 brightens a band moving up;
// `broken` 0..1 cracks it, scatters the cells and fades it out.
void energyWall(cairo_t* cr, double w, double h, double pulse, double broken) {
    const double base = h - 14;
    // Emitter on the floor.
    roundRect(cr, w * 0.2, base - 2, w * 0.6, 12, 5);
    fillOutline(cr, pal::steelDark, 2);
    circle(cr, w / 2, base + 4, 3);
    fillOnly(cr, broken > 0 ? pal::red : pal::sky);
    // The wall never vanishes fully: at broken = 1 an opacity factor of 0.15 is left.
    const double alpha = 1 - broken * 0.85;
    const double r = 9;
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 3; ++col) {
            const double cy = base - 12 - row * r * 1.5 * 0.95;
            // The sheet bows to the left by up to 8 units, most at half the frame's height and
            // less towards the top and bottom.
            const double bend = std::sin((cy / h) * kPi) * 8;
            double cx = w * 0.5 - 15 + col * r * 1.73 + (row % 2) * r * 0.86 - bend;
            double y = cy;
            // The seed depends only on the cell's place, so a cell keeps its direction and speed
            // from one frame to the next and the pieces do not jump about. Seed 20, for example,
            // drifts 15 units left and falls 40 by the end.
            const int seed = row * 7 + col * 13;
            if (broken > 0) {
                // Cells fly off away from the monsters and fall.
                cx += ((seed % 5) - 1.5) * 10 * broken;
                // Squaring makes the fall start slowly: halfway through the break a cell has
                // dropped a quarter of its full distance.
                y += broken * broken * (20 + seed % 30);
            }
            // Leaves out rows too near the top edge. In a 150 high frame row 8 sits at about 21
            // and row 9 at about 9, so nine rows are drawn. The test uses cy and not the fallen y,
            // so the same rows are present in every frame.
            if (cy < 10) continue;
            // A smooth bump that is 1 at row 13 * pulse and fades on both sides, to about 0.91 one
            // row away and 0.22 four rows away. It drives both the whitening and the opacity,
            // which rises from 0.35 to 0.75.
            const double band = std::exp(-std::pow((row / 13.0 - pulse) * 4, 2));
            hexCell(cr, cx, y, r - 1);
            setColor(cr, withAlpha(mix(pal::sky, pal::white, band * 0.7), (0.35 + band * 0.4) * alpha));
            cairo_fill_preserve(cr);
            setColor(cr, withAlpha(pal::blueDark, 0.9 * alpha));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    // The crack belongs to the early break. With the steps of one sixth used by addShields it
    // shows in the first four pictures, fainter each time, and is gone from 0.83 on.
    if (broken > 0 && broken < 0.8) {
        cairo_move_to(cr, w * 0.5, 20);
        cairo_line_to(cr, w * 0.38, h * 0.3);
        cairo_line_to(cr, w * 0.6, h * 0.45);
        cairo_line_to(cr, w * 0.42, h * 0.62);
        cairo_line_to(cr, w * 0.56, base - 10);
        setColor(cr, withAlpha(pal::white, 1 - broken));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

}  // namespace

// Each shield is built from the outside in: a smaller shape over a larger one leaves the rim
// showing. All measures but the line widths and small corner radii scale with s, so one drawing
// serves both icon and card.
void drawShieldItem(cairo_t* cr, int id, double s) {
    switch (id) {
        case 0:  // a wooden buckler with an iron rim
            circle(cr, 0, 0, s * 0.46);
            fillOutline(cr, pal::steelDark);
            circle(cr, 0, 0, s * 0.38);
            fillOutline(cr, pal::brown, 2);
            for (int i = -1; i <= 1; ++i) line(cr, {i * s * 0.13, -s * 0.36}, {i * s * 0.13, s * 0.36}, 2, pal::brownDark);
            circle(cr, 0, 0, s * 0.1);
            fillOutline(cr, pal::steel, 2);
            break;
        case 1:  // a steel kite shield with a cross
            kite(cr, s);
            fillOutline(cr, pal::steel);
            kite(cr, s * 0.78);
            fillOutline(cr, pal::blue, 2);
            roundRect(cr, -s * 0.05, -s * 0.3, s * 0.1, s * 0.6, 2);
            fillOnly(cr, pal::white);
            roundRect(cr, -s * 0.22, -s * 0.12, s * 0.44, s * 0.1, 2);
            fillOnly(cr, pal::white);
            break;
        case 2:  // a golden tower shield with a lion's star
            roundRect(cr, -s * 0.34, -s * 0.46, s * 0.68, s * 0.92, s * 0.12);
            fillOutline(cr, pal::goldDark);
            roundRect(cr, -s * 0.26, -s * 0.38, s * 0.52, s * 0.76, s * 0.08);
            fillOutline(cr, pal::gold, 2);
            starPath(cr, 0, 0, s * 0.2, s * 0.09, 6);
            fillOutline(cr, pal::red, 2);
            break;
        default:  // a crystal shield humming with energy
            // The glow's radius of 0.55 s goes past the kite's 0.48 s, so a halo stays visible
            // around the shield drawn over it.
            glow(cr, 0, 0, s * 0.55, withAlpha(pal::sky, 0.6));
            kite(cr, s);
            fillOutline(cr, pal::purpleDark);
            kite(cr, s * 0.76);
            fillOutline(cr, lighter(pal::sky, 0.3), 2);
            polygon(cr, {{0, -s * 0.26}, {s * 0.14, 0}, {0, s * 0.26}, {-s * 0.14, 0}});
            fillOutline(cr, pal::white, 2);
            break;
    }
}

void addShields(Catalog& c) {
    for (int id = 0; id < 4; ++id) {
        c.frame("pic0", "hudun-" + std::to_string(id + 1) + ".png", 56, 56, [id](cairo_t* cr, double w, double h) {
            Transform t(cr, w / 2, h / 2);
            drawShieldItem(cr, id, h - 6);
        });
        c.frame("pic0", "tubiao" + std::to_string(6 + id) + "-hudun.png", 150, 170,
                [id](cairo_t* cr, double w, double h) {
                    Transform t(cr, w / 2, h / 2);
                    drawShieldItem(cr, id, h - 10);
                });
    }
    for (int f = 0; f < 4; ++f)
        c.frame("pic3", "fhz00" + std::to_string(f + 1) + ".png", 80, 150,
                [f](cairo_t* cr, double w, double h) { energyWall(cr, w, h, f / 3.0, 0); });
    // Breaking starts at 1/6 and not at 0, since the whole wall is already covered by the pictures
    // above. The pulse is held at 0.5 so that only the damage changes.
    for (int f = 0; f < 6; ++f)
        c.frame("pic3", "fhz-dakai00" + std::to_string(f + 1) + ".png", 80, 150,
                [f](cairo_t* cr, double w, double h) { energyWall(cr, w, h, 0.5, (f + 1) / 6.0); });
}

}  // namespace art
