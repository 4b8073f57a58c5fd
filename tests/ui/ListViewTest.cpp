/*
 * Drives a scrolling list of touchable rows through simulated touches and checks its layout,
 * selection, scrolling, bouncing and removal of rows. ListFixture builds the list and records the
 * list's selection events and the buttons' touch events in one vector, so the tests can compare
 * their order across both sources. Positions are in scene coordinates with y pointing up, while
 * the scroll offset grows as the content moves up. Time passes only when the harness steps, so a
 * value read straight after a release does not yet contain inertia or bounce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "TestPictures.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

using engine::Button;
using engine::ListView;
using engine::ListViewEvent;
using engine::Panel;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// A 200 x 200 list at (100, 100) with ten 100 x 50 touchable rows; each row has a button.
struct ListFixture {
    // Declared first, so the harness is already running when the constructor body creates frames
    // and widgets.
    qmtest::Harness h;
    ListView* list = nullptr;
    std::vector<std::string> events;

    explicit ListFixture(int rows = 10, float rowWidth = 100) {
        uitest::addFrame("row-button.png", 40, 30);
        list = ListView::create();
        list->setContentSize({200, 200});
        list->setPosition(100, 100);
        list->setBounceEnabled(true);
        // Handlers capture the fixture's address, here and in row(), so a ListFixture must not be
        // copied or moved. The index is read while the event is being delivered, which shows what
        // the list reports at that moment.
        list->setItemHandler([this](ListView* sender, ListViewEvent event) {
            events.push_back((event == ListViewEvent::SelectionStarted ? "start " : "end ") +
                             std::to_string(sender->getCurSelectedIndex()));
        });
        for (int i = 0; i < rows; ++i) list->pushBackItem(row(i, rowWidth));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(list);
        h.runScene(scene);
    }

    Panel* row(int index, float width) {
        Panel* panel = Panel::create({width, 50});
        panel->setTouchEnabled(true);
        // The tag keeps the row's first index. After removals it still identifies the row when its
        // index has changed.
        panel->setTag(index);
        Button* button = Button::create("row-button.png");
        button->setPosition(width - 20, 25);
        button->setTouchHandler([this, index](engine::Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended) events.push_back("button " + std::to_string(index));
            if (phase == TouchPhase::Cancelled) events.push_back("button cancelled " + std::to_string(index));
        });
        panel->addChild(button);
        return panel;
    }

    // Row positions change with scrolling and restacking, so ask again after each change instead
    // of keeping the result.
    Vec2 rowCentre(int index) const { return qmtest::Harness::centerOf(list->getItem(index)); }
    // Relies on the button being the first child that row() adds.
    Vec2 buttonCentre(int index) const { return qmtest::Harness::centerOf(list->getItem(index)->getChildren()[0]); }

    // Drags in steps of 10 points within one frame each.
    void drag(Vec2 from, Vec2 by, bool lift = true) {
        h.touchDown(from);
        // The longer axis sets the number of steps: {-50, 30} gives 5 moves of {-10, 6}. A
        // distance below 10 gives no moves at all, just a press and a release.
        const int steps = static_cast<int>(std::max(std::abs(by.x), std::abs(by.y)) / 10);
        for (int i = 1; i <= steps; ++i) {
            h.touchMove(from + by * (static_cast<float>(i) / steps));
            // Lets a frame pass for each move, so the drag takes time and the list can work out a
            // speed for inertia.
            h.step();
        }
        // With lift false the finger stays down, which lets a test look at the pulled state; the
        // test then has to send touchUp itself.
        if (lift) h.touchUp(from + by);
    }
};

}  // namespace

TEST(ListView, StacksRowsFromTheTopWithGravityAndMargin) {
    ListFixture f;
    ListView* list = f.list;
    // Ten rows of 50 make 500; the view shows 200 of it, which leaves 300 to scroll.
    EXPECT_EQ(list->getInnerSize(), engine::Size(200, 500));
    EXPECT_EQ(list->getMaxScrollOffset(), Vec2(0, 300));
    // Row 0 at the top edge of the view, centred.
    EXPECT_EQ(list->getItem(0)->getBoundingBox(), engine::Rect(50, 450, 100, 50));
    // The list covers y 100 to 300, so the first row's centre is 300 - 25 = 275, and row 3 lies
    // 150 lower at 125.
    EXPECT_EQ(f.rowCentre(0), Vec2(200, 275));
    EXPECT_EQ(f.rowCentre(3), Vec2(200, 125));

    struct Case {
        engine::ListGravity gravity;
        float minX;
    };
    for (Case c : {Case{engine::ListGravity::Left, 0}, Case{engine::ListGravity::Right, 100},
                   Case{engine::ListGravity::CenterHorizontal, 50}}) {
        list->setGravity(c.gravity);
        // The row is 100 wide in a list 200 wide. Changing the gravity has to move rows that are
        // already in place.
        EXPECT_FLOAT_EQ(list->getItem(4)->getBoundingBox().minX(), c.minX);
    }
    list->setItemsMargin(10);
    // The margin goes between rows only: 500 plus nine gaps of 10.
    EXPECT_FLOAT_EQ(list->getInnerSize().height, 590);
    EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().maxY(), 590 - 60);
}

TEST(ListView, TapSelectsTheRowAndAButtonHearsItsEndAfterTheSelection) {
    ListFixture f;
    // Thirty points left of the centre is well away from the button at the row's right end.
    f.h.tap(f.rowCentre(2) - Vec2(30, 0));
    EXPECT_EQ(f.list->getCurSelectedIndex(), 2);
    EXPECT_EQ(f.events, (std::vector<std::string>{"start 2", "end 2"}));

    f.events.clear();
    f.h.tap(f.buttonCentre(1));
    // The selection is complete before the button's handler hears Ended. A handler may therefore
    // use getCurSelectedIndex() to find its own row, as the removal test below does.
    EXPECT_EQ(f.events, (std::vector<std::string>{"start 1", "end 1", "button 1"}));
}

TEST(ListView, DraggingScrollsAndCancelsThePressedRow) {
    ListFixture f;
    f.drag(f.buttonCentre(0), {0, 60});
    EXPECT_FLOAT_EQ(f.list->getScrollOffset().y, 60);
    // Once the touch has become a drag, the selection gets no "end" and the button hears Cancelled
    // in place of Ended, so scrolling cannot trigger a button.
    EXPECT_EQ(f.events, (std::vector<std::string>{"start 0", "button cancelled 0"}));
    // Row 4 was below the view and is now inside it.
    EXPECT_EQ(f.rowCentre(4), Vec2(200, 135));
}

TEST(ListView, RowsOutsideTheViewCannotBeTouched) {
    ListFixture f;
    ASSERT_LT(f.rowCentre(5).y, 100);  // below the list's bottom edge
    // The row exists at that point of the scene, but the list has to refuse touches outside its
    // own rectangle.
    f.h.tap(f.rowCentre(5));
    EXPECT_TRUE(f.events.empty());
    EXPECT_EQ(f.list->getCurSelectedIndex(), -1);

    f.h.step();
    const auto& commands = f.h.renderer().lastFrameCommands();
    ASSERT_GE(commands.size(), 2u);
    // The clip opens before and closes after everything else in the frame, so whatever the rows
    // draw is cut to the list's rectangle.
    EXPECT_EQ(commands.front().kind, engine::NullRenderer::CommandKind::PushClip);
    EXPECT_EQ(commands.front().clip, engine::Rect(100, 100, 200, 200));
    EXPECT_EQ(commands.back().kind, engine::NullRenderer::CommandKind::PopClip);
}

TEST(ListView, BouncesBackPastTheEndsOnlyWhenBounceIsOn) {
    ListFixture f;
    // Without inertia, the bounce alone moves the list after the release.
    f.list->setInertiaScrollEnabled(false);
    f.drag(f.rowCentre(1), {0, -60}, false);
    EXPECT_LT(f.list->getScrollOffset().y, -20);  // pulled past the top at half speed
    EXPECT_GT(f.list->getScrollOffset().y, -60);
    f.h.touchUp(f.rowCentre(1));
    // The extra 0.05 seconds gives the bounce a few frames to settle exactly on 0.
    f.h.stepSeconds(ListView::kBounceBackSeconds + 0.05);
    EXPECT_FLOAT_EQ(f.list->getScrollOffset().y, 0);

    f.list->setBounceEnabled(false);
    f.drag(f.rowCentre(1), {0, -60}, false);
    // With bounce off, the offset stops at the edge even while the finger keeps pulling.
    EXPECT_FLOAT_EQ(f.list->getScrollOffset().y, 0);
    f.h.touchUp(f.rowCentre(1));
    f.drag(f.rowCentre(1), {0, 400});
    // A drag of 400 is cut to the largest offset, 300.
    EXPECT_FLOAT_EQ(f.list->getScrollOffset().y, 300);
}

TEST(ListView, InertiaKeepsAFlickGoing) {
    for (bool inertia : {true, false}) {
        ListFixture f;
        f.list->setInertiaScrollEnabled(inertia);
        f.drag(f.rowCentre(3), {0, 80});
        // Taken before another frame runs, so it holds the dragged distance without any coasting.
        const float released = f.list->getScrollOffset().y;
        f.h.stepSeconds(0.5);
        if (inertia)
            EXPECT_GT(f.list->getScrollOffset().y, released + 20);
        else
            EXPECT_FLOAT_EQ(f.list->getScrollOffset().y, released);
        // Long enough for the flick to die out. Should it run past the end, the bounce also has to
        // bring it back to 300 or less.
        f.h.stepSeconds(3);
        EXPECT_FALSE(f.list->isScrolling());
        EXPECT_LE(f.list->getScrollOffset().y, 300);
    }
}

TEST(ListView, ScrollsToTheBottomOverTheGivenTime) {
    ListFixture f;
    f.list->scrollToBottom(0.1f);
    // At 60 frames a second 0.1 seconds is six frames: after three the list is on its way, after
    // six it stands at the end.
    f.h.step(3);
    EXPECT_GT(f.list->getScrollOffset().y, 0);
    EXPECT_LT(f.list->getScrollOffset().y, 300);
    f.h.step(3);
    EXPECT_FLOAT_EQ(f.list->getScrollOffset().y, 300);
    // The last row starts at 275 - 450 = -175, and scrolling by 300 lifts it to 125, flush with
    // the bottom edge.
    EXPECT_EQ(f.rowCentre(9), Vec2(200, 125));
}

TEST(ListView, RemovingRowsRestacksAndKeepsTheSelectionOnItsRow) {
    ListFixture f;
    f.h.tap(f.rowCentre(2));
    f.list->removeItem(0);
    EXPECT_EQ(f.list->getItems().size(), 9u);
    // The selection follows the row, not the number: row 2 has become row 1, and its tag is still
    // 2.
    EXPECT_EQ(f.list->getCurSelectedIndex(), 1);
    EXPECT_EQ(f.list->getItem(1)->getTag(), 2);
    EXPECT_EQ(f.rowCentre(0), Vec2(200, 275));
    f.list->removeItem(1);
    // Removing the selected row itself clears the selection; it does not pass to a neighbour.
    EXPECT_EQ(f.list->getCurSelectedIndex(), -1);
    // An index past the end is ignored, so eight rows remain.
    f.list->removeItem(40);
    EXPECT_EQ(f.list->getItems().size(), 8u);

    // A row's button removes the selected row from inside its own handler.
    Button* button = static_cast<Button*>(f.list->getItem(3)->getChildren()[0]);
    button->setTouchHandler([&f](engine::Widget*, TouchPhase phase) {
        // By the time Ended arrives, the tapped row is already the selected one, so this removes
        // the row holding the very button whose handler is running. Both have to stay alive until
        // the touch has been dealt with.
        if (phase == TouchPhase::Ended) f.list->removeItem(static_cast<size_t>(f.list->getCurSelectedIndex()));
    });
    // Rows 0 and 2 are gone, so index 3 now holds the row tagged 5.
    const int tagOfRow3 = f.list->getItem(3)->getTag();
    f.h.tap(f.buttonCentre(3));
    // Runs a frame after the removal, to catch anything that would still use the removed row.
    f.h.step();
    EXPECT_EQ(f.list->getItems().size(), 7u);
    for (engine::Widget* item : f.list->getItems()) EXPECT_NE(item->getTag(), tagOfRow3);

    f.list->removeAllItems();
    EXPECT_EQ(f.list->getScrollOffset(), Vec2(0, 0));
    // With no rows the inner size falls back to that of the view, not to zero.
    EXPECT_EQ(f.list->getInnerSize(), engine::Size(200, 200));
}

TEST(ListView, BothDirectionsScrollsSidewaysOverWideRows) {
    ListFixture f(10, 320);
    f.list->setDirection(engine::ScrollDirection::Both);
    // Rows 320 wide in a view of 200 leave 120 to scroll sideways.
    EXPECT_EQ(f.list->getMaxScrollOffset(), Vec2(120, 300));
    f.drag(f.rowCentre(1) - Vec2(50, 0), {-50, 30});
    // Dragging left raises the x offset, just as dragging up raises y.
    EXPECT_NEAR(f.list->getScrollOffset().x, 50, 0.01f);
    EXPECT_NEAR(f.list->getScrollOffset().y, 30, 0.01f);

    f.list->setDirection(engine::ScrollDirection::Vertical);
    // Going back to vertical drops the sideways offset, which could no longer be scrolled away by
    // hand.
    EXPECT_FLOAT_EQ(f.list->getScrollOffset().x, 0);
}
