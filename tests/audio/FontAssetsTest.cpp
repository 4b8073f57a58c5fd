/*
 * Checks the bitmap fonts by parsing each .fnt text file, loading the page picture it names, and
 * comparing the two. The text is read first because it gives the picture's file name, its expected
 * size and the character cells. The required characters are then checked one by one for metrics
 * and ink, and afterwards the whole page is scanned for pixels outside the cells and, for the gold
 * font, for its colour. One parameterised test does this for each font listed at the end.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The parts of a BMFont text file a label needs.
struct BitmapFontFile {
    struct Char {
        int x, y, width, height, xoffset, yoffset, xadvance;
    };
    std::map<std::string, std::string> info, common, page;
    std::map<int, Char> chars;
    // Stays -1 when the file has no "chars" line, which can never equal the number of characters
    // parsed.
    int declaredChars = -1;
};

std::map<std::string, std::string> readPairs(std::istringstream& line) {
    std::map<std::string, std::string> pairs;
    std::string word;
    while (line >> word) {
        size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        std::string value = word.substr(equals + 1);
        // Quoted values may hold spaces.
        if (!value.empty() && value.front() == '"') {
            // The size test matters for a value that is a quoted space: it splits into two lone
            // quotes, and the first would otherwise count as its own closing quote. Words are
            // rejoined with one space, so longer runs of spaces shrink to one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(line >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() - 2);
        }
        pairs[word.substr(0, equals)] = value;
    }
    return pairs;
}

bool parseFont(const std::string& path, BitmapFontFile& font) {
    std::ifstream in(path);
    if (!in) return false;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string tag;
        line >> tag;
        // The tag is already consumed, so only the key=value words are left in the stream. A key
        // that is absent later reads as an empty string, on which std::stoi throws and the test
        // fails.
        auto pairs = readPairs(line);
        if (tag == "info") font.info = pairs;
        else if (tag == "common") font.common = pairs;
        else if (tag == "page") font.page = pairs;
        else if (tag == "chars") font.declaredChars = std::stoi(pairs["count"]);
        else if (tag == "char")
            font.chars[std::stoi(pairs["id"])] = {std::stoi(pairs["x"]),       std::stoi(pairs["y"]),
                                                  std::stoi(pairs["width"]),   std::stoi(pairs["height"]),
                                                  std::stoi(pairs["xoffset"]), std::stoi(pairs["yoffset"]),
                                                  std::stoi(pairs["xadvance"])};
    }
    return true;
}

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
    // Four bytes per pixel, as loadPicture requests; the caller keeps x and y inside the picture.
    const unsigned char* at(int x, int y) const { return pixels.get() + (size_t(y) * width + x) * 4; }
};

bool loadPicture(const std::string& path, Picture& picture) {
    int channels = 0;
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4));
    return picture.pixels != nullptr;
}

struct FontCase {
    const char* label;  // test names cannot hold dashes
    const char* name;
    const char* mustCover;  // what the game prints through this font
    bool gold;
};

class FontAssetTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontAssetTest, ParsesAndCoversWhatTheGamePrints) {
    const FontCase& c = GetParam();
    std::string folder = std::string(QM_TEST_ASSET_DIR) + "/fonts/";
    BitmapFontFile font;
    ASSERT_TRUE(parseFont(folder + c.name + ".fnt", font));
    ASSERT_FALSE(font.info.empty());
    // The parser keeps a single page entry and the checks load one picture, so a font spread over
    // several pages would be only partly examined.
    ASSERT_EQ(font.common["pages"], "1");
    // Characters are stored by id, so a repeated id overwrites the earlier one and shows up here
    // as a count that is too low.
    EXPECT_EQ(font.declaredChars, int(font.chars.size()));
    const int lineHeight = std::stoi(font.common["lineHeight"]);
    const int base = std::stoi(font.common["base"]);
    EXPECT_GT(lineHeight, 0);
    EXPECT_GT(base, 0);
    EXPECT_LE(base, lineHeight);

    Picture page;
    ASSERT_TRUE(loadPicture(folder + font.page["file"], page)) << font.page["file"];
    // Cells are given in page pixels, so they fit only a picture of the declared size.
    EXPECT_EQ(page.width, std::stoi(font.common["scaleW"]));
    EXPECT_EQ(page.height, std::stoi(font.common["scaleH"]));

    for (const char* p = c.mustCover; *p; ++p) {
        SCOPED_TRACE(std::string("character '") + *p + "'");
        // The cast keeps characters above 127 from becoming negative ids where char is signed.
        auto found = font.chars.find(int(static_cast<unsigned char>(*p)));
        ASSERT_NE(found, font.chars.end());
        const BitmapFontFile::Char& ch = found->second;
        EXPECT_GT(ch.xadvance, 0);
        if (*p == ' ') continue;
        ASSERT_GT(ch.width, 0);
        // These bounds assert because the ink count below reads pixels unchecked.
        ASSERT_LE(ch.x + ch.width, page.width);
        ASSERT_LE(ch.y + ch.height, page.height);
        // The glyph sits inside the line box.
        EXPECT_GE(ch.yoffset, -2);
        EXPECT_LE(ch.yoffset + ch.height, lineHeight + 6);
        int inked = 0;
        for (int y = ch.y; y < ch.y + ch.height; ++y)
            for (int x = ch.x; x < ch.x + ch.width; ++x) inked += page.at(x, y)[3] > 128;
        // More than a tenth of the cell must be clearly opaque: a 20 by 30 cell needs at least 61
        // pixels with alpha above 128.
        EXPECT_GT(inked, ch.width * ch.height / 10) << "the cell holds no glyph";
    }

    // Nothing is drawn outside the cells, so no glyph leaks into its neighbour.
    std::vector<bool> covered(size_t(page.width) * page.height, false);
    // Marks the cells of all parsed characters, not just the required ones, as their ink is
    // legitimate too.
    for (const auto& [id, ch] : font.chars)
        for (int y = ch.y; y < ch.y + ch.height; ++y)
            for (int x = ch.x; x < ch.x + ch.width; ++x) covered[size_t(y) * page.width + x] = true;
    int stray = 0;
    double red = 0, green = 0, blue = 0;
    int opaque = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const unsigned char* px = page.at(x, y);
            // Even the faintest alpha counts as stray, while the colour sums take only nearly
            // opaque pixels, so soft glyph edges do not tint the average.
            if (px[3] > 0 && !covered[size_t(y) * page.width + x]) ++stray;
            if (px[3] > 200) {
                red += px[0];
                green += px[1];
                blue += px[2];
                ++opaque;
            }
        }
    EXPECT_EQ(stray, 0);
    if (c.gold) {
        ASSERT_GT(opaque, 0);
        EXPECT_GT(red / opaque, 150);
        // Sums compare like averages because they cover the same pixels. Averages of 220 red, 170
        // green and 60 blue pass: 220 is above 170, and 170 is above 90.
        EXPECT_GT(red, green);
        EXPECT_GT(green, blue * 1.5) << "gold is warm: much more green than blue";
    }
}

// Damage shows "-12" and critical hits "!12"; the revive countdown runs down to "-1";
// gold and tool counters show plain counts.
INSTANTIATE_TEST_SUITE_P(Fonts, FontAssetTest,
                         ::testing::Values(FontCase{"number", "number", "0123456789-!", false},
                                           FontCase{"number1", "number1", "0123456789-", false},
                                           FontCase{"game_gold_number", "game-gold-number", "0123456789", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
