// The reader on small hand-written tables: id mapping, level override, first match, bindings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchAssets.h"
#include "data/KORXMLReader.h"
#include "engine/platform/Log.h"

namespace {

// Every item carries its full id, so a request shows which element it found.
const char* kPersons = R"(<persons>
  <person id="12001" name="Rook" term="0" price="0" p_type="1" life="5" harm="7">
    <level lv="1" life="10" con="0" type="0"/>
    <level lv="2" life="20" con="300" type="1"/>
    <level lv="2" life="999"/>
  </person>
  <person id="12001" name="Second Rook" life="77"/>
  <person id="12010" name="Ten"/>
  <person id="11" name="Eleven"/>
  <person id="12002" name="Junk" life="lots" unknown="3"><level lv="1" harm="x9"/></person>
</persons>)";

// Levels stop at 2, so a request for level 3 asks past the top. Items 10010 and 11 stand side by
// side to show where short ids end: 10 is mapped, 11 is taken as it is.
const char* kWeapons = R"(<weapons>
  <weapon id="10001" skill_1="1001" skill_2="-1" term="2" price="200" p_type="1">
    <level lv="1" att="40" clip="30" rate="300" con="0" type="0"/>
    <level lv="2" att="55" clip="33" rate="290" con="250" type="1"/>
  </weapon>
  <weapon id="10010"/><weapon id="11"/>
</weapons>)";

// The only level is number 4. The id test asks for level 1 and still gets a record, because a
// missing level does not make the item missing.
const char* kShields = R"(<shields><shield id="11003" name="Wall"><level lv="4" shie="90" reco="3000"/></shield>
  <shield id="11010"/><shield id="11"/></shields>)";

// Short skill ids fall into two ranges: 1 to 6 lead to 1001 to 1006, and 7 to 10 lead to 1101 to
// 1104. The items here sit on the borders of those ranges.
const char* kSkills = R"(<skills>
  <skill id="1001" target="1" k_type="2" cond="2" effect="4" pro="50" param="40"/>
  <skill id="1006"/><skill id="1101"/><skill id="1104"/><skill id="11"/><skill id="1000"/>
</skills>)";

// Short monster ids also split in two: 1 to 4 lead to 90001 to 90004, and 5 to 20 lead to 91001 to
// 91016. 0 counts with the first range and 21 is taken as a full id.
const char* kMonsters = R"(<monsters>
  <monster id="90001" type="1" speed="1200"><level lv="3" att="9" life="120" skill="1101"/></monster>
  <monster id="90004"/><monster id="91001"/><monster id="91016"/><monster id="21"/><monster id="90000"/>
</monsters>)";

// Floor 9001 says two waves but holds three, numbered 1, 7 and 3, and appears a second time
// further down. Floor 9009 claims nine and holds five, one more than a record has slots for. Gate
// 18000 is there to be found by the request 9000.
const char* kGates = R"(<gates>
  <gate id="9001" wave="2">
    <wave no="1" appear="1500" contin="4000">
      <monster mid="90001" quan="3" lv="1" paramA="1" paramB="0"/>
      <monster mid="90002" quan="5" lv="1" paramA="0" paramB="2"/>
    </wave>
    <wave no="7" appear="9000" contin="2000"><monster mid="90003"/></wave>
    <wave no="3" appear="15000" contin="1000"><monster mid="91002" quan="1"/></wave>
  </gate>
  <gate id="9001" wave="1"/>
  <gate id="18000" wave="1"/>
  <gate id="9009" wave="9">
    <wave no="1"/><wave no="2"/><wave no="3"/><wave no="4"/><wave no="5"><monster mid="1" quan="4"/></wave>
  </gate>
</gates>)";

// Gives each test a scratch folder with all six tables and a reader that has not read anything
// yet. Tests may rewrite or remove a file, but a change only counts if it comes before the first
// request for that table.
class ReaderFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_assets.writeScrambled("xml/person.xml", kPersons);
        m_assets.writeScrambled("xml/weapon.xml", kWeapons);
        m_assets.writeScrambled("xml/shield.xml", kShields);
        m_assets.writeScrambled("xml/skill.xml", kSkills);
        m_assets.writeScrambled("xml/monster.xml", kMonsters);
        m_assets.writeScrambled("xml/gate.xml", kGates);
    }
    // The reader keeps its tables in memory, so without this the next test would be answered from
    // the files of the last one.
    void TearDown() override { KORXMLReader::destoryInstance(); }

    // Fetched anew on every call and not kept, so a test can destroy the reader and go on with a
    // fresh one.
    KORXMLReader& reader() { return *KORXMLReader::getInstance(); }

    // As a member it redirects the file lookup before SetUp writes the tables, and puts the old
    // search paths back after TearDown has destroyed the reader.
    ScratchAssets m_assets;
};

TEST_F(ReaderFixtureTest, ShortIdsMapToTheFullIdsOfEachFile) {
    struct Case {
        const char* table;
        int request;
        int found;  // full id of the element found, -1 for none
    };
    // Short ids get the offset of their table and bigger numbers are taken as full ids: person 10
    // becomes 12010, while 11 and 12001 stay as they are. Gates have a far wider short range, up
    // to 9000, which becomes 9000 + 9000 = 18000. Requests ending in -1 map to an id that no
    // element carries.
    const std::vector<Case> cases = {
        {"person", 1, 12001},    {"person", 12001, 12001}, {"person", 10, 12010}, {"person", 11, 11},
        {"weapon", 1, 10001},    {"weapon", 10, 10010},    {"weapon", 11, 11},    {"shield", 3, 11003},
        {"shield", 10, 11010},   {"shield", 11, 11},       {"skill", 1, 1001},    {"skill", 6, 1006},
        {"skill", 7, 1101},      {"skill", 10, 1104},      {"skill", 11, 11},     {"skill", 0, 1000},
        {"monster", 1, 90001},   {"monster", 4, 90004},    {"monster", 5, 91001}, {"monster", 20, 91016},
        {"monster", 21, 21},     {"monster", 0, 90000},    {"gate", 1, 9001},     {"gate", 9001, 9001},
        {"gate", 9000, 18000},   {"gate", 2, -1},          {"person", 3, -1},     {"monster", 6, -1},
    };
    for (const Case& c : cases) {
        std::string table = c.table;
        int id = -1;
        bool found = false;
        if (table == "person") {
            // The assignment inside the condition is meant: found keeps whether there was a
            // record, and the id is read only if there was one.
            auto r = reader().getCharacterData(c.request, 1);
            if ((found = bool(r))) id = r->getId();
        } else if (table == "weapon") {
            auto r = reader().getWeaponData(c.request, 1);
            if ((found = bool(r))) id = r->getId();
        } else if (table == "shield") {
            auto r = reader().getSheildData(c.request, 1);
            if ((found = bool(r))) id = r->getId();
        } else if (table == "skill") {
            // Skills have no level elements, so the level is passed as 0.
            auto r = reader().getSkillData(c.request, 0);
            if ((found = bool(r))) id = r->getId();
        } else if (table == "monster") {
            auto r = reader().getEnemyData(c.request, 1);
            if ((found = bool(r))) id = r->getId();
        } else {
            auto r = reader().getChapterData(c.request);
            if ((found = bool(r))) id = r->getId();
        }
        // Checked apart from the id, so a missing record is not mistaken for a wrong one.
        EXPECT_EQ(found, c.found != -1) << c.table << " " << c.request;
        if (found) {
            EXPECT_EQ(id, c.found) << c.table << " " << c.request;
        }
    }
}

TEST_F(ReaderFixtureTest, LevelValuesReplaceItemWideOnesAndTheFirstMatchWins) {
    auto level2 = reader().getCharacterData(1, 2);
    ASSERT_TRUE(level2);
    EXPECT_EQ(level2->getLife(), 20);  // the level's value, not the item-wide 5 nor the later 999
    EXPECT_EQ(level2->getHarm(), 7);   // item-wide where the level is silent
    EXPECT_EQ(level2->getLevel(), 2);
    EXPECT_EQ(level2->getConPrice(), 300);
    EXPECT_EQ(level2->getConType(), 1);
    EXPECT_EQ(level2->getName(), "Rook");  // the first of two items with id 12001
    EXPECT_EQ(level2->getType(), 1);       // "p_type"

    // No element for level 9: item-wide values only, and the level keeps its default.
    auto missing = reader().getCharacterData(12001, 9);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getLife(), 5);
    EXPECT_EQ(missing->getLevel(), -1);
    EXPECT_EQ(missing->getConPrice(), 0);

    // Past the top level a weapon reports level 0 where a character reports -1. Code that looks
    // for the end of the levels therefore has to test for <= 0 and not for one of the two values.
    auto weaponTop = reader().getWeaponData(1, 3);
    ASSERT_TRUE(weaponTop);
    EXPECT_EQ(weaponTop->getLevel(), 0);  // the upgrade scene's "no next level"
    EXPECT_EQ(weaponTop->getConPrice(), 0);
}

TEST_F(ReaderFixtureTest, AttributesGoToTheirOwnBindings) {
    auto weapon = reader().getWeaponData(1, 2);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->getType(), 1);     // "p_type"
    EXPECT_EQ(weapon->getConType(), 1);  // "type"
    EXPECT_EQ(weapon->getPrice(), 200);
    // The getters count from 0 and the attributes from 1, so "skill_1" arrives in getSkill0() and
    // "skill_2" in getSkill1().
    EXPECT_EQ(weapon->getSkill0(), 1001);
    EXPECT_EQ(weapon->getSkill1(), -1);
    EXPECT_EQ(weapon->getSkill2(), -1);  // default when absent
    EXPECT_EQ(weapon->getAttack(), 55);
    EXPECT_EQ(weapon->getClip(), 33);
    EXPECT_EQ(weapon->getRate(), 290);

    auto skill = reader().getSkillData(1, 0);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->getType(), 2);  // "k_type"
    EXPECT_EQ(skill->getTarget(), 1);
    EXPECT_EQ(skill->getCond(), 2);
    EXPECT_EQ(skill->getEffect(), 4);
    EXPECT_EQ(skill->getPro(), 50);
    EXPECT_EQ(skill->getParam(), 40);

    // For a monster, "type" is its own type, while for a weapon the same attribute on a level is
    // the kind of price.
    auto monster = reader().getEnemyData(1, 3);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->getType(), 1);
    EXPECT_EQ(monster->getSpeed(), 1200);
    EXPECT_EQ(monster->getAtt(), 9);
    EXPECT_EQ(monster->getLife(), 120);
    EXPECT_EQ(monster->getSkillId(), 1101);
    EXPECT_EQ(monster->getLevel(), 3);

    // Non-numbers read as 0; unknown attributes change nothing.
    auto junk = reader().getCharacterData(2, 1);
    // "lots" and "x9" both start with a letter and give 0; the digit after the x is not picked up.
    // The unknown attribute does not keep the name beside it from being read.
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->getLife(), 0);
    EXPECT_EQ(junk->getHarm(), 0);
    EXPECT_EQ(junk->getName(), "Junk");
}

TEST_F(ReaderFixtureTest, FloorWavesFollowTheLayoutRules) {
    auto floor = reader().getChapterData(1);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->getId(), 9001);
    // The count comes from the "wave" attribute, not from the number of wave elements.
    EXPECT_EQ(floor->getWaveCount(), 2);
    // Three wave elements: the third is filled although only two are spawned.
    EXPECT_EQ(floor->getCurWave(), 2);

    ChapterWave first = floor->getWave(0);
    EXPECT_EQ(first.no, 1);
    EXPECT_EQ(first.appear, 1500);
    EXPECT_EQ(first.contin, 4000);
    // The sum of "quan" over the groups of the wave: 3 + 5.
    EXPECT_EQ(first.monsterTotal, 8);
    ASSERT_EQ(first.monsters.size(), 2u);
    EXPECT_EQ(first.monsters[0].mid, 90001);
    EXPECT_EQ(first.monsters[0].quan, 3);
    EXPECT_EQ(first.monsters[0].paramA, 1);
    EXPECT_EQ(first.monsters[1].mid, 90002);
    EXPECT_EQ(first.monsters[1].quan, 5);
    EXPECT_EQ(first.monsters[1].paramB, 2);

    // "no" opens the next slot whatever its value; a group without "quan" adds nothing.
    ChapterWave second = floor->getWave(1);
    EXPECT_EQ(second.no, 7);
    EXPECT_EQ(second.appear, 9000);
    ASSERT_EQ(second.monsters.size(), 1u);
    EXPECT_EQ(second.monsters[0].quan, 0);
    EXPECT_EQ(second.monsterTotal, 0);

    // getWave() takes the slot, not the wave's number: slot 1 holds number 7 and slot 2 holds
    // number 3, in the order of the file.
    ChapterWave third = floor->getWave(2);
    EXPECT_EQ(third.no, 3);
    ASSERT_EQ(third.monsters.size(), 1u);
    EXPECT_EQ(third.monsters[0].mid, 91002);
}

TEST_F(ReaderFixtureTest, AFloorBeyondFourWavesStaysInsideItsFourSlots) {
    auto floor = reader().getChapterData(9);
    ASSERT_TRUE(floor);
    // The attribute says 9 and is cut to the four slots there are.
    EXPECT_EQ(floor->getWaveCount(), KORChapterData::kMaxWaves);
    // Only the fifth wave has a monster group. If it were written over a slot or added to the last
    // one, that slot would show another number or a monster.
    for (int w = 0; w < KORChapterData::kMaxWaves; ++w) {
        EXPECT_EQ(floor->getWave(w).no, w + 1);
        EXPECT_TRUE(floor->getWave(w).monsters.empty()) << w;
    }
}

TEST_F(ReaderFixtureTest, MissingOrBrokenFilesGiveNoRecord) {
    // Each file is spoiled before the first request for its table; afterwards the reader would
    // answer from memory. The three cases are a file in the wrong form, a file that is gone, and
    // one that unscrambles well but breaks off inside an element.
    m_assets.writePlain("xml/weapon.xml", kWeapons);  // not scrambled: does not parse
    EXPECT_FALSE(reader().getWeaponData(1, 1));
    std::filesystem::remove(m_assets.path() + "/xml/shield.xml");
    EXPECT_FALSE(reader().getSheildData(3, 4));
    m_assets.writeScrambled("xml/gate.xml", "<gates><gate id=\"9001\"");
    EXPECT_FALSE(reader().getChapterData(1));
}

TEST_F(ReaderFixtureTest, ATableIsReadOnceUntilTheReaderIsDestroyed) {
    auto first = reader().getCharacterData(1, 2);
    ASSERT_TRUE(first);
    // The file changes under a running reader: requests keep answering from the first read, each
    // with a record of its own.
    m_assets.writeScrambled("xml/person.xml", R"(<persons><person id="12001" name="Changed"/></persons>)");
    auto again = reader().getCharacterData(1, 2);
    ASSERT_TRUE(again);
    // The first record is still held here, so two different addresses really mean two records.
    EXPECT_NE(again.get(), first.get());
    EXPECT_EQ(again->getName(), "Rook");
    EXPECT_EQ(again->getLife(), 20);
    // Freeing one record must leave the reader's table whole, so a further request still finds
    // level 1 with its life of 10.
    first.reset();
    EXPECT_EQ(reader().getCharacterData(1, 1)->getLife(), 10);

    // Destroying the reader drops the tables it has read, so the next request goes back to the
    // changed file. That file has no levels, yet the item alone is enough for a record.
    KORXMLReader::destoryInstance();
    auto fresh = reader().getCharacterData(1, 2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getName(), "Changed");
}

TEST_F(ReaderFixtureTest, ATableThatFailedToReadIsTriedAgain) {
    std::filesystem::remove(m_assets.path() + "/xml/shield.xml");
    EXPECT_FALSE(reader().getSheildData(3, 4));
    // The same reader goes on working here. Had it remembered the failure as an empty table, the
    // shield would stay missing although the file is back.
    m_assets.writeScrambled("xml/shield.xml", kShields);
    auto shield = reader().getSheildData(3, 4);
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->getId(), 11003);
}

TEST_F(ReaderFixtureTest, TestInfoWritesTheRecordToTheLog) {
    std::vector<std::string> lines;
    // The listener writes into a local vector through a reference, so it has to be removed before
    // the test ends.
    int listener = engine::log::addListener([&](const std::string& line) { lines.push_back(line); });
    reader().getCharacterData(1, 2)->getTestInfo();
    reader().getChapterData(1)->getTestInfo();
    engine::log::removeListener(listener);
    // Looks for a part of a line, so whatever the log puts around the text does not matter.
    auto has = [&](const std::string& wanted) {
        for (const std::string& line : lines)
            if (line.find(wanted) != std::string::npos) return true;
        return false;
    };
    // Every text is searched for in all the lines, so neither order nor repeats are checked. The
    // price of 300 shows that the level's values are printed along with the item's.
    for (const char* wanted : {"******CharacterData********", "id     : 12001", "name   : Rook", "p_type : 1",
                               "con    : 300", "------CharacterData--------", "******ChapterData********",
                               "wavecnt: 2", "\tapper   : 1500", "\t\tquan    : 5", "------ChapterData--------"})
        EXPECT_TRUE(has(wanted)) << wanted;
}

}  // namespace
