#pragma once
// A silent audio engine that keeps a list of every call, for tests and runs without a sound device.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

enum class AudioOperation {
    PreloadMusic,
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    StopMusic,
    SetMusicVolume,
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    SetEffectVolume,
    Shutdown,
};

const char* audioOperationName(AudioOperation operation);

struct AudioCall {
    AudioOperation operation;
    std::string path;   // empty for calls without one
    bool loop = false;
    float volume = 0;   // the volume asked for (set-volume calls)
    float pitch = 1, pan = 0, gain = 1;
    int effectId = -1;  // the id handed out (play) or asked for (stop)
};

class RecordingAudioEngine : public AudioEngine {
public:
    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The paths of the effects played so far, in order.
    std::vector<std::string> playedEffects() const;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return m_musicState == MusicState::Playing; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void setEffectVolume(float volume) override;
    float effectVolume() const override { return m_effectVolume; }

    void shutdown() override;

private:
    enum class MusicState { Stopped, Playing, Paused };

    AudioCall& record(AudioOperation operation, const std::string& path = {});

    std::vector<AudioCall> m_calls;
    MusicState m_musicState = MusicState::Stopped;
    float m_musicVolume = 1;
    float m_effectVolume = 1;
    int m_nextEffectId = 1;
};

}  // namespace engine
