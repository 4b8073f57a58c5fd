#pragma once
// The director: owns the running scene, the frame loop, the design resolution and the input router.
#include <cstdint>
#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/InputRouter.h"

namespace engine {

class FrameTarget;
class Renderer;
class Scene;

enum class ResolutionPolicy {
    // The visible height is the design height; the width follows the window's aspect.
    FixedHeight,
    // The visible width is the design width; the height follows the window's aspect.
    FixedWidth,
};

class Stage {
public:
    static Stage& instance();

    // --- Host set-up ---------------------------------------------------------
    // The renderer the frames are drawn with (null: frames run without drawing).
    void setRenderer(FrameTarget* target);
    Renderer* getRenderer() const { return m_renderer; }
    // Window size in pixels. After the design resolution is set, a new window size keeps the
    // visible area and letterboxes it, centred, into the window.
    void setWindowSize(Size pixels);
    Size getWindowSize() const { return m_windowSize; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size getDesignResolution() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The world-space area the window shows, with (0, 0) at its bottom-left corner.
    Size getVisibleSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Where the visible area is drawn in the window (pixels, origin at the bottom-left).
    Rect getViewportRect() const { return m_viewport; }
    // A window pixel (origin top-left, y down) in world space (y up).
    Vec2 windowToWorld(Vec2 windowPixel) const;
    Vec2 worldToWindow(Vec2 worldPoint) const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    void setClearColor(Rgba color) { m_clearColor = color; }

    // --- Scenes ------------------------------------------------------------------
    // Both take effect at the start of the next frame. The stage holds one reference on its
    // running scene and drops it when the scene is replaced.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The current scene; a transition while one plays.
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getPendingScene() const { return m_nextScene; }

    // --- Frame loop ------------------------------------------------------------------
    // stop/start pause the whole frame loop (the application in the background).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Ends the stage at the next frame: the scene leaves, everything is released.
    void end() { m_endRequested = true; }
    bool hasEnded() const { return m_ended; }
    // One frame: scene swap, scheduler (and actions), drawing, release pool.
    void mainLoopStep(float dt);
    // How the host puts a drawn frame on screen (its swap); empty: presentNow does nothing.
    void setPresenter(std::function<void()> present) { m_present = std::move(present); }
    // Draws the pending or running scene and presents it at once, without stepping time or
    // counting a frame: a launch shows its first picture before the slow part of its loading.
    void presentNow();
    uint64_t getFrameCount() const { return m_frames; }

    InputRouter& getInputRouter() { return m_input; }

    // Drops every scene, schedule, action and listener at once and returns to a fresh stage
    // (the renderer and window size stay). The test harness and the end of the program use it.
    void reset();

private:
    Stage() = default;
    void swapInNextScene();
    void recomputeViewport();
    void purge();

    FrameTarget* m_target = nullptr;
    std::function<void()> m_present;
    Renderer* m_renderer = nullptr;
    Size m_windowSize{800, 480};
    Size m_designSize{800, 480};
    Size m_visibleSize{800, 480};
    Rect m_viewport{0, 0, 800, 480};
    ResolutionPolicy m_policy = ResolutionPolicy::FixedWidth;
    bool m_designSet = false;
    double m_animationInterval = 1.0 / 60;
    Rgba m_clearColor{0, 0, 0, 255};

    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;

    bool m_animating = true;
    bool m_endRequested = false;
    bool m_ended = false;
    uint64_t m_frames = 0;
    InputRouter m_input;
};

}  // namespace engine
