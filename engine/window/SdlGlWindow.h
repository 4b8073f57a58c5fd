#pragma once
// The desktop window: an SDL2 window with a GL context and the GL renderer, or the same on SDL's
// offscreen driver when headless. It feeds window size changes to the stage (which keeps the
// design frame centred and letterboxed), turns mouse and finger events into touches in world
// space, keyboard keys and gamepad buttons into named keys (KeyMap.h), and minimise/focus changes
// into lifecycle calls. Gamepads may come and go while it runs; Alt+Enter and F11 toggle full screen.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/InputListeners.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class GlRenderer;

// One piece of input as the game receives it: a touch with its id and world point, a key, or the
// application leaving or coming back to the foreground.
struct WindowInput {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyPressed, KeyReleased, Background, Foreground };
    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    Vec2 point;
    Key key = Key::Other;
};

struct WindowSettings {
    int width = 900;
    int height = 480;
    bool fullscreen = false;
    // SDL's offscreen driver: a real GL context and no display.
    bool headless = false;
    std::string title = "Quillmoor";
};

class SdlGlWindow {
public:
    // Below this the design frame's buttons and texts shrink past reading.
    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 240;
    // Shrinks a window size to the display's usable area (the screen minus panels), if it is larger.
    static void fitToDisplay(int& width, int& height);

    SdlGlWindow();
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // Opens the window and context, loads GL, starts the renderer and tells the stage its size and
    // renderer. False (and a log line) when any step fails; the window is then closed again.
    // The first window picks the video driver (offscreen when headless) for the whole process.
    bool open(const WindowSettings& settings);
    void close();
    bool isOpen() const { return m_window != nullptr; }
    bool isHeadless() const { return m_headless; }

    GlRenderer& renderer() { return *m_renderer; }
    // Drawable size in pixels.
    Size pixelSize() const { return m_pixelSize; }

    // Handles every queued event. False once the user asked to quit.
    bool pumpEvents();
    // One event (tests push synthetic events through here).
    void handleEvent(const SDL_Event& event);
    void present();
    // Makes this window's GL context current again (after another context was used).
    void makeCurrent();
    bool quitRequested() const { return m_quit; }

    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;
    // When set, every touch and key goes here instead of straight to the stage's input router, so a
    // host can record it or put other input in its place.
    std::function<void(const WindowInput&)> onInput;

    // Window point (top-left origin, y down, window units) to drawable pixels.
    Vec2 pointToPixel(float x, float y) const;

private:
    void resized();
    void deliverKey(Key key, bool pressed);
    void openGamepad(int deviceIndex);
    void closeGamepad(int instanceId);
    void toggleFullscreen();
    void goBackground();
    void goForeground();
    int touchIdForFinger(long long finger);
    void deliver(const WindowInput& input);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlRenderer> m_renderer;
    bool m_headless = false;
    bool m_quit = false;
    bool m_background = false;
    bool m_mouseDown = false;
    Size m_pixelSize;
    Size m_pointSize;
    std::map<long long, int> m_fingers;
    int m_nextTouchId = 1;
    std::map<int, void*> m_gamepads;  // SDL_GameController by joystick instance id
    bool m_leftTriggerHeld = false;
    bool m_rightTriggerHeld = false;
};

}  // namespace engine
