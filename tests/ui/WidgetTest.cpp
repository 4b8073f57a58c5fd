/*
 * Puts one widget at a time into a scene, sends it touches or typed text through the harness, and
 * checks what it reports and draws. Each test builds its harness first, then registers any frames
 * its widget looks up by name, and only then creates and shows the widget. Drawing is read from
 * the renderer's commands for the last frame, so a later change needs a step before it can be seen
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "TestPictures.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBox.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/TextInput.h"

using engine::Button;
using engine::Slider;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Words let a whole gesture be compared as one list and make a mismatch readable; the question
// mark is reached only by a value outside the four cases.
const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

engine::Scene* showAt(qmtest::Harness& h, engine::Node* node, Vec2 position) {
    engine::Scene* scene = engine::Scene::create();
    node->setPosition(position);
    scene->addChild(node);
    h.runScene(scene);
    return scene;
}

}  // namespace

// Placed by its centre at 200, 200, the 80 by 40 button covers x 160 to 240 and y 180 to 220, so
// 210, 205 is inside and 400, 205 outside.
TEST(Button, ReportsEveryTouchPhaseAndClicksOnlyWhenReleasedInside) {
    qmtest::Harness h;
    uitest::addFrame("btn.png", 80, 40);
    uitest::addFrame("btn-down.png", 80, 40);
    Button* button = Button::create("btn.png", "btn-down.png");
    std::vector<std::string> seen;
    int clicks = 0;
    button->setTouchHandler([&](engine::Widget*, TouchPhase phase) { seen.push_back(phaseName(phase)); });
    button->setClickHandler([&](engine::Widget*) { ++clicks; });
    showAt(h, button, {200, 200});
    EXPECT_EQ(button->getContentSize(), engine::Size(80, 40));

    h.touchDown({210, 205});
    EXPECT_EQ(button->currentLook(), Button::Look::Pressed);
    h.touchMove({215, 205});
    h.touchUp({215, 205});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentLook(), Button::Look::Normal);

    // Only the phase list is emptied between gestures; the click count runs on, so it must still
    // be 1 after the cancelled release.
    seen.clear();
    h.touchDown({210, 205});
    h.touchMove({400, 205});  // slid off: the pressed look goes
    EXPECT_EQ(button->currentLook(), Button::Look::Normal);
    h.touchUp({400, 205});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(clicks, 1);

    seen.clear();
    h.touchDown({210, 205});
    h.touchCancel({210, 205});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "cancelled"}));

    seen.clear();
    // These three taps must leave the list empty: a miss, a disabled button and a hidden one.
    // Enabling the button again before hiding it makes the last tap test visibility alone.
    h.tap({300, 300});  // outside
    button->setEnabled(false);
    EXPECT_EQ(button->currentLook(), Button::Look::Disabled);
    h.tap({200, 200});
    button->setEnabled(true);
    button->setVisible(false);
    h.tap({200, 200});
    EXPECT_TRUE(seen.empty());
}

TEST(Button, DrawsThePictureOfItsStateAndLogsAMissingOne) {
    qmtest::Harness h;
    uitest::addFrame("btn.png", 80, 40);
    // Built by hand instead of through addFrame(), which hands back no texture: the test needs
    // this pointer to recognise the picture in the draw commands.
    engine::Texture* pressed = uitest::makeTexture(80, 40);
    engine::FrameCatalog::shared().addFrame(engine::SpriteFrame::create(pressed), "btn-down.png");
    Button* button = Button::create("btn.png", "btn-down.png", "btn-off.png");
    EXPECT_TRUE(h.logContains("btn-off.png"));
    showAt(h, button, {200, 200});
    h.touchDown({200, 200});
    h.step();
    ASSERT_EQ(h.renderer().lastFrameCommands().size(), 1u);
    EXPECT_EQ(h.renderer().lastFrameCommands()[0].texture, pressed);
    h.touchUp({200, 200});
    button->setEnabled(false);  // no disabled picture: the normal one shows
    h.step();
    EXPECT_NE(h.renderer().lastFrameCommands()[0].texture, pressed);
}

TEST(Slider, MapsTheTouchAlongTheTrackToTheValueRange) {
    qmtest::Harness h;
    uitest::addFrame("track.png", 200, 20);
    uitest::addFrame("fill.png", 200, 12);
    uitest::addFrame("thumb.png", 24, 24);
    Slider* slider = Slider::create("track.png", "fill.png", "thumb.png");
    std::vector<float> values;
    slider->setValueHandler([&](Slider* sender, float value) {
        EXPECT_EQ(sender->getValue(), value);
        values.push_back(value);
    });
    showAt(h, slider, {300, 200});  // track from x 200 to 400

    struct Case {
        float x;
        float expected;
    };
    // The fraction is (x - 200) / 200, so 330 gives 0.65. No two neighbouring cases share a value,
    // which is why four taps must give exactly four reports.
    for (Case c : {Case{250, 0.25f}, Case{400, 1.0f}, Case{200, 0.0f}, Case{330, 0.65f}}) {
        h.tap({c.x, 200});
        EXPECT_NEAR(slider->getValue(), c.expected, 1e-5f) << c.x;
    }
    EXPECT_EQ(values.size(), 4u);

    // Dragging past the end clamps; the same value twice is reported once.
    values.clear();
    // The press at 300 reports 0.5 and the move to 500 is held at 1.0; 520 and the release give
    // 1.0 again and add nothing.
    h.touchDown({300, 200});
    h.touchMove({500, 200});
    h.touchMove({520, 200});
    h.touchUp({520, 200});
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));

    slider->setValueRange(0, 100);
    slider->setValue(30);
    EXPECT_FLOAT_EQ(slider->getFraction(), 0.3f);
    EXPECT_FLOAT_EQ(slider->valueAt({250, 200}), 25);
    slider->setValue(130);
    EXPECT_FLOAT_EQ(slider->getValue(), 100);
    EXPECT_EQ(values.size(), 2u);  // setting the value in code does not report it

    // Track, fill (cut at the thumb) and thumb.
    slider->setValue(50);
    // The new value shows only in a newly drawn frame. At 50 of 100 the fill is half of the 200 px
    // track, and the thumb's centre is at 200 + 100 = 300.
    h.step();
    const auto& commands = h.renderer().lastFrameCommands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_FLOAT_EQ(commands[1].quad.bottomRight.x - commands[1].quad.bottomLeft.x, 100);
    EXPECT_FLOAT_EQ((commands[2].quad.bottomLeft.x + commands[2].quad.bottomRight.x) / 2, 300);
}

TEST(TextInput, ShowsThePlaceholderUntilTextIsTypedIntoTheFocusedField) {
    qmtest::Harness h;
    engine::TextEntry& entry = engine::TextEntry::shared();
    std::vector<bool> keyboard;
    // The entry is shared and lives on after the test, while this handler refers to a local list,
    // so it has to be taken off again at the end.
    entry.onKeyboardWanted = [&](bool wanted) { keyboard.push_back(wanted); };
    engine::TextInput* field = engine::TextInput::create("search by name", "", 20);
    showAt(h, field, {300, 200});
    EXPECT_TRUE(field->isShowingPlaceholder());
    EXPECT_EQ(field->getLabel()->getString(), "search by name");
    EXPECT_FALSE(entry.insertText("x"));  // nobody has the focus yet

    h.tap({300, 200});
    EXPECT_TRUE(field->hasFocus());
    field->setMaxLength(5);
    // The limit counts characters, not bytes: the five kept here take six bytes in UTF-8, and the
    // rest of the text is dropped.
    EXPECT_TRUE(entry.insertText("héllo world"));
    EXPECT_EQ(field->getString(), "héllo");
    EXPECT_EQ(field->getLabel()->getString(), "héllo");
    // Four deletions take o, l, l and é; the two-byte letter goes in a single step.
    entry.deleteBackward();
    entry.deleteBackward();
    entry.deleteBackward();
    entry.deleteBackward();
    EXPECT_EQ(field->getString(), "h");
    entry.deleteBackward();
    EXPECT_TRUE(field->isShowingPlaceholder());
    entry.insertText("ok\n");
    EXPECT_EQ(field->getString(), "ok");
    EXPECT_FALSE(field->hasFocus());  // the line break ends the entry
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));

    h.tap({300, 200});
    field->removeFromParent();
    EXPECT_EQ(entry.focused(), nullptr);
    entry.onKeyboardWanted = nullptr;
}

TEST(ImageView, TintsItsPictureButNotItsChildren) {
    qmtest::Harness h;
    uitest::addFrame("row.png", 120, 40);
    engine::ImageView* view = engine::ImageView::create("row.png");
    engine::TextBox* rank = engine::TextBox::create("4", "", 19);
    view->addChild(rank);
    view->setOpacity(0);
    view->setColor({128, 128, 128});
    showAt(h, view, {300, 200});
    EXPECT_EQ(view->getContentSize(), engine::Size(120, 40));
    EXPECT_EQ(rank->getDisplayedOpacity(), 255);
    // No step comes before this read: it relies on a frame having been drawn while the scene was
    // being shown.
    const auto& commands = h.renderer().lastFrameCommands();
    ASSERT_EQ(commands.size(), 1u);  // only the text: the picture is transparent
    EXPECT_EQ(commands[0].quad.bottomLeft.color.r, 255);

    EXPECT_EQ(engine::ImageView::create("none.png")->hasPicture(), false);
    EXPECT_TRUE(h.logContains("none.png"));
}

TEST(TextBox, TakesTheSizeOfItsTextAndPassesItsColourOn) {
    qmtest::Harness h;
    engine::TextBox* text = engine::TextBox::create("12 F", "", 23);
    // A copy, so the old width is still there to compare with after the text changes.
    const engine::Size before = text->getContentSize();
    EXPECT_GT(before.width, 0);
    text->setString("120 F");
    EXPECT_GT(text->getContentSize().width, before.width);
    text->setTextColor({34, 106, 171});
    EXPECT_EQ(text->getLabel()->getColor(), (engine::Rgb{34, 106, 171}));
    text->setOpacity(100);
    showAt(h, text, {100, 100});
    EXPECT_EQ(text->getLabel()->getDisplayedOpacity(), 100);
}
