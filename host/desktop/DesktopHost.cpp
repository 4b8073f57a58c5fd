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
#include <fstream>
#include <iterator>
#include <vector>

#include "ApplicationFactory.h"
#include "AssetFolder.h"
#include "InputFeed.h"
#include "MissingAssets.h"
#include "ReplayReader.h"
#include "ReplayWriter.h"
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
#include "shell/ZDMute.h"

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

WindowInput lifecycle(WindowInput::Kind kind) {
    WindowInput input;
    input.kind = kind;
    return input;
}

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

// The assets beside the running binary (SDL reads /proc/self/exe on Linux).
std::string defaultAssetFolder() {
    char* base = SDL_GetBasePath();
    fs::path binaryFolder = ".";
    if (base) {
        binaryFolder = base;
        SDL_free(base);
    } else {
        log::write("DesktopHost: cannot tell where the binary lives (%s); looking from here", SDL_GetError());
    }
    return assetFolderBesideBinary(binaryFolder, QM_INSTALLED_ASSETS_FROM_BINARY).string();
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
    std::string logError;
    // The game runs on without its log file; the player is told why it will not be there.
    if (!m_options.logFile.empty() && !log::setFile(m_options.logFile, logError))
        std::fprintf(stderr, "quillmoor: cannot write the log %s: %s\n", m_options.logFile.c_str(), logError.c_str());
    log::setEcho(m_options.verbose);
    m_missingAssets = std::make_unique<MissingAssets>();
    if (!m_options.replayFile.empty() && !loadReplay()) return false;
    // A recording needs a seed and a clock to write down: the time, when none was given.
    if (!m_options.recordFile.empty()) {
        const long long now = static_cast<long long>(std::time(nullptr));
        if (!m_options.seedGiven) m_options.seed = static_cast<long>(now);
        if (!m_options.clockGiven) m_options.clock = now;
        m_options.seedGiven = m_options.clockGiven = true;
    }
    srand48(m_options.seedGiven ? m_options.seed : static_cast<long>(std::time(nullptr)));
    if (m_options.clockGiven) WallClock::pin(m_options.clock);

    Files& files = Files::instance();
    // Absolute, so that a path found in it is not looked up in it a second time.
    std::error_code noCwd;
    const std::string assets =
        fs::absolute(m_options.assetsDir.empty() ? defaultAssetFolder() : m_options.assetsDir, noCwd).string();
    log::write("DesktopHost: assets from %s", assets.c_str());
    if (!checkAssetFolder(assets)) return false;
    files.setSearchPaths({assets});
    if (!m_options.dataDir.empty()) files.setWritableFolder(m_options.dataDir);
    std::string reason;
    // The game runs on: a save that fails keeps the change in memory, as on a full phone.
    if (!canWriteInto(files.writableFolder(), reason))
        std::fprintf(stderr, "quillmoor: progress will not be saved: %s\n", reason.c_str());
    if (m_replay && !placeReplayProfile()) return false;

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
    if (!m_options.recordFile.empty() && !startRecording()) return false;

    // Every piece of input passes the feed: the window's, the built-in player's and a replay's.
    m_feed = std::make_unique<InputFeed>();
    m_feed->setRecorder(m_recorder.get());
    if (m_replay) m_feed->play(&m_replay->events);
    m_window->onInput = [this](const engine::WindowInput& input) { m_feed->push(input); };
    m_window->onEnterBackground = [this] { m_feed->push(lifecycle(WindowInput::Kind::Background)); };
    m_window->onEnterForeground = [this] { m_feed->push(lifecycle(WindowInput::Kind::Foreground)); };

    Stage::instance().setPresenter([this] { m_window->present(); });
    m_app = makeApplication(m_options);
    if (!m_app) {
        std::fprintf(stderr, "quillmoor: the application could not be made (see the log)\n");
        return false;
    }
    // The showcase has no profile to keep the volumes in.
    if (!m_options.showcase) m_feed->keyControls().setMuteHandler(&ZDMute::toggle);
    m_feed->onBackground = [this] { m_app->applicationDidEnterBackground(); };
    m_feed->onForeground = [this] { m_app->applicationWillEnterForeground(); };
    if (!m_app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quillmoor: the application did not start (see the log)\n");
        return false;
    }
    if (m_options.autoplay) {
        m_autoplay = std::make_unique<Autoplay>();
        m_autoplay->setOutput([feed = m_feed.get()](const WindowInput& input) { feed->push(input); });
    }
    if (m_options.screenshotEvery > 0) {
        std::error_code ignored;
        std::filesystem::create_directories(m_options.screenshotDir, ignored);
    }
    return true;
}

bool DesktopHost::loadReplay() {
    auto replay = std::make_unique<Replay>();
    std::string error;
    if (!ReplayReader::load(m_options.replayFile, *replay, error)) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return false;
    }
    // The run starts where the recorded one started and stops where it stopped.
    m_options.seed = replay->seed;
    m_options.clock = static_cast<long long>(replay->clock);
    m_options.seedGiven = m_options.clockGiven = true;
    m_options.width = replay->width;
    m_options.height = replay->height;
    m_options.fullscreen = false;
    const long last = std::max(1L, replay->lastFrame());
    m_options.frames = m_options.frames > 0 ? std::min(m_options.frames, last) : last;
    // A replay never plays over the player's own save unless told to.
    if (m_options.dataDir.empty()) {
        std::string folder = (fs::temp_directory_path() / "quillmoor-replay-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            std::fprintf(stderr, "quillmoor: cannot make a folder for the replay: %s\n", std::strerror(errno));
            return false;
        }
        m_options.dataDir = folder;
        std::printf("quillmoor: replaying into %s\n", folder.c_str());
    }
    m_replay = std::move(replay);
    return true;
}

bool DesktopHost::placeReplayProfile() {
    const std::string path = Files::instance().writableFolder() + "pic1.png";
    std::error_code error;
    fs::remove(path, error);
    if (!m_replay->hasProfile) return true;
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(m_replay->profile.data(), 1, m_replay->profile.size(), file) ==
                               m_replay->profile.size();
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "quillmoor: cannot put the replay's profile into %s\n", path.c_str());
        return false;
    }
    return true;
}

bool DesktopHost::startRecording() {
    Replay start;
    start.seed = m_options.seed;
    start.clock = m_options.clock;
    const Size window = Stage::instance().getWindowSize();
    start.width = static_cast<int>(window.width);
    start.height = static_cast<int>(window.height);
    const std::string profile = Files::instance().writableFolder() + "pic1.png";
    std::vector<uint8_t> bytes;
    std::string why;
    std::error_code ignored;
    if (readRegularFile(profile, Replay::kMaxProfileBytes, bytes, why)) {
        start.profile.assign(bytes.begin(), bytes.end());
        start.hasProfile = true;
    } else if (fs::exists(fs::symlink_status(profile, ignored))) {
        log::write("DesktopHost: %s cannot go into a replay (%s); it replays without it", profile.c_str(), why.c_str());
    }
    m_recorder = std::make_unique<ReplayWriter>();
    std::string error;
    if (!m_recorder->open(m_options.recordFile, start, error)) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return false;
    }
    log::write("DesktopHost: recording into %s (seed %ld, clock %lld)", m_options.recordFile.c_str(), start.seed,
               start.clock);
    return true;
}

float DesktopHost::replayStep(long frame, float fallback) {
    const std::vector<ReplayStep>& steps = m_replay->steps;
    while (m_nextStep < steps.size() && steps[m_nextStep].frame <= frame) m_replayStep = steps[m_nextStep++].seconds;
    return m_replayStep > 0 ? m_replayStep : fallback;
}

bool DesktopHost::checkAssetFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::fprintf(stderr,
                     "quillmoor: the asset folder %s does not exist (build it with \"make build\" or give --assets DIR)\n",
                     folder.c_str());
        return false;
    }
    if (m_options.showcase) return true;  // the showcase paints its own atlas
    std::string missing;
    for (const char* file : kAtlasFiles)
        if (!fs::is_regular_file(fs::path(folder) / file, error))
            missing += std::string(missing.empty() ? "" : ", ") + file;
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "quillmoor: the asset folder %s has no atlases (missing %s); is it the built assets folder?\n",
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
    const std::string assets = m_missingAssets ? m_missingAssets->exitLine(m_options.logFile) : std::string();
    if (!assets.empty()) std::fprintf(stderr, "%s\n", assets.c_str());
}

void DesktopHost::loop() {
    Stage& stage = Stage::instance();
    const float fixedStep = static_cast<float>(1.0 / 60 * m_options.speed);
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    long frame = 0;
    bool quit = false;
    float recordedStep = 0;
    while (!stage.hasEnded()) {
        quit = !m_window->pumpEvents();
        // The built-in player's fingers join the window's; a replay already holds them.
        if (m_autoplay && !m_replay) m_autoplay->step(frame);
        // The one point of the frame where input reaches the game, live or replayed.
        m_feed->deliver(frame);
        float dt = fixedStep;
        if (!m_options.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // A long stall (a dragged window, a debugger) must not fling everything forward.
            dt = static_cast<float>(std::min(static_cast<double>(now - last) / ticksPerSecond, 0.25));
            last = now;
        }
        if (m_replay) dt = replayStep(frame, fixedStep);
        if (!stage.isAnimating()) {
            // A replay has nothing that could bring the game back but its own next input.
            if (m_replay && !m_feed->hasReplayInputFor(frame)) {
                log::write("DesktopHost: the replay leaves the game stopped at frame %ld; it ends here", frame);
                break;
            }
            if (!m_replay) SDL_Delay(50);
            if (quit) break;
            continue;
        }
        // Headless frames do not wait for the clock, so a background decode would finish at a frame
        // that depends on the machine; finishing it first makes every headless run replay the same.
        if (m_options.headless) TextureStore::shared().waitForWorker();
        if (m_recorder && dt != recordedStep) {
            m_recorder->step(frame, dt);
            recordedStep = dt;
        }
        stage.mainLoopStep(dt);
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
    if (m_recorder) m_recorder->end(frame);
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
    m_feed.reset();
    m_recorder.reset();
}
