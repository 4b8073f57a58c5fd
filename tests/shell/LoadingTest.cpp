/*
 * Follows the game from launch through the loading scene to the scene after it, stepping frames by
 * hand. Most tests use small generated pictures under the names the loader asks for, while
 * RealAssetsTest loads the built assets to compare them with the animation tables. Timing is
 * counted in steps of a sixtieth of a second. The singletons touched on the way are cleared in the
 * fixture destructors, while the harness still exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "TempFolder.h"
#include "engine/render/FadeTransition.h"
#include "engine/core/Layer.h"
#include "engine/platform/Files.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"
#include "net/KORNetwork.h"
#include "profile/ZDEncrypt.h"
#include "shell/AppDelegate.h"
#include "shell/ZDDictionary.h"
#include "shell/ZDFlashManager.h"
#include "shell/ZDFlashTables.h"
#include "shell/ZDLoadingScene.h"

namespace {

using engine::AudioOperation;

// Small pictures and one-frame atlases under the names the loading asks for.
class LoadingAssets {
public:
    // Writes the pictures first and sets the search paths last. The temporary folder comes before
    // the harness assets, so these small files win where both have a name, and anything not made
    // here is still found in the second folder.
    LoadingAssets() {
        picture("loading/loading-bar-0.png", 200, 40);
        picture("loading/loading-bar-1.png", 180, 20);
        picture("effect/donghuateiao2-xin.png", 16, 16);
        for (const char* atlas : {"pic0", "pic2", "pic3"}) {
            picture(std::string(atlas) + ".png", 32, 32);
            m_folder.write(std::string(atlas) + ".plist", frameList(atlas));
        }
        engine::Files::instance().setSearchPaths({m_folder.path(), qmtest::Harness::assetDir()});
    }

private:
    void picture(const std::string& name, int width, int height) {
        // The empty write comes first so that the path, with a subfolder such as loading/, exists
        // before the PNG writer is given the full file name.
        m_folder.write(name, "");
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
        engine::png::write(m_folder.path() + "/" + name, width, height, rgba);
    }
    // Describes one frame of 16x16 in the corner of the 32x32 atlas. Its name contains that of the
    // atlas, so a test can tell from "frame-pic2" alone whether pic2 has been registered.
    static std::string frameList(const std::string& atlas) {
        return "<plist version=\"1.0\"><dict><key>texture</key><string>" + atlas +
               ".png</string><key>frames</key><dict><key>frame-" + atlas +
               "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
               "<key>w</key><integer>16</integer><key>h</key><integer>16</integer></dict></dict></dict></plist>";
    }

    TempFolder m_folder;
};

// Stands for the game's main scene, which the game installs and the shell does not know.
class HandedOverScene : public engine::Scene {
public:
    // A type of its own lets the tests recognise the handover with a dynamic_cast on the running
    // scene.
    static HandedOverScene* create() { return engine::makeAutoreleased<HandedOverScene>(); }
};

qmtest::HarnessOptions windowOf(float width, float height) {
    qmtest::HarnessOptions options;
    options.windowSize = {width, height};
    return options;
}

class LoadingTest : public ::testing::Test {
protected:
    // The options come in through the constructor because the harness is a member and needs its
    // window size before launch chooses the resolution policy.
    explicit LoadingTest(qmtest::HarnessOptions options = {}) : h(options) {
        ZDLoadingScene::setNextSceneMaker([] { return static_cast<engine::Scene*>(HandedOverScene::create()); });
    }
    ~LoadingTest() override {
        ZDLoadingScene::setNextSceneMaker(nullptr);
        // Loads are cancelled before the stage is reset, so none is still pending when the loading
        // scene goes.
        engine::TextureStore::shared().cancelPendingLoads();
        engine::Stage::instance().reset();
        KORNetwork::end();
        ZDDictionary::destroyInstance();
        ZDEncrypt::destroyInstance();
        engine::TextLabel::closeFonts();
    }

    ZDLoadingScene* loadingScene() const { return dynamic_cast<ZDLoadingScene*>(h.stage().getRunningScene()); }
    float percent(ZDLoadingScene* scene) const { return scene->getLoadingBar()->getPercentage(); }
    // Counts real starts of the main music only; preloading, pausing and resuming are other
    // operations.
    size_t musicStarts() {
        size_t count = 0;
        for (const engine::AudioCall& call : h.audio().calls())
            count += call.operation == AudioOperation::PlayMusic && call.path == "snd/KS001.ogg";
        return count;
    }
    // When this returns the background atlas is decoded but its frames are not yet registered.
    // That takes the next step, so a test can look at the state on both sides of it.
    bool launch() {
        bool launched = m_app->applicationDidFinishLaunching();
        // The background atlas is decoded before the first frame, so it arrives in that frame.
        engine::TextureStore::shared().waitForWorker();
        return launched;
    }

    // Members are built in this order: the harness first, then the assets that replace the search
    // paths, then the application that will load through them.
    qmtest::Harness h;
    LoadingAssets m_assets;
    std::unique_ptr<engine::Application> m_app = createGameApplication();
};

TEST_F(LoadingTest, BarReachesItsFirstStretchAndWaitsForTheAtlas) {
    ZDLoadingScene* scene = ZDLoadingScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(percent(scene), 0.0f);
    h.runScene(scene);
    // The first stretch runs to 35 percent in one second. Starting the scene accounts for one
    // frame, so 29 more make half a second and 17.5 percent.
    h.step(29);
    EXPECT_NEAR(percent(scene), 17.5f, 0.01f);
    h.step(30);
    EXPECT_NEAR(percent(scene), 35.0f, 0.01f);
    // Without the atlas the bar must stay at 35 however long it waits.
    h.stepSeconds(2);
    EXPECT_NEAR(percent(scene), 35.0f, 0.01f);
    EXPECT_EQ(h.stage().getRunningScene(), scene);

    // The application is not launched in this test, so the texture is handed to the callback
    // directly.
    scene->loadingCallBack(engine::TextureStore::shared().addImage("pic2.png"));
    EXPECT_TRUE(engine::FrameCatalog::shared().hasFrame("frame-pic2"));
    h.step(45);
    // The second stretch takes 1.5 s, or 90 steps. After 45 the bar is halfway between 35 and
    // 99.9, at 67.45.
    EXPECT_NEAR(percent(scene), 35.0f + (99.9f - 35.0f) / 2, 0.01f);
    // This makes 89 steps, one short of the end, so neither the next scene nor the music may have
    // been asked for yet.
    h.step(44);
    EXPECT_EQ(h.stage().getPendingScene(), nullptr);
    EXPECT_EQ(musicStarts(), 0u);
    h.step(1);
    EXPECT_NEAR(percent(scene), 99.9f, 0.01f);
    EXPECT_EQ(musicStarts(), 1u);

    auto* fade = dynamic_cast<engine::FadeTransition*>(h.stage().getPendingScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_EQ(fade->getFadeColor(), (engine::Rgb{255, 255, 255}));
    // The fade lasts 60 steps. It is checked at 58 and again at 62, which leaves some room around
    // the exact frame of the change.
    h.step(58);
    EXPECT_EQ(h.stage().getRunningScene(), fade);
    h.step(4);
    EXPECT_NE(dynamic_cast<HandedOverScene*>(h.stage().getRunningScene()), nullptr);
}

TEST_F(LoadingTest, AtlasArrivingEarlyStillFinishesOneAndAHalfSecondsLater) {
    ZDLoadingScene* scene = ZDLoadingScene::create();
    h.runScene(scene);
    h.step(10);
    // The callback comes while the first stretch is still running. The 1.5 s count from this
    // moment and do not wait for that stretch to end, so the fade is due after 89 + 1 steps.
    scene->loadingCallBack(nullptr);  // a missing atlas is no reason to stop
    h.step(89);
    EXPECT_EQ(h.stage().getPendingScene(), nullptr);
    h.step(1);
    EXPECT_NEAR(percent(scene), 99.9f, 0.01f);
    EXPECT_NE(dynamic_cast<engine::FadeTransition*>(h.stage().getPendingScene()), nullptr);
}

TEST_F(LoadingTest, LaunchBringsUpTheGameAndHandsOverToTheNextScene) {
    // A player who turned the music down last time.
    ZDEncrypt::getInstance()->setMusicVolume(0.25f);
    // Dropping the instance forces the launch to read the volume back from the save file instead
    // of from memory.
    ZDEncrypt::destroyInstance();
    ASSERT_TRUE(launch());
    EXPECT_DOUBLE_EQ(h.stage().getAnimationInterval(), 1.0 / 60);
    // Everything but the background atlas is in before the first frame.
    EXPECT_EQ(std::filesystem::file_size(ZDEncrypt::savePath()), 892u);
    EXPECT_TRUE(engine::FrameCatalog::shared().hasFrame("frame-pic0"));
    EXPECT_TRUE(engine::FrameCatalog::shared().hasFrame("frame-pic3"));
    EXPECT_FALSE(engine::FrameCatalog::shared().hasFrame("frame-pic2"));
    EXPECT_NE(engine::TextureStore::shared().find("effect/donghuateiao2-xin.png"), nullptr);
    size_t preloaded = 0;
    for (const engine::AudioCall& call : h.audio().calls()) preloaded += call.operation == AudioOperation::PreloadEffect;
    EXPECT_EQ(preloaded, 29u);
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.25f);

    // Set after the launch and checked after the handover, to show that loading does not read the
    // profile a second time over values changed meanwhile.
    ZDEncrypt::getInstance()->setGoldCount(1234);
    ZDEncrypt::getInstance()->setCurChapterLvl(6);
    h.step();
    EXPECT_TRUE(engine::FrameCatalog::shared().hasFrame("frame-pic2"));
    ASSERT_NE(loadingScene(), nullptr);
    // Shortest road to the next scene: the 1.5 s stretch after the atlas, then the 1 s fade.
    EXPECT_TRUE(h.stepUntil([&] { return dynamic_cast<HandedOverScene*>(h.stage().getRunningScene()); }, 200));
    // The count includes the single step above that brought in the atlas; 1.5 s and 1 s make the
    // 2.5.
    EXPECT_NEAR(h.secondsStepped(), 2.5, 0.1);
    EXPECT_EQ(ZDEncrypt::getInstance()->getGoldCount(), 1234);
}

TEST_F(LoadingTest, BackgroundPausesLoadingAndMusicUntilTheGameReturns) {
    ASSERT_TRUE(launch());
    h.step(30);
    ZDLoadingScene* scene = loadingScene();
    ASSERT_NE(scene, nullptr);
    const float before = percent(scene);

    m_app->applicationDidEnterBackground();
    EXPECT_FALSE(h.stage().isAnimating());
    // The pause must be passed on even though the music has not started yet at this point of the
    // loading.
    EXPECT_EQ(h.audio().calls().back().operation, AudioOperation::PauseMusic);
    h.stepSeconds(5);
    // An exact comparison is right here, as five seconds of stepping must not move a stopped stage
    // at all.
    EXPECT_EQ(percent(scene), before);
    EXPECT_EQ(loadingScene(), scene);

    m_app->applicationWillEnterForeground();
    EXPECT_TRUE(h.stage().isAnimating());
    EXPECT_EQ(h.audio().calls().back().operation, AudioOperation::ResumeMusic);
    EXPECT_TRUE(h.stepUntil([&] { return dynamic_cast<HandedOverScene*>(h.stage().getRunningScene()); }, 200));
    // Coming back resumes the music and must not add a second start to the one at the end of the
    // bar.
    EXPECT_EQ(musicStarts(), 1u);
}

// The built game assets, loaded the way the game loads them.
class RealAssetsTest : public ::testing::Test {
protected:
    ~RealAssetsTest() override {
        engine::TextureStore::shared().cancelPendingLoads();
        engine::Stage::instance().reset();
        // This test fills the animation cache as well, so it has one more singleton to drop than
        // LoadingTest.
        ZDFlashManager::destoryInstance();
        KORNetwork::end();
        ZDDictionary::destroyInstance();
        ZDEncrypt::destroyInstance();
        engine::TextLabel::closeFonts();
    }

    qmtest::Harness h;
};

TEST_F(RealAssetsTest, LoadedAtlasesHoldEveryAnimationFrame) {
    std::unique_ptr<engine::Application> app = createGameApplication();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    engine::TextureStore::shared().waitForWorker();
    h.step();
    ZDLoadingScene* scene = dynamic_cast<ZDLoadingScene*>(h.stage().getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_GT(scene->getBarLayer()->getChildren()[0]->getContentSize().width, 0);
    EXPECT_GT(scene->getLoadingBar()->getContentSize().width, 0);

    std::vector<std::string> missing;
    // Stops at the first empty slot, so it expects the names of a row to stand together at its
    // start. The slot counts passed below have to match the widths of the tables.
    auto check = [&missing](const char* const* row, int slots) {
        for (int i = 0; i < slots && row[i]; ++i)
            if (!engine::FrameCatalog::shared().hasFrame(row[i])) missing.push_back(row[i]);
    };
    using namespace flash_tables;
    for (const auto& row : kAttack) check(row, 8);
    for (const auto& row : kMonsterHurt) check(row, 4);
    for (const auto& row : kCharacterHurt) check(row, 4);
    for (const auto& row : kMonsterDeath) check(row, 12);
    for (const auto& row : kCharacterDeath) check(row, 8);
    for (const auto& row : kShield) check(row, 8);
    for (const auto& row : kHit) check(row, 8);
    for (const auto& row : kMonsterWeapon) check(row, 2);
    for (const auto& row : kAfterDeath) check(row, 4);
    check(kRevive, 8), check(kHeal, 8), check(kBomb, 8), check(kGold, 4), check(kDoor, 4), check(kFinger, 4);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();

    // Every row that has frames builds its animation with all of them.
    ZDFlashManager* flash = ZDFlashManager::getInstance();
    // Compares both ways: a row with a first frame must give an animation, and a row without one
    // must give null.
    for (int kind = 0; kind < kMonsterKinds; ++kind) {
        EXPECT_EQ(flash->attackAction(kind, false) != nullptr, kAttack[kind][0] != nullptr) << kind;
        EXPECT_EQ(flash->sufferAction(kind, true) != nullptr, kMonsterHurt[kind][0] != nullptr) << kind;
    }
    // Characters have no empty rows for being hurt or dying, so null is wrong for any of them.
    for (int character = 0; character < kCharacters; ++character) {
        EXPECT_NE(flash->sufferAction(character, false), nullptr);
        EXPECT_NE(flash->deadAction(character, false), nullptr);
    }
}

// Where the loading bar's frame sits on three kinds of screen.
struct Screen {
    float width, height;
    engine::ResolutionPolicy policy;
    // Both values are in design units, not in window pixels.
    engine::Size visible;
    engine::Vec2 frame;
};

class LoadingScreenTest : public LoadingTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The parameter is already set when the fixture is constructed, so it can size the window
    // here.
    LoadingScreenTest() : LoadingTest(windowOf(GetParam().width, GetParam().height)) {}
};

TEST_P(LoadingScreenTest, DesignFrameIsCentredOnTheScreen) {
    const Screen& screen = GetParam();
    ASSERT_TRUE(launch());
    EXPECT_EQ(h.stage().getResolutionPolicy(), screen.policy);
    EXPECT_NEAR(h.stage().getVisibleSize().width, screen.visible.width, 0.05f);
    EXPECT_NEAR(h.stage().getVisibleSize().height, screen.visible.height, 0.05f);
    h.step();
    ZDLoadingScene* scene = loadingScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildByTag(ZDLoadingScene::kBarLayerTag), scene->getBarLayer());
    ASSERT_EQ(scene->getBarLayer()->getChildren().size(), 1u);
    engine::Node* frame = scene->getBarLayer()->getChildren()[0];
    EXPECT_NEAR(frame->getPosition().x, screen.frame.x, 0.05f);
    EXPECT_NEAR(frame->getPosition().y, screen.frame.y, 0.05f);
    // The fill sits in the middle of its frame.
    EXPECT_EQ(scene->getLoadingBar()->getParent(), frame);
    // Half of the 200x40 frame picture that LoadingAssets writes; a change of that size has to be
    // followed here.
    EXPECT_EQ(scene->getLoadingBar()->getPosition(), (engine::Vec2{100, 20}));
}

// The first screen is wider than 800x480 in shape, so the height stays 480 and the width becomes
// 1280 * 480 / 720 = 853.33. The second is narrower, so the width stays 800 and the height becomes
// 768 * 800 / 1024 = 600. The frame stands at half the width and 80 below the middle: 240 - 80 =
// 160, or 300 - 80 = 220. An exact match of shape counts as FixedWidth.
INSTANTIATE_TEST_SUITE_P(
    Screens, LoadingScreenTest,
    ::testing::Values(Screen{1280, 720, engine::ResolutionPolicy::FixedHeight, {853.33f, 480}, {426.67f, 160}},
                      Screen{1024, 768, engine::ResolutionPolicy::FixedWidth, {800, 600}, {400, 220}},
                      Screen{800, 480, engine::ResolutionPolicy::FixedWidth, {800, 480}, {400, 160}}));

}  // namespace
