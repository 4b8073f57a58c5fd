// Reference counting: autoreleased objects die at the end of the frame unless kept; replaced scenes die.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/Actions.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

int g_alive = 0;

// Counts live instances so a test sees exactly when one dies.
class Counted : public Scene {
public:
    static Counted* create() { return makeAutoreleased<Counted>(); }
    Counted() { ++g_alive; }

protected:
    ~Counted() override { --g_alive; }
};

class CountedNode : public Node {
public:
    static CountedNode* create() { return makeAutoreleased<CountedNode>(); }
    CountedNode() { ++g_alive; }

protected:
    ~CountedNode() override { --g_alive; }
};

// Each test makes its harness as a local, so it is torn down at the end of the test body and
// before TearDown runs. That order lets TearDown check that nothing was left alive; a harness held
// as a member would still exist at that point.
class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { g_alive = 0; }
    void TearDown() override { EXPECT_EQ(g_alive, 0) << "something outlived the harness"; }
};

TEST_F(LifetimeTest, AutoreleasedObjectDiesAtTheEndOfTheFrame) {
    qmtest::Harness h;
    h.runScene(Scene::create());
    CountedNode::create();
    EXPECT_EQ(g_alive, 1);
    h.step();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(LifetimeTest, RetainedOrParentedObjectsLive) {
    qmtest::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    CountedNode* kept = CountedNode::create();
    kept->retain();
    scene->addChild(CountedNode::create());
    // The steps drain the pool, leaving one reference for each node: the test's own and the
    // parent's. That is why the release and the removal below destroy them at once, with no
    // further step.
    h.step(3);
    EXPECT_EQ(g_alive, 2);
    kept->release();
    EXPECT_EQ(g_alive, 1);
    scene->removeAllChildren();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(LifetimeTest, ActionsKeepTheirNodeAliveUntilStopped) {
    qmtest::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    CountedNode* node = CountedNode::create();
    scene->addChild(node);
    bool fired = false;
    // The node leaves its parent (without cleanup) while its action still runs.
    node->runAction(Sequence::create({Delay::create(0.5f), CallFunc::create([&fired] { fired = true; })}));
    scene->removeChild(node, false);
    // 40 frames exceed the 30 the delay needs, but a node off screen does not advance its actions,
    // so the call stays out while the running action keeps the node alive.
    h.step(40);
    EXPECT_EQ(g_alive, 1);
    node->stopAllActions();
    h.step();
    EXPECT_EQ(g_alive, 0);
    EXPECT_FALSE(fired);
}

TEST_F(LifetimeTest, ReplacedSceneIsReleased) {
    qmtest::Harness h;
    Counted* first = Counted::create();
    first->addChild(CountedNode::create());
    h.runScene(first);
    EXPECT_EQ(g_alive, 2);
    EXPECT_EQ(h.stage().getRunningScene(), first);

    Counted* second = Counted::create();
    h.stage().replaceScene(second);
    EXPECT_EQ(h.stage().getRunningScene(), first);  // swapped at the start of the next frame
    h.step();
    EXPECT_EQ(h.stage().getRunningScene(), second);
    // Swapping releases the old scene and with it the child it held: two objects go, and just
    // second is left.
    EXPECT_EQ(g_alive, 1);
}

TEST_F(LifetimeTest, SceneReplacedTwiceInOneFrameDropsTheUnusedOne) {
    qmtest::Harness h;
    h.runScene(Scene::create());
    // Just the pending slot and the pool hold this scene. The second call takes the slot, so this
    // one must die without having been shown.
    h.stage().replaceScene(Counted::create());
    Counted* winner = Counted::create();
    h.stage().replaceScene(winner);
    h.step();
    EXPECT_EQ(h.stage().getRunningScene(), winner);
    EXPECT_EQ(g_alive, 1);
}

TEST_F(LifetimeTest, SceneFullOfActionsTimersAndListenersIsReleased) {
    qmtest::Harness h;
    Counted* scene = Counted::create();
    CountedNode* node = CountedNode::create();
    scene->addChild(node);
    node->runAction(Forever::create(Move::by(1.0f, {1, 0})));
    node->schedule([](float) {}, "tick", 0.1f);
    auto* listener = SingleTouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    h.stage().getInputRouter().addListener(listener, node);
    scene->addChild(Menu::create({MenuItem::create([](MenuItem*) {})}));
    h.runScene(scene);
    // Leaves a finger down, so the swap also has to let go of a touch that a listener may have
    // claimed.
    h.touchDown({1, 1});
    h.step(10);
    const size_t listenersBefore = h.stage().getInputRouter().getListenerCount();
    EXPECT_GE(listenersBefore, 2u);

    // Nothing is stopped or unregistered by hand; the swap has to end the endless action, the
    // timer and the listeners, or they could keep the node alive.
    h.runScene(Scene::create());
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(h.stage().getInputRouter().getListenerCount(), 0u);
    EXPECT_EQ(ActionRunner::shared().getNumberOfTargets(), 0u);
}

// Leaves the tree from inside its own callbacks and notes how many counted objects were alive
// right after (read from a global: touching a member would be the fault under test).
class SelfRemover : public CountedNode {
public:
    static SelfRemover* create() { return makeAutoreleased<SelfRemover>(); }
    void update(float) override { leave(); }
    void leave() {
        removeFromParent();
        aliveAfterLeaving = g_alive;
    }
    // Starts at -1, a value no count can have, so a callback that never ran cannot pass for a
    // result.
    static inline int aliveAfterLeaving = -1;
};

TEST_F(LifetimeTest, NodeRemovedInItsOwnCallbackLivesUntilTheCallReturns) {
    struct Case {
        const char* how;
        // wire attaches the callback and fire triggers it. Both are plain function pointers, so
        // the lambdas in the table must not capture anything.
        void (*wire)(SelfRemover*);
        void (*fire)(qmtest::Harness&);
    };
    const Case cases[] = {
        {"update", [](SelfRemover* node) { node->scheduleUpdate(); }, [](qmtest::Harness& h) { h.step(); }},
        {"timer", [](SelfRemover* node) { node->schedule([node](float) { node->leave(); }, "leave", 0); },
         [](qmtest::Harness& h) { h.step(); }},
        {"touch",
         [](SelfRemover* node) {
             auto* listener = SingleTouchListener::create();
             listener->onTouchBegan = [node](Touch*) {
                 node->leave();
                 return false;
             };
             Stage::instance().getInputRouter().addListener(listener, node);
         },
         [](qmtest::Harness& h) { h.tap({1, 1}); }},
        {"key",
         [](SelfRemover* node) {
             auto* listener = KeyListener::create();
             listener->onKeyPressed = [node](Key) { node->leave(); };
             Stage::instance().getInputRouter().addListener(listener, node);
         },
         [](qmtest::Harness& h) { h.pressKey(Key::Back); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        qmtest::Harness h;
        Scene* scene = Scene::create();
        SelfRemover* node = SelfRemover::create();
        scene->addChild(node);
        h.runScene(scene);  // the frame drains the pool: the scene holds the node's last reference
        c.wire(node);
        SelfRemover::aliveAfterLeaving = -1;
        c.fire(h);
        // Removal gave up the last reference, so whoever makes the call must hold one of its own
        // until the callback returns. It has to let go right after, or the node would still count
        // in the next check.
        EXPECT_EQ(SelfRemover::aliveAfterLeaving, 1);
        EXPECT_EQ(g_alive, 0);
    }
}

// On leaving the screen, takes itself out of its parent or moves to another one.
class Wanderer : public CountedNode {
public:
    static Wanderer* create() { return makeAutoreleased<Wanderer>(); }
    void onExit() override {
        // The base runs first, while the node is still attached. The removal then starts a second
        // time inside the parent's own removeChild, so the parent has to cope with a child that is
        // already gone.
        CountedNode::onExit();
        removeFromParent();
        if (home) home->addChild(this);
    }
    Node* home = nullptr;
};

TEST_F(LifetimeTest, ChildThatLeavesItsParentOnExitKeepsItsReferencesRight) {
    for (bool movesOn : {false, true}) {
        SCOPED_TRACE(movesOn);
        qmtest::Harness h;
        Scene* scene = Scene::create();
        Node* home = Node::create();
        home->retain();
        Wanderer* child = Wanderer::create();
        child->retain();
        if (movesOn) child->home = home;
        scene->addChild(child);
        h.runScene(scene);
        scene->removeChild(child);
        EXPECT_EQ(child->getParent(), movesOn ? home : nullptr);
        // One reference is the test's own; the second belongs to home when the child moved there.
        // Releasing twice for one removal would show a lower number, a missed release a higher
        // one.
        EXPECT_EQ(child->referenceCount(), movesOn ? 2 : 1);
        EXPECT_EQ(scene->getChildren().size(), 0u);
        child->release();
        home->release();
    }
}

TEST_F(LifetimeTest, EndingTheStageReleasesEverything) {
    qmtest::Harness h;
    Counted* scene = Counted::create();
    scene->addChild(CountedNode::create());
    h.runScene(scene);
    h.stage().replaceScene(Counted::create());  // pending, never shown
    h.stage().end();
    // The running scene, its child and the pending scene are three counted objects, and each must
    // be gone once this frame is over.
    h.step();
    EXPECT_TRUE(h.stage().hasEnded());
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(h.stage().getRunningScene(), nullptr);
}

TEST_F(LifetimeTest, StoppedFrameLoopHoldsTimeUntilStarted) {
    qmtest::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    int calls = 0;
    // An interval of 0 fires in each frame, so calls counts the frames that reached the scheduler.
    scene->schedule([&calls](float) { ++calls; }, "t", 0);
    h.stage().stopAnimation();
    h.step(30);
    EXPECT_EQ(calls, 0);
    h.stage().startAnimation();
    // Two calls and not 32: the time that passed while stopped is not made up afterwards.
    h.step(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
