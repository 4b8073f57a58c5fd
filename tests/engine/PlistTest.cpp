// Property lists from hostile files: numbers too large for an integer saturate, NaN reads 0.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/platform/Plist.h"

using engine::PlistValue;

TEST(PlistTest, NumbersBeyondAnIntegerSaturateInsteadOfBeingCast) {
    struct Case {
        const char* element;
        long long integer;
    };
    const Case cases[] = {
        {"<real>1e300</real>", LLONG_MAX},
        {"<real>-1e300</real>", LLONG_MIN},
        {"<real>inf</real>", LLONG_MAX},
        {"<real>nan</real>", 0},
        {"<real>-42.9</real>", -42},
        {"<integer>99999999999999999999999</integer>", LLONG_MAX},
        {"<string>1e300</string>", 1},  // strings read as integers stop at the first non-digit
        {"<integer>12</integer>", 12},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<plist><dict><key>n</key>") + c.element + "</dict></plist>";
        const PlistValue document = engine::plist::parse(xml);
        ASSERT_TRUE(document.isDictionary()) << c.element;
        EXPECT_EQ(document["n"].asInteger(), c.integer) << c.element;
        EXPECT_FALSE(document["n"].asString().empty()) << c.element;
    }
}

TEST(PlistTest, WritingBackLeavesOutKeysWhoseValueCannotBeWritten) {
    // <date> is no kind the reader knows: it reads as no value, and writing its key alone would
    // make a document that reads differently from the one written.
    const PlistValue document = engine::plist::parse(
        "<plist><dict><key>a</key><date>2026</date><key>b</key><string>kept</string>"
        "<key>c</key><array><date/><integer>3</integer></array></dict></plist>");
    const PlistValue again = engine::plist::parse(engine::plist::serialize(document));
    EXPECT_FALSE(again.has("a"));
    EXPECT_EQ(again["b"].asString(), "kept");
    ASSERT_EQ(again["c"].asArray().size(), 1u);
    EXPECT_EQ(again["c"].asArray()[0].asInteger(), 3);
}
