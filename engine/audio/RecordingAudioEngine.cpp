/*
 * Logs each call in order and plays nothing. Every operation goes through record, which appends an
 * entry that the caller then completes with its own arguments. Beside the log, a small state
 * machine for the music and two clamped volumes let the getters answer much as a real engine
 * would. Clearing the log leaves that state alone.
 */
#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

const char* audioOperationName(AudioOperation operation) {
    switch (operation) {
    case AudioOperation::PreloadMusic: return "preloadMusic";
    case AudioOperation::PlayMusic: return "playMusic";
    case AudioOperation::PauseMusic: return "pauseMusic";
    case AudioOperation::ResumeMusic: return "resumeMusic";
    case AudioOperation::StopMusic: return "stopMusic";
    case AudioOperation::SetMusicVolume: return "setMusicVolume";
    case AudioOperation::PreloadEffect: return "preloadEffect";
    case AudioOperation::UnloadEffect: return "unloadEffect";
    case AudioOperation::PlayEffect: return "playEffect";
    case AudioOperation::StopEffect: return "stopEffect";
    case AudioOperation::SetEffectVolume: return "setEffectVolume";
    case AudioOperation::Shutdown: return "shutdown";
    }
    // Reached only by a value outside the enum; having no default case lets the compiler warn when
    // a new operation lacks a name.
    return "?";
}

std::vector<std::string> RecordingAudioEngine::playedEffects() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : m_calls)
        if (call.operation == AudioOperation::PlayEffect) paths.push_back(call.path);
    return paths;
}

// The reference points into m_calls and is valid only until the next call is recorded, so callers
// fill it in at once.
AudioCall& RecordingAudioEngine::record(AudioOperation operation, const std::string& path) {
    m_calls.push_back(AudioCall{operation, path});
    return m_calls.back();
}

void RecordingAudioEngine::preloadMusic(const std::string& path) { record(AudioOperation::PreloadMusic, path); }

void RecordingAudioEngine::playMusic(const std::string& path, bool loop) {
    record(AudioOperation::PlayMusic, path).loop = loop;
    m_musicState = MusicState::Playing;
}

void RecordingAudioEngine::pauseMusic() {
    record(AudioOperation::PauseMusic);
    // Pausing stopped music changes nothing, so a later resume cannot start it.
    if (m_musicState == MusicState::Playing) m_musicState = MusicState::Paused;
}

void RecordingAudioEngine::resumeMusic() {
    record(AudioOperation::ResumeMusic);
    if (m_musicState == MusicState::Paused) m_musicState = MusicState::Playing;
}

void RecordingAudioEngine::stopMusic() {
    record(AudioOperation::StopMusic);
    m_musicState = MusicState::Stopped;
}

void RecordingAudioEngine::setMusicVolume(float volume) {
    // The log keeps the volume as asked while the getter gives the clamped one: 1.5 is logged as
    // 1.5 and read back as 1.
    record(AudioOperation::SetMusicVolume).volume = volume;
    m_musicVolume = clampVolume(volume);
}

void RecordingAudioEngine::preloadEffect(const std::string& path) { record(AudioOperation::PreloadEffect, path); }

void RecordingAudioEngine::unloadEffect(const std::string& path) { record(AudioOperation::UnloadEffect, path); }

int RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record(AudioOperation::PlayEffect, path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Ids start at 1 and go on counting after clearCalls, so an id is not handed out again.
    call.effectId = m_nextEffectId++;
    return call.effectId;
}

// The id is logged unchecked, even if no effect ever had it.
void RecordingAudioEngine::stopEffect(int id) { record(AudioOperation::StopEffect).effectId = id; }

void RecordingAudioEngine::setEffectVolume(float volume) {
    record(AudioOperation::SetEffectVolume).volume = volume;
    m_effectVolume = clampVolume(volume);
}

void RecordingAudioEngine::shutdown() {
    record(AudioOperation::Shutdown);
    m_musicState = MusicState::Stopped;
}

}  // namespace engine
