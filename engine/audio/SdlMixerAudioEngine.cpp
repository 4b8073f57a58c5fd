/*
 * Plays sound through SDL_mixer. All that depends on an open sound device sits in Device, which
 * exists only between a successful constructor and shutdown; the methods test for it, so without a
 * device playback calls do nothing while volumes are still remembered. Sounds are loaded on first
 * use and cached by asset name. A table with one slot per mixer channel ties the effect ids given
 * to callers to the channels that play them.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Sizes both the mixer's channels and the slot table; the two must agree because a channel number
// is the index into the table.
constexpr int kMixChannels = 32;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64. The clamp matters for effects, where a
// gain above 1 can push the product past full volume.
int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Pitches are cached per hundredth, which is finer than anyone hears.
int pitchKey(float pitch) { return int(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100)); }

}  // namespace

// Create it only once the mixer is open, since its destructor closes the mixer and the audio
// subsystem unconditionally.
struct SdlMixerAudioEngine::Device {
    struct Channel {
        // An effect that ends by itself leaves its id here until the channel is used again; -1
        // means never used or stopped by id.
        int effectId = -1;
        // Kept so that a change of the overall effect volume can be applied to a sound that is
        // already playing.
        float gain = 1;
    };

    std::map<std::string, Mix_Music*> music;
    std::map<std::string, Mix_Chunk*> effects;
    // Keyed by path and pitch in hundredths: 1.254 and 1.25 share the copy under 125.
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched;
    std::vector<Channel> channels = std::vector<Channel>(kMixChannels);
    int nextEffectId = 1;
    Uint16 format = 0;
    int outputChannels = 0;
    bool pitchUnsupportedLogged = false;

    ~Device() {
        // Playback stops before the sounds are freed, and the sounds are freed while the mixer is
        // still open. The rest is closed in the reverse order of opening.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [key, chunk] : pitched) Mix_FreeChunk(chunk);
        for (auto& [path, chunk] : effects) Mix_FreeChunk(chunk);
        for (auto& [path, tune] : music) Mix_FreeMusic(tune);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Failures are not cached, so a missing file is looked up and logged again on each request.
    // The cache owns the returned music.
    Mix_Music* musicFor(const std::string& path) {
        auto found = music.find(path);
        if (found != music.end()) return found->second;
        std::string full = Files::instance().fullPathFor(path);
        if (full.empty()) {
            log::write("Audio: cannot find music \"%s\"", path.c_str());
            return nullptr;
        }
        Mix_Music* tune = Mix_LoadMUS(full.c_str());
        if (!tune) {
            log::write("Audio: cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        music[path] = tune;
        return tune;
    }

    Mix_Chunk* effectFor(const std::string& path) {
        auto found = effects.find(path);
        if (found != effects.end()) return found->second;
        std::string full = Files::instance().fullPathFor(path);
        if (full.empty()) {
            log::write("Audio: cannot find effect \"%s\"", path.c_str());
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            log::write("Audio: cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        effects[path] = chunk;
        return chunk;
    }

    // The mixer has no pitch control, so a pitched effect is a resampled copy of the sound.
    Mix_Chunk* pitchedEffectFor(const std::string& path, float pitch) {
        Mix_Chunk* original = effectFor(path);
        int key = pitchKey(pitch);
        // Key 100 is the recorded speed, so a pitch as close as 1.004 also uses the original.
        if (!original || key == 100) return original;
        // The resampling below reads the samples as signed 16-bit numbers, and loaded effects are
        // in the output format.
        if (format != AUDIO_S16SYS) {
            if (!pitchUnsupportedLogged) log::write("Audio: pitch needs 16-bit output; effects play unpitched");
            pitchUnsupportedLogged = true;
            return original;
        }
        auto found = pitched.find({path, key});
        if (found != pitched.end()) return found->second;

        const Sint16* source = reinterpret_cast<const Sint16*>(original->abuf);
        // A frame is one sample for each output channel, 4 bytes in stereo.
        int frameBytes = int(sizeof(Sint16)) * outputChannels;
        Uint32 sourceFrames = original->alen / Uint32(frameBytes);
        // Source frames to advance per output frame. Key 200 turns 44100 frames into 22050, twice
        // as high and half as long; key 50 gives 88200.
        double step = key / 100.0;
        Uint32 frames = Uint32(sourceFrames / step);
        // An empty sound leaves here too, so sourceFrames - 1 cannot wrap below.
        if (frames == 0) return original;
        auto* buffer = static_cast<Sint16*>(SDL_malloc(size_t(frames) * frameBytes));
        if (!buffer) return original;
        for (Uint32 f = 0; f < frames; ++f) {
            // Blends the two nearest source frames: with step 1.5, output frame 1 lies at 1.5 and
            // takes half of frame 1 and half of frame 2. The limits on left and right keep the end
            // from reading past the sound.
            double position = f * step;
            Uint32 left = std::min(Uint32(position), sourceFrames - 1);
            Uint32 right = std::min(left + 1, sourceFrames - 1);
            double share = position - left;
            for (int c = 0; c < outputChannels; ++c) {
                double value = source[left * outputChannels + c] * (1 - share) +
                               source[right * outputChannels + c] * share;
                buffer[f * outputChannels + c] = Sint16(std::lround(value));
            }
        }
        // The chunk uses this buffer without copying it, so the buffer may be freed here only if
        // no chunk was made.
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer), frames * Uint32(frameBytes));
        if (!chunk) {
            SDL_free(buffer);
            return original;
        }
        chunk->allocated = 1;  // the mixer frees the samples with the chunk
        pitched[{path, key}] = chunk;
        return chunk;
    }

    // Drops the original and every pitched copy of it. The copies own their samples, so the order
    // of freeing does not matter.
    void unload(const std::string& path) {
        // Freeing a chunk also halts the channels that play it.
        for (auto it = pitched.begin(); it != pitched.end();) {
            if (it->first.first == path) {
                Mix_FreeChunk(it->second);
                it = pitched.erase(it);
            } else {
                ++it;
            }
        }
        auto found = effects.find(path);
        if (found == effects.end()) return;
        Mix_FreeChunk(found->second);
        effects.erase(found);
    }
};

SdlMixerAudioEngine::SdlMixerAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::write("Audio: no sound device (%s); playing silently", SDL_GetError());
        return;
    }
    // Only logged, because sounds in other formats can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::write("Audio: no OGG decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::write("Audio: cannot open the sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_device = std::make_unique<Device>();
    int frequency = 0;
    // The device may open with other settings than those asked for, and the pitch code depends on
    // the real format and channel count.
    Mix_QuerySpec(&frequency, &m_device->format, &m_device->outputChannels);
    Mix_AllocateChannels(kMixChannels);
    Mix_VolumeMusic(mixVolume(m_musicVolume));
    log::write("Audio: %d Hz, %d channels on \"%s\"", frequency, m_device->outputChannels,
               SDL_GetCurrentAudioDriver());
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() { shutdown(); }

void SdlMixerAudioEngine::preloadMusic(const std::string& path) {
    if (m_device) m_device->musicFor(path);
}

void SdlMixerAudioEngine::playMusic(const std::string& path, bool loop) {
    if (!m_device) return;
    Mix_Music* tune = m_device->musicFor(path);
    if (!tune) return;
    // Music takes the number of plays, so 1 is once; effects take the number of extra repeats, so
    // there 0 is once. In both, -1 loops without end.
    if (Mix_PlayMusic(tune, loop ? -1 : 1) != 0)
        log::write("Audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlMixerAudioEngine::pauseMusic() {
    if (m_device) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeMusic() {
    if (m_device) Mix_ResumeMusic();
}

void SdlMixerAudioEngine::stopMusic() {
    if (m_device) Mix_HaltMusic();
}

bool SdlMixerAudioEngine::isMusicPlaying() const {
    // The mixer still reports paused music as playing, hence the second test.
    return m_device && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    if (m_device) Mix_VolumeMusic(mixVolume(m_musicVolume));
}

void SdlMixerAudioEngine::preloadEffect(const std::string& path) {
    if (m_device) m_device->effectFor(path);
}

void SdlMixerAudioEngine::unloadEffect(const std::string& path) {
    if (m_device) m_device->unload(path);
}

int SdlMixerAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!m_device) return -1;
    Mix_Chunk* chunk = m_device->pitchedEffectFor(path, pitch);
    if (!chunk) return -1;
    // Every channel busy: the effect is dropped, as a mixer does.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= int(m_device->channels.size())) return -1;
    Device::Channel& slot = m_device->channels[size_t(channel)];
    // Overwriting the slot retires the id of the channel's previous effect, so stopping that old
    // id cannot cut off this one.
    slot.effectId = m_device->nextEffectId++;
    // With 0 as the first argument a NaN gain also ends up as 0.
    slot.gain = std::max(0.0f, gain);
    Mix_Volume(channel, mixVolume(m_effectVolume * slot.gain));
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and the centre gives
    // 255 on both.
    auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    return slot.effectId;
}

void SdlMixerAudioEngine::stopEffect(int id) {
    // Negative ids must be refused because unused slots hold -1 and would match.
    if (!m_device || id < 0) return;
    for (size_t channel = 0; channel < m_device->channels.size(); ++channel)
        if (m_device->channels[channel].effectId == id) {
            Mix_HaltChannel(int(channel));
            m_device->channels[channel].effectId = -1;
        }
}

// Covers idle channels as well, which does no harm because playEffect sets the volume anew for
// each effect. At volume 0.5 a gain of 0.5 gives 0.25, or 32 for the mixer.
void SdlMixerAudioEngine::setEffectVolume(float volume) {
    m_effectVolume = clampVolume(volume);
    if (!m_device) return;
    for (size_t channel = 0; channel < m_device->channels.size(); ++channel)
        Mix_Volume(int(channel), mixVolume(m_effectVolume * m_device->channels[channel].gain));
}

// Destroying Device does all the releasing. A second call, such as the destructor's after an
// explicit shutdown, finds nothing left to do.
void SdlMixerAudioEngine::shutdown() { m_device.reset(); }

}  // namespace engine
