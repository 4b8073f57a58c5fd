#pragma once
// The browser's sound backend: Web Audio. Each sound file's bytes go to the browser's own decoder
// once (music and effects alike); effects are buffer sources through a panner and a gain, the
// music one looping source. The audio context starts suspended and is resumed by the page on the
// first tap, click or key, as browsers require; what plays before that is silent.
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class WebAudioEngine : public AudioEngine {
public:
    WebAudioEngine();
    ~WebAudioEngine() override;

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

    // The whole context: the page's background and return.
    static void suspendAll();
    static void resumeAll();

private:
    // Hands the file's bytes to the browser's decoder once; false when the file cannot be read.
    bool load(const std::string& path);

    std::set<std::string> m_loaded;  // resolved paths handed to the decoder
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1;
    float m_effectVolume = 1;
    int m_nextEffectId = 1;
    bool m_down = false;
};

}  // namespace engine
