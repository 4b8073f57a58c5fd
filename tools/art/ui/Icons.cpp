// Stand-alone icons: currencies, medals, tools, shop packs, skills, badges, the pointing finger.
#include <string>

#include "core/Subjects.h"
#include "ui/Widgets.h"

namespace art {

namespace {

// Centres one glyph in its frame and sizes it by the shorter side, so a narrow frame does not get
// an oversized glyph: 50x44 at scale 1.0 gives 44. The default of 0.9 leaves a small margin.
void iconFrame(Catalog& c, const std::string& atlas, const std::string& name, int w, int h, Icon glyph,
               double scale = 0.9) {
    c.frame(atlas, name, w, h, [glyph, scale](cairo_t* cr, double fw, double fh) {
        icon(cr, glyph, fw / 2, fh / 2, std::min(fw, fh) * scale);
    });
}

// The ribbons cross, the blue one over the red, and the disc goes on after them to cover their
// lower ends. At 50x56 the ribbons stop at y = 28 while the disc spans about 18 to 54.
void medal(cairo_t* cr, double w, double h, Rgb metal, const char* number) {
    polygon(cr, {{w * 0.22, 2}, {w * 0.44, 2}, {w * 0.56, h * 0.5}, {w * 0.34, h * 0.5}});
    fillOutline(cr, pal::red, 2);
    polygon(cr, {{w * 0.78, 2}, {w * 0.56, 2}, {w * 0.44, h * 0.5}, {w * 0.66, h * 0.5}});
    fillOutline(cr, pal::blue, 2);
    circle(cr, w / 2, h * 0.64, w * 0.36);
    fillOutline(cr, metal, 2.5);
    circle(cr, w / 2, h * 0.64, w * 0.26);
    fillOnly(cr, lighter(metal, 0.3));
    word(cr, number, w / 2, h * 0.64, w * 0.34, w * 0.4);
}

// A tool card: the tool's glyph on a coloured tile; the disabled picture is the same tile in grey.
void toolTile(cairo_t* cr, double w, double h, Icon glyph, Rgb tile, bool disabled) {
    const Rgb face = disabled ? pal::steelDark : tile;
    roundRect(cr, 3, 3, w - 6, h - 6, 12);
    fillOutline(cr, face, 2.5);
    roundRect(cr, 7, 7, w - 14, (h - 14) * 0.45, 8);
    fillOnly(cr, withAlpha(pal::white, disabled ? 0.1 : 0.25));
    // Set up after the tile is painted, so the greying is for the glyph; the tile already has its
    // own grey face. An enabled tool passes strength 0.
    Tint grey(cr, pal::steel, disabled ? 0.6 : 0);
    icon(cr, glyph, w / 2, h / 2, w * 0.7);
}

// A shop pack: one glyph repeated into a heap that grows with the pack.
void heap(cairo_t* cr, double w, double h, Icon glyph, int count) {
    const double s = h * 0.6;
    // Counts down so that the bottom row is painted last and overlaps the rows above it; within a
    // row the leftmost glyph ends up in front.
    for (int i = count - 1; i >= 0; --i) {
        // Glyphs 0 to 2 form the bottom row, 3 and 4 the middle one, and 5 the top. There are
        // places for six; a seventh would land on the same spot as the sixth.
        const int rowIndex = i < 3 ? 0 : (i < 5 ? 1 : 2);
        const int inRow = i < 3 ? i : (i < 5 ? i - 3 : 0);
        const int rowCount = rowIndex == 0 ? std::min(count, 3) : (rowIndex == 1 ? std::min(count - 3, 2) : 1);
        // Centres each row on its own count. With four glyphs, w = 72 and s = 31.2, the bottom
        // three sit at about 16.7, 36 and 55.3, and the lone fourth has rowCount 1, so it sits at
        // 36.
        const double x = w / 2 + (inRow - (rowCount - 1) / 2.0) * s * 0.62;
        const double y = h - s * 0.6 - rowIndex * s * 0.42;
        icon(cr, glyph, x, y, s);
    }
}

// The pointing hand of the hint screens: it points left, at the button it sits beside.
void finger(cairo_t* cr, double w, double h, double press) {
    // The press slides the whole hand left, the way it points: 0 is the resting pose and 1 moves
    // it by 6.
    Transform t(cr, w / 2 - press * 6, h / 2, -20);
    roundRect(cr, -6, -10, 30, 26, 9);
    fillOutline(cr, pal::skinLight);
    roundRect(cr, -26, -9, 30, 10, 5);
    fillOutline(cr, pal::skinLight);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 2 + i * 6, 8, 6, 12, 3);
        fillOutline(cr, pal::skinLight, 1.5);
    }
    roundRect(cr, 20, -12, 10, 30, 3);
    fillOutline(cr, pal::blue);
}

}  // namespace

void addIcons(Catalog& c) {
    // Matched with metals by index, so a further medal needs an entry in both arrays and a higher
    // loop bound.
    const char* numbers[3] = {"1", "2", "3"};
    const Rgb metals[3] = {pal::gold, pal::steel, hex(0xd08a4a)};
    for (int i = 0; i < 3; ++i) {
        const Rgb metal = metals[i];
        const char* number = numbers[i];
        c.frame("pic0", "tubiao" + std::to_string(i + 1) + "-zhuangbeijiemian.png", 50, 56,
                [metal, number](cairo_t* cr, double w, double h) { medal(cr, w, h, metal, number); });
    }
    iconFrame(c, "pic0", "tubiao7-zhuangbeijiemian.png", 40, 40, Icon::Bolt);
    iconFrame(c, "pic0", "tubiao8-zhuangbeijiemian.png", 40, 40, Icon::Coin);
    iconFrame(c, "pic0", "tubiao9-zhuangbeijiemian.png", 40, 40, Icon::Diamond);
    iconFrame(c, "pic0", "tubiao12-zhuangbeijiemian2.png", 28, 32, Icon::Lock, 1.0);
    iconFrame(c, "pic0", "tubiao15-zhuangbeijiemian2.png", 24, 24, Icon::Star, 1.0);
    iconFrame(c, "pic0", "tubiao19-zhuangbeijiemian2.png", 32, 32, Icon::Crit);
    iconFrame(c, "pic0", "tubiao20-zhuangbeijiemian2.png", 32, 32, Icon::Pierce);
    iconFrame(c, "pic0", "tubiao21-zhuangbeijiemian2.png", 32, 32, Icon::Triple);
    iconFrame(c, "pic0", "tubiao22-zhuangbeijiemian2.png", 28, 28, Icon::Coin, 1.0);
    iconFrame(c, "pic0", "tubiao25-fuhuojiemian.png", 28, 28, Icon::Diamond, 1.0);
    iconFrame(c, "pic0", "tubiao23-zantingjiemian.png", 40, 40, Icon::Music);
    iconFrame(c, "pic0", "tubiao24-zantingjiemian.png", 40, 40, Icon::Speaker);
    iconFrame(c, "pic0", "tubiao38-xitongjiemian.png", 44, 44, Icon::Handshake);
    iconFrame(c, "pic0", "tubiao39-xitongjiemian.png", 44, 44, Icon::Gift);
    iconFrame(c, "pic2", "tubiao1-youxijiemian.png", 20, 20, Icon::Bullet, 1.0);
    iconFrame(c, "pic2", "tubiao2-youxijiemian.png", 20, 20, Icon::Shield, 1.0);
    iconFrame(c, "pic0", "tubiao1-libaojiemian.png", 50, 44, Icon::Gift, 1.0);
    iconFrame(c, "pic0", "gift-update-level-up.png", 90, 90, Icon::ArrowUp, 0.8);

    c.frame("pic0", "tubiao13-zhuangbeijiemian2.png", 44, 24, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, 6);
        fillOutline(cr, pal::green, 2);
        word(cr, "USED", w / 2, h / 2, 12, w - 8);
    });
    c.frame("pic0", "tubiao14-zhuangbeijiemian2.png", 44, 24, [](cairo_t* cr, double w, double h) {
        roundRect(cr, 2, 2, w - 4, h - 4, 6);
        fillOutline(cr, pal::orange, 2);
        word(cr, "LEAD", w / 2, h / 2, 12, w - 8);
    });

    // Parallel to tiles: index i picks both the glyph and the tile colour, and i + 1 is the number
    // in the file name.
    const Icon tools[4] = {Icon::PotionSmall, Icon::PotionBig, Icon::Snow, Icon::Bomb};
    const Rgb tiles[4] = {pal::greenDark, pal::redDark, pal::blue, pal::purple};
    for (int i = 0; i < 4; ++i) {
        const Icon glyph = tools[i];
        const Rgb tile = tiles[i];
        const std::string stem = "daoju" + std::to_string(i + 1);
        c.frame("pic2", stem + "-youxijiemian.png", 64, 64,
                [glyph, tile](cairo_t* cr, double w, double h) { toolTile(cr, w, h, glyph, tile, false); });
        // Same glyph and tile as above; the disabled picture is told apart by an extra -2 in its
        // name, as in daoju1-2-youxijiemian.png.
        c.frame("pic2", stem + "-2-youxijiemian.png", 64, 64,
                [glyph, tile](cairo_t* cr, double w, double h) { toolTile(cr, w, h, glyph, tile, true); });
    }

    // Shop packs; the highest number is the biggest pack of each tab.
    const struct {
        // Number in the file name of the group's first picture. Each group uses four numbers in a
        // row, so the starts must stay at least 4 apart.
        int first;
        Icon glyph;
    } packs[3] = {{26, Icon::Diamond}, {30, Icon::Coin}, {34, Icon::Bolt}};
    for (const auto& pack : packs)
        for (int k = 0; k < 4; ++k) {
            const Icon glyph = pack.glyph;
            // The heap shrinks as the file number rises: k = 0 gives count 6 and four glyphs, k =
            // 3 gives count 3 and a single glyph.
            const int count = 6 - k;
            // Picks out the first bolt picture, which shows three glyphs under the word MAX
            // instead of the four its count would give.
            const bool endless = pack.glyph == Icon::Bolt && k == 0;
            c.frame("pic0", "tubiao" + std::to_string(pack.first + k) + "-shangdianjiemian.png", 72, 52,
                    [glyph, count, endless](cairo_t* cr, double w, double h) {
                        heap(cr, w, h, glyph, endless ? 3 : std::max(1, count - 2));
                        if (endless) word(cr, "MAX", w / 2, 9, 11, w - 6, pal::gold);
                    });
        }

    // The frame number doubles as the press amount, so the two pictures make a tapping pair: at
    // rest, then shifted left.
    for (int frame = 0; frame < 2; ++frame)
        c.frame("pic0", "tubiao2-" + std::to_string(frame + 1) + "-libaojiemian.png", 48, 56,
                [frame](cairo_t* cr, double w, double h) { finger(cr, w, h, frame); });
}

}  // namespace art
