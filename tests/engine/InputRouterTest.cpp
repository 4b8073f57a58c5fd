// Touch and key dispatch: who hears a touch first, who may swallow it, who never hears it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Each test starts with an empty scene on screen. Handlers append to the one events list, so a
// single comparison checks who was called and in which order.
class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
    }

    // A node with a single-touch listener that logs "<name>:<phase>" and claims when `claims` is set.
    Node* listening(const std::string& name, Node* parent, int z = 0, bool claims = true, bool swallow = false) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        auto* listener = SingleTouchListener::create();
        listener->setSwallowTouches(swallow);
        // The handlers outlive this call, so name and claims are captured by value. The returned
        // flag is the claim: a listener that returns false gets no later phase of that touch.
        listener->onTouchBegan = [this, name, claims](Touch*) {
            events.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*) { events.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*) { events.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*) { events.push_back(name + ":cancelled"); };
        router().addListener(listener, node);
        return node;
    }

    InputRouter& router() { return h.stage().getInputRouter(); }

    Scene* scene = nullptr;
    std::vector<std::string> events;
    // Last, so it is torn down before the state above.
    qmtest::Harness h;
};

// Everyone declines, so the touch passes through the whole stack. Raised comes first in spite of
// local z -3, since its global z is 1. Front (z 5) follows, then sibling over parent at equal z 0.
// Child at z 0 lies above parent, and below at z -1 lies behind it.
TEST_F(InputRouterTest, TopmostNodeHearsFirst) {
    Node* parent = listening("parent", scene, 0, false);
    listening("below", parent, -1, false);
    listening("child", parent, 0, false);
    listening("sibling", scene, 0, false);   // arrived after parent: above it and its children
    listening("front", scene, 5, false);
    Node* raised = listening("raised", scene, -3, false);
    raised->setGlobalZOrder(1);              // global z beats the tree order
    h.touchDown({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"raised:began", "front:began", "sibling:began", "child:began",
                                                "parent:began", "below:began"}));
}

// Both listeners on the front node come first, then the one on under. The multi-touch listener is
// last although its node is in front of under: single-touch listeners get the touch before
// multi-touch ones, whatever the node order.
TEST_F(InputRouterTest, ListenersSharingANodeHearNewestFirst) {
    Node* shared = listening("older", scene, 1, false);
    listening("under", scene, 0, false);
    auto* multi = MultiTouchListener::create();
    multi->onTouchesBegan = [this](const std::vector<Touch*>&) { events.push_back("multi:began"); };
    router().addListener(multi, shared);
    auto* newer = SingleTouchListener::create();
    newer->onTouchBegan = [this](Touch*) {
        events.push_back("newer:began");
        return false;
    };
    router().addListener(newer, shared);
    h.touchDown({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"newer:began", "older:began", "under:began", "multi:began"}));
}

TEST_F(InputRouterTest, ReorderingCountsAsANewArrivalButTheSameZOrderKeepsThePlace) {
    Node* first = listening("first", scene, 0, false);
    listening("second", scene, 0, false);
    first->setLocalZOrder(0);
    h.touchDown({0, 0});
    h.touchUp({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"second:began", "first:began"}));
    events.clear();
    // Two real changes, 0 to 1 and back to 0, leave first level with second again, but it now
    // counts as the newer arrival and lies above.
    first->setLocalZOrder(1);
    first->setLocalZOrder(0);
    h.touchDown({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"first:began", "second:began"}));
}

TEST_F(InputRouterTest, SwallowingClaimHidesTheTouchFromEverythingBelow) {
    listening("bottom", scene, 0, true);
    // Claims and swallows. Top, above it, has already claimed and keeps its touch; bottom and the
    // multi-touch listener get neither the start nor any later phase.
    listening("middle", scene, 1, true, true);
    listening("top", scene, 2, true);
    auto* multi = MultiTouchListener::create();
    int multiCalls = 0;
    multi->onTouchesBegan = [&](const std::vector<Touch*>&) { ++multiCalls; };
    router().addListener(multi, scene);

    h.touchDown({5, 5});
    h.touchMove({6, 6});
    h.touchUp({6, 6});
    EXPECT_EQ(events, (std::vector<std::string>{"top:began", "middle:began", "top:moved", "middle:moved",
                                                "top:ended", "middle:ended"}));
    EXPECT_EQ(multiCalls, 0);
}

// Hearing the start gives no right to the rest: declines is on top and is asked first, yet only
// the claimant is called for the move and the end.
TEST_F(InputRouterTest, OnlyClaimantsHearMovesAndTheEnd) {
    listening("claims", scene, 0, true);
    listening("declines", scene, 1, false);
    h.touchDown({1, 1});
    h.touchMove({2, 2});
    h.touchUp({2, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"declines:began", "claims:began", "claims:moved", "claims:ended"}));
    EXPECT_EQ(router().getActiveTouchCount(), 0u);
}

// Four blocks are tried at once: an invisible ancestor, a paused node, a disabled listener and a
// node outside the running scene. Lifting the first three lets their listeners hear again without
// being added anew, newest first as all have z 0; loose stays silent in both rounds.
TEST_F(InputRouterTest, HiddenPausedAndOffScreenNodesHearNothing) {
    Node* hiddenParent = Node::create();
    scene->addChild(hiddenParent);
    listening("hidden", hiddenParent);
    hiddenParent->setVisible(false);
    Node* paused = listening("paused", scene);
    paused->pause();
    Node* holder = Node::create();
    scene->addChild(holder);
    auto* disabled = SingleTouchListener::create();
    disabled->onTouchBegan = [this](Touch*) {
        events.push_back("disabled:began");
        return true;
    };
    disabled->setEnabled(false);
    router().addListener(disabled, holder);
    // Off screen: a node in no running scene.
    Node* loose = Node::create();
    listening("loose", loose);
    listening("shown", scene);

    h.touchDown({0, 0});
    h.touchUp({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"shown:began", "shown:ended"}));

    events.clear();
    paused->resume();
    hiddenParent->setVisible(true);
    disabled->setEnabled(true);
    h.touchDown({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"shown:began", "disabled:began", "paused:began", "hidden:began"}));
}

// Finger 1 at x 100 is claimed and swallowed. Fingers 2 and 3 at 600 and 700 are declined, so
// swallowing does not apply to them and they reach the multi-touch listener.
TEST_F(InputRouterTest, EachFingerIsClaimedOnItsOwn) {
    Node* left = Node::create();
    scene->addChild(left);
    std::vector<std::string> seen;
    auto* listener = SingleTouchListener::create();
    listener->setSwallowTouches(true);
    // Claims only touches on the left half.
    listener->onTouchBegan = [&](Touch* t) { return t->getLocation().x < 400; };
    listener->onTouchEnded = [&](Touch* t) { seen.push_back("single:" + std::to_string(t->getId())); };
    router().addListener(listener, left);
    auto* multi = MultiTouchListener::create();
    multi->onTouchesBegan = [&](const std::vector<Touch*>& touches) {
        for (Touch* t : touches) seen.push_back("multi-began:" + std::to_string(t->getId()));
    };
    multi->onTouchesEnded = [&](const std::vector<Touch*>& touches) {
        for (Touch* t : touches) seen.push_back("multi-ended:" + std::to_string(t->getId()));
    };
    router().addListener(multi, scene);

    h.touchesDown({{1, {100, 100}}, {2, {600, 100}}, {3, {700, 100}}});
    EXPECT_EQ(router().getActiveTouchCount(), 3u);
    h.touchesUp({{2, {600, 100}}});
    // Fingers 1 and 3 lift in one call, but each end goes to the listener that got its start, the
    // single-touch one first.
    h.touchesUp({{1, {120, 100}}, {3, {700, 100}}});
    EXPECT_EQ(seen, (std::vector<std::string>{"multi-began:2", "multi-began:3", "multi-ended:2", "single:1",
                                              "multi-ended:3"}));
    EXPECT_EQ(router().getActiveTouchCount(), 0u);
}

// The start location stays (10, 20) for the whole touch, while the delta is measured from the
// previous event: (15, 30) - (10, 20) = (5, 10), then (25, 30) - (15, 30) = (10, 0).
TEST_F(InputRouterTest, TouchCarriesItsPathInWorldSpace) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<Vec2> moves;
    auto* listener = SingleTouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchMoved = [&](Touch* t) {
        moves.push_back(t->getStartLocation());
        moves.push_back(t->getDelta());
    };
    router().addListener(listener, node);
    h.touchDown({10, 20});
    h.touchMove({15, 30});
    h.touchMove({25, 30});
    EXPECT_EQ(moves, (std::vector<Vec2>{{10, 20}, {5, 10}, {10, 20}, {10, 0}}));
}

TEST_F(InputRouterTest, HandlerThatRemovesItsNodeStopsOnlyThatListener) {
    Node* top = Node::create();
    scene->addChild(top, 1);
    auto* remover = SingleTouchListener::create();
    remover->onTouchBegan = [top](Touch*) {
        // The node leaves the tree while its own handler is running. That drops the listener from
        // the router, but the touch still goes on to below, because remover does not swallow.
        top->removeFromParent();
        return true;
    };
    router().addListener(remover, top);
    listening("below", scene, 0);
    h.touchDown({0, 0});
    h.touchUp({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"below:began", "below:ended"}));
    EXPECT_FALSE(router().hasListener(remover));
}

TEST_F(InputRouterTest, SceneSwapCancelsTouchesStillDown) {
    listening("old", scene);
    h.touchDown({0, 0});
    // The finger is still down here, so the old scene's listener gets a cancel in place of an end.
    // The touch is forgotten with it, and the touchUp that follows adds no event.
    h.runScene(Scene::create());
    EXPECT_EQ(events, (std::vector<std::string>{"old:began", "old:cancelled"}));
    EXPECT_EQ(router().getActiveTouchCount(), 0u);
    h.touchUp({0, 0});
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(InputRouterTest, EveryKeyListenerHearsTheBackKey) {
    std::vector<std::string> heard;
    for (const char* name : {"a", "b"}) {
        Node* node = Node::create();
        scene->addChild(node);
        auto* keys = KeyListener::create();
        // A key handler returns nothing, so b, the newer listener, cannot keep the key from a.
        // name is copied since the loop variable changes, while heard is shared by reference.
        keys->onKeyPressed = [&heard, name](Key key) {
            if (key == Key::Back) heard.push_back(std::string(name) + ":back");
        };
        keys->onKeyReleased = [&heard, name](Key) { heard.push_back(std::string(name) + ":up"); };
        router().addListener(keys, node);
    }
    h.pressKey(Key::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:back", "a:back", "b:up", "a:up"}));
}

}  // namespace
