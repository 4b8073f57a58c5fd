// The node tree: draw order, geometry under anchor, scale and rotation, colour cascade, life hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// The tolerance absorbs float rounding from scaling and rotation, and the label names the case
// that failed.
void expectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << label;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << label;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << label;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << label;
}

TEST(Node, ChildrenKeepZOrderThenOrderOfArrival) {
    qmtest::Harness h;
    Node* parent = Node::create();
    parent->addChild(named("a"), 2);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 2);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // Sorted by z, with ties in order of adding: b and e at -1, d at 0, a and c at 2.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    // Setting the z-order a node already has keeps its place among its equals.
    parent->getChildByName("a")->setLocalZOrder(2);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    parent->getChildByName("d")->setLocalZOrder(-5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // A new z-order counts as a new arrival among its new equals.
    parent->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "e", "c", "a"}));
}

TEST(Node, DrawOrderPutsNegativeChildrenBehindTheParent) {
    qmtest::Harness h;
    Scene* scene = Scene::create();
    Node* parent = named("parent");
    scene->addChild(parent);
    Node* back = named("back");
    Node* front = named("front");
    // front is added before back, so the expected visit order can only come from the z-order, with
    // the parent itself between its negative and its positive child.
    parent->addChild(front, 1);
    parent->addChild(back, -1);
    h.runScene(scene);
    EXPECT_LT(back->getVisitOrder(), parent->getVisitOrder());
    EXPECT_LT(parent->getVisitOrder(), front->getVisitOrder());
}

TEST(Node, TagAndNameLookups) {
    qmtest::Harness h;
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 4, 999);
    Node* byName = Node::create();
    parent->addChild(byName, 0, std::string("panel"));
    EXPECT_EQ(parent->getChildByTag(999), tagged);
    EXPECT_EQ(tagged->getLocalZOrder(), 4);
    EXPECT_EQ(parent->getChildByName("panel"), byName);
    EXPECT_EQ(parent->getChildByTag(5), nullptr);
    // A tag set before adding survives an add without one.
    Node* pretagged = Node::create();
    pretagged->setTag(7);
    parent->addChild(pretagged, 1);
    EXPECT_EQ(parent->getChildByTag(7), pretagged);
    parent->removeChildByTag(999);
    EXPECT_EQ(parent->getChildByTag(999), nullptr);
    EXPECT_EQ(tagged->getParent(), nullptr);
}

TEST(Node, TreeRevisionMovesOnlyWhenChildrenOrNamesChange) {
    qmtest::Harness h;
    Node* parent = Node::create();
    Node* child = named("child");
    parent->addChild(named("other"));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The steps run in order and lean on each other: the same-name step repeats the name set just
    // before, and the same-z-order step repeats the 1 given to addChild. Moving a row changes what
    // it tests.
    const std::vector<Step> steps = {
        {"add", [&] { parent->addChild(child, 1); }, true},
        {"rename", [&] { child->setName("renamed"); }, true},
        {"same name", [&] { child->setName("renamed"); }, false},
        {"same z-order", [&] { child->setLocalZOrder(1); }, false},
        {"new z-order", [&] { child->setLocalZOrder(-1); }, true},
        {"move, scale, hide", [&] {
             child->setPosition(3, 4);
             child->setScale(2);
             child->setVisible(false);
         }, false},
        {"remove", [&] { parent->removeChild(child); }, true},
    };
    for (const Step& step : steps) {
        // The revision is one value shared by all nodes, so it is read right before each step. The
        // check asks only whether it differs, not by how much.
        const uint64_t before = Node::getTreeRevision();
        step.change();
        EXPECT_EQ(Node::getTreeRevision() != before, step.moves) << step.what;
    }
}

TEST(Node, ChildWithAParentIsNotAddedTwice) {
    qmtest::Harness h;
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // A second parent does not take the child over: the call is refused with a log line, and first
    // keeps it. To move a node, remove it from its old parent first.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(second->getChildren().empty());
    EXPECT_TRUE(h.logContains("already has a parent"));
}

// The position is where the anchor lands, so a centred 100x40 box at (200, 100) starts at (150,
// 80), and at scale 2 it is 200x80 from (100, 60). Mirroring keeps the size positive. A quarter
// turn swaps the sides: about the centre the box starts at (180, 50); about the bottom-left corner
// the long side hangs down, from y 100 to 0.
TEST(Node, BoundingBoxUnderAnchorScaleAndRotation) {
    qmtest::Harness h;
    struct Case {
        const char* label;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 100x40 node placed at (200, 100).
    const Case cases[] = {
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 40}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 80, 100, 40}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {100, 60, 100, 40}},
        {"centre, scale 2", {0.5f, 0.5f}, 2, 2, 0, {100, 60, 200, 80}},
        {"bottom-left, scale 0.5 x 3", {0, 0}, 0.5f, 3, 0, {200, 100, 50, 120}},
        {"centre, mirrored", {0.5f, 0.5f}, -1, 1, 0, {150, 80, 100, 40}},
        {"centre, quarter turn", {0.5f, 0.5f}, 1, 1, 90, {180, 50, 40, 100}},
        {"bottom-left, quarter turn", {0, 0}, 1, 1, 90, {200, 0, 40, 100}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({100, 40});
        node->setPosition(200, 100);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->getBoundingBox(), c.expected, c.label);
    }
}

TEST(Node, BoundsMinimaAndMaximaKeepTheFirstOnATieAndPassOverNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y, min, max;
    };
    // As the C library's fmin and fmax give them on Linux, which the boxes used before.
    const std::vector<Case> cases = {
        {1.5f, -1.5f, -1.5f, 1.5f}, {-1.5f, 1.5f, -1.5f, 1.5f}, {0.0f, -0.0f, 0.0f, 0.0f},
        {-0.0f, 0.0f, -0.0f, -0.0f}, {inf, 1e-40f, 1e-40f, inf}, {-inf, nan, -inf, -inf},
        {nan, 2.0f, 2.0f, 2.0f},     {nan, nan, nan, nan},
    };
    // 0.0 and -0.0 compare equal as floats, so only their bits show which argument was returned:
    // (0.0, -0.0) must give 0.0 for both minimum and maximum, and (-0.0, 0.0) must give -0.0.
    auto bits = [](float v) {
        uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (const Case& c : cases) {
        // NaN equals nothing, itself included, and has many bit patterns, so the row with two NaNs
        // is tested with isnan. A single NaN gives way to the other argument.
        if (std::isnan(c.min)) {
            EXPECT_TRUE(std::isnan(minOf(c.x, c.y)) && std::isnan(maxOf(c.x, c.y)));
            continue;
        }
        EXPECT_EQ(bits(minOf(c.x, c.y)), bits(c.min)) << c.x << " " << c.y;
        EXPECT_EQ(bits(maxOf(c.x, c.y)), bits(c.max)) << c.x << " " << c.y;
    }
}

TEST(Node, ClockwiseRotationAndSpaceConversionRoundTrip) {
    qmtest::Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(20, 0);
    child->setRotation(90);
    parent->addChild(child);
    // Clockwise on screen: the child's +x axis points down.
    const Vec2 world = child->convertToWorldSpace({10, 0});
    // Turning (10, 0) clockwise by 90 gives (0, -10); adding the child's position gives (20, -10),
    // the parent's scale makes it (40, -20), and the parent's position (140, 30).
    EXPECT_NEAR(world.x, 140, 1e-3);
    EXPECT_NEAR(world.y, 30, 1e-3);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Node, LayersAndScenesIgnoreTheirAnchorForPosition) {
    qmtest::Harness h;
    Layer* layer = Layer::create();
    // A fresh layer is as large as the visible area. Its box starts at the position itself, (10,
    // 20), with no shift by the anchor.
    EXPECT_EQ(layer->getContentSize(), h.stage().getVisibleSize());
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), {10, 20, layer->getContentSize().width, layer->getContentSize().height},
               "layer");
}

TEST(Node, OpacityAndColourCascadeOnlyWhenAsked) {
    qmtest::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet

    // Turning the cascade on updates nodes already in the tree at once, without another
    // setOpacity.
    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product of both values over 255: 128 * 128 / 255 is 64.25, which
    // comes out as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // Opacity passes down one level at a time: the grandchild takes the parent's share only once
    // the child cascades too, and its own 255 leaves the 64 unchanged.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Channels combine one by one: red 255 * 128 / 255 = 128, green 0 * 255 / 255 = 0, blue 128 *
    // 255 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), (Rgb{128, 0, 128}));
    // A child added later picks up what cascades to it.
    Node* late = Node::create();
    late->setOpacity(255);
    parent->setOpacity(51);
    parent->addChild(late);
    // addChild alone brings the late node up to date: 255 * 51 / 255 = 51, and its colour, never
    // set, takes on the parent's.
    EXPECT_EQ(late->getDisplayedOpacity(), 51);
    EXPECT_EQ(late->getDisplayedColor(), (Rgb{255, 0, 128}));
}

TEST(Node, EnterAndExitHooksFollowTheScreen) {
    std::vector<std::string> log;  // before the harness: its tear-down runs exit hooks
    qmtest::Harness h;
    struct Watched : Node {
        void onEnter() override {
            log->push_back(getName() + ":enter");
            // The base call passes the event to the children, so logging before it puts
            // parent:enter ahead of child:enter.
            Node::onEnter();
        }
        void onEnterTransitionDidFinish() override {
            // Here the base call comes first, so child:shown is logged before parent:shown.
            // Swapping the two lines would reverse that order.
            Node::onEnterTransitionDidFinish();
            log->push_back(getName() + ":shown");
        }
        void onExit() override {
            log->push_back(getName() + ":exit");
            Node::onExit();
        }
        // A class local to a function cannot use that function's local variables, so each node
        // carries a pointer to the list; it must be set before the node enters or exits.
        std::vector<std::string>* log = nullptr;
    };
    auto watched = [&log](const std::string& name) {
        auto* node = makeAutoreleased<Watched>();
        node->setName(name);
        node->log = &log;
        return node;
    };
    Scene* scene = Scene::create();
    Watched* parent = watched("parent");
    parent->addChild(watched("child"));
    scene->addChild(parent);
    EXPECT_TRUE(log.empty());  // not on screen yet
    h.runScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:enter", "child:enter", "child:shown", "parent:shown"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    // The parent is already running, so the add itself sends both enter and shown.
    parent->addChild(watched("late"));
    EXPECT_EQ(log, (std::vector<std::string>{"late:enter", "late:shown"}));

    log.clear();
    // The extra reference keeps the node alive after its removal, so isRunning can still be read;
    // release gives it back.
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:exit", "child:exit", "late:exit"}));
    EXPECT_FALSE(parent->isRunning());
    parent->release();
}

TEST(Node, RemoveFromParentIsOverridable) {
    qmtest::Harness h;
    struct Closing : Node {
        void removeFromParent() override {
            ++closings;
            Node::removeFromParent();
        }
        int closings = 0;
    };
    Node* parent = Node::create();
    auto* overlay = makeAutoreleased<Closing>();
    parent->addChild(overlay);
    // The call goes through a Node pointer, so closings reaches 1 only if removeFromParent is
    // virtual.
    Node* asBase = overlay;
    overlay->retain();
    asBase->removeFromParent();
    EXPECT_EQ(overlay->closings, 1);
    EXPECT_EQ(overlay->getParent(), nullptr);
    overlay->release();
}

}  // namespace
