/*
 * Checks which of a menu item's three pictures is visible while it is pressed, released, disabled
 * and enabled again, and how often its callback runs. show() registers the picture frames, puts
 * the item into a menu and starts the scene. The tests then send touches through the harness and
 * read the outcome with shown() and the activation counter.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "TestPictures.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/ui/ImageMenuItem.h"

using engine::ImageMenuItem;
using engine::Node;

namespace {

// Which of the item's pictures is on show.
const char* shown(ImageMenuItem* item) {
    const Node* pictures[] = {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()};
    const char* names[] = {"normal", "selected", "disabled"};
    const char* visible = "none";
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (pictures[i] && pictures[i]->isVisible()) {
            visible = names[i];
            ++count;
        }
    // Two visible pictures give "several", so an item that shows a new picture without hiding the
    // old one fails the comparison.
    return count > 1 ? "several" : visible;
}

struct MenuOnScreen {
    ImageMenuItem* item;
    int activations = 0;
};

// The callback keeps a reference to screen, so screen has to outlive the touches. ASSERT_NE needs
// a function that returns void.
void show(qmtest::Harness& h, MenuOnScreen& screen, const char* selected, const char* disabled) {
    uitest::addFrame("item.png", 100, 50);
    uitest::addFrame("item-down.png", 100, 50);
    uitest::addFrame("item-off.png", 100, 50);
    screen.item = ImageMenuItem::create("item.png", selected, disabled, [&screen](engine::MenuItem*) {
        ++screen.activations;
    });
    ASSERT_NE(screen.item, nullptr);
    screen.item->setPosition(300, 200);  // centred: the item spans 250..350 x 175..225
    engine::Menu* menu = engine::Menu::create({screen.item});
    // With the menu at the origin, the item's own position can be used directly as a touch point.
    menu->setPosition(0, 0);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    h.runScene(scene);
}

}  // namespace

TEST(ImageMenuItem, ShowsThePictureOfItsStateAndTakesTheNormalPicturesSize) {
    qmtest::Harness h;
    MenuOnScreen screen;
    show(h, screen, "item-down.png", "item-off.png");
    EXPECT_EQ(screen.item->getContentSize(), engine::Size(100, 50));
    EXPECT_STREQ(shown(screen.item), "normal");

    h.touchDown({300, 200});
    EXPECT_STREQ(shown(screen.item), "selected");
    h.touchUp({300, 200});
    EXPECT_STREQ(shown(screen.item), "normal");
    EXPECT_EQ(screen.activations, 1);

    screen.item->setEnabled(false);
    EXPECT_STREQ(shown(screen.item), "disabled");
    h.tap({300, 200});
    // Still 1 from the first tap: the disabled item has swallowed the second one.
    EXPECT_EQ(screen.activations, 1);
    screen.item->setEnabled(true);
    EXPECT_STREQ(shown(screen.item), "normal");
}

TEST(ImageMenuItem, MissingPicturesFallBackToTheNormalOne) {
    qmtest::Harness h;
    MenuOnScreen screen;
    show(h, screen, "", "");
    h.touchDown({300, 200});
    EXPECT_STREQ(shown(screen.item), "normal");
    // Ends the press first, so the next check sees the disabled state alone.
    h.touchCancel({300, 200});
    screen.item->setEnabled(false);
    EXPECT_STREQ(shown(screen.item), "normal");
}
