// The battle's head-up pieces, every bar and slider, the loading bar and the hint signs.
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

// Registers a bar's fill. The colour is captured by value, so the painter keeps its own copy and
// does not lean on this call's arguments.
void bar(Catalog& c, const std::string& atlas, const std::string& name, int w, int h, Rgb colour) {
    c.frame(atlas, name, w, h, [colour](cairo_t* cr, double fw, double fh) { barFill(cr, fw, fh, colour); });
}

// The empty housing for a fill made with bar(). barFrame leaves a trough inset by 3 on each side,
// so a fill meant to sit inside it is 6 smaller both ways, as 214x16 is for 220x22.
void frameBar(Catalog& c, const std::string& atlas, const std::string& name, int w, int h) {
    c.frame(atlas, name, w, h, [](cairo_t* cr, double fw, double fh) { barFrame(cr, fw, fh); });
}

// A wall poster with a short battle tip.
void sign(cairo_t* cr, double w, double h, const char* line1, const char* line2, Rgb paper, Icon glyph) {
    line(cr, {w * 0.25, 2}, {w * 0.5, -8}, 2, pal::ink);
    roundRect(cr, 3, 3, w - 6, h - 6, 6);
    fillOutline(cr, paper, 2.5);
    icon(cr, glyph, 28, h / 2, 36);
    // The glyph, 36 wide about x = 28, takes up 10 to 46, so the text is centred on what is left.
    // On a 150 wide sign that is x = 100 with at most 88 of width, from 56 to 144.
    word(cr, line1, (w + 50) / 2, h * 0.36, 15, w - 62);
    word(cr, line2, (w + 50) / 2, h * 0.66, 15, w - 62);
    for (double x : {10.0, w - 10.0}) {
        circle(cr, x, 10, 3);
        fillOnly(cr, pal::steelDark);
    }
}

}  // namespace

void addHud(Catalog& c) {
    c.frame("pic2", "mianban-001.png", 800, 100, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 6, w, h);
        fillVertical(cr, 6, pal::slate, h, pal::slateDark);
        cairo_rectangle(cr, 0, 6, w, 6);
        fillOnly(cr, pal::steelDark);
        for (double x = 12; x < w; x += 40) {
            circle(cr, x, h - 10, 2.5);
            fillOnly(cr, pal::steelDark);
        }
        line(cr, {0, 6}, {w, 6}, 2.5, pal::ink);
    });
    frameBar(c, "pic2", "jindutiao-001.png", 800, 14);
    bar(c, "pic2", "jindutiao-002.png", 798, 12, pal::red);
    c.frame("pic2", "touxiangkuang-youxijiemian.png", 64, 64, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, 12);
        fillOutline(cr, pal::night, 3);
    });
    frameBar(c, "pic2", "xuetiao1-youxijiemian.png", 220, 22);
    bar(c, "pic2", "xuetiao2-youxijiemian.png", 214, 16, pal::red);
    frameBar(c, "pic2", "xuetiao2-2-youxijiemian.png", 180, 16);
    bar(c, "pic2", "xuetiao2-1-youxijiemian.png", 174, 10, pal::gold);
    frameBar(c, "pic2", "xuetiao3-2-youxijiemian.png", 180, 16);
    bar(c, "pic2", "xuetiao3-1-youxijiemian.png", 174, 10, pal::sky);
    c.frame("pic2", "diban9-youxijiemian.png", 140, 40, [](cairo_t* cr, double w, double h) { plateFace(cr, w, h); });
    c.frame("pic2", "daojudiban-youxijiemian.png", 76, 76, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, 14);
        fillOutline(cr, pal::slateDark, 2.5);
        roundRect(cr, 6, 6, w - 12, h - 12, 11);
        fillOnly(cr, pal::night);
    });
    c.frame("pic2", "xulitiao-youxijiemian.png", 110, 104, [](cairo_t* cr, double w, double h) {
        // The radius comes from the shorter side so that the ring fits both ways: 104 / 2 - 5 =
        // 47, and half the stroke of 8 brings it to 51, one short of the frame's edge.
        circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 5);
        setColor(cr, pal::gold);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    // Drawn white: the game tints it black and makes it see-through.
    c.frame("pic3", "character-shadow.png", 80, 22, [](cairo_t* cr, double w, double h) {
        // Gradient and arc are laid out as a circle of radius w / 2, and the transform below
        // squeezes them about the line y = h / 2. At 80x22 the radius stays 40 across and becomes
        // 40 * 22 / 80 = 11 down, so the shadow just fills the frame.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_save(cr);
        cairo_translate(cr, 0, h / 2);
        cairo_scale(cr, 1, h / w);
        cairo_translate(cr, 0, -h / 2);
        // Cairo ties a pattern to the transform in force when it becomes the source, so this has
        // to come after the scale, or the gradient would stay round inside a flat ellipse.
        cairo_set_source(cr, g);
        cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
        // The pattern was created here, so this reference has to be dropped here; cairo holds its
        // own while the pattern is the source.
        cairo_pattern_destroy(g);
    });

    frameBar(c, "pic0", "huadongtiao1-zantingjiemian.png", 260, 20);
    bar(c, "pic0", "huadongtiao2-zantingjiemian.png", 260, 20, pal::green);
    bar(c, "pic0", "tubiao17-zhuangbeijiemian2.png", 140, 14, pal::orange);
    c.frame("pic0", "tubiao18-zhuangbeijiemian2.png", 140, 14, [](cairo_t* cr, double w, double h) {
        barFrame(cr, w, h);
        // Repeats the trough shape of barFrame, inset 3 with a half-height radius, so the thin
        // gold covers just the hollow.
        roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
        fillOnly(cr, withAlpha(pal::gold, 0.35));
    });
    bar(c, "pic0", "jindutiao1-1-libaojiemian.png", 100, 10, pal::orange);
    frameBar(c, "pic0", "jindutiao1-2-libaojiemian.png", 100, 10);
    bar(c, "pic0", "jindutiao2-1-libaojiemian.png", 100, 10, pal::green);
    c.frame("pic0", "jindutiao2-2-libaojiemian.png", 100, 10, [](cairo_t* cr, double w, double h) {
        barFrame(cr, w, h);
        roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
        fillOnly(cr, withAlpha(pal::green, 0.35));
    });

    c.file("loading/loading-bar-0.png", 420, 40, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
        fillOutline(cr, pal::slateDark, 3);
        // The hollow is 406x26, so the 404x24 fill registered next has 1 to spare on each side
        // when centred in it.
        roundRect(cr, 7, 7, w - 14, h - 14, h / 2 - 7);
        fillOnly(cr, pal::night);
    });
    c.file("loading/loading-bar-1.png", 404, 24,
           [](cairo_t* cr, double w, double h) { barFill(cr, w, h, pal::gold); });

    const struct {
        const char *a, *b;
        Rgb paper;
        Icon glyph;
    } signs[5] = {
        {"TAP SHIELD", "TO BLOCK", hex(0xd6ecf7), Icon::Shield},
        {"REST TO", "RELOAD", hex(0xfff0c8), Icon::Bullet},
        {"LOW LIFE?", "DRINK UP", hex(0xf9d8d8), Icon::PotionBig},
        {"FREEZE THE", "CROWD", hex(0xdcecf5), Icon::Snow},
        {"BOSS NEAR", "BOMB IT", hex(0xe8dcf5), Icon::Bomb},
    };
    for (int i = 0; i < 5; ++i) {
        // The painter takes this copy by value. Its two text pointers stay good after the function
        // returns because they point at string literals.
        const auto s = signs[i];
        c.frame("pic2", "sign-" + std::to_string(i + 1) + ".png", 150, 84,
                [s](cairo_t* cr, double w, double h) { sign(cr, w, h, s.a, s.b, s.paper, s.glyph); });
    }
}

}  // namespace art
