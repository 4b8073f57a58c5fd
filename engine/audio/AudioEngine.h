#pragma once
// The engine's sound interface: one background music and any number of fire-and-forget effects.
// Paths are asset names resolved through Files. Volumes are 0..1 and clamped.
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The process-wide engine. Until the host installs a device backend this is a silent
    // RecordingAudioEngine, so tests and headless runs need no sound device.
    static AudioEngine& instance();
    // Replaces the process-wide engine (the old one is shut down and destroyed); null puts a fresh
    // silent recording engine back.
    static void install(std::unique_ptr<AudioEngine> engine);

    virtual void preloadMusic(const std::string& path) = 0;
    // Starts the music from the beginning, replacing whatever music was playing.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True while music plays (not when paused or stopped).
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Plays an effect and returns its id, or -1 when it cannot play. pitch 1 is the recorded
    // speed, pan runs from -1 (left) to 1 (right), gain scales the effect volume.
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    // Stops one effect (a looping one never ends by itself); unknown or finished ids are ignored.
    virtual void stopEffect(int id) = 0;
    virtual void setEffectVolume(float volume) = 0;
    virtual float effectVolume() const = 0;

    // Stops everything and releases every sound and the device. Later calls do nothing audible.
    virtual void shutdown() = 0;

protected:
    static float clampVolume(float volume);
};

}  // namespace engine
