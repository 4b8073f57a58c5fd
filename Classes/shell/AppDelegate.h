#pragma once
// The game as the host sees it: sets up the frame rate and the design resolution, shows the
// loading scene, and pauses and resumes the game when the application leaves and returns.
#include <functional>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Stage.h"
#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    static constexpr engine::Size kDesignSize{800, 480};
    static constexpr double kFrameInterval = 1.0 / 60;

    // The last changes are written before the host goes.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // What the game runs as the application leaves for the background and as it returns
    // (before the frame loop stops, after it starts again). Empty hooks do nothing.
    static void setBackgroundHooks(std::function<void()> leaving, std::function<void()> returning);

    // Screens wider than 5:3 show exactly 480 design units of height, the others exactly 800 of width.
    static engine::ResolutionPolicy policyFor(engine::Size window);
};

// What the desktop host calls to start the game.
std::unique_ptr<engine::Application> createGameApplication();
