#include "DesktopHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "ApplicationFactory.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Stage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"

using namespace engine;

DesktopHost::DesktopHost(HostOptions options) : m_options(std::move(options)) {}

DesktopHost::~DesktopHost() { tearDown(); }

int DesktopHost::run() {
    if (!setUp()) {
        tearDown();
        return 1;
    }
    loop();
    tearDown();
    return m_failed ? 1 : 0;
}

bool DesktopHost::setUp() {
    if (!m_options.logFile.empty()) log::setFile(m_options.logFile);
    log::setEcho(m_options.verbose);
    srand48(m_options.seedGiven ? m_options.seed : static_cast<long>(std::time(nullptr)));

    Files& files = Files::instance();
    files.setSearchPaths({m_options.assetsDir.empty() ? std::string(QM_ASSET_DIR) : m_options.assetsDir});
    if (!m_options.dataDir.empty()) files.setWritableFolder(m_options.dataDir);

    WindowSettings settings;
    settings.width = m_options.width;
    settings.height = m_options.height;
    settings.fullscreen = m_options.fullscreen;
    settings.headless = m_options.headless;
    m_window = std::make_unique<SdlGlWindow>();
    if (!m_window->open(settings)) {
        std::fprintf(stderr, "quillmoor: cannot open a %s GL window (see the log)\n",
                     m_options.headless ? "headless" : "desktop");
        return false;
    }
    // Headless runs keep the silent recording engine; a desktop without a device falls silent too.
    if (!m_options.headless) AudioEngine::install(std::make_unique<SdlMixerAudioEngine>());

    m_app = makeApplication(m_options);
    if (!m_app) {
        std::fprintf(stderr, "quillmoor: the application could not be made (see the log)\n");
        return false;
    }
    m_window->onEnterBackground = [this] { m_app->applicationDidEnterBackground(); };
    m_window->onEnterForeground = [this] { m_app->applicationWillEnterForeground(); };
    if (!m_app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quillmoor: the application did not start (see the log)\n");
        return false;
    }
    if (m_options.screenshotEvery > 0) {
        std::error_code ignored;
        std::filesystem::create_directories(m_options.screenshotDir, ignored);
    }
    return true;
}

void DesktopHost::loop() {
    Stage& stage = Stage::instance();
    const double fixedStep = 1.0 / 60 * m_options.speed;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    long frame = 0;
    bool quit = false;
    while (!stage.hasEnded()) {
        quit = !m_window->pumpEvents();
        double dt = fixedStep;
        if (!m_options.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // A long stall (a dragged window, a debugger) must not fling everything forward.
            dt = std::min(static_cast<double>(now - last) / ticksPerSecond, 0.25);
            last = now;
        }
        if (!stage.isAnimating()) {
            SDL_Delay(50);
            if (quit) break;
            continue;
        }
        // Headless frames do not wait for the clock, so a background decode would finish at a frame
        // that depends on the machine; finishing it first makes every headless run replay the same.
        if (m_options.headless) TextureStore::shared().waitForWorker();
        stage.mainLoopStep(static_cast<float>(dt));
        ++frame;
        const bool lastFrame = quit || (m_options.frames > 0 && frame >= m_options.frames);
        if (m_options.screenshotEvery > 0 && frame % m_options.screenshotEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
            if (!writeScreenshot((std::filesystem::path(m_options.screenshotDir) / name).string())) m_failed = true;
        }
        if (lastFrame && !m_options.screenshot.empty() && !writeScreenshot(m_options.screenshot)) m_failed = true;
        m_window->present();
        if (lastFrame) break;
        if (!m_options.headless) waitForNextFrame(last, ticksPerSecond, stage.getAnimationInterval());
    }
}

void DesktopHost::waitForNextFrame(uint64_t frameStart, double ticksPerSecond, double interval) {
    // Without vsync (a virtual display, a driver that ignores it) the loop would spin at full speed.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
}

bool DesktopHost::writeScreenshot(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!m_window->renderer().readPixels(width, height, rgba) || !png::write(path, width, height, rgba)) {
        std::fprintf(stderr, "quillmoor: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    log::write("DesktopHost: screenshot %s (%dx%d)", path.c_str(), width, height);
    return true;
}

void DesktopHost::tearDown() {
    Stage& stage = Stage::instance();
    stage.reset();
    m_app.reset();
    AudioEngine::instance().shutdown();
    AudioEngine::install(nullptr);
    FrameCatalog::shared().removeAll();
    TextureStore::shared().removeAll();
    ReleasePool::current().drain();
    TextLabel::closeFonts();
    if (m_window) m_window->close();
    m_window.reset();
}
