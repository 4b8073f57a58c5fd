#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "Harness.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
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

    engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        h.runScene(scene);
        return scene;
    }

    // A button of the given frame; counts its activations.
    ZDMenuItemImage* makeItem(const std::string& frame, Vec2 position, int* activations) {
        ZDMenuItemImage* item = ZDMenuItemImage::create("", "", "", [activations](engine::MenuItem*) { ++*activations; });
        item->setNormalSpriteFrame(engine::FrameCatalog::shared().getFrame(frame));
        item->setPosition(position);
        return item;
    }
};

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
        engine::Scene* scene = runEmptyScene();
        ZDFgLayer* overlay = ZDFgLayer::create(c.panel);
        ASSERT_NE(overlay, nullptr);
        overlay->setCloseOnOutsideTap(c.closeOnOutside);
        scene->addChild(overlay, 999, 999);
        h.step();
        h.tap(c.tap);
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
    spy->onTouchBegan = [&under](engine::Touch*) { return ++under, false; };
    h.stage().getInputRouter().addListener(spy, scene);

    ZDFgLayer* overlay = ZDFgLayer::create("panel.png");
    int activations = 0;
    engine::Menu* menu = engine::Menu::create();
    ZDMenuItemImage* button = makeItem("button.png", {450, 240}, &activations);
    menu->addChild(button);
    overlay->addChild(menu);
    overlay->setMenu(menu);
    scene->addChild(overlay, 999, 999);
    h.step();

    h.touchDown({450, 240});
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
    h.touchMove({200, 200});
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 0.8f);
    h.touchUp({200, 200});
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 1.0f);
    EXPECT_EQ(activations, 1);
}

TEST_F(UiKitTest, DisabledButtonTurnsGreyOnlyWithTheShaderOn) {
    engine::SpriteFrame* frame = addFlatFrame("button.png", 60, 40);
    for (bool shaderOn : {true, false}) {
        int activations = 0;
        ZDMenuItemImage* item = makeItem("button.png", {200, 200}, &activations);
        item->setIsOpenShader(shaderOn);
        item->setEnabled(false);
        auto* grey = dynamic_cast<ZDSprite*>(item->getNormalImage());
        EXPECT_EQ(grey != nullptr, shaderOn);
        if (grey) EXPECT_NE(grey->getShaderProgram(), nullptr);
        auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isFrameDisplayed(frame));
        EXPECT_TRUE(picture->isVisible());

        item->setEnabled(true);
        EXPECT_EQ(dynamic_cast<ZDSprite*>(item->getNormalImage()), nullptr);
        EXPECT_TRUE(dynamic_cast<engine::Sprite*>(item->getNormalImage())->isFrameDisplayed(frame));
    }
    EXPECT_EQ(ZDSprite::createWithSpriteFrame(nullptr), nullptr);
}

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
    int leftHits = 0, rightHits = 0;
};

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

TEST_F(MutiMenuTest, TheItemUnderTheLiftIsTheOneActivated) {
    h.touchDown({100, 100}, 1);
    h.touchMove({700, 100}, 1);
    h.touchUp({700, 100}, 1);
    EXPECT_EQ(rightHits, 1);
    EXPECT_EQ(leftHits, 0);
    // The first item keeps its pressed look until a touch ends on it.
    EXPECT_TRUE(left->isSelected());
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
