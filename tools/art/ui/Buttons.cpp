// Every button of the menus, overlays and the battle: one raised face, an icon and a word.
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

// Face colours by role, so a button's job reads before its word does.
namespace role {
constexpr Rgb go = pal::green;       // play, claim, revive, accept
constexpr Rgb info = pal::blue;      // equip, menus
constexpr Rgb buy = pal::orange;     // buy, upgrade, shop
constexpr Rgb stop = pal::red;       // quit, delete, close
// The muted face: back buttons use it, and so does the duller twin where two buttons share a size
// and differ in face.
constexpr Rgb quiet = pal::slateLight;
}  // namespace role

// One row of the button table. The pointers refer to string literals, so a Spec can be copied
// freely and kept for as long as needed.
struct Spec {
    const char* name;
    int w, h;
    Rgb face;
    Icon glyph;
    bool showIcon;
    const char* label;  // empty: the game puts its own label on it
};

void paintButton(cairo_t* cr, double w, double h, const Spec& s) {
    buttonFace(cr, w, h, s.face);
    // Content is centred on the height less 6, not on the whole frame: a button 70 high has its
    // middle at 32. The icon size below leaves out the same 6.
    const double mid = (h - 6) / 2;
    const std::string label = s.label;
    // Four cases come out of the two tests: icon alone in the centre, icon with word, word alone,
    // or the bare face when there is neither.
    if (s.showIcon && label.empty()) {
        icon(cr, s.glyph, w / 2, mid, std::min(w, h) * 0.62);
    } else if (s.showIcon) {
        const double size = (h - 6) * 0.62;
        icon(cr, s.glyph, 8 + size / 2, mid, size);
        // The word is centred in what the icon leaves free. At 180 by 70 the icon is 39.7 wide,
        // the word's middle is at 113.8, and the last value is 118.3, the free span less 14.
        word(cr, label, (w + size + 8) / 2, mid, h * 0.34, w - size - 22);
    } else if (!label.empty()) {
        word(cr, label, w / 2, mid, h * 0.36, w - 16);
    }
}

// A new row is all a plain button needs, as addButtons walks the whole table. Fill in every field:
// a label left out would be a null pointer, which paintButton must not turn into a std::string.
// Rows with showIcon false still name an icon, but it is not read.
const Spec kButtons[] = {
    {"anniu1-zhuangbeijiemian.png", 180, 70, role::go, Icon::Play, true, "PLAY"},
    {"anniu2-zhuangbeijiemian.png", 150, 50, role::buy, Icon::ArrowUp, true, "HERO"},
    {"anniu3-zhuangbeijiemian.png", 150, 56, role::info, Icon::Shield, true, "SHIELD"},
    {"anniu4-zhuangbeijiemian.png", 150, 56, role::info, Icon::Gun, true, "WEAPON"},
    {"anniu5-zhuangbeijiemian.png", 80, 56, role::quiet, Icon::Back, true, ""},
    {"anniu6-zhuangbeijiemian.png", 80, 56, role::info, Icon::Mail, true, ""},
    {"anniu7-zhuangbeijiemian.png", 80, 56, role::info, Icon::Friends, true, ""},
    {"anniu8-zhuangbeijiemian.png", 80, 56, role::buy, Icon::Cart, true, ""},
    {"anniu10-zhuangbeijiemian.png", 70, 46, role::quiet, Icon::Check, true, ""},
    {"anniu11-zhuangbeijiemian.png", 70, 46, pal::steelDark, Icon::Hero, false, "ME"},
    {"anniu12-zhuangbeijiemian.png", 70, 46, role::go, Icon::Bolt, true, ""},
    {"anniu13-zhuangbeijiemian.png", 36, 36, role::go, Icon::Plus, true, ""},
    {"anniu14-zhuangbeijiemian2.png", 130, 52, role::buy, Icon::ArrowUp, true, "UPGRADE"},
    {"anniu15-zhuangbeijiemian2.png", 130, 52, role::info, Icon::Check, true, "EQUIP"},
    {"anniu24-kuaijiegoumaijiemian.png", 130, 52, role::buy, Icon::Cart, true, "BUY"},
    {"anniu17-zantingjiemian.png", 76, 64, role::quiet, Icon::Back, true, ""},
    {"anniu18-zantingjiemian.png", 76, 64, role::buy, Icon::Restart, true, ""},
    {"anniu19-zantingjiemian.png", 76, 64, role::go, Icon::Play, true, ""},
    {"anniu21-jinruyouxijiemian.png", 140, 54, role::stop, Icon::Cross, false, "QUIT"},
    {"anniu-exit-cancel.png", 140, 54, role::go, Icon::Play, false, "PLAY ON"},
    {"anniu23-fuhuojiemian.png", 150, 56, role::go, Icon::Heart, true, "REVIVE"},
    {"anniu25-shangdianjiemian.png", 120, 50, pal::gold, Icon::Cart, false, ""},
    {"anniu26-shangdianjiemian.png", 104, 64, role::quiet, Icon::Cart, false, ""},
    {"anniu27-shangdianjiemian.png", 104, 64, role::buy, Icon::Cart, false, ""},
    {"anniu29-haoyoujiemian.png", 130, 44, role::buy, Icon::Friends, false, ""},
    {"anniu30-haoyoujiemian.png", 130, 44, role::quiet, Icon::Friends, false, ""},
    {"anniu31-haoyoujiemian.png", 70, 44, role::stop, Icon::Cross, true, ""},
    {"anniu32-haoyoujiemian.png", 70, 44, role::go, Icon::Gift, true, ""},
    {"anniu33-sousuohaoyoujiemian.png", 40, 40, role::go, Icon::Plus, true, ""},
    {"anniu34-sousuohaoyoujiemian.png", 40, 40, role::info, Icon::Check, true, ""},
    {"anniu36-sousuohaoyoujiemian.png", 110, 48, role::info, Icon::Search, true, "FIND"},
    {"anniu37-sousuohaoyoujiemian2.png", 200, 60, role::buy, Icon::Search, true, "NEARBY"},
    {"anniu40-xitongjiemian2.png", 70, 44, role::stop, Icon::Cross, true, ""},
    {"anniu41-xitongjiemian2.png", 70, 44, role::go, Icon::Check, true, ""},
    {"lingquanniu-libaojiemian.png", 140, 52, role::go, Icon::Gift, true, "CLAIM"},
    {"shengjianniu-libaojiemian.png", 160, 56, role::buy, Icon::ArrowUp, true, "UPGRADE"},
};

// The big round battle buttons: fire on the right, shield on the left; pressed pictures sit lower.
void roundButton(cairo_t* cr, double w, double h, Rgb face, Icon glyph, bool pressed) {
    // The 4 taken off the radius makes room for the base circle, which is set 4 lower: at 120 by
    // 108, r is 50 and the base ends at 58 + 50 = 108.
    const double r = std::min(w, h) / 2 - 4;
    const double cx = w / 2, cy = h / 2 + (pressed ? 3 : 0);
    circle(cr, w / 2, h / 2 + 4, r);
    fillOutline(cr, darker(face, 0.4), 3);
    // The base stays put while the face moves, and that makes the button seem to sink. At 108 high
    // the face ends at 101 when up and at 106 when pressed, so the rim below it shrinks from 7 to
    // 2.
    circle(cr, cx, cy, r - (pressed ? 1 : 3));
    fillOutline(cr, pressed ? darker(face, 0.12) : face, 3);
    // The pale disc and the icon are sized from r, not from the face's radius, so they move down
    // with a press but do not change size.
    circle(cr, cx, cy, r * 0.72);
    fillOnly(cr, withAlpha(lighter(face, 0.35), 0.6));
    icon(cr, glyph, cx, cy, r * 1.1);
}

}  // namespace

void addButtons(Catalog& c) {
    // Capturing s by value gives each painter its own copy of the row.
    for (const Spec& s : kButtons)
        c.frame("pic0", s.name, s.w, s.h, [s](cairo_t* cr, double w, double h) { paintButton(cr, w, h, s); });

    // This button and the next are round, so they cannot come from the table, whose rows all get
    // the raised face of paintButton.
    c.frame("pic0", "anniu16-zantingjiemian.png", 36, 36, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w / 2 - 2);
        fillOutline(cr, pal::gold);
        circle(cr, w / 2, h / 2, w / 4);
        fillOnly(cr, lighter(pal::gold, 0.4));
    });
    c.frame("pic0", "guanbianniu-libaojiemian.png", 44, 44, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w / 2 - 2);
        fillOutline(cr, pal::red);
        icon(cr, Icon::Cross, w / 2, h / 2, w * 0.7);
    });
    c.frame("pic0", "anniu8-youxijiemian.png", 56, 56, [](cairo_t* cr, double w, double h) {
        buttonFace(cr, w, h, pal::slateLight);
        // Uses the same height less 6 as paintButton, so the icon lines up with those on the
        // table's buttons; it is a little smaller, at 0.55 of the width.
        icon(cr, Icon::Pause, w / 2, (h - 6) / 2, w * 0.55);
    });
    // Each pass adds one state of both battle buttons, first up and then pressed. The two states
    // of a button share one frame size, so swapping the pictures moves only what roundButton
    // shifts. pressed is an int here and turns into a bool in the call.
    for (int pressed = 0; pressed < 2; ++pressed) {
        c.frame("pic2", pressed ? "anniu10-youxijiemian.png" : "anniu9-youxijiemian.png", 120, 108,
                [pressed](cairo_t* cr, double w, double h) { roundButton(cr, w, h, pal::red, Icon::Bullet, pressed); });
        c.frame("pic2", pressed ? "anniu12-youxijiemian.png" : "anniu11-youxijiemian.png", 118, 108,
                [pressed](cairo_t* cr, double w, double h) { roundButton(cr, w, h, pal::blue, Icon::Shield, pressed); });
    }
}

}  // namespace art
