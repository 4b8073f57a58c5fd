#include "DesktopHost.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "ApplicationFactory.h"
#include "MissingAssets.h"
#include "SceneDigest.h"
#include "autoplay/Autoplay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/WallClock.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The atlases every scene of the game draws from; a folder without them is not an asset folder.
constexpr const char* kAtlasFiles[] = {"pic0.png", "pic0.plist", "pic2.png", "pic2.plist", "pic3.png", "pic3.plist"};

// Whatever a library prints on stderr while it runs is taken aside (the sound library's device
// probing fills a terminal with lines the player cannot act on).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        FILE* sink = std::tmpfile();
        if (m_saved < 0 || !sink) {
            if (sink) std::fclose(sink);
            return;
        }
        m_sink = sink;
        dup2(fileno(m_sink), STDERR_FILENO);
    }
    ~StderrCapture() { finish(); }
    // Puts stderr back; returns what was written meanwhile, as one line.
    std::string finish() {
        if (!m_sink) {
            if (m_saved >= 0) close(m_saved);
            m_saved = -1;
            return {};
        }
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        std::string text;
        std::rewind(m_sink);
        char chunk[512];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, m_sink)) > 0) text.append(chunk, got);
        std::fclose(m_sink);
        m_sink = nullptr;
        for (char& c : text)
            if (c == '\n') c = ' ';
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

private:
    int m_saved = -1;
    FILE* m_sink = nullptr;
};

// The folder must take a new file, as the save does (a temporary file beside the save).
bool canWriteInto(const std::string& folder, std::string& reason) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        reason = "cannot create " + folder + ": " + error.message();
        return false;
    }
    std::string probe = (fs::path(folder) / ".quillmoor-probe-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        reason = "cannot write into " + folder + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : m_options(std::move(options)) {}

DesktopHost::~DesktopHost() { tearDown(); }

int DesktopHost::run() {
    if (!setUp()) {
        tearDown();
        return 1;
    }
    loop();
    reportAtExit();
    tearDown();
    return m_failed ? 1 : 0;
}

bool DesktopHost::setUp() {
    if (!m_options.logFile.empty()) log::setFile(m_options.logFile);
    log::setEcho(m_options.verbose);
    m_missingAssets = std::make_unique<MissingAssets>();
    srand48(m_options.seedGiven ? m_options.seed : static_cast<long>(std::time(nullptr)));
    if (m_options.clockGiven) WallClock::pin(m_options.clock);

    Files& files = Files::instance();
    const std::string assets = m_options.assetsDir.empty() ? std::string(QM_ASSET_DIR) : m_options.assetsDir;
    if (!checkAssetFolder(assets)) return false;
    files.setSearchPaths({assets});
    if (!m_options.dataDir.empty()) files.setWritableFolder(m_options.dataDir);
    std::string reason;
    // The game runs on: a save that fails keeps the change in memory, as on a full phone.
    if (!canWriteInto(files.writableFolder(), reason))
        std::fprintf(stderr, "quillmoor: progress will not be saved: %s\n", reason.c_str());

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
    if (!m_options.headless) installSound();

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
    if (m_options.autoplay) m_autoplay = std::make_unique<Autoplay>();
    if (m_options.screenshotEvery > 0) {
        std::error_code ignored;
        std::filesystem::create_directories(m_options.screenshotDir, ignored);
    }
    return true;
}

bool DesktopHost::checkAssetFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::fprintf(stderr, "quillmoor: the asset folder %s does not exist (build it with \"make build\" or give --assets DIR)\n",
                     folder.c_str());
        return false;
    }
    if (m_options.showcase) return true;  // the showcase paints its own atlas
    std::string missing;
    for (const char* file : kAtlasFiles)
        if (!fs::is_regular_file(fs::path(folder) / file, error)) missing += std::string(missing.empty() ? "" : ", ") + file;
    if (!missing.empty()) {
        std::fprintf(stderr, "quillmoor: the asset folder %s has no atlases (missing %s); is it the built assets folder?\n",
                     folder.c_str(), missing.c_str());
        return false;
    }
    return true;
}

void DesktopHost::installSound() {
    StderrCapture capture;
    auto engine = std::make_unique<SdlMixerAudioEngine>();
    const bool device = engine->hasDevice();
    const std::string said = capture.finish();
    // Without a device the engine's own line says so; the library's probing adds nothing to act on.
    if (device && !said.empty()) log::write("Audio: the sound library said: %s", said.c_str());
    AudioEngine::install(std::move(engine));
}

void DesktopHost::reportAtExit() {
    if (Scene* scene = Stage::instance().getRunningScene()) {
        const SceneDigest digest = digestOf(scene);
        log::write("DesktopHost: ended after %ld frames; scene digest %016llx over %zu nodes", m_frames,
                   static_cast<unsigned long long>(digest.hash), digest.nodes);
    }
    const size_t missing = m_missingAssets ? m_missingAssets->count() : 0;
    if (missing == 0) return;
    if (m_options.logFile.empty())
        std::fprintf(stderr, "quillmoor: %zu asset file%s missing; run with --log FILE to see which\n", missing,
                     missing == 1 ? " was" : "s were");
    else
        std::fprintf(stderr, "quillmoor: %zu asset file%s missing; see the log %s\n", missing,
                     missing == 1 ? " was" : "s were", m_options.logFile.c_str());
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
        // The built-in player's touches go in where the window's do, before the frame.
        if (m_autoplay) m_autoplay->step(frame);
        stage.mainLoopStep(static_cast<float>(dt));
        // A started clock runs with the frames: fast and exactly repeatable headless.
        if (m_options.clockGiven) WallClock::advanceBy(dt);
        ++frame;
        m_frames = frame;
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
    m_autoplay.reset();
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
