/*
 * Drives overlays, image buttons, cool-down sweeps and a multi-touch menu through a harness that
 * feeds touches and steps frames, then checks node state and activation counts. One test goes
 * further and reads drawn pixels back from a headless GL window. Buttons take their pictures from
 * the shared frame catalog by name, so a test registers its flat frames before it builds the nodes
 * that use them. A scene is normally running and stepped once before the first touch arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "Harness.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/platform/PngWriter.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "shell/ZDBgLayer.h"
#include "shell/ZDFgLayer.h"
#include "shell/ZDMenuItemImage.h"
#include "shell/ZDMutiMenu.h"
#include "shell/ZDSprite.h"

namespace {

using engine::Vec2;

class UiKitTest : public ::testing::Test {
protected:
    // 900 x 480 window: the visible area is 900 x 480, its centre (450, 240).
    qmtest::Harness h;

    // The scene is already running when it is returned, so nodes added by a test join a live
    // scene.
    engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        h.runScene(scene);
        return scene;
    }

    // A button of the given frame; counts its activations.
    ZDMenuItemImage* makeItem(const std::string& frame, Vec2 position, int* activations) {
        // The callback keeps the raw pointer, so the counter must outlive the last activation of
        // the item.
        ZDMenuItemImage* item = ZDMenuItemImage::create("", "", "", [activations](engine::MenuItem*) { ++*activations; });
        // The frame is looked up by name, so addFlatFrame must have registered it earlier in the
        // test.
        item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(frame));
        item->setPosition(position);
        return item;
    }
};

// Centred on (450, 240), the 300 x 200 panel spans x from 300 to 600 and y from 140 to 340. The
// edge belongs to the panel: a tap at x = 600 leaves the overlay open, one at 601 closes it.
TEST_F(UiKitTest, OverlayClosesOnlyOnATapOutsideItsPanel) {
    addFlatFrame("panel.png", 300, 200);
    struct Case {
        const char* what;
        const char* panel;
        bool closeOnOutside;
        Vec2 tap;
        bool closed;
    } cases[] = {
        {"outside the panel", "panel.png", true, {50, 50}, true},
        {"just outside the right edge", "panel.png", true, {601, 240}, true},
        {"inside the panel", "panel.png", true, {450, 240}, false},
        {"on the panel's edge", "panel.png", true, {600, 240}, false},
        {"outside, closing switched off", "panel.png", false, {50, 50}, false},
        {"no panel at all", "", true, {50, 50}, false},
    };
    for (const Case& c : cases) {
        // A fresh scene per case keeps an overlay left open by one case from being found under tag
        // 999 in the next.
        engine::Scene* scene = runEmptyScene();
        ZDFgLayer* overlay = ZDFgLayer::create(c.panel);
        // An empty panel name must still give an overlay. With no panel there is no outside to
        // tap, so that case stays open.
        ASSERT_NE(overlay, nullptr);
        overlay->setCloseOnOutsideTap(c.closeOnOutside);
        scene->addChild(overlay, 999, 999);
        h.step();
        h.tap(c.tap);
        // The tag is looked up only after another step, which gives a closing overlay a frame to
        // leave the scene.
        h.step();
        EXPECT_EQ(scene->getChildByTag(999) == nullptr, c.closed) << c.what;
    }
}

TEST_F(UiKitTest, OverlaySwallowsTouchesAndFeedsItsMenu) {
    addFlatFrame("panel.png", 300, 200);
    addFlatFrame("button.png", 60, 40);
    engine::Scene* scene = runEmptyScene();

    int under = 0;
    engine::Menu* below = engine::Menu::create();
    int belowActivations = 0;
    below->addChild(makeItem("button.png", {100, 100}, &belowActivations));
    scene->addChild(below);
    engine::SingleTouchListener* spy = engine::SingleTouchListener::create();
    // The comma operator counts the touch first and then makes false the callback's return value.
    spy->onTouchBegan = [&under](engine::Touch*) { return ++under, false; };
    h.stage().getInputRouter().addListener(spy, scene);

    ZDFgLayer* overlay = ZDFgLayer::create("panel.png");
    int activations = 0;
    engine::Menu* menu = engine::Menu::create();
    ZDMenuItemImage* button = makeItem("button.png", {450, 240}, &activations);
    menu->addChild(button);
    overlay->addChild(menu);
    // The menu is both a child of the overlay and registered through setMenu; the touches below
    // must reach it while the overlay keeps them from everything beneath.
    overlay->setMenu(menu);
    scene->addChild(overlay, 999, 999);
    h.step();

    h.touchDown({450, 240});
    // Selection is checked while the finger is still down; the activation is counted only after
    // the lift.
    EXPECT_TRUE(button->isSelected());
    h.touchUp({450, 240});
    EXPECT_EQ(activations, 1);

    // Under the open overlay nothing hears a touch, not even a button right there.
    h.tap({100, 100});
    h.step();
    EXPECT_EQ(belowActivations, 0);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(scene->getChildByTag(999), nullptr);  // that tap was outside the panel
}

// Follows a single touch on, off, on again and up. The scale goes 0.8, 1.0, 0.8, 1.0, and the one
// lift over the button gives exactly one activation.
TEST_F(UiKitTest, PressedButtonShrinksAndComesBack) {
    addFlatFrame("button.png", 60, 40);
    engine::Scene* scene = runEmptyScene();
    engine::Menu* menu = engine::Menu::create();
    int activations = 0;
    ZDMenuItemImage* item = makeItem("button.png", {200, 200}, &activations);
    menu->addChild(item);
    scene->addChild(menu);
    h.step();

    h.touchDown({200, 200});
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 0.8f);
    h.touchMove({400, 400});  // off the button: released without activating
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 1.0f);
    // Sliding back within the same touch presses the button again, which is why the lift below
    // still activates it.
    h.touchMove({200, 200});
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 0.8f);
    h.touchUp({200, 200});
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 1.0f);
    EXPECT_EQ(activations, 1);
}

// With the shader on, disabling swaps the normal image for a ZDSprite carrying a shader program;
// with it off, the image stays some other sprite. Either way the same frame must remain on show.
TEST_F(UiKitTest, DisabledButtonTurnsGreyOnlyWithTheShaderOn) {
    engine::SpriteFrame* frame = addFlatFrame("button.png", 60, 40);
    for (bool shaderOn : {true, false}) {
        int activations = 0;
        ZDMenuItemImage* item = makeItem("button.png", {200, 200}, &activations);
        // The choice of shader is made before disabling, so that the switch to the disabled look
        // already takes it into account.
        item->setIsOpenShader(shaderOn);
        item->setEnabled(false);
        auto* grey = dynamic_cast<ZDSprite*>(item->getNormalImage());
        EXPECT_EQ(grey != nullptr, shaderOn);
        if (grey) {
            EXPECT_NE(grey->getShaderProgram(), nullptr);
        }
        // This cast must succeed in both rounds, because a ZDSprite is also an engine::Sprite.
        auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isFrameDisplayed(frame));
        EXPECT_TRUE(picture->isVisible());

        // Enabling must undo the swap: the picture is no ZDSprite any more but still shows the
        // original frame.
        item->setEnabled(true);
        EXPECT_EQ(dynamic_cast<ZDSprite*>(item->getNormalImage()), nullptr);
        EXPECT_TRUE(dynamic_cast<engine::Sprite*>(item->getNormalImage())->isFrameDisplayed(frame));
    }
    // A null frame yields a null sprite, not an empty one, so callers have to check the result.
    EXPECT_EQ(ZDSprite::createWithSpriteFrame(nullptr), nullptr);
}

// A cool-down of 5 seconds lays two sweeps over the button, one behind at z -1 and one in front at
// z 99. Both run down from nearly 100 percent and are gone at the end.
TEST_F(UiKitTest, CoolDownSweepsShrinkOverTheButtonAndGo) {
    addFlatFrame("tool.png", 60, 60);
    addFlatFrame("tool-off.png", 60, 60);
    addFlatFrame(ZDMenuItemImage::kCoolDownBase, 70, 70);
    engine::Scene* scene = runEmptyScene();
    int activations = 0;
    ZDMenuItemImage* plain = makeItem("tool.png", {100, 100}, &activations);
    ZDMenuItemImage* tool = makeItem("tool.png", {300, 100}, &activations);
    // Only this item gets a disabled picture, and that is what makes runLoadingFls create sweeps
    // for it and none for the plain one.
    tool->setDisabledImage(engine::Sprite::createWithSpriteFrameName("tool-off.png"));
    scene->addChild(plain);
    scene->addChild(tool);

    // Selects the ProgressMeter children by type and keeps the child order, so the results can be
    // matched by index with the expectations below.
    auto sweepsOf = [](engine::Node* item) {
        std::vector<engine::ProgressMeter*> sweeps;
        for (engine::Node* child : item->getChildren())
            if (auto* sweep = dynamic_cast<engine::ProgressMeter*>(child)) sweeps.push_back(sweep);
        return sweeps;
    };
    plain->runLoadingFls(5);
    EXPECT_TRUE(sweepsOf(plain).empty());  // nothing to sweep without a disabled picture

    tool->runLoadingFls(5);
    std::vector<engine::ProgressMeter*> sweeps = sweepsOf(tool);
    // Must be fatal: the loop below indexes two entries without checking again.
    ASSERT_EQ(sweeps.size(), 2u);
    struct Expect {
        int z;
        uint8_t opacity;
    } expected[] = {{-1, 80}, {99, 240}};  // children are kept in z order
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sweeps[i]->getLocalZOrder(), expected[i].z);
        EXPECT_EQ(sweeps[i]->getOpacity(), expected[i].opacity);
        EXPECT_EQ(sweeps[i]->getColor(), (engine::Rgb{0, 0, 0}));
        EXPECT_EQ(sweeps[i]->getMidpoint(), (Vec2{0, 1}));
        EXPECT_EQ(sweeps[i]->getBarChangeRate(), (Vec2{0, 1}));
        // Half of the 60 x 60 button, so the sweeps sit on its middle even though their own
        // picture is 70 x 70.
        EXPECT_EQ(sweeps[i]->getPosition(), (Vec2{30, 30}));
        EXPECT_NEAR(sweeps[i]->getPercentage(), 99.9999f, 1e-3f);
    }
    // Half of the 5 seconds has passed, so 99.9999 should have dropped to about 50; the margin of
    // 0.5 absorbs frame rounding.
    h.stepSeconds(2.5);
    for (engine::ProgressMeter* sweep : sweepsOf(tool)) EXPECT_NEAR(sweep->getPercentage(), 50.0f, 0.5f);
    h.stepSeconds(2.5);
    // One step beyond the full time lets the finished sweeps be removed. The children are
    // collected anew because the old pointers may no longer be valid.
    h.step();
    EXPECT_TRUE(sweepsOf(tool).empty());
}

// The 800 x 480 picture is narrower than the 900 x 480 layer, so it has to be centred at (450,
// 240). Without a picture name the layer is still created, but with a null sprite and no children.
TEST_F(UiKitTest, BackgroundPictureSitsInTheMiddleOfTheDesignFrame) {
    addFlatFrame("bg.png", 800, 480);
    ZDBgLayer* layer = ZDBgLayer::create("bg.png", {10, 20, 30, 255});
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getBgSprite(), nullptr);
    EXPECT_EQ(layer->getBgSprite()->getPosition(), (Vec2{450, 240}));
    EXPECT_EQ(layer->getContentSize(), (engine::Size{900, 480}));
    ZDBgLayer* plain = ZDBgLayer::create("", {10, 20, 30, 255});
    EXPECT_EQ(plain->getBgSprite(), nullptr);
    EXPECT_TRUE(plain->getChildren().empty());
}

// Drawn for real on the offscreen GL context: a disabled red button shows grey, an enabled one red.
TEST_F(UiKitTest, DisabledButtonIsDrawnInGrey) {
    engine::SdlGlWindow window;
    engine::WindowSettings settings;
    settings.width = 200;
    settings.height = 100;
    settings.headless = true;
    ASSERT_TRUE(window.open(settings));
    // Design size and window size are equal, so one design unit is one pixel and the button at
    // (50, 50) can be read at that very pixel.
    h.stage().setDesignResolution({200, 100}, engine::ResolutionPolicy::FixedHeight);

    const engine::Rgba red{200, 40, 40, 255};
    addFlatFrame("red.png", 60, 40, red);
    engine::Scene* scene = engine::Scene::create();
    engine::Menu* menu = engine::Menu::create();
    int activations = 0;
    ZDMenuItemImage* off = makeItem("red.png", {50, 50}, &activations);
    ZDMenuItemImage* on = makeItem("red.png", {150, 50}, &activations);
    // The shader switch is left untouched here, so the grey result also depends on it being on by
    // default.
    off->setEnabled(false);
    menu->addChild(off);
    menu->addChild(on);
    scene->addChild(menu);
    h.runScene(scene);
    h.step();

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(window.renderer().readPixels(width, height, rgba));
    ASSERT_EQ(width, 200);
    // Written before the colours are compared, so the picture is there to look at when a
    // comparison fails.
    engine::png::write(QM_TEST_OUTPUT_DIR "/disabled-button.png", width, height, rgba);
    auto pixel = [&](int x, int yFromBottom) {
        // The buffer starts with the top row while y counts from the bottom. For height 100 and
        // width 200, pixel (50, 50) lies in row 49, at byte (49 * 200 + 50) * 4 = 39400.
        const uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
        return engine::Rgba{p[0], p[1], p[2], p[3]};
    };
    const engine::Rgba grey = pixel(50, 50), colour = pixel(150, 50);
    // For the red used here: 59.8 + 23.48 + 4.56 = 87.84, cut to 87. All three channels of the
    // grey button must lie within 3 of it.
    const int luminance = static_cast<int>(0.299 * red.r + 0.587 * red.g + 0.114 * red.b);
    for (uint8_t channel : {grey.r, grey.g, grey.b}) EXPECT_NEAR(channel, luminance, 3);
    EXPECT_NEAR(colour.r, red.r, 3);
    EXPECT_NEAR(colour.g, red.g, 3);
    EXPECT_NEAR(colour.b, red.b, 3);
    // The window is a local and is destroyed before the fixture's harness. Resetting the stage and
    // draining the pool here lets their objects go while the GL context still exists.
    engine::Stage::instance().reset();
    engine::ReleasePool::current().drain();
}

// Puts two 80 x 80 items 600 units apart in one ZDMutiMenu, so a finger can hit only one of them
// at a time.
class MutiMenuTest : public UiKitTest {
protected:
    void SetUp() override {
        addFlatFrame("fire.png", 80, 80);
        engine::Scene* scene = runEmptyScene();
        menu = ZDMutiMenu::create();
        left = makeItem("fire.png", {100, 100}, &leftHits);
        right = makeItem("fire.png", {700, 100}, &rightHits);
        menu->addChild(left);
        menu->addChild(right);
        scene->addChild(menu);
        h.step();
    }

    ZDMutiMenu* menu = nullptr;
    ZDMenuItemImage* left = nullptr;
    ZDMenuItemImage* right = nullptr;
    // Members, because the items' callbacks write through the addresses of these counters.
    int leftHits = 0, rightHits = 0;
};

// Each finger has its own id and position. Lifting finger 2 first must activate the right item
// alone and leave the left one pressed for finger 1.
TEST_F(MutiMenuTest, TwoFingersHoldTwoItemsAndEachLiftActivatesItsOwn) {
    h.touchesDown({{1, {100, 100}}, {2, {700, 100}}});
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    EXPECT_EQ(menu->pressedItems().size(), 2u);

    h.touchesUp({{2, {700, 100}}});
    EXPECT_EQ(rightHits, 1);
    EXPECT_EQ(leftHits, 0);
    EXPECT_FALSE(right->isSelected());
    EXPECT_TRUE(left->isSelected());

    h.touchesUp({{1, {100, 100}}});
    EXPECT_EQ(leftHits, 1);
    EXPECT_TRUE(menu->pressedItems().empty());
}

// Here the place of the lift decides, not the place of the press: a touch that starts on the left
// item and ends on the right one activates the right.
TEST_F(MutiMenuTest, TheItemUnderTheLiftIsTheOneActivated) {
    h.touchDown({100, 100}, 1);
    h.touchMove({700, 100}, 1);
    h.touchUp({700, 100}, 1);
    EXPECT_EQ(rightHits, 1);
    EXPECT_EQ(leftHits, 0);
    // The first item keeps its pressed look until a touch ends on it.
    EXPECT_TRUE(left->isSelected());
    // A different finger id is used, so the leftover pressed look is cleared by any touch ending
    // on the item, not just by the one that caused it.
    h.tap({100, 100}, 2);
    EXPECT_EQ(leftHits, 1);
    EXPECT_FALSE(left->isSelected());
}

TEST_F(MutiMenuTest, DisabledMenuIgnoresFingers) {
    menu->setEnabled(false);
    h.touchesDown({{1, {100, 100}}});
    h.touchesUp({{1, {100, 100}}});
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(leftHits, 0);
}

}  // namespace
