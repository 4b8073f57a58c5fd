// The harness itself: what other suites rely on when they set up and tear down the engine.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(Harness, ChoosesThePolicyByTheWindowShape) {
    struct Case {
        Size window;
        ResolutionPolicy policy;
        Size visible;
    };
    // The design size is 800x480, ratio 5:3. A wider window keeps the height: 1920x1080 shows 480
    // * 1920 / 1080 = 853.333 units across. Otherwise the width is kept: 640x480 shows 800 * 480 /
    // 640 = 600 units down.
    const Case cases[] = {
        {{900, 480}, ResolutionPolicy::FixedHeight, {900, 480}},
        {{1920, 1080}, ResolutionPolicy::FixedHeight, {853.333f, 480}},
        {{800, 480}, ResolutionPolicy::FixedWidth, {800, 480}},  // exactly 5:3
        {{640, 480}, ResolutionPolicy::FixedWidth, {800, 600}},
    };
    for (const Case& c : cases) {
        qmtest::HarnessOptions options;
        options.windowSize = c.window;
        qmtest::Harness h(options);
        EXPECT_EQ(h.stage().getResolutionPolicy(), c.policy) << c.window.width;
        EXPECT_NEAR(h.stage().getVisibleSize().width, c.visible.width, 1e-2) << c.window.width;
        EXPECT_NEAR(h.stage().getVisibleSize().height, c.visible.height, 1e-2) << c.window.width;
    }
}

TEST(Harness, WindowPixelsMapIntoTheWorld) {
    qmtest::HarnessOptions options;
    options.windowSize = {1600, 1200};
    qmtest::Harness h(options);
    // 800x600 shown at twice the size; window y runs down, world y up.
    const Vec2 world = h.windowToWorld({400, 200});
    // Pixel (400, 200) halves to (200, 100), and flipping against the visible height of 600 gives
    // y = 500.
    EXPECT_NEAR(world.x, 200, 1e-3);
    EXPECT_NEAR(world.y, 500, 1e-3);
}

TEST(Harness, ScratchFolderIsWritableAndRemovedAfterwards) {
    std::string folder;
    {
        qmtest::Harness h;
        folder = h.writableFolder();
        // Must stop here on failure: with an empty folder the write below would land in the
        // current directory.
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(Files::instance().writableFolder(), folder);
        // The temporary stream closes at the end of the statement, so the file is written before
        // the check. The name is appended directly, which needs a folder path that ends in a
        // separator.
        std::ofstream(folder + "save.bin") << "x";
        EXPECT_TRUE(std::filesystem::exists(folder + "save.bin"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Harness, AssetsAreSearchedInTheBuiltAssetFolder) {
    qmtest::Harness h;
    EXPECT_EQ(Files::instance().searchPaths(), std::vector<std::string>{qmtest::Harness::assetDir()});
    EXPECT_EQ(qmtest::Harness::assetPath("gl/gray.fsh"), qmtest::Harness::assetDir() + "/gl/gray.fsh");
}

TEST(Harness, StepsWholeFramesForAGivenTime) {
    qmtest::Harness h;
    h.runScene(Scene::create());
    const uint64_t before = h.framesStepped();
    // Counted from a baseline, because running the scene already steps. 9.5 s at 60 frames a
    // second is 570.
    h.stepSeconds(9.5);
    EXPECT_EQ(h.framesStepped() - before, 570u);
    int calls = 0;
    EXPECT_TRUE(h.stepUntil([&calls] { return ++calls == 5; }));
    // A condition that never holds is given up after the limit of 3 and returns false, so a caller
    // must check the result.
    EXPECT_FALSE(h.stepUntil([] { return false; }, 3));
}

TEST(Harness, FindsNodesDepthFirstByTagAndName) {
    qmtest::Harness h;
    Scene* scene = Scene::create();
    Node* layer = Node::create();
    scene->addChild(layer, 2, 2);
    Node* deep = Node::create();
    deep->setName("deep");
    deep->setTag(999);
    layer->addChild(deep);
    Node* shallow = Node::create();
    scene->addChild(shallow, 3, 999);
    h.runScene(scene);
    EXPECT_EQ(h.findByTag(2), layer);
    EXPECT_EQ(h.findByTag(999), deep);  // tree order: the layer's subtree comes first
    // The search includes the node it starts from.
    EXPECT_EQ(h.findByTag(999, shallow), shallow);
    EXPECT_EQ(h.findByName("deep"), deep);
    EXPECT_EQ(h.findByNameAs<Scene>("deep"), nullptr);
    EXPECT_EQ(h.findByTag(12345), nullptr);
    // Scene, layer, deep and shallow: the root counts too, since a Scene is also a Node.
    EXPECT_EQ(h.findAll<Node>().size(), 4u);
    EXPECT_EQ(h.findAll<Scene>().size(), 1u);
}

TEST(Harness, CapturesLogAudioClockAndRandomness) {
    qmtest::HarnessOptions options;
    options.clockSeconds = 1000;
    options.randomSeed = 42;
    qmtest::Harness h(options);
    log::write("hello %d", 7);
    EXPECT_TRUE(h.logContains("hello 7"));
    EXPECT_EQ(h.logCount("hello"), 1u);
    h.clearLog();
    EXPECT_FALSE(h.logContains("hello"));

    AudioEngine::instance().playEffect("snd/KS001.ogg");
    ASSERT_EQ(h.audio().playedEffects().size(), 1u);
    EXPECT_EQ(h.audio().playedEffects()[0], "snd/KS001.ogg");

    EXPECT_EQ(WallClock::now(), 1000);
    h.advanceClock(300);
    EXPECT_EQ(WallClock::now(), 1300);

    // Must be the first draw since construction: reseeding with 42 restarts the sequence, so this
    // value has to be its first.
    const long first = lrand48();
    h.seedRandom(42);
    EXPECT_EQ(lrand48(), first);
}

TEST(Harness, TearDownLeavesACleanEngine) {
    {
        qmtest::Harness h;
        Scene* scene = Scene::create();
        Node* node = Node::create();
        scene->addChild(node);
        // From here on the block leaves a running action, a timer, a live texture and a cached
        // frame behind. None is removed by hand, so the harness has to do it when the block ends.
        node->runAction(Forever::create(Delay::create(1)));
        node->schedule([](float) {}, "t", 0.5f);
        Texture* texture = Texture::createWithPremultipliedPixels(1, 1, {0, 0, 0, 255});
        FrameCatalog::shared().addFrame(SpriteFrame::create(texture, {0, 0, 1, 1}), "dot.png");
        h.runScene(scene);
    }
    // Checked between the two harnesses, so that the result shows what the first one left and not
    // what the second one set up.
    EXPECT_FALSE(WallClock::isPinned());
    qmtest::Harness h;
    EXPECT_EQ(h.stage().getRunningScene(), nullptr);
    EXPECT_EQ(ActionRunner::shared().getNumberOfTargets(), 0u);
    EXPECT_EQ(FrameCatalog::shared().size(), 0u);
    EXPECT_EQ(h.stage().getInputRouter().getListenerCount(), 0u);
    EXPECT_EQ(Texture::liveCount(), 0u);
}

}  // namespace
