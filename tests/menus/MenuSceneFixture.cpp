/*
 * Prepares the shared state a menu scene needs before a test body runs, takes it down again in a
 * fixed order, and offers probes for the save file and the played sounds.
 */
#include "MenuSceneFixture.h"

#include <fstream>
#include <sstream>

#include "engine/core/Stage.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"

namespace menutest {

// An atlas whose image doesn't load is skipped without an error, and its frames stay unregistered.
void loadGameAtlases() {
    engine::TextureStore& textures = engine::TextureStore::shared();
    for (const char* atlas : {"pic0", "pic2", "pic3"}) {
        const std::string name = atlas;
        if (engine::Texture* texture = textures.addImage(name + ".png"))
            engine::FrameCatalog::shared().addFramesFromList(name + ".plist", texture);
    }
}

void makeReturningPlayer(ZDEncrypt* profile) {
    profile->setIsFirstTime(false);
    profile->setIsFirstEnterEquip(false);
}

// Flushes first, so that changes still held in memory are part of the bytes read.
std::string saveFileBytes() {
    ZDEncrypt::flushIfOpen();
    std::ifstream in(ZDEncrypt::savePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The harness member is built before this body runs, so the atlases and the profile are loaded
// with it already in place.
MenuSceneTest::MenuSceneTest(qmtest::HarnessOptions options) : h(options) {
    loadGameAtlases();
    ZDEncrypt::getInstance()->initConfig();
    ZDDictionary::getInstance();
}

MenuSceneTest::~MenuSceneTest() {
    engine::Stage::instance().reset();
    ZDFlashManager::destoryInstance();
    ZDDictionary::destroyInstance();
    ZDEncrypt::destroyInstance();
    engine::TextLabel::closeFonts();
}

ZDEncrypt* MenuSceneTest::profile() const { return ZDEncrypt::getInstance(); }

size_t MenuSceneTest::effectCount(const std::string& path) {
    size_t count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const std::string& played : h.audio().playedEffects()) count += played == path;
    return count;
}

}  // namespace menutest
