/*
 * Keeps the process-wide engine in a function-local static that is built on first use. Both
 * instance and install go through it, so a reference taken from instance is dead after the next
 * install.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudioEngine>();
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::instance() { return *installed(); }

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    if (!engine) engine = std::make_unique<RecordingAudioEngine>();
    std::unique_ptr<AudioEngine>& current = installed();
    current->shutdown();
    current = std::move(engine);
}

float AudioEngine::clampVolume(float volume) {
    // Tested first because std::clamp would let a NaN through.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
