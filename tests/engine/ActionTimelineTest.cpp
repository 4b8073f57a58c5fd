// Action timing: composite actions must put every part on one exact timeline of fixed frames.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Harness.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// A node with a percentage, standing in for a progress meter.
class Meter : public Node, public ProgressTarget {
public:
    static Meter* create() { return makeAutoreleased<Meter>(); }
    void setPercentage(float percent) override { value = percent; }
    float getPercentage() const override { return value; }
    float value = 0;
};

class ActionTimelineTest : public ::testing::Test {
protected:
    // The node gets its parent before the scene runs. Both are autoreleased, and running the scene
    // steps a frame that drains the pool, so a loose node would be gone afterwards.
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.runScene(scene);
    }

    // Steps until `fired` is set; returns the number of frames that took (-1 after `limit`).
    int framesUntil(const bool& fired, int limit = 2000) {
        // The flag is read after each step, so a call made in the very next frame gives 1, never
        // 0.
        for (int frame = 1; frame <= limit; ++frame) {
            h.step();
            if (fired) return frame;
        }
        return -1;
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    // Last, so it is torn down before the state above.
    qmtest::Harness h;
};

TEST_F(ActionTimelineTest, CallAfterDelayLandsOnItsFrame) {
    struct Case {
        float delay;
        int frame;
    };
    // At 60 frames a second 9.5 s is frame 570 and 0.1 s is frame 6. A zero delay still needs one
    // step, because the action first advances in the next frame. The long delays would expose a
    // rounding error that adds up over hundreds of frames.
    for (const Case& c : {Case{9.5f, 570}, Case{10.5f, 630}, Case{0.1f, 6}, Case{1.0f, 60}, Case{0, 1}}) {
        bool fired = false;
        node->runAction(Sequence::create({Delay::create(c.delay), CallFunc::create([&fired] { fired = true; })}));
        EXPECT_EQ(framesUntil(fired), c.frame) << "delay " << c.delay;
    }
}

TEST(ActionTimeline, SequenceHandsLeftOverTimeToTheNextPart) {
    // 0.3 s frames do not divide the 0.5 s parts: the second move must get the 0.1 s left over.
    qmtest::HarnessOptions options;
    options.frameSeconds = 0.3f;
    qmtest::Harness h(options);
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    h.runScene(scene);

    node->runAction(Sequence::create({Move::by(0.5f, {100, 0}), Move::by(0.5f, {0, 100})}));
    h.step();
    EXPECT_NEAR(node->getPosition().x, 60, 1e-3);
    h.step();
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
    // After two frames 0.6 s have passed: the first move used 0.5 s, and the second has had 0.1 of
    // its 0.5 s, a fifth of 100. Dropping the rest at the boundary would leave y at 0.
    EXPECT_NEAR(node->getPosition().y, 20, 1e-3);
    h.step(2);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, CallsInsideASequenceRunInOrderOnTheirFrames) {
    std::vector<std::pair<int, uint64_t>> calls;
    auto mark = [&](int id) { return CallFunc::create([&calls, id, this] { calls.push_back({id, h.framesStepped()}); }); };
    const uint64_t start = h.framesStepped();
    // The 0.5 s delay ends in the 30th frame, when 29 are already counted, and 0.75 s in the 45th,
    // hence 44. Calls take no time, so marks 2 and 3 share a frame and just the list order tells
    // them apart.
    node->runAction(Sequence::create({mark(1), Delay::create(0.5f), mark(2), mark(3), Delay::create(0.25f), mark(4)}));
    h.step(60);
    ASSERT_EQ(calls.size(), 4u);
    // framesStepped() inside a call counts the frames before the current one.
    const std::vector<std::pair<int, uint64_t>> expected = {{1, start}, {2, start + 29}, {3, start + 29}, {4, start + 44}};
    EXPECT_EQ(calls, expected);
}

// Stands in for a game object whose member functions are bound into calls.
struct Counter {
    void add(int amount) { total += amount; }
    void addNode(Node* target, int amount) { total += target ? amount : 0; }
    int total = 0;
};

TEST_F(ActionTimelineTest, CallTakesBoundFunctionsAndLambdas) {
    Counter counter;
    Node* seen = nullptr;
    // The amounts 1, 10 and 100 use separate digits, so 111 means that each of the three ran once.
    // A std::bind object ignores surplus arguments, so the first fits a call with or without a
    // node. The empty std::function must be passed over, since invoking it would throw.
    node->runAction(Sequence::create({
        CallFunc::create(std::bind(&Counter::add, &counter, 1)),
        CallFunc::create(std::bind(&Counter::addNode, &counter, std::placeholders::_1, 10)),
        CallFunc::create([&counter] { counter.add(100); }),
        CallFunc::create([&seen](Node* target) { seen = target; }),
        CallFunc::create(std::function<void()>()),
    }));
    h.step();
    EXPECT_EQ(counter.total, 111);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionTimelineTest, ParallelRunsItsPartsTogetherAndLastsAsTheLongest) {
    node->runAction(Parallel::create({Move::by(1.0f, {100, 0}), Fade::out(0.5f)}));
    h.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPosition().x, 50, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, RepeatRunsExactlyItsCount) {
    std::vector<uint64_t> frames;
    const uint64_t start = h.framesStepped();
    // The + 1 turns the count of frames before the current one into the number of the current
    // frame, so 0.25 s rounds end on 15, 30, 45 and 60.
    node->runAction(Repeat::create(
        Sequence::create({Delay::create(0.25f), CallFunc::create([&] { frames.push_back(h.framesStepped() - start + 1); })}),
        4));
    h.step(200);
    EXPECT_EQ(frames, (std::vector<uint64_t>{15, 30, 45, 60}));
}

TEST_F(ActionTimelineTest, RepeatOfInstantActionsRunsAllInOneFrame) {
    int count = 0;
    // Rounds without duration leave the frame's time unspent, so the repeat has to go on within
    // the same step; one round a frame would give 1 here.
    node->runAction(Repeat::create(CallFunc::create([&count] { ++count; }), 3));
    h.step();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, ForeverKeepsTheBeatOverManyRounds) {
    std::vector<uint64_t> frames;
    const uint64_t start = h.framesStepped();
    node->runAction(Forever::create(
        Sequence::create({Delay::create(0.5f), CallFunc::create([&] { frames.push_back(h.framesStepped() - start + 1); })})));
    h.step(600);
    ASSERT_EQ(frames.size(), 20u);
    // Time left over at the end of a round has to carry into the next; losing a little each time
    // would push later rounds off their frame.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 30 * (i + 1)) << "round " << i;
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimelineTest, SpeedScalesTimeAndMayChangeWhileRunning) {
    bool fired = false;
    auto* speed = Speed::create(Sequence::create({Delay::create(1.0f), CallFunc::create([&fired] { fired = true; })}), 2);
    node->runAction(speed);
    EXPECT_EQ(framesUntil(fired), 30);

    fired = false;
    speed = Speed::create(Sequence::create({Delay::create(1.0f), CallFunc::create([&fired] { fired = true; })}), 2);
    node->runAction(speed);
    h.step(15);  // half of the inner second is gone
    // The 15 frames at double speed used 0.5 s of the inner second. The other 0.5 s at half speed
    // takes a full second, 60 frames. The pointer is still valid because a running action is kept
    // alive across frames.
    speed->setSpeed(0.5f);
    EXPECT_EQ(framesUntil(fired), 60);
}

TEST_F(ActionTimelineTest, EaseCurvesKeepTheirEndsAndShapes) {
    using C = Ease::Curve;
    for (C curve : {C::BackIn, C::BackOut, C::BackInOut, C::ExponentialIn, C::ExponentialOut, C::ExponentialInOut}) {
        // Compared exactly, since an eased action could otherwise miss its target. The plain
        // exponential 2^(10(t - 1)) gives about 0.001 at t = 0, so this end does not come out
        // exact by itself.
        EXPECT_EQ(Ease::apply(curve, 0), 0) << static_cast<int>(curve);
        EXPECT_EQ(Ease::apply(curve, 1), 1) << static_cast<int>(curve);
    }
    struct Case {
        C curve;
        float t, value;
    };
    // ExponentialIn at 0.5 is 2^-5 = 0.03125, and ExponentialOut mirrors it to 0.96875. The in-out
    // form fits both into half the range: at 0.25 it is half of 0.03125. The back curves leave the
    // range 0 to 1, so code fed by them must cope with such values.
    const Case cases[] = {
        {C::BackIn, 0.5f, -0.0876975f},     // dips below the start before leaving
        {C::BackOut, 0.5f, 1.0876975f},     // overshoots the end before settling
        {C::BackInOut, 0.5f, 0.5f},
        {C::BackInOut, 0.25f, -0.0996818f},
        {C::ExponentialIn, 0.5f, 0.03125f},
        {C::ExponentialOut, 0.5f, 0.96875f},
        {C::ExponentialInOut, 0.25f, 0.015625f},
        {C::ExponentialInOut, 0.75f, 0.984375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::apply(c.curve, c.t), c.value, 1e-5) << static_cast<int>(c.curve) << " at " << c.t;
}

TEST_F(ActionTimelineTest, EasedMoveOvershootsAndEndsOnTarget) {
    node->setPosition(0, 0);
    node->runAction(Ease::backOut(Move::to(1.0f, {100, 0})));
    h.step(30);
    EXPECT_GT(node->getPosition().x, 100);
    h.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTimelineTest, EasedFadeAndScaleOvershootWithoutWrapping) {
    node->setOpacity(200);
    node->runAction(Ease::backIn(Fade::out(1.0f)));
    node->runAction(Ease::backOut(Scale::to(1.0f, 2.0f)));
    h.step(30);
    // 200 + 200 * 0.0877 is 217.54, so 218 also requires rounding to the nearest; truncation would
    // give 217.
    EXPECT_EQ(node->getOpacity(), 218);  // backs up past the start, eased value -0.0877
    EXPECT_GT(node->getScale(), 2.0f);
    h.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getScale(), 2.0f);

    node->setOpacity(250);
    node->runAction(Ease::backIn(Fade::to(1.0f, 0)));
    h.step(30);
    EXPECT_EQ(node->getOpacity(), 255);  // 250 + 21.9 is clamped, not wrapped to 16
}

TEST_F(ActionTimelineTest, ProgressDrivesThePercentageToItsExactEnd) {
    Meter* meter = Meter::create();
    scene->addChild(meter);
    meter->runAction(ProgressAction::to(1.0f, 35));
    h.step(30);
    EXPECT_NEAR(meter->value, 17.5f, 1e-3);
    h.step(30);
    EXPECT_EQ(meter->value, 35);

    bool done = false;
    meter->runAction(Sequence::create({ProgressAction::to(1.5f, 99.9f), CallFunc::create([&done] { done = true; })}));
    EXPECT_EQ(framesUntil(done), 90);
    EXPECT_EQ(meter->value, 99.9f);

    // fromTo must start at the given 99.9999 and not at the meter's current 99.9, which would give
    // 49.95 at half time, well outside the tolerance.
    meter->runAction(ProgressAction::fromTo(2.0f, 99.9999f, 0));
    h.step(60);
    EXPECT_NEAR(meter->value, 49.99995f, 1e-3);
    h.step(60);
    EXPECT_EQ(meter->value, 0);
}

TEST_F(ActionTimelineTest, ProgressOnANodeWithoutPercentageOnlyLetsTimePass) {
    bool done = false;
    // A plain Node is no ProgressTarget, so there is nothing to write to. The action must still
    // take its 0.5 s, or the call behind it would come too early.
    node->runAction(Sequence::create({ProgressAction::to(0.5f, 50), CallFunc::create([&done] { done = true; })}));
    EXPECT_EQ(framesUntil(done), 30);
    EXPECT_TRUE(h.logContains("ProgressAction"));
}

TEST_F(ActionTimelineTest, CloneRunsIndependentlyOnAnotherNode) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = Sequence::create({Move::by(0.5f, {10, 0}), Move::by(0.5f, {0, 10})});
    node->runAction(move);
    h.step(30);
    // The source is halfway through at this moment. The clone must begin at the start with its own
    // clock: 30 frames later it has made just the first move, while the original is done.
    other->runAction(move->clone());
    h.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_NEAR(other->getPosition().x, 10, 1e-4);
    EXPECT_NEAR(other->getPosition().y, 0, 1e-4);
    h.step(30);
    EXPECT_EQ(other->getPosition(), Vec2(10, 10));
}

TEST_F(ActionTimelineTest, StoppedActionNeverReachesItsCall) {
    bool fired = false;
    Action* action = node->runAction(Sequence::create({Delay::create(0.5f), CallFunc::create([&fired] { fired = true; })}));
    action->setTag(5);
    h.step(20);
    node->stopActionByTag(5);
    h.step(60);
    EXPECT_FALSE(fired);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, StoppedBlinkShowsTheNodeAgainAndForgetsIt) {
    Action* blink = node->runAction(Blink::create(1.0f, 2));
    // Stopping drops the runner's hold on the action, and the test still reads its target
    // afterwards.
    blink->retain();
    // Two blinks in 1.0 s give phases of 0.25 s or 15 frames, hidden first, so frame 10 is in a
    // hidden phase.
    h.step(10);
    ASSERT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(blink->getTarget(), nullptr);
    blink->release();
}

TEST_F(ActionTimelineTest, CallThatStopsItsOwnActionEndsItThere) {
    int calls = 0;
    auto stopAll = [&calls](Node* target) {
        ++calls;
        target->stopAllActions();
    };
    // Adds 100 so that a failure tells its cause: 101 means a later part ran, 2 or 3 means the
    // stopping call was repeated.
    auto count = [&calls] { calls += 100; };
    struct Case {
        const char* name;
        // A factory and not a ready action: autoreleased actions built up front would die at the
        // end of the first case's frame.
        std::function<FiniteAction*()> make;
    };
    const Case cases[] = {
        {"sequence", [&] { return Sequence::create({CallFunc::create(stopAll), CallFunc::create(count)}); }},
        {"repeat", [&] { return Repeat::create(CallFunc::create(stopAll), 3); }},
        {"parallel", [&] { return Parallel::create({CallFunc::create(stopAll), CallFunc::create(count)}); }},
        {"nested",
         [&] {
             return Sequence::create(
                 {Repeat::create(Sequence::create({CallFunc::create(stopAll)}), 2), CallFunc::create(count)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        node->runAction(c.make());
        h.step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    calls = 0;
    // A call without duration could repeat within one frame for good, so Forever has to notice the
    // stop before starting another round.
    node->runAction(Forever::create(CallFunc::create(stopAll)));
    h.step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimelineTest, PausedNodeHoldsItsActionsAndResumesWhereItStopped) {
    bool fired = false;
    node->runAction(Sequence::create({Delay::create(1.0f), CallFunc::create([&fired] { fired = true; })}));
    h.step(30);
    node->pause();
    h.step(120);
    EXPECT_FALSE(fired);
    node->resume();
    EXPECT_EQ(framesUntil(fired), 30);
}

TEST_F(ActionTimelineTest, ActionOnANodeOffScreenWaitsUntilItEnters) {
    Node* later = Node::create();
    later->retain();  // kept across frames before it has a parent
    later->runAction(Move::by(0.5f, {50, 0}));
    h.step(30);
    EXPECT_EQ(later->getPosition(), Vec2(0, 0));
    scene->addChild(later);
    h.step(30);
    EXPECT_EQ(later->getPosition(), Vec2(50, 0));
    later->release();
}

TEST_F(ActionTimelineTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Samples at frames 14, 29, 44 and 59, one before each 15-frame phase ends, so the result
        // does not depend on which phase the boundary frame belongs to.
        h.step(14);
        seen.push_back(node->isVisible());
        h.step(1);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    h.step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTimelineTest, JumpAndBezierEndExactlyOnTheirTargets) {
    node->runAction(Jump::by(1.0f, {100, 0}, 40, 2));
    h.step(15);
    EXPECT_NEAR(node->getPosition().y, 40, 1e-2);  // top of the first jump
    h.step(45);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));

    Node* other = Node::create();
    scene->addChild(other);
    // At half time the cubic weights are 1, 3, 3, 1 over 8: x is (3 * 100 + 100) / 8 = 50 and y is
    // (3 * 100 + 3 * 100) / 8 = 75.
    other->runAction(Bezier::to(0.5f, BezierPath{{0, 100}, {100, 100}, {100, 0}}));
    h.step(15);
    EXPECT_NEAR(other->getPosition().x, 50, 1e-2);
    EXPECT_NEAR(other->getPosition().y, 75, 1e-2);
    h.step(15);
    EXPECT_EQ(other->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTimelineTest, ScaleShowHideAndRemoveSelfInOneSequence) {
    node->retain();
    node->runAction(Sequence::create(
        {Hide::create(), Scale::to(0.5f, 2.0f), Show::create(), Scale::by(0.5f, 0.5f, 3.0f), RemoveSelf::create()}));
    h.step();
    EXPECT_FALSE(node->isVisible());
    h.step(29);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_TRUE(node->isVisible());
    // Scale::by multiplies the scale found when it starts, 2 * 0.5 = 1 and 2 * 3 = 6. Taking the
    // scale at creation, 1, would end at 0.5 and 3.
    h.step(30);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 6.0f);
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
}

}  // namespace
