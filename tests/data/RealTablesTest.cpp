// The shipped tables, read the way the game reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableChecker.h"
#include "data/KORXMLReader.h"
#include "engine/platform/Files.h"
#include "engine/platform/Plist.h"

namespace {

// Points the file lookup at the shipped assets for one test. The search paths belong to the whole
// process, so they are saved first and put back afterwards.
class RealTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({QM_ASSET_DIR});
    }
    void TearDown() override {
        // Drops the shipped tables from memory; a later test with tables of its own would
        // otherwise be answered from these.
        KORXMLReader::destoryInstance();
        engine::Files::instance().setSearchPaths(m_savedPaths);
    }
    KORXMLReader& reader() { return *KORXMLReader::getInstance(); }

    std::vector<std::string> m_savedPaths;
};

// Item counts and level counts the menus and gift packs rely on.
const std::vector<int> kCharacterLevels = {20, 30, 30, 40, 40};
// In these three lists the entry at id - 1 is the highest level of the item with that short id,
// and the length of the list is the number of items.
const std::vector<int> kWeaponLevels = {20, 30, 30, 40, 40, 40, 40};
const std::vector<int> kShieldLevels = {20, 30, 40, 40};

TEST_F(RealTablesTest, EveryItemLevelTheGameAsksForIsThereAndTheNextOneEndsIt) {
    // Walks each item from level 1 to its last and then asks for one more, since the step past the
    // end is how the top level is recognised.
    for (int id = 1; id <= int(kCharacterLevels.size()); ++id) {
        int levels = kCharacterLevels[id - 1];
        for (int lv = 1; lv <= levels; ++lv) {
            auto r = reader().getCharacterData(id, lv);
            ASSERT_TRUE(r) << id << " " << lv;
            EXPECT_EQ(r->getId(), 12000 + id);
            EXPECT_EQ(r->getLevel(), lv);
            EXPECT_GT(r->getLife(), 0);
            // Compares two truths, so it works both ways: level 1 must cost nothing, and each
            // level from 2 on must have a price.
            EXPECT_EQ(r->getConPrice() > 0, lv >= 2) << id << " " << lv;
        }
        // The upgrade scene's top test: no record level past the last, and no price.
        auto past = reader().getCharacterData(id, levels + 1);
        ASSERT_TRUE(past);
        EXPECT_LE(past->getLevel(), 0);
        EXPECT_LE(past->getConPrice(), 0);
    }
    for (int id = 1; id <= int(kWeaponLevels.size()); ++id) {
        int levels = kWeaponLevels[id - 1];
        for (int lv = 1; lv <= levels; ++lv) {
            auto r = reader().getWeaponData(id, lv);
            ASSERT_TRUE(r) << id << " " << lv;
            EXPECT_EQ(r->getLevel(), lv);
            EXPECT_GT(r->getAttack(), 0);
            EXPECT_GT(r->getClip(), 0);
        }
        // The item exists, so there is a record even for a level it lacks; only the level and the
        // price in it tell that there is no such level.
        auto past = reader().getWeaponData(id, levels + 1);
        ASSERT_TRUE(past);
        EXPECT_LE(past->getLevel(), 0);
        EXPECT_LE(past->getConPrice(), 0);
    }
    for (int id = 1; id <= int(kShieldLevels.size()); ++id) {
        int levels = kShieldLevels[id - 1];
        for (int lv = 1; lv <= levels; ++lv) {
            auto r = reader().getSheildData(id, lv);
            ASSERT_TRUE(r) << id << " " << lv;
            EXPECT_EQ(r->getLevel(), lv);
            EXPECT_GT(r->getShie(), 0);
            EXPECT_GT(r->getReco(), 0);
        }
        auto past = reader().getSheildData(id, levels + 1);
        ASSERT_TRUE(past);
        EXPECT_LE(past->getLevel(), 0);
    }
    // The first id after each list must find nothing, so an item added to a table without its
    // entry above is noticed.
    EXPECT_FALSE(reader().getCharacterData(6, 1));
    EXPECT_FALSE(reader().getWeaponData(8, 1));
    EXPECT_FALSE(reader().getSheildData(5, 1));
}

TEST_F(RealTablesTest, TopLevelsReachTheUpgradeScreensTopValues) {
    // One entry per weapon in the order of the ids, each compared with the weapon's own last
    // level: weapon 1 at level 20 has attack 365 and clip 100.
    const std::vector<int> attack = {365, 527, 702, 1038, 1215, 1600, 2000};
    const std::vector<int> clip = {100, 200, 240, 280, 360, 420, 500};
    for (int id = 1; id <= 7; ++id) {
        auto r = reader().getWeaponData(id, kWeaponLevels[id - 1]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getAttack(), attack[id - 1]) << id;
        EXPECT_EQ(r->getClip(), clip[id - 1]) << id;
    }
    const std::vector<int> strength = {150, 210, 300, 400};
    // Recharge falls while strength rises, so a better shield is also ready sooner.
    const std::vector<int> recharge = {4050, 3350, 3000, 2000};
    for (int id = 1; id <= 4; ++id) {
        auto r = reader().getSheildData(id, kShieldLevels[id - 1]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getShie(), strength[id - 1]) << id;
        EXPECT_EQ(r->getReco(), recharge[id - 1]) << id;
    }
    const std::vector<int> life = {100, 120, 140, 170, 200};
    const std::vector<int> profit = {100, 300, 500, 700, 1000};
    for (int id = 1; id <= 5; ++id) {
        auto r = reader().getCharacterData(id, kCharacterLevels[id - 1]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getLife(), life[id - 1]) << id;
        EXPECT_EQ(r->getProfit(), profit[id - 1]) << id;
    }
}

TEST_F(RealTablesTest, EveryMonsterHasEveryFloorLevelAndEverySkillIsThere) {
    // kind counts from 0 as in the battle, while the reader's short ids start at 1.
    for (int kind = 0; kind < 15; ++kind) {
        for (int lv = 1; lv <= 99; ++lv) {
            auto r = reader().getEnemyData(kind + 1, lv);
            ASSERT_TRUE(r) << kind << " " << lv;
            // The full ids jump after the fourth kind: kind 3 is 90004, and kind 4 is 90997 + 4 =
            // 91001.
            EXPECT_EQ(r->getId(), kind < 4 ? 90001 + kind : 90997 + kind);
            EXPECT_EQ(r->getLevel(), lv);
            EXPECT_GT(r->getLife(), 0);
            EXPECT_GT(r->getSpeed(), 0);
            // A skill id of 0 or less stands for no skill, so only positive ids have to lead to a
            // record.
            if (r->getSkillId() > 0) {
                EXPECT_TRUE(reader().getSkillData(r->getSkillId(), 0)) << kind << " " << lv;
            }
        }
    }
    // The short ids 1 to 10 cover both ranges of skill ids, 1001 to 1006 and 1101 to 1104.
    for (int id = 1; id <= 10; ++id) {
        auto skill = reader().getSkillData(id, 0);
        ASSERT_TRUE(skill) << id;
        EXPECT_GE(skill->getEffect(), 1);
    }
}

TEST_F(RealTablesTest, NinetyNineFloorsOfOneToFourWaves) {
    for (int floor = 1; floor <= 99; ++floor) {
        auto chapter = reader().getChapterData(floor);
        ASSERT_TRUE(chapter) << floor;
        EXPECT_EQ(chapter->getId(), 9000 + floor);
        EXPECT_GE(chapter->getWaveCount(), 1);
        EXPECT_LE(chapter->getWaveCount(), 4);
        // getCurWave() is the index of the last slot filled, so a floor of four waves must give 3.
        // If the "wave" attribute and the wave elements disagreed, the two numbers would differ.
        EXPECT_EQ(chapter->getCurWave(), chapter->getWaveCount() - 1) << floor;
        for (int w = 0; w < chapter->getWaveCount(); ++w) {
            ChapterWave wave = chapter->getWave(w);
            EXPECT_GT(wave.monsterTotal, 0) << floor << " " << w;
            for (const ChapterMonster& group : wave.monsters) {
                // Monsters are looked up with the floor's number as their level, so floor 40 needs
                // level 40 of each monster it uses.
                EXPECT_TRUE(reader().getEnemyData(group.mid, floor)) << floor << " " << group.mid;
                // Elites and fast ones are taken out of the group and not added to it, so together
                // they may not exceed its size.
                EXPECT_LE(group.paramA + group.paramB, group.quan) << floor << " " << group.mid;
            }
        }
    }
    EXPECT_FALSE(reader().getChapterData(100));
}

TEST_F(RealTablesTest, BuiltTablesKeepEveryRuleAndHoldEveryTextKey) {
    tables::TableFiles files;
    std::string error;
    ASSERT_TRUE(tables::readBuiltTables(std::string(QM_ASSET_DIR) + "/xml", files, error)) << error;
    // One failure per problem, so a single run lists them all and does not stop at the first.
    for (const std::string& problem : tables::checkTables(files)) ADD_FAILURE() << problem;

    // Read through the engine's own lookup, with a path relative to the asset folder set in SetUp,
    // whereas the tables above were read by their full path.
    engine::PlistValue texts = engine::plist::load("xml/txt-ch.xml");
    ASSERT_TRUE(texts.isDictionary());
    for (const std::string& key : tables::requiredTextKeys()) {
        EXPECT_TRUE(texts[key].isString()) << key;
        EXPECT_FALSE(texts[key].asString().empty()) << key;
    }
}

}  // namespace
