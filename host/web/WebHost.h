#pragma once
// Runs the game in a browser page: a WebGL 1 context on the page's canvas, the browser's mouse,
// touch and key events into the same input feed as the desktop's, the page's hiding and return as
// the game's background and foreground, and one frame per animation frame of the browser.
#include <map>
#include <memory>

#include "PageOptions.h"
#include "engine/window/SdlGlWindow.h"

class Autoplay;
class InputFeed;

namespace engine {
class Application;
class GlRenderer;
}  // namespace engine

class WebHost {
public:
    explicit WebHost(PageOptions options);
    ~WebHost();

    // Sets up the canvas, sound, input and the game; false (and a log line) when the page cannot
    // show it (no WebGL).
    bool start();
    // One browser frame: input, the built-in player, one stage step, the page's frame counter.
    void frame(double nowMs);

    // From the page's event callbacks.
    void resized();
    void push(const engine::WindowInput& input);
    void pageHidden();
    void pageShown();
    engine::Vec2 toWorld(double cssX, double cssY) const;
    engine::Vec2 toPage(engine::Vec2 world) const;
    int touchIdFor(long identifier, bool forget);
    bool mouseDown = false;

private:
    void handShotToPage();
    void countFps(double nowMs);

    PageOptions m_options;
    std::unique_ptr<engine::GlRenderer> m_renderer;
    std::unique_ptr<InputFeed> m_feed;
    std::unique_ptr<Autoplay> m_autoplay;
    std::unique_ptr<engine::Application> m_app;
    std::map<long, int> m_touches;  // browser touch identifier -> our touch id
    int m_nextTouchId = 1;
    long m_frame = 0;
    double m_lastMs = -1;
    double m_fpsSince = -1;
    long m_fpsFrames = 0;
    bool m_hidden = false;
    double m_cssWidth = 1, m_cssHeight = 1;
    int m_pixelWidth = 1, m_pixelHeight = 1;
};
