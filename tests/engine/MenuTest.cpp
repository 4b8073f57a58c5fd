// Menus: which item a touch is for, and how selection follows the finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Drives a menu in a running scene with simulated touches and compares the order of what its items
// report. The fixture builds the scene and menu before each test, and item() adds items whose
// hooks and callback append to one shared list, events. Most tests then send touches through the
// harness and compare that whole list, so a missing, extra or misplaced call fails; the rest query
// the menu's item lookup directly or read the state left behind.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        menu = Menu::create();
        scene->addChild(menu);
        // The scene is already running when tests call item(), so items join a menu that is on
        // screen and can take touches at once.
        h.runScene(scene);
    }

    // A 100x50 item centred on `center`, logging "<name>:<hook>".
    MenuItem* item(const std::string& name, Vec2 center, int z = 0) {
        // Each override runs the base hook first and logs afterwards, so the item keeps its normal
        // selection behaviour while being watched.
        struct LoggingItem : MenuItem {
            void selected() override {
                MenuItem::selected();
                log->push_back(getName() + ":selected");
            }
            void unselected() override {
                MenuItem::unselected();
                log->push_back(getName() + ":unselected");
            }
            // Set by item() straight after creation. The hooks use it without a null check, so it
            // must be set before a touch can reach the item.
            std::vector<std::string>* log = nullptr;
        };
        auto* made = makeAutoreleased<LoggingItem>();
        made->log = &events;
        made->setName(name);
        made->setContentSize({100, 50});
        made->setPosition(center);
        // Activation is logged from the callback, not from a hook, so a test that sets its own
        // callback gets no ":activated" entry.
        made->setCallback([this](MenuItem* sender) { events.push_back(sender->getName() + ":activated"); });
        menu->addChild(made, z);
        return made;
    }

    Scene* scene = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> events;
    // Last, so it is torn down before the state above.
    qmtest::Harness h;
};

// low covers x 50..150 and y 75..125, high covers x 90..190. So (60, 100) hits low alone, (50, 75)
// is low's exact corner, and (49, 100) and (100, 126) miss by one unit.
TEST_F(MenuTest, ItemForTouchIsTheTopmostShownEnabledItemUnderIt) {
    MenuItem* low = item("low", {100, 100});
    MenuItem* high = item("high", {140, 100}, 1);
    item("first", {300, 100});
    MenuItem* second = item("second", {300, 100});
    struct Case {
        Vec2 point;
        MenuItem* expected;
    };
    // Overlap 90..150: the higher z wins; equal z: the later arrival wins; edges count as inside.
    const Case cases[] = {{{60, 100}, low}, {{120, 100}, high}, {{300, 100}, second}, {{50, 75}, low},
                          {{49, 100}, nullptr}, {{100, 126}, nullptr}};
    for (const Case& c : cases) {
        Touch touch(0, c.point);
        EXPECT_EQ(menu->getItemForTouch(&touch), c.expected) << c.point.x << "," << c.point.y;
    }
    // A disabled item does not block the one beneath it: at x 120 the lookup now falls through to
    // low. Once low is hidden too, nothing is left, as high stays disabled.
    high->setEnabled(false);
    Touch overlap(0, {120, 100});
    EXPECT_EQ(menu->getItemForTouch(&overlap), low);
    low->setVisible(false);
    EXPECT_EQ(menu->getItemForTouch(&overlap), nullptr);
}

TEST_F(MenuTest, ItemForTouchFollowsTheMenuTransform) {
    MenuItem* button = item("b", {0, 0});
    menu->setPosition({200, 100});
    menu->setScale(2);
    // The menu scales about its centre: its point p lands on position + centre + 2 * (p - centre).
    const Size size = menu->getContentSize();
    const Vec2 center(size.width / 2, size.height / 2);
    // The item sits at the menu's point (0, 0), so this reduces to (200, 100) minus the menu's
    // centre.
    const Vec2 where = Vec2(200, 100) + center + (Vec2(0, 0) - center) * 2;
    EXPECT_EQ(menu->getItemAt(where), button);
    // Half the item's width is 50, doubled by the menu's scale to 100, so 99 to the right is
    // inside and 101 is outside.
    EXPECT_EQ(menu->getItemAt(where + Vec2(99, 0)), button);
    EXPECT_EQ(menu->getItemAt(where + Vec2(101, 0)), nullptr);
}

TEST_F(MenuTest, TapSelectsThenUnselectsAndActivates) {
    MenuItem* play = item("play", {400, 240});
    h.touchDown({400, 240});
    EXPECT_TRUE(play->isSelected());
    EXPECT_TRUE(menu->isTrackingTouch());
    h.touchUp({400, 240});
    // The item is unselected before its callback runs, so a callback finds it already back in its
    // normal state.
    EXPECT_EQ(events, (std::vector<std::string>{"play:selected", "play:unselected", "play:activated"}));
    EXPECT_FALSE(play->isSelected());
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheLiftDecides) {
    item("a", {100, 100});
    item("b", {300, 100});
    h.touchDown({100, 100});
    h.touchMove({110, 100});  // same item: nothing new
    h.touchMove({200, 300});  // off every item
    h.touchMove({300, 100});
    h.touchUp({300, 100});
    // Leaving a unselects it at once, and b is activated although the touch began on a.
    EXPECT_EQ(events, (std::vector<std::string>{"a:selected", "a:unselected", "b:selected", "b:unselected",
                                                "b:activated"}));
}

TEST_F(MenuTest, TheItemUnderTheLiftDecides) {
    item("a", {100, 100});
    MenuItem* b = item("b", {300, 100});
    h.touchDown({100, 100});
    h.touchUp({300, 100});  // no move reported on the way
    // b is unselected without ever having been selected: the lift looks up the item under the
    // finger anew.
    EXPECT_EQ(events, (std::vector<std::string>{"a:selected", "a:unselected", "b:unselected", "b:activated"}));

    events.clear();
    h.touchDown({300, 100});
    b->setEnabled(false);  // disabled while held
    h.touchUp({300, 100});
    // The held item still gets its unselected hook, but being disabled it is not activated.
    EXPECT_EQ(events, (std::vector<std::string>{"b:selected", "b:unselected"}));
}

TEST_F(MenuTest, LiftingOffEveryItemActivatesNothing) {
    item("a", {100, 100});
    h.touchDown({100, 100});
    h.touchMove({600, 400});
    h.touchUp({600, 400});
    EXPECT_EQ(events, (std::vector<std::string>{"a:selected", "a:unselected"}));
}

TEST_F(MenuTest, MenuClaimsOnlyTouchesOnItemsAndSwallowsThem) {
    item("a", {100, 100});
    int below = 0;
    Node* under = Node::create();
    scene->addChild(under, -1);
    auto* listener = SingleTouchListener::create();
    // Returning false leaves the touch unclaimed; the listener only counts the touches that get
    // past the menu to the node behind it.
    listener->onTouchBegan = [&below](Touch*) {
        ++below;
        return false;
    };
    h.stage().getInputRouter().addListener(listener, under);

    h.tap({100, 100});
    EXPECT_EQ(below, 0);
    h.tap({700, 400});
    EXPECT_EQ(below, 1);
}

TEST_F(MenuTest, OneTouchAtATimeAndDisabledMenusIgnoreTouches) {
    item("a", {100, 100});
    item("b", {300, 100});
    h.touchDown({100, 100}, 1);
    h.touchDown({300, 100}, 2);  // the menu tracks one finger only
    h.touchUp({300, 100}, 2);
    h.touchUp({100, 100}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:selected", "a:unselected", "a:activated"}));

    events.clear();
    menu->setEnabled(false);
    h.tap({100, 100});
    EXPECT_TRUE(events.empty());
}

TEST_F(MenuTest, CancelledTouchUnselectsWithoutActivating) {
    item("a", {100, 100});
    h.touchDown({100, 100});
    h.touchCancel({100, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"a:selected", "a:unselected"}));
    EXPECT_FALSE(menu->isTrackingTouch());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    MenuItem* close = item("close", {100, 100});
    close->setCallback([this](MenuItem*) { menu->removeFromParent(); });
    // The callback detaches the menu while its own touch is being handled. This extra reference
    // keeps it alive for the checks below, and the pointer is not used again after the release.
    menu->retain();
    h.tap({100, 100});
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_EQ(menu->getTouchListener()->getNode(), nullptr);
    menu->release();
    h.step(2);
    h.tap({100, 100});
    EXPECT_EQ(scene->getChildren().size(), 0u);
}

TEST_F(MenuTest, DisabledItemSelectsNothingAndActivatesNothing) {
    MenuItem* off = item("off", {100, 100});
    off->setEnabled(false);
    h.tap({100, 100});
    EXPECT_TRUE(events.empty());
    // Calling activate() directly shows that the item itself refuses when disabled, apart from the
    // menu's lookup skipping it.
    off->activate();
    EXPECT_TRUE(events.empty());
}

}  // namespace
