#pragma once
// A headless stage with the game's atlases and a new player's profile, saved as the game saves
// it; the rules' singletons are put back between tests.
#include <gtest/gtest.h>

#include <memory>

#include "GameSuite.h"
#include "Harness.h"
#include "profile/ProfileRecord.h"
#include "profile/ZDEncrypt.h"

class GiftFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs before the atlases load: a test that draws for real opens its GL window here.
    virtual void beforeAtlases() {}

    ZDEncrypt* profile() const { return ZDEncrypt::getInstance(); }
    ProfileRecord savedRecord() const { return qmtest::savedRecord(); }
    void freshProfile() { qmtest::freshProfile(); }
    // Plays the player who has been through the first game: the first-run flag is cleared.
    void pastFirstGame();
    // An empty scene on screen, as the running scene.
    engine::Scene* runEmptyScene();

    std::unique_ptr<qmtest::Harness> m_harness;
};
