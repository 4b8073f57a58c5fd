/*
 * Checks the flipbooks that ZDFlashManager builds from the rows of flash_tables: which frames they
 * hold, how long they last, and which object the cache keeps. SetUp() registers a flat picture for
 * the names in the tables, so no artwork is needed. Frames are recognised by pointer through the
 * shared catalogue, and the manager is dropped before and after a test so that its cache starts
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/Flipbook.h"
#include "engine/render/Sprite.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDFlashTables.h"

namespace {

using FM = ZDFlashManager;

// The array reference lets the compiler work out rows and slots, so a table can grow without a
// change here. Empty slots are null. A name already in the catalogue is left alone, which keeps
// one frame object for a picture used in several rows.
template <int Rows, int Slots>
void addRows(const char* const (&table)[Rows][Slots]) {
    for (const auto& row : table)
        for (const char* name : row)
            if (name && !engine::FrameCatalog::shared().hasFrame(name)) addFlatFrame(name, 8, 8);
}

template <int Slots>
void addRow(const char* const (&row)[Slots]) {
    for (const char* name : row)
        if (name && !engine::FrameCatalog::shared().hasFrame(name)) addFlatFrame(name, 8, 8);
}

class FlashManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FM::destoryInstance();
        using namespace flash_tables;
        addRows(kAttack), addRows(kMonsterHurt), addRows(kCharacterHurt), addRows(kMonsterDeath);
        addRows(kCharacterDeath), addRows(kShield), addRows(kHit), addRows(kMonsterWeapon), addRows(kAfterDeath);
        addRow(kRevive), addRow(kHeal), addRow(kBomb), addRow(kGold), addRow(kDoor), addRow(kFinger);
    }
    void TearDown() override { FM::destoryInstance(); }

    // Turns the frames back into names by comparing pointers with the catalogue. A frame that is
    // not among candidates() is left out, so the list comes out short. A picture used twice in a
    // row is named twice.
    static std::vector<std::string> namesOf(engine::Flipbook* animate) {
        std::vector<std::string> names;
        for (engine::SpriteFrame* frame : animate->getAnimation()->getFrames())
            for (const char* candidate : candidates())
                if (engine::FrameCatalog::shared().getFrame(candidate) == frame) {
                    names.push_back(candidate);
                    break;
                }
        return names;
    }
    // Covers only the tables whose frame names are compared. A new case from another table needs
    // its rows added here, with the slot count that matches the table's width.
    static std::vector<const char*> candidates() {
        std::vector<const char*> all;
        auto take = [&all](const char* const* row, int slots) {
            for (int i = 0; i < slots; ++i)
                if (row[i]) all.push_back(row[i]);
        };
        using namespace flash_tables;
        for (const auto& row : kAttack) take(row, 8);
        for (const auto& row : kMonsterWeapon) take(row, 2);
        for (const auto& row : kAfterDeath) take(row, 4);
        for (const auto& row : kCharacterDeath) take(row, 8);
        take(kDoor, 4);
        return all;
    }

    qmtest::Harness h;
};

TEST_F(FlashManagerTest, FirstRequestGetsTheCachedAnimationLaterOnesCopies) {
    FM* flash = FM::getInstance();
    engine::Flipbook* first = flash->doorAction();
    ASSERT_NE(first, nullptr);
    engine::Flipbook* second = flash->requestAction(FM::kFlashDoor, 0, false);
    engine::Flipbook* third = flash->doorAction();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(second->getAnimation(), first->getAnimation());
    EXPECT_EQ(flash->cachedCount(), 1u);

    // The cache keeps the first one; copies belong to whoever runs them.
    first->retain();
    second->retain();
    h.step();
    EXPECT_EQ(first->referenceCount(), 2);
    EXPECT_EQ(second->referenceCount(), 1);
    second->release();
    FM::destoryInstance();
    // Dropping the manager takes away the cache's reference and leaves the test's own, so the
    // object is still there to be released.
    EXPECT_EQ(first->referenceCount(), 1);
    first->release();

    // Two rows that start with the same frame share one cache entry.
    flash = FM::getInstance();
    engine::Flipbook* boss08 = flash->enemyWeaponAction(11);
    engine::Flipbook* boss09 = flash->enemyWeaponAction(12);
    ASSERT_NE(boss09, nullptr);
    EXPECT_NE(boss09, boss08);
    EXPECT_EQ(boss09->getAnimation(), boss08->getAnimation());
    EXPECT_EQ(flash->cachedCount(), 1u);
}

TEST_F(FlashManagerTest, RowsWithoutAnimationGiveNull) {
    // Takes in rows without frames, the index -1 and a type value made by a cast. They must give
    // null instead of reading outside the tables.
    struct Case {
        FM::FlashType type;
        int index;
        bool flag;
    } cases[] = {
        {FM::kFlashAttack, 7, false},       {FM::kFlashAttack, 14, false},     {FM::kFlashAttack, 15, false},
        {FM::kFlashAttack, -1, false},      {FM::kFlashSuffer, 2, true},       {FM::kFlashSuffer, 14, true},
        {FM::kFlashSuffer, 5, false},       {FM::kFlashDead, 2, true},         {FM::kFlashDead, 5, false},
        {FM::kFlashSheild, 2, false},       {FM::kFlashBullet, 2, false},      {FM::kFlashEnemyWeapon, 0, false},
        {FM::kFlashEnemyWeapon, 2, false},  {FM::kFlashEnemyWeapon, 3, false}, {FM::kFlashEnemyWeapon, 4, false},
        {FM::kFlashEnemyWeapon, 6, false},  {FM::kFlashEnemyWeapon, 10, false}, {FM::kFlashEnemyWeapon, 13, false},
        {FM::kFlashEnemyWeapon, -1, false}, {static_cast<FM::FlashType>(8), 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FM::getInstance()->requestAction(c.type, c.index, c.flag), nullptr)
            << "kind " << c.type << " index " << c.index << " flag " << c.flag;
    // A request that gave null must not leave an entry in the cache either.
    EXPECT_EQ(FM::getInstance()->cachedCount(), 0u);
}

TEST_F(FlashManagerTest, RowsPlayTheirFramesAFifthOfASecondEach) {
    struct Case {
        // For kFlashDead the flag picks the table: false takes the row of a character, true that
        // of a monster.
        FM::FlashType type;
        int index;
        bool flag;
        std::vector<std::string> frames;
    } cases[] = {
        {FM::kFlashEnemyWeapon, 12, false, {"attack001a.png", "attack001b.png"}},
        {FM::kFlashEnemyWeapon, 1, false, {"monster02-attack002a01.png", "monster02-attack002a02.png"}},
        {FM::kFlashEnemyWeapon, 5, false, {"attack002a.png", "attack002b.png"}},
        {FM::kFlashAttack, 13, false,
         {"boss10-attack001.png", "boss10-attack002.png", "boss10-attack003.png", "boss10-attack004.png",
          "boss10-attack005.png", "boss10-attack006.png", "boss10-attack007.png", "boss10-attack008.png"}},
        {FM::kFlashAttack, 1, true, {"monster02-attack001.png", "monster02-attack002b.png"}},
        {FM::kFlashDead, 3, false,
         {"lolita-die-001.png", "lolita-die-002.png", "lolita-die-003.png", "lolita-die-004.png",
          "lolita-die-005.png", "lolita-die-006.png"}},
        {FM::kFlashDeadAfter, 0, true,
         {"sihou-boss-01.png", "sihou-boss-01.png", "sihou-boss-02.png", "sihou-boss-02.png"}},
        {FM::kFlashDoor, 0, false, {"gualanmen01.png", "gualanmen02.png", "gualanmen03.png", "gualanmen04.png"}},
    };
    for (const Case& c : cases) {
        engine::Flipbook* animate = FM::getInstance()->requestAction(c.type, c.index, c.flag);
        ASSERT_NE(animate, nullptr) << c.frames[0];
        EXPECT_EQ(namesOf(animate), c.frames);
        // The time counts slots, not different pictures: two frames last 0.4 s, eight last 1.6 s,
        // and the after-death row with two pictures shown twice lasts 0.8 s.
        EXPECT_NEAR(animate->getDuration(), 0.2f * c.frames.size(), 1e-4f) << c.frames[0];
    }
    // These rows come from tables that candidates() leaves out, so only the number of frames is
    // compared.
    struct Count {
        engine::Flipbook* animate;
        size_t frames;
    } counts[] = {
        {FM::getInstance()->sufferAction(4, false), 3}, {FM::getInstance()->sufferAction(12, true), 2},
        {FM::getInstance()->deadAction(1, true), 5},    {FM::getInstance()->sheildAction(1), 6},
        {FM::getInstance()->rebornAction(), 6},         {FM::getInstance()->healAction(), 4},
        {FM::getInstance()->bulletAction(1, false), 5}, {FM::getInstance()->bombAction(), 4},
        {FM::getInstance()->goldAction(), 4},           {FM::getInstance()->fingerAction(), 2},
    };
    for (const Count& c : counts) {
        ASSERT_NE(c.animate, nullptr);
        EXPECT_EQ(c.animate->getAnimation()->getFrames().size(), c.frames);
    }
}

TEST_F(FlashManagerTest, AfterDeathPuffHoldsEachPictureForTwoSteps) {
    engine::Scene* scene = engine::Scene::create();
    // The sprite starts with the picture the puff shows last, so the first moment proves that the
    // animation has replaced it.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("sihou01.png");
    scene->addChild(sprite);
    h.runScene(scene);
    engine::Flipbook* puff = FM::getInstance()->deadAfterAction(false);
    ASSERT_NE(puff, nullptr);
    sprite->runAction(puff);
    engine::SpriteFrame* later = engine::FrameCatalog::shared().getFrame("sihou01.png");
    engine::SpriteFrame* early = engine::FrameCatalog::shared().getFrame("sihou02.png");
    // The steps add up: 1, 23, 25 and 47. At 60 steps a second a slot of 0.2 s lasts 12 steps and
    // a doubled picture 24, so the checks fall just beside the start, the change and the end. One
    // more step makes 48, or 0.8 s, and the action is over.
    struct Moment {
        int frames;
        engine::SpriteFrame* shown;
    } moments[] = {{1, early}, {22, early}, {2, later}, {22, later}};
    for (const Moment& m : moments) {
        h.step(m.frames);
        EXPECT_TRUE(sprite->isFrameDisplayed(m.shown)) << h.framesStepped();
    }
    h.step(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
