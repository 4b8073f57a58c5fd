/*
 * Builds harness, atlases and profile for a test, and drops the harness before the game state is
 * reset.
 */
#include "GiftFixture.h"

#include "engine/core/Scene.h"
#include "flow/KORGameFlow.h"
#include "menus/KORGiftManager.h"

void GiftFixture::SetUp() {
    m_harness = std::make_unique<qmtest::Harness>();
    beforeAtlases();
    ASSERT_NO_FATAL_FAILURE(qmtest::loadGameAtlases());
    freshProfile();
    // This static outlives a test; left alone, it would steer the next test's upgrade offers.
    KORGiftManager::m_iLastUpdateId = 0;
}

void GiftFixture::TearDown() {
    m_harness.reset();
    resetGameState();
}

void GiftFixture::pastFirstGame() { profile()->setIsFirstTime(false); }

engine::Scene* GiftFixture::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    m_harness->runScene(scene);
    return scene;
}
