// The stage's window handling: the visible area survives a resize and is letterboxed, centred.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/Move.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

TEST(Stage, ResizedWindowLetterboxesTheVisibleArea) {
    qmtest::Harness h;  // 900x480 window, fixed height: 900x480 visible
    Stage& stage = h.stage();
    struct Case {
        Size window;
        Rect viewport;
    };
    const Case cases[] = {
        {{900, 960}, {0, 240, 900, 480}},     // taller: bars above and below
        {{1800, 480}, {450, 0, 900, 480}},    // wider: bars left and right
        {{1800, 960}, {0, 0, 1800, 960}},     // same shape, twice the size
    };
    for (const Case& c : cases) {
        stage.setWindowSize(c.window);
        EXPECT_EQ(stage.getVisibleSize(), Size(900, 480)) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(stage.getViewportRect(), c.viewport) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(h.renderer().windowRect(), c.viewport);
        // The window's centre is the world's centre; a round trip comes back.
        const Vec2 centre = stage.windowToWorld({c.window.width / 2, c.window.height / 2});
        EXPECT_NEAR(centre.x, 450, 1e-3);
        EXPECT_NEAR(centre.y, 240, 1e-3);
        const Vec2 back = stage.worldToWindow(stage.windowToWorld({10, 20}));
        EXPECT_NEAR(back.x, 10, 1e-3);
        EXPECT_NEAR(back.y, 20, 1e-3);
    }
    // A click in the top bar of a tall window lands above the visible area.
    stage.setWindowSize({900, 960});
    EXPECT_GT(stage.windowToWorld({450, 100}).y, 480);
}

TEST(Stage, BadSizesAreIgnoredAndLogged) {
    qmtest::Harness h;
    const Size visible = h.stage().getVisibleSize();
    h.stage().setWindowSize({0, 480});
    h.stage().setDesignResolution({800, -1}, ResolutionPolicy::FixedWidth);
    h.stage().setAnimationInterval(0);
    EXPECT_EQ(h.stage().getVisibleSize(), visible);
    EXPECT_NEAR(h.stage().getAnimationInterval(), 1.0 / 60, 1e-7);
    EXPECT_EQ(h.logCount("ignoring"), 3u);
}

}  // namespace

TEST(Stage, PresentNowShowsThePendingSceneWithoutSteppingTime) {
    qmtest::Harness h;
    Stage& stage = h.stage();
    Scene* scene = Scene::create();
    ASSERT_NE(scene, nullptr);
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(Move::to(1.0f, {100, 0}));
    stage.runWithScene(scene);

    // Without a presenter there is nothing to show on: nothing happens.
    stage.presentNow();
    EXPECT_EQ(stage.getRunningScene(), nullptr);

    int presented = 0;
    const unsigned drawnBefore = h.renderer().framesDrawn();
    stage.setPresenter([&] { ++presented; });
    stage.presentNow();
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(stage.getRunningScene(), scene);
    EXPECT_EQ(h.renderer().framesDrawn(), drawnBefore + 1);
    EXPECT_EQ(stage.getFrameCount(), 0u);
    EXPECT_EQ(mover->getPosition().x, 0) << "no time passed";
    h.step(1);
    EXPECT_GT(mover->getPosition().x, 0);
}
