/*
 * Checks the text table: lookup by key, lookup by key plus number, and its loading on first use.
 * The dictionary is a singleton that reads xml/txt-ch.xml through the search paths, so a test has
 * to write the file before its first getInstance(). SetUp() and TearDown() drop the instance to
 * keep one test's table out of the next.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/platform/Files.h"
#include "shell/ZDDictionary.h"

namespace {

// Robot17 stands before Robot1, so a lookup that matched only the start of a key would return the
// wrong text for number 1.
const char* kTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>szValuePause</key><string>Pause</string>
  <key>szKeyRobot17</key><string>Robot Seventeen</string>
  <key>szKeyRobot1</key><string>Robot One</string>
  <key>szKeyRobot-1</key><string>Nobody</string>
  <key>szValueLevel</key><integer>3</integer>
  <key>szValueShop</key><string>商店</string>
</dict>
</plist>
)";

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZDDictionary::destroyInstance();
        m_savedPaths = engine::Files::instance().searchPaths();
        // The temporary folder is the only search path, so a missing table cannot be found among
        // other assets.
        engine::Files::instance().setSearchPaths({m_assets.path()});
    }
    void TearDown() override {
        ZDDictionary::destroyInstance();
        engine::Files::instance().setSearchPaths(m_savedPaths);
    }

    TempFolder m_assets;
    std::vector<std::string> m_savedPaths;
};

TEST_F(DictionaryTest, AnswersKeysAndNumberedFamilies) {
    m_assets.write("xml/txt-ch.xml", kTable);
    const ZDDictionary* texts = ZDDictionary::getInstance();
    // A numbered request joins key and number: "szKeyRobot" with 17 reads szKeyRobot17. Since -1
    // is a valid number here, the marker for a plain request lies far below it at -1000.
    struct Case {
        const char* key;
        int number;  // below -100: plain request
        const char* text;
    } cases[] = {
        {"szValuePause", -1000, "Pause"},
        {"szValueShop", -1000, "商店"},
        {"szKeyRobot", 17, "Robot Seventeen"},
        {"szKeyRobot", 1, "Robot One"},
        {"szKeyRobot", -1, "Nobody"},
        {"szKeyRobot", 2, ""},
        {"szKeyRobot", -1000, ""},
        {"szValueMissing", -1000, ""},
        {"szValueLevel", -1000, ""},  // a number, not a text
    };
    for (const Case& c : cases) {
        std::string text = c.number < -100 ? texts->request(c.key) : texts->request(c.key, c.number);
        EXPECT_EQ(text, c.text) << c.key << " " << c.number;
    }
}

TEST_F(DictionaryTest, MissingTableGivesEmptyTextsAndSaysSo) {
    LogCapture log;
    const ZDDictionary* texts = ZDDictionary::getInstance();
    EXPECT_EQ(texts->request("szValuePause"), "");
    EXPECT_EQ(texts->request("szKeyRobot", 17), "");
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(DictionaryTest, LoadsOnceUntilDestroyed) {
    m_assets.write("xml/txt-ch.xml", kTable);
    ZDDictionary* first = ZDDictionary::getInstance();
    // The file changes under a live instance, which must keep its old texts; only after
    // destroyInstance() is "Halt" read.
    m_assets.write("xml/txt-ch.xml", "<plist><dict><key>szValuePause</key><string>Halt</string></dict></plist>");
    EXPECT_EQ(ZDDictionary::getInstance(), first);
    EXPECT_EQ(ZDDictionary::getInstance()->request("szValuePause"), "Pause");
    ZDDictionary::destroyInstance();
    EXPECT_EQ(ZDDictionary::getInstance()->request("szValuePause"), "Halt");
}

}  // namespace
