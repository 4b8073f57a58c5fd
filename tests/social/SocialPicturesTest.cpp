#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ListView.h"
#include "social/KORSceneFriend.h"
#include "social/KORSceneMessage.h"

namespace {

// The social scenes drawn for real on the offscreen GL context; the pictures land in the build
// folder (docs/screenshots keeps copies).
class SocialPictures : public qmtest::DrawnFixture<SocialFixture> {
protected:
    // Writes the frame and checks that the first row's first button or card is drawn over the
    // panel's paper (sampled in the empty strip under the list).
    void shoot(const std::string& name, engine::ListView* list) {
        m_harness->stepSeconds(0.5);
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(writeFrame(name, width, height, rgba));
        ASSERT_FALSE(list->getItems().empty()) << name;
        engine::Node* first = nullptr;
        for (engine::Node* child : list->getItem(0)->getChildren())
            if (dynamic_cast<engine::Widget*>(child) && child->isVisible()) first = child;
        ASSERT_NE(first, nullptr) << name;
        const engine::Vec2 row = qmtest::Harness::centerOf(first);
        const engine::Rect box = list->getParent()->getBoundingBox();
        const engine::Vec2 paper{box.midX(), box.minY() + 14};
        auto at = [&](engine::Vec2 p) {
            const uint8_t* px = rgba.data() + (static_cast<size_t>(height - 1 - static_cast<int>(p.y)) * width +
                                               static_cast<int>(p.x)) * 4;
            return engine::Rgba{px[0], px[1], px[2], px[3]};
        };
        EXPECT_NE(at(row), at(paper)) << name;
    }
};

TEST_F(SocialPictures, FriendsAndMessages) {
    setFriends({3, 12, 27, 48, 77, 95});
    KORSceneFriend* friends = KORSceneFriend::create();
    ASSERT_NE(friends, nullptr);
    m_harness->runScene(friends);
    shoot("friends-mine", friends->getMineList());
    m_harness->tap(qmtest::Harness::centerOf(friends->getSearchTab()));
    srand48(4);
    m_harness->tap(qmtest::Harness::centerOf(friends->getSearchNearItem()));
    shoot("friends-search", friends->getSearchList());

    setMessages({121, 32, 771, 272, 951});
    KORSceneMessage* messages = KORSceneMessage::create();
    ASSERT_NE(messages, nullptr);
    m_harness->runScene(messages);
    shoot("messages", messages->getList());
}

}  // namespace
