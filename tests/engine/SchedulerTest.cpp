// Timers and per-frame updates: exact frames for intervals, repeats and first delays, pausing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

// Puts one node on a running scene and numbers frames from there, so a test can say exactly in
// which frame a callback ran. The expected numbers rest on 60 frames to the second: 0.5 s is frame
// 30.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.runScene(scene);
        // Read after runScene(), so frames counted up to here do not shift the numbers. While the
        // next frame runs, framesStepped() still equals start, which is why frameNow() adds 1.
        start = h.framesStepped();
    }
    // 1-based frame number (counted from SetUp) of the frame now running.
    uint64_t frameNow() const { return h.framesStepped() - start + 1; }

    Scene* scene = nullptr;
    Node* node = nullptr;
    uint64_t start = 0;
    // Last, so it is torn down before the state above.
    qmtest::Harness h;
};

// repeat counts the calls after the first, and a delay other than 0 stands in for the first
// interval alone. Interval 1.0 with repeat 2 and delay 0.5 gives frame 30, then 60 frames more
// twice: 90 and 150.
TEST_F(SchedulerTest, IntervalsRepeatsAndFirstDelayLandOnTheirFrames) {
    struct Case {
        float interval;
        int repeat;
        float delay;
        std::vector<uint64_t> frames;
    };
    const Case cases[] = {
        {0.5f, 2, 0, {30, 60, 90}},
        {1.0f, 2, 0.5f, {30, 90, 150}},
        {0.1f, 0, 0, {6}},
        {0, 2, 0, {1, 2, 3}},
        // An every-frame timer with a first delay still runs once per frame.
        {0, 2, 0.5f, {30, 31, 32}},
        {1.5f, Scheduler::kRepeatForever, 0, {90, 180, 270, 360}},
    };
    int index = 0;
    for (const Case& c : cases) {
        std::vector<uint64_t> frames;
        start = h.framesStepped();
        const std::string key = "timer" + std::to_string(index++);
        node->schedule([&](float) { frames.push_back(frameNow()); }, key, c.interval, c.repeat, c.delay);
        h.step(400);
        // The endless timer would otherwise go on writing to frames, which dies at the end of this
        // pass.
        node->unschedule(key);
        EXPECT_EQ(frames, c.frames) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, OneShotTimersOnLongDelays) {
    for (auto [delay, frame] : {std::pair{9.5f, 570u}, std::pair{10.5f, 630u}}) {
        start = h.framesStepped();
        std::vector<uint64_t> frames;
        node->scheduleOnce([&](float) { frames.push_back(frameNow()); }, "once", delay);
        h.step(700);
        EXPECT_EQ(frames, std::vector<uint64_t>{frame}) << delay;
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, PauseFreezesTimeOfTimersAndUpdates) {
    struct Counter : Node {
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto* counter = makeAutoreleased<Counter>();
    scene->addChild(counter);
    counter->scheduleUpdate();
    std::vector<uint64_t> frames;
    // Runs for 30 frames, sleeps for 120 and needs 30 more to fill its second, so it fires in
    // frame 30 + 120 + 30 = 180.
    counter->schedule([&](float) { frames.push_back(frameNow()); }, "tick", 1.0f);

    h.step(30);
    counter->pause();
    EXPECT_TRUE(counter->isPaused());
    h.step(120);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_TRUE(frames.empty());
    counter->resume();
    h.step(30);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_EQ(frames, std::vector<uint64_t>{180});
}

TEST_F(SchedulerTest, TimersOfANodeOffScreenWaitUntilItEnters) {
    Node* later = Node::create();
    later->retain();  // kept across frames before it has a parent
    int calls = 0;
    later->schedule([&](float) { ++calls; }, "t", 0.5f);
    h.step(60);
    EXPECT_EQ(calls, 0);
    scene->addChild(later);
    h.step(30);
    EXPECT_EQ(calls, 1);
    later->removeFromParent();
    h.step(60);
    EXPECT_EQ(calls, 1);
    // Leaving the scene drops the timer altogether. The retain above keeps the node alive past
    // removeFromParent(), so it can still be asked.
    EXPECT_FALSE(later->isScheduled("t"));
    later->release();
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers) {
    std::vector<std::string> log;
    node->schedule(
        [&](float) {
            log.push_back("a" + std::to_string(frameNow()));
            node->unschedule("a");
            // Scheduled during frame 1 but first run in frame 2: a timer added by a callback waits
            // for the next frame. Interval 0 with repeat 1 then makes two calls, b2 and b3.
            node->schedule([&](float) { log.push_back("b" + std::to_string(frameNow())); }, "b", 0, 1);
        },
        "a", 0);
    h.step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b2", "b3"}));
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesTheTimer) {
    int calls = 0;
    node->schedule([&](float) { calls += 1; }, "k", 1.0f);
    node->schedule([&](float) { calls += 10; }, "k", 0.5f);
    h.step(60);
    EXPECT_EQ(calls, 20);
}

TEST_F(SchedulerTest, ACallbackThatReplacesItselfFinishesWithItsOwnState) {
    std::vector<std::string> log;
    const std::string name(64, 'x');  // long enough to live on the heap inside the callback
    node->schedule(
        [&, name](float) {
            node->schedule([&](float) { log.push_back("new"); }, "k", 0);
            // Reads the callback's own copy of name after its key has gone to another timer, so
            // the scheduler must keep the running callback alive until it returns.
            log.push_back(name);
        },
        "k", 0);
    h.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{name, "new"}));
}

// Lower numbers run first and ties go to the one scheduled earlier: -5, 0, then the two at 5 in
// the order a, c.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::vector<int> order;
    Scheduler& scheduler = Scheduler::shared();
    int a, b, c, d;
    scheduler.scheduleUpdate(&a, [&](float) { order.push_back(1); }, 5);
    scheduler.scheduleUpdate(&b, [&](float) { order.push_back(2); }, -5);
    scheduler.scheduleUpdate(&c, [&](float) { order.push_back(3); }, 5);
    scheduler.scheduleUpdate(&d, [&](float) { order.push_back(4); }, 0);
    h.step();
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
    // The callbacks refer to the local order and belong to no node that would take them along, so
    // they are removed by hand.
    for (const void* target : {(void*)&a, (void*)&b, (void*)&c, (void*)&d}) scheduler.unscheduleUpdate(target);
}

TEST_F(SchedulerTest, TimeScaleSpeedsUpEveryTimer) {
    std::vector<uint64_t> frames;
    node->scheduleOnce([&](float) { frames.push_back(frameNow()); }, "s", 1.0f);
    Scheduler::shared().setTimeScale(2);
    h.step(60);
    EXPECT_EQ(frames, std::vector<uint64_t>{30});
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoTimerBehind) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    int calls = 0;
    doomed->schedule([&](float) { ++calls; }, "t", 0);
    h.step();
    doomed->removeFromParent();  // the last reference: the node dies here
    h.step(10);
    // The one call comes from the frame before the removal; a timer left behind would go on
    // counting in the ten frames after it.
    EXPECT_EQ(calls, 1);
}

}  // namespace
