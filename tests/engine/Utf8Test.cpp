// The engine's one UTF-8 decoder: whole characters decode, and a malformed or cut-off sequence
// comes out as its first byte alone, so nothing is skipped or read past the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Utf8.h"

namespace utf8 = engine::utf8;

namespace {

std::vector<char32_t> decodeAll(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const utf8::Character c = utf8::decodeAt(text, i);
        EXPECT_GE(c.length, 1u);
        EXPECT_LE(i + c.length, text.size());
        out.push_back(c.codePoint);
        i += c.length;
    }
    return out;
}

}  // namespace

TEST(Utf8Test, DecodesWholeCharactersAndKeepsBrokenBytesAsThemselves) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<char32_t> codePoints;
    };
    const Case cases[] = {
        {"ascii", "Gold 9", {'G', 'o', 'l', 'd', ' ', '9'}},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82", {0xE9, 0x20AC, 0x1F642}},
        {"two-byte lead cut off", "a\xc3", {'a', 0xC3}},
        {"three-byte sequence cut off", "\xe2\x82", {0xE2, 0x82}},
        {"four-byte sequence cut off", "\xf0\x9f\x99", {0xF0, 0x9F, 0x99}},
        {"lead followed by plain text", "\xc3" "A", {0xC3, 'A'}},
        {"lone continuation byte", "\x80x", {0x80, 'x'}},
        {"byte that never leads", "\xff\xfe", {0xFF, 0xFE}},
        {"overlong slash", "\xc0\xaf", {0xC0, 0xAF}},
        {"beyond the last code point", "\xf4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
        {"surrogate", "\xed\xa0\x80", {0xED, 0xA0, 0x80}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeAll(c.text), c.codePoints) << c.label;
        EXPECT_EQ(utf8::characterCount(c.text), c.codePoints.size()) << c.label;
    }
    EXPECT_EQ(utf8::decodeAt("ab", 2).length, 0u);
}

TEST(Utf8Test, StepsBackOneCharacterAtATime) {
    const std::string text = "a\xc3\xa9\xe2\x82\xac\x80\xf0\x9f\x99\x82";
    std::vector<size_t> starts;
    for (size_t end = text.size(); end > 0; end = utf8::previousCharacterStart(text, end)) starts.push_back(end);
    // Ends at 11, 7 (after the lone continuation byte), 6, 3, 1.
    EXPECT_EQ(starts, (std::vector<size_t>{11, 7, 6, 3, 1}));
    EXPECT_EQ(utf8::previousCharacterStart(text, 0), 0u);
    EXPECT_EQ(utf8::previousCharacterStart("\xe2\x82", 2), 1u);  // cut-off bytes go one by one
}
