/*
 * Tests two kinds of label: TextLabel, measured through its lines and their positions, and
 * GlyphLabel, which lays out glyphs from a .fnt description. Most checks read the layout straight
 * after create() or setString(), without a scene. Where drawing matters, the label is added to a
 * scene, a frame runs and the quads of that frame are counted. Broken input is expected to cost no
 * more than the faulty part: a missing font leaves a label that draws nothing, and a bad font line
 * is skipped.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/GlyphLabelFont.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextLabel.h"

using engine::GlyphLabel;
using engine::HAlign;
using engine::Size;
using engine::TextLabel;
using engine::VAlign;

namespace {

// Words are separated by single spaces, with none at the ends. The wrapping test rebuilds the
// sentence by joining lines with one space, so a double space here could make that comparison
// fail.
const char* kSentence = "the quick brown fox jumps over the lazy dog again and again";

// Looks at the last frame alone, so a scene has to have run first. Clip and triangle commands are
// not counted.
size_t quadsDrawn(qmtest::Harness& h) {
    size_t quads = 0;
    for (const auto& command : h.renderer().lastFrameCommands())
        if (command.kind == engine::NullRenderer::CommandKind::Quad) ++quads;
    return quads;
}

}  // namespace

TEST(TextLabel, OneLineTakesTheSizeOfItsText) {
    qmtest::Harness h;
    ASSERT_FALSE(TextLabel::defaultFontPath().empty());
    TextLabel* small = TextLabel::create("Floor 12", "", 12);
    TextLabel* large = TextLabel::create("Floor 12", "", 24);
    TextLabel* longer = TextLabel::create("Floor 12 of 60", "", 12);
    ASSERT_TRUE(small->hasFont());
    ASSERT_EQ(small->getLines().size(), 1u);
    EXPECT_FLOAT_EQ(small->getContentSize().height, small->getLineHeight());
    EXPECT_GT(small->getContentSize().width, 0);
    // The size doubles, but 1.7 is enough: glyph widths need not grow exactly in step with the
    // pixel size.
    EXPECT_GT(large->getContentSize().width, small->getContentSize().width * 1.7f);
    EXPECT_GT(large->getLineHeight(), small->getLineHeight() * 1.7f);
    EXPECT_GT(longer->getContentSize().width, small->getContentSize().width);
    // Fractional sizes round to the nearest pixel size instead of being cut down.
    EXPECT_EQ(TextLabel::create("Floor 12", "", 21.81816f)->getContentSize(),
              TextLabel::create("Floor 12", "", 22)->getContentSize());
    // Shows that sizes 21 and 22 really measure differently in this font. Without it, the check
    // above could also pass for a label that cuts 21.81816 down to 21.
    EXPECT_NE(TextLabel::create("Floor 12", "", 21.81816f)->getContentSize(),
              TextLabel::create("Floor 12", "", 21)->getContentSize());
}

TEST(TextLabel, WrapsAtTheBoxWidthAndBreaksOverlongWords) {
    qmtest::Harness h;
    // A box height of 0 leaves the height to the text: it becomes the line height times the number
    // of lines, while the width stays at 120 even if each line is narrower.
    TextLabel* label = TextLabel::create(kSentence, "", 16, Size(120, 0));
    ASSERT_GT(label->getLines().size(), 2u);
    for (const auto& line : label->getLines()) EXPECT_LE(line.width, 120) << line.text;
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * label->getLines().size());
    std::string rejoined;
    // Wrapping drops the space it breaks at, so one space is put back between lines. A lost,
    // repeated or split word would show up in the comparison.
    for (const auto& line : label->getLines()) rejoined += (rejoined.empty() ? "" : " ") + line.text;
    EXPECT_EQ(rejoined, kSentence);

    TextLabel* word = TextLabel::create("abcdefghijklmnopqrstuvwxyz", "", 16, Size(60, 0));
    ASSERT_GT(word->getLines().size(), 1u);
    std::string pieces;
    for (const auto& line : word->getLines()) {
        EXPECT_LE(line.width, 60);
        // Joined without a space, because a word too long for the box is cut between letters and
        // nothing may be dropped there.
        pieces += line.text;
    }
    EXPECT_EQ(pieces, "abcdefghijklmnopqrstuvwxyz");

    TextLabel* breaks = TextLabel::create("one\ntwo\n\nfour", "", 16);
    // Two newlines in a row keep an empty line between them: "one", "two", "", "four".
    EXPECT_EQ(breaks->getLines().size(), 4u);
}

TEST(TextLabel, AlignsLinesInsideTheBox) {
    qmtest::Harness h;
    struct Case {
        HAlign h;
        VAlign v;
    };
    // Each alignment value is used once; the two axes are worked out separately, so the mixed
    // pairs are not tried.
    const Case cases[] = {{HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Center}, {HAlign::Right, VAlign::Bottom}};
    for (const Case& c : cases) {
        TextLabel* label = TextLabel::create("short\nsomewhat longer", "", 16, Size(300, 200), c.h, c.v);
        ASSERT_EQ(label->getLines().size(), 2u);
        const float textHeight = label->getLineHeight() * 2;
        for (const auto& line : label->getLines()) {
            const float expectedX = c.h == HAlign::Left ? 0 : c.h == HAlign::Center ? (300 - line.width) / 2 : 300 - line.width;
            EXPECT_NEAR(line.x, expectedX, 0.01f);
        }
        // top is measured downwards from the upper edge of the box, and the two lines move as one
        // block. With a line height of 20 the block is 40 high and would start at 0, 80 or 160.
        const float expectedTop = c.v == VAlign::Top ? 0 : c.v == VAlign::Center ? (200 - textHeight) / 2 : 200 - textHeight;
        EXPECT_NEAR(label->getLines()[0].top, expectedTop, 0.01f);
        EXPECT_NEAR(label->getLines()[1].top, expectedTop + label->getLineHeight(), 0.01f);
        EXPECT_EQ(label->getContentSize(), Size(300, 200));
    }
}

TEST(TextLabel, MissingFontIsLoggedAndDrawsNothing) {
    qmtest::Harness h;
    engine::Scene* scene = engine::Scene::create();
    TextLabel* label = TextLabel::create("gold", "fonts/NoSuchFace.ttf", 20);
    // A missing font still gives a usable node, not null, so callers may add it to a scene;
    // hasFont() tells the difference.
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    EXPECT_TRUE(h.logContains("NoSuchFace.ttf"));
    scene->addChild(label);
    TextLabel* shown = TextLabel::create("gold", "", 20);
    shown->setPosition(100, 100);
    scene->addChild(shown);
    h.runScene(scene);
    // A text label is drawn as one quad for its whole string, so the single quad belongs to the
    // second label and the one without a font adds none.
    EXPECT_EQ(quadsDrawn(h), 1u);
}

TEST(GlyphLabel, PlacesGlyphsByAdvanceOffsetAndKerning) {
    qmtest::Harness h;
    {
        // The inner block destroys the stream at its end, which flushes and closes the file before
        // GlyphLabel reads it. The test writes no tiny.png: the metrics alone are enough for
        // hasFont().
        std::ofstream fnt(h.writableFolder() + "tiny.fnt");
        fnt << "info face=\"Tiny\" size=12\n"
               "common lineHeight=16 base=12 scaleW=64 scaleH=64 pages=1\n"
               "page id=0 file=\"tiny.png\"\n"
               "chars count=2\n"
               "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0\n"
               "char id=66 x=10 y=0 width=9 height=10 xoffset=0 yoffset=4 xadvance=12 page=0\n"
               "kernings count=1\n"
               "kerning first=65 second=66 amount=-2\n";
    }
    GlyphLabel* label = GlyphLabel::create("AB", h.writableFolder() + "tiny.fnt");
    ASSERT_TRUE(label->hasFont());
    ASSERT_EQ(label->getGlyphs().size(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(20, 16));  // 10 - 2 + 12
    // y up from the bottom: line height 16, yoffset from the top.
    EXPECT_EQ(label->getGlyphs()[0].box, engine::Rect(1, 2, 8, 12));
    // The pen stands at 10 after A, and kerning pulls it back to 8. The bottom edge is 16 - 4 - 10
    // = 2. For A it is 16 - 2 - 12, also 2.
    EXPECT_EQ(label->getGlyphs()[1].box, engine::Rect(8, 2, 9, 10));
    // The source rectangle keeps the numbers of the font file, unaffected by kerning or line
    // height.
    EXPECT_EQ(label->getGlyphs()[1].source, engine::Rect(10, 0, 9, 10));

    GlyphLabel* lines = GlyphLabel::create("A\nAB", h.writableFolder() + "tiny.fnt", HAlign::Center);
    EXPECT_EQ(lines->getContentSize(), Size(20, 32));
    // The first line is 10 wide in a label 20 wide, so centring moves it by 5; the other 1 is A's
    // xoffset.
    EXPECT_FLOAT_EQ(lines->getGlyphs()[0].box.minX(), 1 + 5);
    // The first line is the upper one of two, so its glyph hangs from the full height of 32.
    EXPECT_FLOAT_EQ(lines->getGlyphs()[0].box.minY(), 32 - 2 - 12);

    lines->setString("AxB");
    // The character x has code 120 and is not in the font: it is logged and left out, while its
    // neighbours stay.
    EXPECT_EQ(lines->getGlyphs().size(), 2u);
    EXPECT_TRUE(h.logContains("no glyph 120"));
    // A lead byte without its continuation is one broken byte: the letter after it still shows.
    lines->setString("\xc3" "A" "B\xe2\x82");
    // Byte 0xC3 is 195, the number in the log. The literal is split after it because a hex escape
    // takes as many hex digits as follow, and A is one. The unfinished sequence at the end adds no
    // glyph either.
    EXPECT_EQ(lines->getGlyphs().size(), 2u);
    EXPECT_TRUE(h.logContains("no glyph 195"));
}

TEST(GlyphLabel, DrawsOneQuadPerGlyphFromTheBuiltFont) {
    qmtest::Harness h;
    GlyphLabel* label = GlyphLabel::create("120", "fonts/number.fnt");
    ASSERT_TRUE(label->hasFont());
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_GT(label->getContentSize().height, 0);
    const float three = label->getContentSize().width;
    label->setString("120120");
    // Holds exactly as long as the font has no kerning from 0 to 1, the one new pair that doubling
    // the string creates.
    EXPECT_FLOAT_EQ(label->getContentSize().width, three * 2);

    engine::Scene* scene = engine::Scene::create();
    label->setPosition(200, 200);
    scene->addChild(label);
    h.runScene(scene);
    EXPECT_EQ(quadsDrawn(h), 6u);
    EXPECT_EQ(GlyphLabel::create("1", "fonts/nothing.fnt")->hasFont(), false);
    EXPECT_TRUE(h.logContains("nothing.fnt"));
}

// Numbers are checked before they are narrowed to an integer type, and a line with a bad one is
// dropped whole. The page lines here have ids that are too large or negative. Among the char
// lines, 65 and 67 survive; the others have an id that is too large or not a number, or a page of
// 1e300. Only the first kerning line is usable.
TEST(GlyphLabelFont, NumbersOutOfRangeSkipTheirLineInsteadOfWrapping) {
    qmtest::Harness h;
    engine::GlyphLabelFont font;
    const std::string text =
        "common lineHeight=20 base=16\n"
        "page id=6666666666 file=\"none.png\"\n"
        "page id=-1 file=\"none.png\"\n"
        "char id=65 x=0 y=0 width=8 height=10 xadvance=9 page=0\n"
        "char id=6666666666 x=0 y=0 width=8 height=10 xadvance=9 page=0\n"
        "char id=nan x=0 y=0 width=8 height=10 xadvance=9 page=0\n"
        "char id=66 x=0 y=0 width=8 height=10 xadvance=9 page=1e300\n"
        "char id=67 x=0 y=0 width=8 height=10 xadvance=9 page=3\n"
        "kerning first=65 second=67 amount=-2\n"
        "kerning first=4294967361 second=67 amount=-5\n"
        "kerning first=65 second=-1e30 amount=-5\n";
    // Skipped lines do not make parse() fail; the rest of the font stays usable.
    ASSERT_TRUE(font.parse(text, ""));
    EXPECT_EQ(font.getGlyphCount(), 2u);
    EXPECT_NE(font.findGlyph(65), nullptr);
    EXPECT_EQ(font.findGlyph(66), nullptr);
    ASSERT_NE(font.findGlyph(67), nullptr);
    // Page 3 is never declared, yet the glyph is kept with that number: being in range is enough
    // here, existing is not required.
    EXPECT_EQ(font.findGlyph(67)->page, 3);
    // 6666666666 wrapped to 32 bits would have landed on 2371699370; 4294967361 on 65.
    EXPECT_EQ(font.findGlyph(2371699370u), nullptr);
    // If 4294967361 had wrapped to 65, its -5 would have replaced the -2 or been added to it.
    EXPECT_FLOAT_EQ(font.kerning(65, 67), -2);
    EXPECT_EQ(font.getPage(0), nullptr);
}
