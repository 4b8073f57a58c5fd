#include "GiftFixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "battle/KORBulletManager.h"
#include "battle/KOREnemyManager.h"
#include "data/KORXMLReader.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameCatalog.h"
#include "menus/KORGiftManager.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"

void GiftFixture::SetUp() {
    m_harness = std::make_unique<qmtest::Harness>();
    beforeAtlases();
    for (const char* atlas : {"pic0.plist", "pic2.plist", "pic3.plist"})
        ASSERT_GT(engine::FrameCatalog::shared().addFramesFromList(atlas), 0) << atlas;
    freshProfile();
    KORGiftManager::m_iLastUpdateId = 0;
}

void GiftFixture::TearDown() {
    m_harness.reset();
    KOREnemyManager::destoryInstance();
    KORBulletManager::destoryInstance();
    ZDEncrypt::destroyInstance();
    ZDFlashManager::destoryInstance();
    ZDDictionary::destroyInstance();
    KORXMLReader::destoryInstance();
}

ProfileRecord GiftFixture::savedRecord() const {
    std::ifstream in(ZDEncrypt::savePath(), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ProfileRecord record{};
    EXPECT_EQ(bytes.size(), ProfileRecord::kBytes);
    if (bytes.size() != ProfileRecord::kBytes) return record;
    profile()->encode(bytes.data());
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

void GiftFixture::freshProfile() {
    ZDEncrypt::destroyInstance();
    std::remove(ZDEncrypt::savePath().c_str());
    profile()->initConfig();
}

void GiftFixture::pastFirstGame() { profile()->setIsFirstTime(false); }

engine::Scene* GiftFixture::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    m_harness->runScene(scene);
    return scene;
}
