/*
 * Feeds hand-built SDL events to the window and draws frames offscreen, checking how window pixels
 * become world points, touches, keys and lifecycle calls. The y axis turns over on the way: SDL
 * counts it down from the top of the window, while the world counts it up from the bottom of the
 * design frame, which may start above a letterbox bar. The tests share the Stage singleton, so
 * those that depend on the viewport set window and design size themselves first.
 */
#include <SDL.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

using namespace engine;

class WindowTest : public OffscreenGl {
protected:
    // Design 64x32 shown in the 64x64 window: a bar of 16 pixels above and below.
    void letterbox() {
        Stage& stage = Stage::instance();
        // The order matters: the design size is set while the window has the same 2:1 shape, so
        // the visible size becomes exactly 64x32. The later resize to 64x64 then only moves the
        // viewport.
        stage.setWindowSize({64, 32});
        stage.setDesignResolution({64, 32}, ResolutionPolicy::FixedHeight);
        stage.setWindowSize({64, 64});
    }
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion for SDL_MOUSEMOTION, button for presses and releases.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    Scene* runScene() {
        Scene* scene = Scene::create();
        Stage::instance().runWithScene(scene);
        Stage::instance().mainLoopStep(1.f / 60);
        return scene;
    }
};

TEST_F(WindowTest, ResizeKeepsTheDesignFrameCentredAndMapsPointsBack) {
    Stage& stage = Stage::instance();
    stage.setWindowSize({200, 100});
    stage.setDesignResolution({200, 100}, ResolutionPolicy::FixedHeight);
    // windowPixel is measured from the top left, world from the bottom left. In the third row the
    // frame starts 100 pixels up in a window 300 high, so pixel y 150 gives 300 - 150 - 100 = 50.
    // In the fourth the scale is 2, so pixel y 50 gives (200 - 50) / 2 = 75.
    struct Case {
        Size window;
        Rect viewport;
        Vec2 windowPixel, world;
    } cases[] = {
        {{400, 100}, {100, 0, 200, 100}, {100, 100}, {0, 0}},
        {{400, 100}, {100, 0, 200, 100}, {300, 0}, {200, 100}},
        {{200, 300}, {0, 100, 200, 100}, {100, 150}, {100, 50}},
        {{400, 200}, {0, 0, 400, 200}, {200, 50}, {100, 75}},
    };
    for (const Case& c : cases) {
        stage.setWindowSize(c.window);
        // The visible size was settled for a 200x100 window and must survive a resize, even though
        // FixedHeight would otherwise allow a wider view.
        EXPECT_EQ(stage.getVisibleSize(), Size(200, 100));
        EXPECT_EQ(stage.getViewportRect(), c.viewport) << c.window.width << "x" << c.window.height;
        const Vec2 world = stage.windowToWorld(c.windowPixel);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
    }
}

TEST_F(WindowTest, LetterboxBarsStayBlack) {
    letterbox();
    renderer().beginFrame({0, 255, 0, 255});
    // The quad reaches far past the 64x32 frame on all sides, so only clipping to the viewport
    // keeps it out of the bars. Rows 8 and 56 lie in the bars, where the green clear colour must
    // not show either.
    renderer().submitQuad(quad({-100, -100, 300, 300}, {0, 0, 255, 255}), nullptr, nullptr, BlendFunc::premultiplied, 0);
    renderer().endFrame();
    readFrame();
    EXPECT_TRUE(nearColor(pixelAt(32, 8), {0, 0, 0, 255}));
    EXPECT_TRUE(nearColor(pixelAt(32, 32), {0, 0, 255, 255}));
    EXPECT_TRUE(nearColor(pixelAt(32, 56), {0, 0, 0, 255}));
}

TEST_F(WindowTest, MouseIsOneTouchAndFingersAreManyInWorldSpace) {
    letterbox();
    Scene* scene = runScene();
    std::vector<std::pair<int, Vec2>> began, ended;
    std::vector<size_t> batchSizes;
    auto* single = SingleTouchListener::create();
    single->onTouchBegan = [&](Touch* t) {
        began.emplace_back(t->getId(), t->getLocation());
        return true;
    };
    single->onTouchEnded = [&](Touch* t) { ended.emplace_back(t->getId(), t->getLocation()); };
    Stage::instance().getInputRouter().addListener(single, scene);

    window().handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 32, 24));
    window().handleEvent(mouse(SDL_MOUSEMOTION, 40, 30));
    window().handleEvent(mouse(SDL_MOUSEBUTTONUP, 48, 40));
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(began[0].first, ended[0].first);
    EXPECT_EQ(began[0].second, Vec2(32, 24));  // 40 pixels up from the bottom, minus the 16-pixel bar
    EXPECT_EQ(ended[0].second, Vec2(48, 8));

    // Both fingers are down before either lifts, so they need separate touch ids. Finger 7 is at
    // pixel (16, 32), which gives y = 64 - 32 - 16 = 16; finger 9 is at (48, 16), which gives 64 -
    // 16 - 16 = 32.
    window().handleEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    window().handleEvent(finger(SDL_FINGERDOWN, 9, 0.75f, 0.25f));
    window().handleEvent(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    window().handleEvent(finger(SDL_FINGERUP, 9, 0.75f, 0.25f));
    ASSERT_EQ(began.size(), 3u);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(began[1].second, Vec2(16, 16));
    EXPECT_EQ(began[2].second, Vec2(48, 32));
    EXPECT_NE(began[1].first, began[2].first);
    EXPECT_NE(began[1].first, began[0].first);
    EXPECT_EQ(Stage::instance().getInputRouter().getActiveTouchCount(), 0u);
}

TEST_F(WindowTest, BackKeysAndLifecycle) {
    Scene* scene = runScene();
    std::vector<Key> pressed;
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [&](Key k) { pressed.push_back(k); };
    Stage::instance().getInputRouter().addListener(keys, scene);
    window().handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    window().handleEvent(key(SDL_KEYDOWN, SDLK_AC_BACK));
    window().handleEvent(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Back, Key::Back, Key::Other}));

    int background = 0, foreground = 0;
    window().onEnterBackground = [&] { ++background; };
    window().onEnterForeground = [&] { ++foreground; };
    // This button is not released, so going to the background has to end the touch itself for the
    // active count to drop to 0.
    window().handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Minimising and losing focus are two events for one departure, and only the first may call
    // the handler. The return is held to the same rule.
    window().handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(background, 1);
    EXPECT_EQ(Stage::instance().getInputRouter().getActiveTouchCount(), 0u);
    window().handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    window().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(foreground, 1);
    // The handlers refer to the two local counters, so the window must let go of them before the
    // test returns.
    window().onEnterBackground = nullptr;
    window().onEnterForeground = nullptr;
}
