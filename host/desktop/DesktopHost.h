#pragma once
// Runs one application in a window (or headless): sets up files, log, randomness, sound and the
// window, then drives the stage frame by frame and writes the screenshots asked for.
#include <cstdint>
#include <memory>
#include <string>

#include "HostOptions.h"

class Autoplay;
class InputFeed;
class MissingAssets;
class ReplayWriter;
struct Replay;

namespace engine {
class Application;
class SdlGlWindow;
}  // namespace engine

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();

    // Process exit code: 0 after a normal end.
    int run();

private:
    bool setUp();
    void loop();
    void tearDown();
    // False (with a line on stderr) when the folder is missing or holds no atlases.
    bool checkAssetFolder(const std::string& folder);
    // The device backend, when there is a device; the sound library's own complaints go to the log.
    void installSound();
    // The scene digest into the log; the count of missing asset files on stderr.
    void reportAtExit();
    // --replay: reads the file and takes its seed, clock, window and length for this run.
    bool loadReplay();
    // The replay's starting profile into the data folder (or no profile, as it started).
    bool placeReplayProfile();
    // --record: writes the header with the starting profile.
    bool startRecording();
    // The length of the frame after `frame` in a replay.
    float replayStep(long frame, float fallback);
    bool writeScreenshot(const std::string& path);
    // Sleeps out the rest of a frame that started at `frameStart` (performance-counter ticks).
    static void waitForNextFrame(uint64_t frameStart, double ticksPerSecond, double interval);

    HostOptions m_options;
    std::unique_ptr<engine::SdlGlWindow> m_window;
    std::unique_ptr<engine::Application> m_app;
    std::unique_ptr<Autoplay> m_autoplay;  // --autoplay
    std::unique_ptr<MissingAssets> m_missingAssets;
    std::unique_ptr<InputFeed> m_feed;
    std::unique_ptr<ReplayWriter> m_recorder;
    std::unique_ptr<Replay> m_replay;
    size_t m_nextStep = 0;
    float m_replayStep = 0;
    long m_frames = 0;
    bool m_failed = false;
};
