/*
 * Sets up the stage, atlases and a new profile for a gift test, and afterwards takes down the
 * singletons it may have filled.
 */
#include "GiftFixture.h"

#include "battle/KORBulletManager.h"
#include "battle/KOREnemyManager.h"
#include "data/KORXMLReader.h"
#include "engine/core/Scene.h"
#include "menus/KORGiftManager.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"

void GiftFixture::SetUp() {
    m_harness = std::make_unique<qmtest::Harness>();
    beforeAtlases();
    ASSERT_NO_FATAL_FAILURE(qmtest::loadGameAtlases());
    freshProfile();
    // The last upgrade offer is a static member, so it would carry over from the test before.
    KORGiftManager::m_iLastUpdateId = 0;
}

void GiftFixture::TearDown() {
    // The harness goes first, while the singletons its scenes may use still exist.
    m_harness.reset();
    KOREnemyManager::destoryInstance();
    KORBulletManager::destoryInstance();
    ZDEncrypt::destroyInstance();
    ZDFlashManager::destoryInstance();
    ZDDictionary::destroyInstance();
    KORXMLReader::destoryInstance();
}

void GiftFixture::pastFirstGame() { profile()->setIsFirstTime(false); }

engine::Scene* GiftFixture::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    m_harness->runScene(scene);
    return scene;
}
