/*
 * Connects the browser page to a running game. start() builds the WebGL context, renderer, sound,
 * input feed and application, then registers a main loop that calls frame(). The browser callbacks
 * are registered with null user data, so they reach the host through g_host and turn mouse, touch
 * and key events into WindowInput values for push(). Input waits in the feed until deliver(),
 * which runs at the start of a frame and while the page is being hidden. resized() stores the CSS
 * and pixel sizes that toWorld() and toPage() convert between, and m_hidden keeps pageHidden() and
 * pageShown() strictly alternating.
 */
#include "WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "InputFeed.h"
#include "SaveSync.h"
#include "autoplay/Autoplay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "flow/KORGameFlow.h"
#include "shell/AppDelegate.h"
#include "shell/UMengStatist.h"
#include "shell/ZDLoadingScene.h"

using engine::WindowInput;

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetFolder = "/assets";
// The mouse is touch 0; fingers get ids from 1 up, as on the desktop.
constexpr int kMouseTouchId = 0;
// Besides pinned runs, this is the step of a frame that has no earlier time to measure from: the
// first one, and the first after the page returns.
constexpr double kFixedStep = 1.0 / 60;
// A tab left in the background for a while must not fling the game forward when it returns.
constexpr double kLongestStep = 0.25;
constexpr double kFpsReportMs = 5000;
// Phones report ratios of 3 and more; beyond 2 the pictures only stretch further, while a frame at 3
// fills 2.25 times the pixels of one at 2.
constexpr double kMostPixelsPerCssPixel = 2.0;

// clang-format off
EM_JS(void, qm_page_frame, (int frame), {
    if (window.quillmoor) window.quillmoor.frame = frame;
});

// The frame's pixels for the page (tests compare them), top row first.
EM_JS(void, qm_page_shot, (int frame, int width, int height, const uint8_t* rgba), {
    if (!window.quillmoor) return;
    const bytes = HEAPU8.slice(rgba, rgba + width * height * 4);
    window.quillmoor.shot = {frame: frame, width: width, height: height, rgba: bytes};
});

EM_JS(void, qm_page_on_leave, (), {
    // Hiding the tab, switching apps and closing it all pass here; the game saves on the way out.
    window.addEventListener('pagehide', function() { Module.ccall('qm_page_hidden', null, [], []); });
    window.addEventListener('pageshow', function(event) {
        // A persisted page comes back from the browser's back/forward cache with its memory
        // intact, so the paused game resumes. On a fresh load the flag is false and main() starts
        // a new game.
        if (event.persisted) Module.ccall('qm_page_shown', null, [], []);
    });
});
// clang-format on

WindowInput lifecycle(WindowInput::Kind kind) {
    WindowInput input;
    input.kind = kind;
    return input;
}

// Set by the constructor and cleared by the destructor. The input callbacks use it without a null
// check, so the host must live as long as they are registered.
WebHost* g_host = nullptr;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    // Ignoring the other buttons also means that releasing the right button does not end a press
    // held with the left. Moves pass whatever their button field says.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    WindowInput input;
    input.touchId = kMouseTouchId;
    // Press positions are relative to the canvas, moves and releases to the window. The two agree
    // as long as the canvas fills the page from its top left corner.
    input.point = g_host->toWorld(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // A second press with no release seen in between is swallowed, so the game does not get
        // two beginnings for touch 0.
        if (g_host->mouseDown) return EM_TRUE;
        g_host->mouseDown = true;
        input.kind = WindowInput::Kind::TouchBegan;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!g_host->mouseDown) return EM_FALSE;
        input.kind = WindowInput::Kind::TouchMoved;
    } else {
        if (!g_host->mouseDown) return EM_FALSE;
        g_host->mouseDown = false;
        input.kind = WindowInput::Kind::TouchEnded;
    }
    g_host->push(input);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list holds every finger on the screen; only the changed ones are news.
        if (!point.isChanged) continue;
        // A cancelled touch counts as ended, so the game does not go on holding a finger that the
        // browser has taken away.
        const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        WindowInput input;
        input.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? WindowInput::Kind::TouchBegan
                     : ends                              ? WindowInput::Kind::TouchEnded
                                                         : WindowInput::Kind::TouchMoved;
        input.touchId = g_host->touchIdFor(point.identifier, ends);
        // The end of a touch that has no id, for instance because pageHidden() cleared the map
        // while the finger was down.
        if (input.touchId < 0) continue;
        input.point = g_host->toWorld(point.targetX, point.targetY);
        g_host->push(input);
    }
    // Handled here: the browser sends no mouse copies of these touches.
    return EM_TRUE;
}

// The desktop's keys by the browser's names for them (KeyboardEvent.key; letters in lower case).
constexpr std::pair<const char*, engine::Key> kKeys[] = {
    {" ", engine::Key::Fire},          {"j", engine::Key::Fire},         {"Shift", engine::Key::Shield},
    {"k", engine::Key::Shield},        {"1", engine::Key::Tool1},        {"2", engine::Key::Tool2},
    {"3", engine::Key::Tool3},         {"4", engine::Key::Tool4},        {"p", engine::Key::Pause},
    {"Escape", engine::Key::Back},     {"Backspace", engine::Key::Back}, {"GoBack", engine::Key::Back},
    {"BrowserBack", engine::Key::Back}, {"Enter", engine::Key::Confirm}, {"ArrowUp", engine::Key::Up},
    {"ArrowDown", engine::Key::Down},  {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right},
    {"m", engine::Key::Mute},          {"ContextMenu", engine::Key::Menu},
};

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    // Skipping repeats gives one press for a held key. Combinations with Ctrl, Alt or Meta are
    // left to the browser. Shift is not tested here because it is a game key itself.
    if (event->repeat || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    std::string name = event->key;
    // With Shift held the browser reports "J", which must still match "j" in the table. Longer
    // names such as "Escape" keep their case.
    if (name.size() == 1) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    for (const auto& [browserName, key] : kKeys) {
        if (name != browserName) continue;
        WindowInput input;
        input.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? WindowInput::Kind::KeyPressed : WindowInput::Kind::KeyReleased;
        input.key = key;
        g_host->push(input);
        // Taken: the page neither scrolls on space nor goes back on backspace.
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    g_host->resized();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) g_host->pageHidden();
    else g_host->pageShown();
    return EM_FALSE;
}

// Searches depth first, a parent before its children, so the first match in child order wins when
// names repeat. An invisible node hides its whole subtree from the search, and a null root gives
// null.
const engine::Node* findShown(const engine::Node* node, const std::string& name) {
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const engine::Node* child : node->getChildren())
        if (const engine::Node* found = findShown(child, name)) return found;
    return nullptr;
}

void frameThunk() { g_host->frame(emscripten_get_now()); }

void* loadProc(const char* name) { return emscripten_webgl1_get_proc_address(name); }

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void qm_page_hidden() {
    if (g_host) g_host->pageHidden();
}
EMSCRIPTEN_KEEPALIVE void qm_page_shown() {
    if (g_host) g_host->pageShown();
}
// Where the running scene shows the node of that name, as "x y" in the page's CSS pixels, or "" when
// it shows none: how a test finds the button a finger would press.
EMSCRIPTEN_KEEPALIVE const char* qm_page_where(const char* name) {
    // Static so that the returned pointer outlives the call. The next call overwrites the text, so
    // a caller that wants to keep it must copy it first.
    static std::string answer;
    answer.clear();
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    const engine::Node* node = g_host ? findShown(scene, name) : nullptr;
    if (node) {
        const engine::Vec2 css = g_host->toPage(AutoplayTurn::centerOf(node));
        answer = std::to_string(css.x) + " " + std::to_string(css.y);
    }
    return answer.c_str();
}
}

WebHost::WebHost(PageOptions options) : m_options(options) { g_host = this; }

WebHost::~WebHost() {
    // If another host has been constructed since, g_host points to that one and must stay.
    if (g_host == this) g_host = nullptr;
}

bool WebHost::start() {
    // Without a given seed the milliseconds on the browser's clock serve, cut to a whole number:
    // 1234.7 seeds with 1234.
    srand48(m_options.seedGiven ? m_options.seed : static_cast<long>(emscripten_get_now()));
    if (m_options.clockGiven) engine::WallClock::pin(m_options.clock);
    engine::Files& files = engine::Files::instance();
    files.setSearchPaths({kAssetFolder});
    // main() calls start() from SaveSync's ready callback, so loading of the saved folder has
    // ended before the game can read from it. From here on, a reported write asks for a write-back
    // to IndexedDB.
    files.setWritableFolder(SaveSync::kFolder);
    files.setWriteListener([](const std::string&) { SaveSync::instance().requestWriteBack(); });

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Without an alpha channel the browser treats the canvas as opaque, so alpha values left
    // behind by drawing do not let the page show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::log::write("WebHost: this browser gives the page no WebGL; the game cannot be shown");
        return false;
    }
    if (!engine::gl::load(loadProc, true)) return false;
    const auto* version = reinterpret_cast<const char*>(engine::gl::api().GetString(GL_VERSION));
    engine::log::write("WebHost: %s", version ? version : "WebGL");
    m_renderer = std::make_unique<engine::GlRenderer>();
    resized();
    if (!m_renderer->init()) return false;
    engine::Stage::instance().setRenderer(m_renderer.get());
    // The first call gave the renderer its surface size before init(); this one repeats the sizes
    // once the stage holds the renderer.
    resized();

    engine::AudioEngine::install(std::make_unique<engine::WebAudioEngine>());

    // Must exist before the callbacks are registered, because push() uses it unchecked.
    m_feed = std::make_unique<InputFeed>();
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and releases outside the canvas still belong to a press that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    // Keys are taken from the window, so the canvas needs no keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    qm_page_on_leave();

    // Passes on a seed from the page options, but not the clock-based one used for srand48 above.
    ZDLoadingScene::setLaunchSeed(m_options.seedGiven ? std::optional<long>(m_options.seed) : std::nullopt);
    // The page has no analytics service: each event becomes one log line, as on the desktop.
    UMengStatist::setHostHandler([](int kind, const std::string& text) {
        engine::log::write("statistics %d %s", kind, text.c_str());
    });
    installGameFlow();
    m_app = createGameApplication();
    m_feed->onBackground = [this] { m_app->applicationDidEnterBackground(); };
    m_feed->onForeground = [this] { m_app->applicationWillEnterForeground(); };
    if (!m_app->applicationDidFinishLaunching()) {
        engine::log::write("WebHost: the game did not start");
        return false;
    }
    if (m_options.autoplay) {
        m_autoplay = std::make_unique<Autoplay>();
        // The built-in player writes straight to the feed and so skips the m_hidden test in
        // push(). The raw pointer stays valid because m_autoplay is declared after m_feed and is
        // therefore destroyed before it.
        m_autoplay->setOutput([feed = m_feed.get()](const WindowInput& input) { feed->push(input); });
    }
    // A rate of 0 selects the browser's animation frames, and the last 0 lets the call return, so
    // start() reports true while the frames come later from the event loop.
    emscripten_set_main_loop(frameThunk, 0, 0);
    return true;
}

void WebHost::frame(double nowMs) {
    engine::Stage& stage = engine::Stage::instance();
    // Steps before deliver(), so input the built-in player makes for this frame reaches the game
    // in the same frame.
    if (m_autoplay) m_autoplay->step(m_frame);
    m_feed->deliver(m_frame);
    double dt = kFixedStep;
    // Pinned runs step exactly 1/60 s a frame, whatever the browser manages, so they repeat.
    if (!m_options.clockGiven && m_lastMs >= 0) dt = std::min((nowMs - m_lastMs) / 1000.0, kLongestStep);
    m_lastMs = nowMs;
    // Input is delivered and m_lastMs updated by now, so a stopped stage still gets input, and its
    // first step afterwards covers one frame and not the whole stop. Such frames do not count in
    // m_frame.
    if (!stage.isAnimating() || stage.hasEnded()) return;
    stage.mainLoopStep(static_cast<float>(dt));
    // Moves after the step, so game code inside the step sees the time at which the frame began.
    // Sixty frames advance the pinned clock by one second.
    if (m_options.clockGiven) engine::WallClock::advanceBy(dt);
    ++m_frame;
    // The count has just gone up, so the first completed step is frame 1. The shot goes out before
    // qm_page_frame, so a page that sees the number already has the picture.
    if (m_frame == m_options.shotFrame) handShotToPage();
    qm_page_frame(static_cast<int>(m_frame));
    if (m_options.showFps) countFps(nowMs);
    SaveSync::instance().pump();
}

// Measures real browser time even when the game clock is pinned. A span lasts at least
// kFpsReportMs: 300 frames over 5000 ms log 60.0. A negative m_fpsSince means that no span has
// begun.
void WebHost::countFps(double nowMs) {
    if (m_fpsSince < 0) m_fpsSince = nowMs;
    ++m_fpsFrames;
    if (nowMs - m_fpsSince < kFpsReportMs) return;
    engine::log::write("WebHost: %.1f frames per second", m_fpsFrames * 1000.0 / (nowMs - m_fpsSince));
    m_fpsSince = nowMs;
    m_fpsFrames = 0;
}

void WebHost::handShotToPage() {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!m_renderer->readPixels(width, height, rgba)) {
        engine::log::write("WebHost: cannot read frame %ld", m_frame);
        return;
    }
    // The script copies the bytes out of the heap, which it must do because the vector is freed
    // when this method returns.
    qm_page_shot(static_cast<int>(m_frame), width, height, rgba.data());
    engine::log::write("WebHost: frame %ld handed to the page (%dx%d)", m_frame, width, height);
}

void WebHost::resized() {
    // The canvas fills the page; its pixels follow the device's ratio, so a phone draws sharp.
    emscripten_get_element_css_size(kCanvas, &m_cssWidth, &m_cssHeight);
    // A canvas 390 CSS pixels wide on a phone of ratio 3 gets 780 pixels, not 1170. The lower
    // bound of 1 below keeps a collapsed canvas from having size zero.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelsPerCssPixel);
    m_pixelWidth = std::max(1, static_cast<int>(std::lround(m_cssWidth * ratio)));
    m_pixelHeight = std::max(1, static_cast<int>(std::lround(m_cssHeight * ratio)));
    emscripten_set_canvas_element_size(kCanvas, m_pixelWidth, m_pixelHeight);
    if (m_renderer) m_renderer->setSurfaceSize(m_pixelWidth, m_pixelHeight);
    // The stage measures its window in canvas pixels, not CSS pixels, which is why toWorld() and
    // toPage() scale around its conversions.
    engine::Stage::instance().setWindowSize(
        {static_cast<float>(m_pixelWidth), static_cast<float>(m_pixelHeight)});
}

engine::Vec2 WebHost::toWorld(double cssX, double cssY) const {
    // With 390 CSS pixels over 780 canvas pixels the factor is 2, so a touch at 100 becomes pixel
    // 200; toPage() turns 200 back into 100. A zero CSS size falls back to 1 instead of dividing
    // by zero.
    const double sx = m_cssWidth > 0 ? m_pixelWidth / m_cssWidth : 1;
    const double sy = m_cssHeight > 0 ? m_pixelHeight / m_cssHeight : 1;
    return engine::Stage::instance().windowToWorld(
        {static_cast<float>(cssX * sx), static_cast<float>(cssY * sy)});
}

engine::Vec2 WebHost::toPage(engine::Vec2 world) const {
    const engine::Vec2 pixel = engine::Stage::instance().worldToWindow(world);
    const double sx = m_pixelWidth > 0 ? m_cssWidth / m_pixelWidth : 1;
    const double sy = m_pixelHeight > 0 ? m_cssHeight / m_pixelHeight : 1;
    return {static_cast<float>(pixel.x * sx), static_cast<float>(pixel.y * sy)};
}

// Ids count up and are not reused: two fingers get 1 and 2, and the first one, lifted and put down
// again, gets 3, even if the browser repeats its identifier. With forget set, the id is returned
// once more for the end event and then dropped.
int WebHost::touchIdFor(long identifier, bool forget) {
    auto found = m_touches.find(identifier);
    if (found == m_touches.end()) {
        if (forget) return -1;  // the end of a touch that began elsewhere
        found = m_touches.emplace(identifier, m_nextTouchId++).first;
    }
    const int id = found->second;
    if (forget) m_touches.erase(found);
    return id;
}

void WebHost::push(const WindowInput& input) {
    // No frame runs while hidden, so such input would pile up and reach the game on return. The
    // lifecycle events go directly to m_feed to get past this test.
    if (m_hidden) return;
    m_feed->push(input);
}

void WebHost::pageHidden() {
    // Leaving the page can be reported twice, by visibilitychange and by pagehide; the first
    // report does the work.
    if (m_hidden || !m_feed) return;
    m_hidden = true;
    m_touches.clear();
    // The release may happen where the page does not see it. A flag left true would make onMouse()
    // swallow the next press.
    mouseDown = false;
    // No frame may come while hidden: the game hears of it now, saves, and the loop stops.
    m_feed->push(lifecycle(WindowInput::Kind::Background));
    m_feed->deliver(m_frame);
    engine::WebAudioEngine::suspendAll();
    emscripten_pause_main_loop();
    // With the loop paused, frame() no longer pumps, so a save made by the background handler has
    // to start its write-back here.
    SaveSync::instance().pump();
}

void WebHost::pageShown() {
    if (!m_hidden || !m_feed) return;
    m_hidden = false;
    // A negative time makes the next frame use the fixed step instead of measuring the time spent
    // hidden.
    m_lastMs = -1;
    engine::WebAudioEngine::resumeAll();
    // Unlike the background event, this one waits in the feed; the first resumed frame delivers it
    // before stepping the stage.
    m_feed->push(lifecycle(WindowInput::Kind::Foreground));
    emscripten_resume_main_loop();
}
