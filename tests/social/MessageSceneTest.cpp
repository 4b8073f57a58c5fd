/*
 * Answers messages through the row buttons and checks the saved profile. A message is a single
 * number, the robot's id times ten plus a kind: 1 is a friend request, 2 a stamina gift. Either
 * button removes the message; accepting also grants the stamina or tries to add the friend.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SocialFixture.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/ListView.h"
#include "social/KORSceneMessage.h"

namespace {

// These picture names tell rowButton which of a row's two buttons is meant.
constexpr const char* kIgnore = "anniu40-xitongjiemian2.png";
constexpr const char* kAccept = "anniu41-xitongjiemian2.png";

class MessageScene : public SocialFixture {
protected:
    KORSceneMessage* open() {
        KORSceneMessage* scene = KORSceneMessage::create();
        EXPECT_NE(scene, nullptr);
        if (scene) m_harness->runScene(scene);
        return scene;
    }
    std::vector<int> savedCodes() const {
        const ProfileRecord saved = savedRecord();
        // The two pointers select the vector's range constructor, which copies just the used part
        // of the array.
        return {saved.messages, saved.messages + saved.messageCnt};
    }
};

TEST_F(MessageScene, WithNoMessagesTheListIsEmpty) {
    setMessages({});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getList()->getItems().empty());
}

TEST_F(MessageScene, OneRowPerMessageInArrivalOrder) {
    setFriends({45});
    // A request from robot 23, then gifts from robots 100 and 45; 1002 shows that the id may take
    // three digits.
    setMessages({231, 1002, 452});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getList()->getItems().size(), 3u);
    EXPECT_NE(rowButton(scene->getList(), 2, kAccept), nullptr);
}

TEST_F(MessageScene, AcceptingAGiftAddsOneStaminaAndTheTopBarShowsIt) {
    setFriends({23});
    profile()->setManualCount(30);
    setMessages({232});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    press(rowButton(scene->getList(), 0, kAccept));
    const ProfileRecord saved = savedRecord();
    EXPECT_EQ(saved.manualCount, 31) << "gifts know no cap";
    EXPECT_EQ(saved.messageCnt, 0);
    // The label shows the count over 30 and is not clamped when a gift goes past it.
    EXPECT_EQ(scene->getManualLabel()->getString(), "31/30");
    EXPECT_TRUE(scene->getList()->getItems().empty());
}

TEST_F(MessageScene, AcceptingARequestMakesTheRobotAFriend) {
    struct Case {
        int robot;
        int friendsBefore;
        bool becomesFriend;
    };
    // Robots 100 and 1 cover both ends of the flag array. Robot 77 meets the limit of 50 friends:
    // it is not added, yet its message is used up.
    for (const Case c : {Case{100, 10, true}, Case{1, 0, true}, Case{77, 50, false}}) {
        setFirstFriends(c.friendsBefore);
        setMessages({c.robot * 10 + 1});
        KORSceneMessage* scene = open();
        ASSERT_NE(scene, nullptr);
        press(rowButton(scene->getList(), 0, kAccept));
        const ProfileRecord saved = savedRecord();
        EXPECT_EQ(saved.isFriend[c.robot - 1] != 0, c.becomesFriend) << c.robot;
        EXPECT_EQ(saved.friendCnt, c.friendsBefore + (c.becomesFriend ? 1 : 0)) << c.robot;
        EXPECT_EQ(saved.messageCnt, 0) << "answered either way";
    }
}

// After 111 is ignored, row 1 holds 451, so accepting there befriends robot 45, flag index 44. The
// gift 32 stays unanswered, which is why the stamina remains 10.
TEST_F(MessageScene, IgnoringTheFirstKeepsTheOthersInOrderAndAcceptActsOnThePressedRow) {
    setFriends({3});
    profile()->setManualCount(10);
    setMessages({111, 32, 451});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    press(rowButton(scene->getList(), 0, kIgnore));
    EXPECT_EQ(savedCodes(), (std::vector<int>{32, 451}));
    press(rowButton(scene->getList(), 1, kAccept));
    EXPECT_EQ(savedCodes(), (std::vector<int>{32}));
    EXPECT_TRUE(savedRecord().isFriend[44]);
    EXPECT_EQ(savedRecord().manualCount, 10);
    EXPECT_EQ(scene->getList()->getItems().size(), 1u);
}

// The second finger lifts first and must drop only 661. The first finger then accepts gift 42,
// taking the stamina from 5 to 6 and leaving 551.
TEST_F(MessageScene, TwoFingersAnswerTheirOwnRows) {
    setFriends({4});
    profile()->setManualCount(5);
    setMessages({42, 551, 661});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    engine::Widget* acceptGift = rowButton(scene->getList(), 0, kAccept);
    engine::Widget* ignoreLast = rowButton(scene->getList(), 2, kIgnore);
    m_harness->touchDown(qmtest::Harness::centerOf(acceptGift), 0);
    m_harness->touchDown(qmtest::Harness::centerOf(ignoreLast), 1);
    m_harness->touchUp(qmtest::Harness::centerOf(ignoreLast), 1);
    EXPECT_EQ(savedCodes(), (std::vector<int>{42, 551})) << "the second finger's row, not the list's selection";
    m_harness->touchUp(qmtest::Harness::centerOf(acceptGift), 0);
    EXPECT_EQ(savedCodes(), (std::vector<int>{551}));
    EXPECT_EQ(savedRecord().manualCount, 6);
}

}  // namespace
