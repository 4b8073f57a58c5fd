// A damaged save file is played with its values in range; the file keeps its format.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "ProfileFixture.h"
#include "engine/platform/Log.h"
#include "profile/ProfileRanges.h"

namespace {

using ProfileRangesTest = ProfileFixture;

// One damaged field and what must come of it. The damage is done to a new record, which is written
// to disk and launched; check then asks the store's getters, and logged is a piece of text that at
// least one log line must contain.
struct DamageCase {
    const char* name;
    std::function<void(ProfileRecord&)> damage;
    std::function<void(ZDEncrypt*)> check;
    const char* logged;
};

// Values beyond a limit move to the nearest bound, such as floor 120 to 98 and floor -7 to 0. An
// equipped id outside its roster falls back to 0 instead, since the nearest id could be an item
// the player does not have.
TEST_F(ProfileRangesTest, DamagedFieldsAreReadClampedWithALogLine) {
    // NaN compares false with both limits, so there is no nearer bound; the expected result is the
    // 0.75 of a new profile.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<DamageCase> cases = {
        {"negative gold", [](ProfileRecord& r) { r.goldCount = -50; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getGoldCount(), 0); }, "gold -50 out of range"},
        {"negative diamonds", [](ProfileRecord& r) { r.diamondCount = INT32_MIN; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getDiamondCount(), 0); }, "diamonds"},
        {"negative stamina", [](ProfileRecord& r) { r.manualCount = -1; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getManualCount(), 0); }, "stamina -1"},
        {"negative tool", [](ProfileRecord& r) { r.toolCount[2] = -3; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getToolCountById(2), 0); }, "tool count -3"},
        {"floor below", [](ProfileRecord& r) { r.curChapterLvl = -7; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getCurChapterLvl(), 0); }, "floor -7"},
        {"floor above", [](ProfileRecord& r) { r.curChapterLvl = 120; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getCurChapterLvl(), 98); }, "floor 120"},
        {"music loud", [](ProfileRecord& r) { r.musicVolume = 7.5f; },
         [](ZDEncrypt* s) { EXPECT_FLOAT_EQ(s->getMusicVolume(), 1.0f); }, "music volume 7.5"},
        {"effects negative", [](ProfileRecord& r) { r.soundVolume = -0.5f; },
         [](ZDEncrypt* s) { EXPECT_FLOAT_EQ(s->getSoundVolume(), 0.0f); }, "effect volume -0.5"},
        {"music no number", [nan](ProfileRecord& r) { r.musicVolume = nan; },
         [](ZDEncrypt* s) { EXPECT_FLOAT_EQ(s->getMusicVolume(), 0.75f); }, "music volume"},
        {"character past roster", [](ProfileRecord& r) { r.character.current = 5; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getCurCharacter(), 0); }, "equipped character 5"},
        {"shield negative", [](ProfileRecord& r) { r.shield.current = -1; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getCurShield(), 0); }, "equipped shield -1"},
        {"weapon past roster", [](ProfileRecord& r) { r.weapon.current = 7; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getCurWeapon(), 0); }, "equipped weapon 7"},
        {"level negative", [](ProfileRecord& r) { r.weapon.level[1] = -9; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getWeaponLVLById(1), 0); }, "weapon level of -9"},
        {"countdown", [](ProfileRecord& r) { r.lastManualCnt = 9000; },
         [](ZDEncrypt* s) { EXPECT_EQ(s->getLastManualCnt(), 300); }, "stamina countdown 9000"},
        {"messages past roster",
         [](ProfileRecord& r) {
             // The two bad codes sit between two good ones, so the test sees the list close up:
             // 1001 moves from slot 3 to slot 1 and the count drops from 4 to 2.
             r.messageCnt = 4;
             r.messages[0] = 12;
             r.messages[1] = 1011;  // robot 101
             r.messages[2] = 53;    // kind 3
             r.messages[3] = 1001;  // robot 100, a request
         },
         [](ZDEncrypt* s) {
             // An ASSERT leaves this lambda on failure, so the slots are not read when the count
             // is wrong.
             ASSERT_EQ(s->getMessageCnt(), 2);
             EXPECT_EQ(s->getMsgArrayById(0), 12);
             EXPECT_EQ(s->getMsgArrayById(1), 1001);
         },
         "message 1011 names no robot"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for each case so that the new record has the same starting friends whatever
        // ran before.
        srand48(3);
        ProfileRecord record = ProfileRecord::makeNew(kMorning);
        c.damage(record);
        writeRecord(record);
        std::vector<std::string> lines;
        // The listener holds a reference to lines, so it has to be removed before this pass of the
        // loop ends.
        const int listener = engine::log::addListener([&](const std::string& line) { lines.push_back(line); });
        ZDEncrypt* store = launch();
        // Removed before the check, so the line must come from the launch itself and not from a
        // getter.
        engine::log::removeListener(listener);
        c.check(store);
        bool logged = false;
        for (const std::string& line : lines) logged = logged || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged) << c.logged;
        // The file is not rewritten for the clamp, and keeps its size and layout.
        EXPECT_EQ(fileBytes(), scrambled(record));
    }
}

// Puts fields right on their limits, to catch a clamp that is off by one. Each equipped id here is
// one below the value that the test above expects to be refused: 4 against 5 for the character and
// 6 against 7 for the weapon.
TEST_F(ProfileRangesTest, AProfileInRangeIsReadUnchanged) {
    srand48(3);
    ProfileRecord record = ProfileRecord::makeNew(kMorning);
    record.curChapterLvl = 98;
    // Gold has no upper limit short of the type's own.
    record.goldCount = INT32_MAX;
    record.manualCount = 250;  // gifts and the shop may pass the regeneration cap
    record.character.current = 4;
    record.shield.current = 3;
    record.weapon.current = 6;
    record.musicVolume = 0.0f;
    record.soundVolume = 1.0f;
    record.lastManualCnt = 300;
    record.messageCnt = 2;
    record.messages[0] = 11;
    // Robot 100 with a gift, the highest code the list accepts.
    record.messages[1] = 1002;
    // A return of 0 means that no field needed a change.
    EXPECT_EQ(ProfileRanges::clampLoaded(record), 0);
    writeRecord(record);
    ZDEncrypt* store = launch();
    // Comparing all the bytes also catches a change in a field that has no getter check here.
    EXPECT_EQ(std::memcmp(&store->record(), &record, sizeof record), 0);
}

}  // namespace
