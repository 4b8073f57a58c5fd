/*
 * Drives the friends scene with simulated touches and checks the robots it shows, the icons on its
 * cards and the friends read back from the save file. Where a test sets friends, it does so before
 * the scene is created. Search results are made predictable by seeding lrand48, drawing the
 * expected ids, and seeding again before the scene draws. Drawn ids run from 1 to 100 while the
 * saved flags count from 0, so robot 5 has flag 4. The last two suites cover a missing panel
 * picture and the way back to the hub.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "SocialFixture.h"
#include "common/KORSceneMakers.h"
#include "engine/render/FrameCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "flow/KORGameFlow.h"
#include "menus/KORSceneEquip.h"
#include "profile/Robot.h"
#include "social/KORSceneFriend.h"
#include "social/KORSceneMessage.h"

namespace {

constexpr const char* kDelete = "anniu31-haoyoujiemian.png";

class FriendScene : public SocialFixture {
protected:
    // A null scene is recorded as a failure but still returned, because gtest's ASSERT macros do
    // not compile in a function that returns a value. Callers stop the test with their own
    // ASSERT_NE.
    KORSceneFriend* open() {
        KORSceneFriend* scene = KORSceneFriend::create();
        EXPECT_NE(scene, nullptr);
        if (scene) m_harness->runScene(scene);
        return scene;
    }
    static std::vector<int> shownIds(const KORSceneFriend* scene) {
        std::vector<int> ids;
        for (const Robot* robot : scene->getShownRobots()) ids.push_back(robot->id);
        return ids;
    }
    std::vector<int> savedFriends() const {
        const ProfileRecord saved = savedRecord();
        std::vector<int> ids;
        for (int i = 0; i < ProfileRecord::kRobots; ++i)
            if (saved.isFriend[i]) ids.push_back(i + 1);
        // The count is stored apart from the flags. A robot added twice would still set one flag,
        // so only this comparison would show it.
        EXPECT_EQ(saved.friendCnt, static_cast<int>(ids.size()));
        return ids;
    }
    // Cards sit two to a row and are tagged with their column, 0 or 1. Null when the row has no
    // item or the tagged child is not a Button.
    engine::Button* card(KORSceneFriend* scene, size_t row, int column) const {
        engine::Widget* item = scene->getSearchList()->getItem(row);
        return item ? dynamic_cast<engine::Button*>(item->getChildByTag(column)) : nullptr;
    }
    // A missing card or icon gives an empty name, so the caller's comparison fails instead of the
    // test crashing.
    static std::string stateIcon(engine::Button* card) {
        auto* icon = card ? dynamic_cast<engine::ImageView*>(card->getChildByTag(KORSceneFriend::kStateIconTag)) : nullptr;
        return icon ? icon->getPictureName() : "";
    }
    // Runs the search with `seed` and returns the robot ids it will draw.
    KORSceneFriend* searchWithSeed(long seed, std::vector<int>* drawn) {
        KORSceneFriend* scene = open();
        if (!scene) return nullptr;
        press(scene->getSearchTab());
        srand48(seed);
        // Uses up the sequence first to learn the ids: a remainder of 0 gives robot 1, 99 gives
        // robot 100. The ids are appended, so `drawn` has to come in empty.
        for (int i = 0; i < KORSceneFriend::kSearchDraws; ++i) drawn->push_back(static_cast<int>(lrand48() % 100) + 1);
        // Rewinds the sequence so the scene repeats the same draws. Any other lrand48 call between
        // here and the search would shift every id.
        srand48(seed);
        press(scene->getSearchNearItem());
        return scene;
    }
};

TEST_F(FriendScene, OpensOnTheMineTabWithTheFriendsInIdOrder) {
    // Each friend is a flag per robot, so the order given here is not kept and the list has to
    // come out by id.
    setFriends({100, 5, 17});
    KORSceneFriend* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(shownIds(scene), (std::vector<int>{5, 17, 100}));
    EXPECT_EQ(scene->getMineList()->getItems().size(), 3u);
    EXPECT_TRUE(scene->getMineList()->isVisible());
    EXPECT_FALSE(scene->getSearchList()->isVisible());
    EXPECT_FALSE(scene->getSearchNearItem()->isVisible());
}

TEST_F(FriendScene, WithNoFriendsTheMineListIsEmpty) {
    setFriends({});
    KORSceneFriend* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getMineList()->getItems().empty());
}

TEST_F(FriendScene, SearchTabShowsOnlyTheSearchButtonUntilItIsPressed) {
    std::vector<int> drawn;
    KORSceneFriend* scene = open();
    ASSERT_NE(scene, nullptr);
    press(scene->getSearchTab());
    EXPECT_FALSE(scene->getMineList()->isVisible());
    EXPECT_FALSE(scene->getSearchList()->isVisible());
    EXPECT_TRUE(scene->getSearchNearItem()->isVisible());

    srand48(11);
    for (int i = 0; i < 6; ++i) drawn.push_back(static_cast<int>(lrand48() % 100) + 1);
    srand48(11);
    press(scene->getSearchNearItem());
    EXPECT_TRUE(scene->getSearchList()->isVisible());
    EXPECT_FALSE(scene->getSearchNearItem()->isVisible());
    EXPECT_EQ(shownIds(scene), drawn);
    // Six robots, two to a row, make three items.
    EXPECT_EQ(scene->getSearchList()->getItems().size(), 3u);

    press(scene->getMineTab());
    EXPECT_TRUE(scene->getMineList()->isVisible());
    EXPECT_FALSE(scene->getSearchList()->isVisible());
}

TEST_F(FriendScene, BottomSearchButtonSearchesAtOnce) {
    KORSceneFriend* scene = open();
    ASSERT_NE(scene, nullptr);
    // Pressed straight from the tab the scene opens on, without going through the search tab. The
    // test sets no seed of its own, so it checks how many robots are shown, not which.
    press(scene->getSearchItem());
    EXPECT_TRUE(scene->getSearchList()->isVisible());
    EXPECT_FALSE(scene->getSearchNearItem()->isVisible());
    EXPECT_EQ(scene->getShownRobots().size(), 6u);
}

TEST_F(FriendScene, AddingACardMakesItsRobotAFriendOnce) {
    setFriends({});
    std::vector<int> drawn;
    KORSceneFriend* scene = searchWithSeed(3, &drawn);
    ASSERT_NE(scene, nullptr);
    // Row 1, column 1 is card 1 * 2 + 1 = 3, hence drawn[3] below.
    engine::Button* first = card(scene, 1, 1);
    EXPECT_EQ(stateIcon(first), KORSceneFriend::kCanAddIcon);
    press(first);
    EXPECT_EQ(savedFriends(), (std::vector<int>{drawn[3]}));
    EXPECT_EQ(stateIcon(first), KORSceneFriend::kFriendIcon);
    press(first);
    EXPECT_EQ(savedFriends(), (std::vector<int>{drawn[3]})) << "a friend is not added twice";
}

TEST_F(FriendScene, AFriendDrawnTwiceTurnsOnlyThePressedCard) {
    setFriends({});
    // A seed whose draw holds one robot twice, and the two cards that show it.
    long seed = 1;
    size_t a = 0, b = 0;
    // On a match the return leaves both loops before they advance, so `a` and `b`, captured by
    // reference, stay at the equal pair. The search below stops at that seed, so they still fit it
    // when the cards are looked up.
    auto drawsTwice = [&](long candidate) {
        std::vector<int> ids;
        srand48(candidate);
        for (int i = 0; i < 6; ++i) ids.push_back(static_cast<int>(lrand48() % 100) + 1);
        for (a = 0; a < 6; ++a)
            for (b = a + 1; b < 6; ++b)
                if (ids[a] == ids[b]) return true;
        return false;
    };
    while (seed < 1000 && !drawsTwice(seed)) ++seed;
    ASSERT_LT(seed, 1000);
    std::vector<int> drawn;
    KORSceneFriend* scene = searchWithSeed(seed, &drawn);
    ASSERT_NE(scene, nullptr);
    // Turns a draw index into a card position: index 5 is row 2, column 1.
    engine::Button* pressed = card(scene, a / 2, static_cast<int>(a % 2));
    engine::Button* twin = card(scene, b / 2, static_cast<int>(b % 2));
    press(pressed);
    EXPECT_EQ(stateIcon(pressed), KORSceneFriend::kFriendIcon);
    EXPECT_EQ(stateIcon(twin), KORSceneFriend::kCanAddIcon) << "until the next search";
    // The twin still offers a robot that is already a friend. Pressing it must change neither the
    // flag nor the count, and savedFriends() checks both.
    press(twin);
    EXPECT_EQ(savedFriends(), (std::vector<int>{drawn[a]}));
}

TEST_F(FriendScene, AtFiftyFriendsNoneIsAdded) {
    setFirstFriends(50);
    std::vector<int> drawn;
    // A seed whose first card is a robot past the first fifty.
    long seed = 1;
    for (; seed < 1000; ++seed) {
        srand48(seed);
        // Robots 1 to 50 are friends already, so a remainder of 50 or more means robot 51 or
        // higher, one that only the limit can keep out. searchWithSeed() seeds the same way, so
        // this draw becomes card 0.
        if (lrand48() % 100 >= 50) break;
    }
    KORSceneFriend* scene = searchWithSeed(seed, &drawn);
    ASSERT_NE(scene, nullptr);
    engine::Button* stranger = card(scene, 0, 0);
    press(stranger);
    EXPECT_EQ(stateIcon(stranger), KORSceneFriend::kCanAddIcon);
    EXPECT_EQ(savedRecord().friendCnt, 50);
    EXPECT_FALSE(savedRecord().isFriend[drawn[0] - 1]);
}

TEST_F(FriendScene, DeletingTwoRowsRemovesExactlyThoseFriends) {
    setFriends({2, 9, 40, 77});
    KORSceneFriend* scene = open();
    ASSERT_NE(scene, nullptr);
    press(rowButton(scene->getMineList(), 1, kDelete));
    // The row is looked up again after the first deletion: 9 is gone and 40 has moved up to row 1,
    // so this press removes 40 and leaves 2 and 77.
    press(rowButton(scene->getMineList(), 1, kDelete));
    EXPECT_EQ(savedFriends(), (std::vector<int>{2, 77}));
    EXPECT_EQ(shownIds(scene), (std::vector<int>{2, 77}));
    // Going to the other tab and back must not bring the deleted rows back.
    press(scene->getSearchTab());
    press(scene->getMineTab());
    EXPECT_EQ(shownIds(scene), (std::vector<int>{2, 77}));
    EXPECT_EQ(scene->getMineList()->getItems().size(), 2u);
}

TEST_F(FriendScene, TwoFingersDeleteTheirOwnRows) {
    setFriends({10, 20, 30});
    KORSceneFriend* scene = open();
    ASSERT_NE(scene, nullptr);
    engine::Widget* firstRow = rowButton(scene->getMineList(), 0, kDelete);
    engine::Widget* lastRow = rowButton(scene->getMineList(), 2, kDelete);
    // Both fingers are down before either lifts, and a row goes when its own finger lifts. Finger
    // 1 removes 30 first, then finger 0 removes 10, so a scene that remembered just the latest
    // touch would delete the wrong friend.
    m_harness->touchDown(qmtest::Harness::centerOf(firstRow), 0);
    m_harness->touchDown(qmtest::Harness::centerOf(lastRow), 1);
    m_harness->touchUp(qmtest::Harness::centerOf(lastRow), 1);
    EXPECT_EQ(savedFriends(), (std::vector<int>{10, 20}));
    m_harness->touchUp(qmtest::Harness::centerOf(firstRow), 0);
    EXPECT_EQ(savedFriends(), (std::vector<int>{20}));
}

}  // namespace

namespace {

using SocialSceneMaking = SocialFixture;

TEST_F(SocialSceneMaking, AScreenWithoutItsPanelIsNotBuiltAndThePlayerStays) {
    KORSceneEquip* hub = KORSceneEquip::create();
    ASSERT_NE(hub, nullptr);
    m_harness->runScene(hub);
    // With this one frame gone, both scenes must refuse to be created. The hub is already running
    // by now, so it is the scene that has to stay.
    engine::FrameCatalog::shared().removeFrame("diban19-haoyoujiemian.png");
    EXPECT_EQ(KORSceneFriend::create(), nullptr);
    EXPECT_EQ(KORSceneMessage::create(), nullptr);
    installGameFlow();
    EXPECT_FALSE(openSocialScene(SocialScene::Friends));
    EXPECT_FALSE(openSocialScene(SocialScene::Messages));
    // Gives a scene change requested by mistake time to show before the running scene is checked.
    m_harness->step(2);
    EXPECT_EQ(m_harness->stage().getRunningScene(), hub);
}

}  // namespace

namespace {

using SocialBack = SocialFixture;

TEST_F(SocialBack, BothScenesLeadBackToTheHub) {
    for (int which = 0; which < 2; ++which) {
        // The casts give both branches one type; pointers to two unrelated scene classes could not
        // share a conditional expression.
        engine::Scene* scene = which == 0 ? static_cast<engine::Scene*>(KORSceneFriend::create())
                                          : static_cast<engine::Scene*>(KORSceneMessage::create());
        ASSERT_NE(scene, nullptr);
        m_harness->runScene(scene);
        // The friends scene's name for the back button is used for both scenes, so the message
        // scene has to give its button the same name.
        press(m_harness->findByName(KORSceneFriend::kBackName));
        m_harness->step(2);
        EXPECT_NE(dynamic_cast<KORSceneEquip*>(m_harness->stage().getRunningScene()), nullptr) << which;
    }
}

}  // namespace
