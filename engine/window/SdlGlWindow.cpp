/*
 * Opens an SDL window with a GL context, attaches its renderer to the stage, turns SDL events into
 * touches and keys, and shows finished frames. open builds in order of dependency (video, window,
 * context, GL functions, renderer), and close takes it down again, also from a half-finished open.
 * pumpEvents drains the queue through handleEvent, whose touch and mapped-key branches end in
 * deliver. The mouse flag, the finger table and the trigger flags carry state from one event to
 * the next, and going to the background drops the held touches.
 */
#include "engine/window/SdlGlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextEntry.h"
#include "engine/window/KeyMap.h"

namespace engine {

namespace {

// The mouse is touch 0; fingers get ids from 1 up.
constexpr int kMouseTouchId = 0;

// Lookup function handed to gl::load. On some platforms SDL can answer only for the current
// context, so open makes the context current first.
void* loadProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// SDL video and the GL driver stay up for the life of the process once started: closing a window
// then keeps Mesa's driver mapped, so the next window opens fast and the driver's own
// process-long allocations still belong to a loaded library when the leak checker looks.
bool startVideoOnce() {
    // Set only once everything required is up, so an attempt that failed is tried again by the
    // next open.
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::write("SdlGlWindow: SDL video does not start: %s", SDL_GetError());
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        log::write("SdlGlWindow: no GL driver: %s", SDL_GetError());
        // Balances the init above; otherwise a retry would count the subsystems twice.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Gamepads are welcome, not needed: without the subsystem the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::write("SdlGlWindow: no gamepads: %s", SDL_GetError());
    started = true;
    return true;
}

// Returns null when neither kind of context can be made. isGles reports which kind was tried last,
// and gl::load needs it.
SDL_GLContext createContext(SDL_Window* window, bool& isGles) {
    // GLES 2.0 first (what the game ships on), desktop GL 2.1 otherwise.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        isGles = true;
        return context;
    }
    // SDL keeps attributes until they are changed, so the ES profile has to be cleared or the
    // desktop attempt would ask for it again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    isGles = false;
    return SDL_GL_CreateContext(window);
}

}  // namespace

SdlGlWindow::SdlGlWindow() = default;

// Shrinks a size that exceeds the first display's usable area (the screen without task bars and
// the like) and leaves it alone when it fits or the area is unknown. Asking for 1920x1080 where
// 1366x728 is usable gives 1366x728.
void SdlGlWindow::fitToDisplay(int& width, int& height) {
    // A window larger than the screen would open partly off it, its title bar out of reach.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (width <= usable.w && height <= usable.h) return;
    const int asked = width, askedHeight = height;
    // The inner minimum keeps the lower bound itself within the screen: on a display smaller than
    // kMinimumWidth the result is the display's width. A side that did fit can still grow here, up
    // to its minimum.
    width = std::max(std::min(width, usable.w), std::min(kMinimumWidth, usable.w));
    height = std::max(std::min(height, usable.h), std::min(kMinimumHeight, usable.h));
    log::write("SdlGlWindow: %dx%d does not fit the screen's %dx%d; the window opens at %dx%d", asked, askedHeight,
               usable.w, usable.h, width, height);
}

SdlGlWindow::~SdlGlWindow() { close(); }

// Returns false after logging or cleaning up when a required step fails; missing gamepads do not
// count as a failure.
bool SdlGlWindow::open(const WindowSettings& settings) {
    // Reopening starts from nothing, so the steps below may assume that no window, context or
    // renderer is left.
    close();
    m_headless = settings.headless;
    // SDL picks its video driver when the subsystem starts, so the hint must come before
    // startVideoOnce and matters only until that has succeeded once. A driver named in the
    // environment wins.
    if (m_headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Real touches arrive as finger events; the synthetic mouse copies would be a second touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!startVideoOnce()) return false;
    // The buffer format is chosen when the window is created, so these attributes have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!m_headless) flags |= SDL_WINDOW_RESIZABLE;
    int width = settings.width, height = settings.height;
    if (settings.fullscreen && !m_headless) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager nobody grows the window to the screen, yet SDL reports the
        // screen's size; a window made at that size is the size it reports.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    if (!settings.fullscreen && !m_headless) fitToDisplay(width, height);
    m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!m_window) {
        log::write("SdlGlWindow: no window: %s", SDL_GetError());
        return false;
    }
    if (!m_headless) SDL_SetWindowMinimumSize(m_window, kMinimumWidth, kMinimumHeight);
    bool isGles = false;
    m_context = createContext(m_window, isGles);
    if (!m_context) {
        log::write("SdlGlWindow: no GL context: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Headless runs do not wait for a display refresh; a visible window asks to swap in step with
    // it.
    SDL_GL_SetSwapInterval(m_headless ? 0 : 1);
    if (!gl::load(loadProc, isGles)) {
        close();
        return false;
    }
    // GetString may return null, and passing that to %s would be undefined, hence the fallback
    // text.
    const auto* version = reinterpret_cast<const char*>(gl::api().GetString(GL_VERSION));
    log::write("SdlGlWindow: %s on '%s'", version ? version : "GL", SDL_GetCurrentVideoDriver());
    m_renderer = std::make_unique<GlRenderer>();
    // Gives the renderer its surface size before init runs. The second call further down repeats
    // this once the stage has its renderer.
    resized();
    if (!m_renderer->init()) {
        close();
        return false;
    }
    // The stage gets a plain pointer while this window keeps ownership, so close must detach it
    // before the renderer is destroyed.
    Stage::instance().setRenderer(m_renderer.get());
    resized();
    // Typed text only flows while a text field has the focus.
    SDL_StopTextInput();
    TextEntry::shared().onKeyboardWanted = [](bool wanted) {
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
    return true;
}

// Each step checks for what it takes down, so this also works after a partial open or a second
// time. The order matters: GL objects go while the context still exists, then the context, then
// its window.
void SdlGlWindow::close() {
    // The hook is shared by the whole program. An object without a window has not set it and
    // leaves it alone.
    if (m_window) TextEntry::shared().onKeyboardWanted = nullptr;
    // Compares pointers first, so that a renderer set by someone else stays attached.
    if (m_renderer && Stage::instance().getRenderer() == m_renderer.get()) Stage::instance().setRenderer(nullptr);
    if (gl::isLoaded()) {
        // Objects that outlive the context rebuild on the next one.
        Texture::releaseAllDeviceObjects();
        ShaderProgram::releaseAllDeviceObjects();
        if (m_renderer) m_renderer->shutdown();
        gl::unload();
    }
    m_renderer.reset();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    m_context = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    for (auto& [id, pad] : m_gamepads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    m_gamepads.clear();
    m_leftTriggerHeld = m_rightTriggerHeld = false;
    m_fingers.clear();
    m_mouseDown = false;
    m_quit = false;
    m_background = false;
}

// Reads the size in pixels, which the renderer and the stage use, and in points, which SDL uses
// for mouse positions. The two differ on high-density screens.
void SdlGlWindow::resized() {
    int pixelW = 0, pixelH = 0, pointW = 0, pointH = 0;
    SDL_GL_GetDrawableSize(m_window, &pixelW, &pixelH);
    SDL_GetWindowSize(m_window, &pointW, &pointH);
    // An empty surface keeps the last good sizes, so nothing downstream is set to a zero size.
    if (pixelW <= 0 || pixelH <= 0) return;
    m_pixelSize = {static_cast<float>(pixelW), static_cast<float>(pixelH)};
    m_pointSize = {static_cast<float>(pointW), static_cast<float>(pointH)};
    if (m_renderer) m_renderer->setSurfaceSize(pixelW, pixelH);
    Stage::instance().setWindowSize(m_pixelSize);
}

// Scales a mouse position from points to pixels. With 800x600 points shown on 1600x1200 pixels,
// (100, 50) becomes (200, 100). Before any size is known the point passes through unchanged, which
// avoids a division by zero.
Vec2 SdlGlWindow::pointToPixel(float x, float y) const {
    if (m_pointSize.width <= 0 || m_pointSize.height <= 0) return {x, y};
    return {x * m_pixelSize.width / m_pointSize.width, y * m_pixelSize.height / m_pointSize.height};
}

bool SdlGlWindow::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    // The queue is emptied even when a quit is in it, and the flag stays set until close, so later
    // calls return false too.
    return !m_quit;
}

// Gives SDL's 64-bit finger ids small touch ids, adding unknown fingers to the table. The counter
// only goes up: after ids 1 and 2, a finger that lifts and lands again gets 3, so a new touch is
// not mistaken for an old one.
int SdlGlWindow::touchIdForFinger(long long finger) {
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end()) return it->second;
    const int id = m_nextTouchId++;
    m_fingers.emplace(finger, id);
    return id;
}

void SdlGlWindow::handleEvent(const SDL_Event& event) {
    Stage& stage = Stage::instance();
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized();
            break;
        // Minimizing often brings a focus loss as well; goBackground ignores the second of the
        // two.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            goBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            goForeground();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // One left press is followed at a time. The flag also makes motion without a press count
        // for nothing.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_mouseDown) break;
        m_mouseDown = true;
        deliver({WindowInput::Kind::TouchBegan, kMouseTouchId,
                 stage.windowToWorld(pointToPixel(event.button.x, event.button.y))});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        deliver({WindowInput::Kind::TouchMoved, kMouseTouchId,
                 stage.windowToWorld(pointToPixel(event.motion.x, event.motion.y))});
        break;
    case SDL_MOUSEBUTTONUP:
        // The flag is already clear if the window went to the background during the press. That
        // touch was cancelled then, so its late release is dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        m_mouseDown = false;
        deliver({WindowInput::Kind::TouchEnded, kMouseTouchId,
                 stage.windowToWorld(pointToPixel(event.button.x, event.button.y))});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        const Vec2 pixel{event.tfinger.x * m_pixelSize.width, event.tfinger.y * m_pixelSize.height};
        // Must be read before touchIdForFinger, which would add the finger and make it look known.
        // Motion or lifting of an unknown finger, such as one forgotten by goBackground, is
        // ignored.
        const bool known = m_fingers.count(event.tfinger.fingerId) != 0;
        if (event.type != SDL_FINGERDOWN && !known) break;
        WindowInput touch{WindowInput::Kind::TouchBegan, touchIdForFinger(event.tfinger.fingerId),
                          stage.windowToWorld(pixel)};
        if (event.type == SDL_FINGERDOWN) {
            if (!known) deliver(touch);
        } else if (event.type == SDL_FINGERMOTION) {
            touch.kind = WindowInput::Kind::TouchMoved;
            deliver(touch);
        } else {
            touch.kind = WindowInput::Kind::TouchEnded;
            deliver(touch);
            // Forgotten only after delivery, so the end carries the same id as the beginning.
            m_fingers.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        // A text field gets Backspace first, and without one it goes on to be mapped as Back. This
        // stands before the repeat check so that holding the key keeps deleting.
        if (event.type == SDL_KEYDOWN && key == SDLK_BACKSPACE && TextEntry::shared().deleteBackward()) break;
        // A held key counts as one press.
        if (event.key.repeat) break;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            // Both the press and the release stop here, so Alt+Enter does not also arrive as
            // Key::Confirm.
            if (event.type == SDL_KEYDOWN) toggleFullscreen();
            break;
        }
        Key mapped = Key::Other;
        // Letters and digits are typed text while a text field has the focus.
        const bool typing = TextEntry::shared().focused() && key >= SDLK_SPACE && key < SDLK_DELETE;
        // The typing range covers printable ASCII, 32 to 126. With a field focused, P (112) is
        // delivered as Key::Other instead of Pause, while Escape (27) lies below the range and
        // still means Back. Keys without a mapping are delivered as Other too.
        if (!typing && !keymap::fromKeyboard(key, mapped)) mapped = Key::Other;
        deliverKey(mapped, event.type == SDL_KEYDOWN);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // SDL puts a device index in this event but an instance id in the removal event, so the
        // two functions take different numbers.
        openGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Key mapped = Key::Other;
        // Unlike unmapped keyboard keys, unmapped buttons are not reported at all.
        if (keymap::fromGamepadButton(event.cbutton.button, mapped))
            deliverKey(mapped, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Key mapped = Key::Other;
        if (!keymap::fromGamepadTrigger(event.caxis.axis, mapped)) break;
        const bool right = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        bool& held = right ? m_rightTriggerHeld : m_leftTriggerHeld;
        // The threshold depends on the current state. A pull to 17000 presses, easing to 12000
        // keeps the key held, 7000 releases it, and rising to 12000 again does nothing until 16000
        // is reached.
        const bool now = held ? event.caxis.value > keymap::kTriggerReleased : event.caxis.value >= keymap::kTriggerPressed;
        // Axis events come in a stream; only a change of state becomes a key event.
        if (now == held) break;
        held = now;
        deliverKey(mapped, now);
        break;
    }
    case SDL_TEXTINPUT:
        // Text that arrives while no field has the focus is dropped.
        TextEntry::shared().insertText(event.text.text);
        break;
    default:
        break;
    }
}

// A handler in onInput replaces the stage's router completely: with one set, touches and keys
// reach the router only if that handler passes them on.
void SdlGlWindow::deliver(const WindowInput& input) {
    if (onInput) {
        onInput(input);
        return;
    }
    InputRouter& router = Stage::instance().getInputRouter();
    const std::vector<InputRouter::TouchPoint> points{{input.touchId, input.point}};
    switch (input.kind) {
    case WindowInput::Kind::TouchBegan: router.touchesBegan(points); break;
    case WindowInput::Kind::TouchMoved: router.touchesMoved(points); break;
    case WindowInput::Kind::TouchEnded: router.touchesEnded(points); break;
    case WindowInput::Kind::KeyPressed: router.keyPressed(input.key); break;
    case WindowInput::Kind::KeyReleased: router.keyReleased(input.key); break;
    case WindowInput::Kind::Background:
    case WindowInput::Kind::Foreground: break;  // the lifecycle callbacks carry these
    }
}

void SdlGlWindow::deliverKey(Key key, bool pressed) {
    // Keys have no touch or position, so those members are just filled with 0 and an empty point.
    deliver({pressed ? WindowInput::Kind::KeyPressed : WindowInput::Kind::KeyReleased, 0, {}, key});
}

void SdlGlWindow::openGamepad(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are skipped.
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Handles are stored by instance id, which stays with a pad while it is connected, whereas
    // device indices shift. A pad that is already open is not opened twice, since one close per
    // entry is all it gets.
    if (m_gamepads.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log::write("SdlGlWindow: gamepad %d does not open: %s", deviceIndex, SDL_GetError());
        return;
    }
    m_gamepads.emplace(id, pad);
    log::write("SdlGlWindow: gamepad '%s' plugged in", SDL_GameControllerName(pad));
}

void SdlGlWindow::closeGamepad(int instanceId) {
    auto it = m_gamepads.find(instanceId);
    // Pads that were skipped or failed to open have no entry, so their removal needs no work.
    if (it == m_gamepads.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    m_gamepads.erase(it);
    m_leftTriggerHeld = m_rightTriggerHeld = false;
    log::write("SdlGlWindow: gamepad unplugged");
}

void SdlGlWindow::toggleFullscreen() {
    if (!m_window || m_headless) return;
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::write("SdlGlWindow: full screen does not toggle: %s", SDL_GetError());
    // Reads the new size at once instead of waiting for SDL's size event, which may call this
    // again with the same values.
    resized();
}

// Runs once per trip to the background, however many events announce it. Touches are cancelled
// before the callback, so the host is not called with a press still held.
void SdlGlWindow::goBackground() {
    if (m_background) return;
    m_background = true;
    Stage::instance().getInputRouter().cancelAllTouches();
    m_mouseDown = false;
    // Fingers still on the glass become unknown, so their later motion and lifting are ignored
    // until they land again.
    m_fingers.clear();
    if (onEnterBackground) onEnterBackground();
}

void SdlGlWindow::goForeground() {
    // Focus events without an earlier trip to the background, such as the first one after opening,
    // do not reach the callback.
    if (!m_background) return;
    m_background = false;
    if (onEnterForeground) onEnterForeground();
}

// Makes this window's context the calling thread's current one, which GL calls need; does nothing
// while the window is closed.
void SdlGlWindow::makeCurrent() {
    if (m_window && m_context) SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
}

void SdlGlWindow::present() {
    if (!m_window) return;
    // Nothing paces an offscreen context: without a finish the driver queues every frame's work
    // and keeps it, so memory would grow with the length of the run.
    if (m_headless && gl::isLoaded()) gl::api().Finish();
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
