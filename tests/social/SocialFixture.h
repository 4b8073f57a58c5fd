#pragma once
// A social-scene test: the harness with the game's atlases, a new player's profile in the
// scratch folder and its friends set by the test, and helpers to read the save file back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GameSuite.h"
#include "Harness.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class SocialFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs before the atlases load: a test that draws for real opens its GL window here.
    virtual void beforeAtlases() {}

    ZDEncrypt* profile() const { return ZDEncrypt::getInstance(); }
    ProfileRecord savedRecord() const { return qmtest::savedRecord(); }
    // Exactly these robot ids are friends.
    void setFriends(std::initializer_list<int> robotIds);
    void setFirstFriends(int count);
    void setMessages(const std::vector<int>& codes);
    // The button of row `row` whose normal picture is `picture`.
    engine::Widget* rowButton(engine::ListView* list, size_t row, const std::string& picture) const;
    void press(const engine::Node* node) { m_harness->tap(qmtest::Harness::centerOf(node)); }

    std::unique_ptr<qmtest::Harness> m_harness;
};
