/*
 * Checks the message scene by pressing the accept and ignore buttons of its rows and reading the
 * profile back from the save file. A message is one number, the robot id times ten plus its kind:
 * 232 is a gift from robot 23, 231 a friend request from the same robot. Each test stores its
 * messages before creating the scene, and an answered message must leave both the list and the
 * record. The last test turns to the hub and the badge that counts the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/ListView.h"
#include "menus/KORSceneEquip.h"
#include "social/KORSceneMessage.h"

namespace {

// Buttons are told apart by their normal picture, which rowButton() compares with these names.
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
    // Copies the first messageCnt entries of the saved array; slots past the count are not part of
    // the list.
    std::vector<int> savedCodes() const {
        const ProfileRecord saved = savedRecord();
        return {saved.messages, saved.messages + saved.messageCnt};
    }
};

TEST_F(MessageScene, WithNoMessagesTheListIsEmptyAndSaysSo) {
    setMessages({});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getList()->getItems().empty());
    auto* note = dynamic_cast<engine::TextLabel*>(scene->getEmptyNote());
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->getString(), "No messages");
}

TEST_F(MessageScene, TheEmptyNoteComesWhenTheLastMessageIsAnswered) {
    setFriends({23});
    setMessages({232});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getEmptyNote(), nullptr);
    // The note exists from the start and is only hidden, so the same node can appear once the last
    // row goes.
    EXPECT_FALSE(scene->getEmptyNote()->isVisible());
    press(rowButton(scene->getList(), 0, kAccept));
    EXPECT_TRUE(scene->getEmptyNote()->isVisible());
}

TEST_F(MessageScene, OneRowPerMessageInArrivalOrder) {
    setFriends({45});
    setMessages({231, 1002, 452});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getList()->getItems().size(), 3u);
    EXPECT_NE(rowButton(scene->getList(), 2, kAccept), nullptr);
}

TEST_F(MessageScene, AcceptingAGiftAddsOneStaminaAndTheTopBarShowsIt) {
    setFriends({23});
    profile()->setManualCount(30);
    // Writes the whole record to the save file and loads it again, so the friend and the count of
    // 30 set above are carried along.
    setMessages({232});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    press(rowButton(scene->getList(), 0, kAccept));
    const ProfileRecord saved = savedRecord();
    EXPECT_EQ(saved.manualCount, 31) << "gifts know no cap";
    EXPECT_EQ(saved.messageCnt, 0);
    EXPECT_EQ(scene->getManualLabel()->getString(), "31/30");
    EXPECT_TRUE(scene->getList()->getItems().empty());
}

TEST_F(MessageScene, AcceptingARequestMakesTheRobotAFriend) {
    struct Case {
        int robot;
        int friendsBefore;
        bool becomesFriend;
    };
    // Each robot lies outside the friends set before it: 100 is past the first 10, 1 has none
    // before it, 77 is past the first 50. Only the last meets the limit of fifty, and its request
    // is used up without making a friend.
    for (const Case c : {Case{100, 10, true}, Case{1, 0, true}, Case{77, 50, false}}) {
        // Sets every flag anew, so a friend made in the previous case does not count in this one.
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

TEST_F(MessageScene, IgnoringTheFirstKeepsTheOthersInOrderAndAcceptActsOnThePressedRow) {
    setFriends({3});
    profile()->setManualCount(10);
    setMessages({111, 32, 451});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    press(rowButton(scene->getList(), 0, kIgnore));
    EXPECT_EQ(savedCodes(), (std::vector<int>{32, 451}));
    // Ignoring 111 moved 451 up to row 1, so this accepts robot 45's request, which is flag 44.
    // The gift 32 stays unanswered, which is why the stamina is still 10 below.
    press(rowButton(scene->getList(), 1, kAccept));
    EXPECT_EQ(savedCodes(), (std::vector<int>{32}));
    EXPECT_TRUE(savedRecord().isFriend[44]);
    EXPECT_EQ(savedRecord().manualCount, 10);
    EXPECT_EQ(scene->getList()->getItems().size(), 1u);
}

TEST_F(MessageScene, TwoFingersAnswerTheirOwnRows) {
    setFriends({4});
    profile()->setManualCount(5);
    setMessages({42, 551, 661});
    KORSceneMessage* scene = open();
    ASSERT_NE(scene, nullptr);
    engine::Widget* acceptGift = rowButton(scene->getList(), 0, kAccept);
    engine::Widget* ignoreLast = rowButton(scene->getList(), 2, kIgnore);
    // The first finger holds the gift's accept button while the second ignores the last row.
    // Lifting the second drops 661; lifting the first then takes gift 42, raising stamina from 5
    // to 6 and leaving 551.
    m_harness->touchDown(qmtest::Harness::centerOf(acceptGift), 0);
    m_harness->touchDown(qmtest::Harness::centerOf(ignoreLast), 1);
    m_harness->touchUp(qmtest::Harness::centerOf(ignoreLast), 1);
    EXPECT_EQ(savedCodes(), (std::vector<int>{42, 551})) << "the second finger's row, not the list's selection";
    m_harness->touchUp(qmtest::Harness::centerOf(acceptGift), 0);
    EXPECT_EQ(savedCodes(), (std::vector<int>{551}));
    EXPECT_EQ(savedRecord().manualCount, 6);
}

}  // namespace

TEST_F(MessageScene, TheHubsMessagesBadgeHoldsItsCountUpToThreeDigits) {
    // Maps a node's own rectangle into world space, so boxes of nodes with different parents can
    // be compared.
    auto worldBoxOf = [](const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    };
    for (const int messages : {5, 100}) {
        SCOPED_TRACE(messages);
        std::vector<int> codes;
        // Makes gift codes from robots 1 to 100 in turn: i = 0 gives 12, i = 99 gives 1002.
        for (int i = 0; i < messages; ++i) codes.push_back((i % 100 + 1) * 10 + 2);
        setMessages(codes);
        KORSceneEquip* scene = KORSceneEquip::create();
        ASSERT_NE(scene, nullptr);
        m_harness->runScene(scene);
        engine::Node* button = m_harness->findByName("messages", scene);
        ASSERT_NE(button, nullptr);
        engine::TextLabel* count = nullptr;
        // Keeps the last label found in tree order, so a label added after the count inside this
        // button would be picked instead.
        for (engine::Node* node : m_harness->allNodes(button))
            if (auto* text = dynamic_cast<engine::TextLabel*>(node)) count = text;
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(messages));
        // The label's parent is taken as the badge, so the count has to remain its direct child.
        const engine::Rect digits = worldBoxOf(count), badge = worldBoxOf(count->getParent());
        EXPECT_GE(digits.minX(), badge.minX());
        EXPECT_LE(digits.maxX(), badge.maxX());
        // The badge keeps to the button's right edge, as the one-digit badge does.
        EXPECT_NEAR(badge.maxX(), worldBoxOf(button).maxX(), 1);
    }
}
