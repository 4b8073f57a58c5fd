// Scene transitions: they finish on time, hand over to the incoming scene and release the old one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/render/FadeTransition.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SlideInFromBottomTransition.h"

using namespace engine;

namespace {

// Number of Watched scenes alive. SetUp() zeroes it and TearDown() expects 0, so a scene leaked by
// a transition fails its test.
int g_alive = 0;

// A scene that counts its instances and logs its life hooks.
class Watched : public Scene {
public:
    // The scene comes back autoreleased, so it must be handed to an owner before the pool drains.
    // The hooks write through m_log unchecked: log must not be null and must outlive the scene.
    static Watched* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = makeAutoreleased<Watched>();
        scene->setName(name);
        scene->m_log = log;
        return scene;
    }
    Watched() { ++g_alive; }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(getName() + ":shown");
    }
    void onExit() override {
        m_log->push_back(getName() + ":exit");
        Scene::onExit();
    }

protected:
    ~Watched() override { --g_alive; }

private:
    std::vector<std::string>* m_log = nullptr;
};

// Remembers where it was last drawn.
class Probe : public Node {
public:
    static Probe* create() { return makeAutoreleased<Probe>(); }
    // Keeps the node's origin in world coordinates, with its parents' transforms applied, and
    // counts draws so a test can tell which scene was drawn in a frame.
    void draw(Renderer&, const Affine& world) override {
        drawnAt = world.apply({0, 0});
        ++draws;
    }
    Vec2 drawnAt;
    int draws = 0;
};

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_alive = 0;
        oldScene = Watched::create("old", &log);
        h.runScene(oldScene);
        // Drops the old scene's own entry, so the expected logs start with the transition.
        log.clear();
        newScene = Watched::create("new", &log);
    }
    void TearDown() override {
        // Makes the stage give up its scenes while log still exists, as their onExit() writes to
        // it; after that no Watched may be left.
        h.stage().reset();
        EXPECT_EQ(g_alive, 0);
    }

    std::vector<std::string> log;
    Watched* oldScene = nullptr;
    Watched* newScene = nullptr;
    // Last, so it is torn down before the state above.
    qmtest::Harness h;
};

TEST_F(TransitionTest, FadeThroughWhiteFinishesOnTimeAndReleasesTheOldScene) {
    auto* fade = FadeTransition::create(1.0f, newScene, {255, 255, 255});
    ASSERT_NE(fade, nullptr);
    h.stage().replaceScene(fade);
    h.step();
    EXPECT_EQ(h.stage().getRunningScene(), fade);
    EXPECT_EQ(log, (std::vector<std::string>{"new:enter"}));

    // 1 + 58 frames make 59, one short of the 60 that a one second fade takes, so both scenes are
    // still alive.
    h.step(58);
    EXPECT_FALSE(fade->isFinished());
    EXPECT_EQ(g_alive, 2);
    h.step();  // frame 60: one second is up
    EXPECT_TRUE(fade->isFinished());
    EXPECT_EQ(g_alive, 1);  // the old scene left and died
    // The stage swaps the finished transition for the new scene one frame later. That adds no
    // second new:enter: the scene entered when the fade began and is now just told that it is
    // shown.
    h.step();
    EXPECT_EQ(h.stage().getRunningScene(), newScene);
    EXPECT_EQ(log, (std::vector<std::string>{"new:enter", "old:exit", "new:shown"}));
}

TEST_F(TransitionTest, FadeDrawsTheOldSceneThenTheNewOneUnderAVeilOfItsColour) {
    Probe* oldProbe = Probe::create();
    oldScene->addChild(oldProbe);
    Probe* newProbe = Probe::create();
    newScene->addChild(newProbe);
    h.stage().replaceScene(FadeTransition::create(1.0f, newScene, {255, 255, 255}));

    struct Sample {
        int frames;  // frames stepped so far
        uint8_t veil;
        bool oldDrawn, newDrawn;
    };
    // Frame 15 is a quarter of the way, 30 the middle, 45 three quarters.
    const Sample samples[] = {{15, 128, true, false}, {30, 255, false, true}, {45, 128, false, true}};
    int stepped = 0;
    for (const Sample& sample : samples) {
        // Stops one frame short, so the draw counts read next bracket the sampled frame alone: 14
        // frames, then 1, for each sample.
        h.step(sample.frames - stepped - 1);
        const int oldDraws = oldProbe->draws, newDraws = newProbe->draws;
        h.step();  // the sampled frame
        stepped = sample.frames;
        const auto& commands = h.renderer().lastFrameCommands();
        ASSERT_FALSE(commands.empty());
        const auto& veil = commands.back();
        EXPECT_EQ(veil.kind, NullRenderer::CommandKind::Triangles);
        EXPECT_EQ(veil.texture, nullptr);
        EXPECT_EQ(oldProbe->draws > oldDraws, sample.oldDrawn) << sample.frames;
        EXPECT_EQ(newProbe->draws > newDraws, sample.newDrawn) << sample.frames;
        auto* fade = dynamic_cast<FadeTransition*>(h.stage().getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_NEAR(fade->getVeilOpacity(), sample.veil, 1) << sample.frames;
    }
}

TEST_F(TransitionTest, SlideBringsTheNewSceneUpFromBelow) {
    Probe* probe = Probe::create();
    probe->setPosition(10, 20);
    newScene->addChild(probe);
    h.stage().replaceScene(SlideInFromBottomTransition::create(0.5f, newScene));
    const float height = h.stage().getVisibleSize().height;
    // Half of the slide's 30 frames leaves half the height to go: with 480 visible the probe is
    // drawn at 20 - 240 = -220.
    h.step(15);
    EXPECT_NEAR(probe->drawnAt.x, 10, 1e-3);
    EXPECT_NEAR(probe->drawnAt.y, 20 - height / 2, 1e-2);
    h.step(15);
    h.step();
    EXPECT_EQ(h.stage().getRunningScene(), newScene);
    EXPECT_EQ(probe->drawnAt, Vec2(10, 20));
    EXPECT_EQ(probe->getPosition(), Vec2(10, 20));
    EXPECT_EQ(g_alive, 1);
}

TEST_F(TransitionTest, TouchesWaitForTheTransitionToEnd) {
    int touches = 0;
    auto* listener = SingleTouchListener::create();
    listener->onTouchBegan = [&touches](Touch*) {
        ++touches;
        return false;
    };
    h.stage().getInputRouter().addListener(listener, newScene);
    h.stage().replaceScene(FadeTransition::create(0.5f, newScene));
    h.step(10);
    h.tap({5, 5});
    EXPECT_EQ(touches, 0);
    h.step(30);
    h.tap({5, 5});
    EXPECT_EQ(touches, 1);
}

TEST_F(TransitionTest, ReplacedMidwayReleasesBothScenes) {
    h.stage().replaceScene(FadeTransition::create(1.0f, newScene));
    h.step(20);
    // The plain Scene is not counted, so 0 means that both the outgoing and the incoming scene
    // died. The log has no new:shown, as the fade was cut off before its end.
    h.runScene(Scene::create());
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"new:enter", "old:exit", "new:exit"}));
}

TEST_F(TransitionTest, SceneAskedForInTheFrameTheTransitionEndsWins) {
    // The request comes just before and just after the transition's own step in its last frame.
    for (int priority : {-1, 1}) {
        SCOPED_TRACE(priority);
        Watched* incoming = Watched::create("new", &log);
        auto* fade = FadeTransition::create(1.0f, incoming);
        h.stage().replaceScene(fade);
        h.step();
        Watched* third = Watched::create("third", &log);
        // Held by hand until frame 60, since nothing else owns it in the meantime, and released
        // once the stage has been given it.
        third->retain();
        // Starts at 1 for the frame already stepped, so the 59 steps below bring it to 60 in the
        // fade's last frame. Its address also serves as the scheduler's target.
        int frame = 1;
        Scheduler::shared().scheduleUpdate(&frame, [&frame, third](float) {
            if (++frame == 60) {
                Stage::instance().replaceScene(third);
                third->release();
            }
        }, priority);
        h.step(59);
        EXPECT_TRUE(fade->isFinished());
        Scheduler::shared().unscheduleUpdate(&frame);
        log.clear();
        h.step();
        EXPECT_EQ(h.stage().getRunningScene(), third);
        EXPECT_EQ(log, (std::vector<std::string>{"new:exit", "third:enter", "third:shown"}));
        EXPECT_EQ(g_alive, 1);
    }
}

TEST_F(TransitionTest, SceneBroughtInAgainByTheNextTransitionStaysOnScreen) {
    auto* fade = FadeTransition::create(1.0f, newScene);
    h.stage().replaceScene(fade);
    h.step();
    int frame = 1;
    Scheduler::shared().scheduleUpdate(&frame, [&frame, this](float) {
        if (++frame == 60) Stage::instance().replaceScene(FadeTransition::create(0.5f, newScene));
    }, -1);
    h.step(59);
    Scheduler::shared().unscheduleUpdate(&frame);
    int ticks = 0;
    newScene->schedule([&ticks](float) { ++ticks; }, "tick", 0);
    // 30 frames for the second fade, one for the hand-over and one to spare. One tick in each of
    // the 32 shows that the scene was not paused or taken down between the two transitions.
    h.step(32);
    EXPECT_EQ(h.stage().getRunningScene(), newScene);
    EXPECT_EQ(log, (std::vector<std::string>{"new:enter", "old:exit", "new:shown"}));
    EXPECT_EQ(ticks, 32);
    EXPECT_EQ(g_alive, 1);
}

TEST_F(TransitionTest, ZeroDurationAndMissingScene) {
    EXPECT_EQ(FadeTransition::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(SlideInFromBottomTransition::create(1.0f, nullptr), nullptr);
    // With a duration of 0, two frames are enough to start the transition, end it and hand over to
    // the new scene.
    h.stage().replaceScene(SlideInFromBottomTransition::create(0, newScene));
    h.step(2);
    EXPECT_EQ(h.stage().getRunningScene(), newScene);
    EXPECT_EQ(g_alive, 1);
}

}  // namespace
