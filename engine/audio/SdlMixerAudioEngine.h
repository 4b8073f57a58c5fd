#pragma once
// The sound-device backend: SDL2_mixer plays the music and mixes the effects.
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
public:
    // Opens the default sound device. Without one (no card, no server, a refused driver) the
    // engine still answers every call, silently, and says so once in the log.
    SdlMixerAudioEngine();
    ~SdlMixerAudioEngine() override;

    bool hasDevice() const { return m_device != nullptr; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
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
    struct Device;
    std::unique_ptr<Device> m_device;
    float m_musicVolume = 1;
    float m_effectVolume = 1;
};

}  // namespace engine
