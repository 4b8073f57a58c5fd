#include "engine/audio/web/WebAudioEngine.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// clang-format off
// The page side: one context, decoded buffers by name, the music source and the playing effects.
EM_JS(void, qm_audio_open, (), {
    if (Module.qmAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) { Module.qmAudio = null; return; }
    const context = new Context();
    const audio = {
        context: context, buffers: {}, pending: {}, effects: {},
        musicGain: context.createGain(), effectGain: context.createGain(),
        music: null, musicName: "", musicLoop: false, musicWanted: false
    };
    audio.musicGain.connect(context.destination);
    audio.effectGain.connect(context.destination);
    // Browsers start the context only inside a gesture; the first one of the page resumes it.
    const unlock = function() {
        if (!audio.suspendedByPage && context.state !== 'running') context.resume();
    };
    ['pointerdown', 'touchstart', 'touchend', 'keydown', 'mousedown'].forEach(function(kind) {
        window.addEventListener(kind, unlock, {capture: true, passive: true});
    });
    Module.qmAudio = audio;
});

EM_JS(void, qm_audio_decode, (const char* name, const uint8_t* bytes, int length), {
    const audio = Module.qmAudio;
    if (!audio) return;
    const key = UTF8ToString(name);
    const copy = HEAPU8.slice(bytes, bytes + length).buffer;
    audio.pending[key] = true;
    audio.context.decodeAudioData(copy, function(buffer) {
        delete audio.pending[key];
        audio.buffers[key] = buffer;
        if (audio.musicWanted && audio.musicName === key && !audio.music) Module.qmAudioStartMusic();
    }, function() {
        delete audio.pending[key];
        console.warn('Audio: the browser cannot decode ' + key);
    });
});

EM_JS(void, qm_audio_play_music, (const char* name, int loop), {
    const audio = Module.qmAudio;
    if (!audio) return;
    if (audio.music) { audio.music.onended = null; audio.music.stop(); audio.music = null; }
    audio.musicName = UTF8ToString(name);
    audio.musicLoop = loop !== 0;
    audio.musicWanted = true;
    Module.qmAudioStartMusic = function() {
        const buffer = audio.buffers[audio.musicName];
        if (!buffer) return;  // started by the decoder when it is done
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = audio.musicLoop;
        source.connect(audio.musicGain);
        source.onended = function() { if (audio.music === source) { audio.music = null; audio.musicWanted = false; } };
        source.start();
        audio.music = source;
    };
    Module.qmAudioStartMusic();
});

EM_JS(void, qm_audio_stop_music, (), {
    const audio = Module.qmAudio;
    if (!audio) return;
    audio.musicWanted = false;
    if (audio.music) { audio.music.onended = null; audio.music.stop(); audio.music = null; }
});

EM_JS(void, qm_audio_music_gain, (float gain, int paused), {
    const audio = Module.qmAudio;
    if (audio) audio.musicGain.gain.value = paused ? 0 : gain;
});

EM_JS(void, qm_audio_effect_gain, (float gain), {
    const audio = Module.qmAudio;
    if (audio) audio.effectGain.gain.value = gain;
});

EM_JS(int, qm_audio_play_effect, (int id, const char* name, int loop, float pitch, float pan, float gain), {
    const audio = Module.qmAudio;
    if (!audio) return 0;
    const buffer = audio.buffers[UTF8ToString(name)];
    if (!buffer || audio.context.state !== 'running') return 0;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop !== 0;
    source.playbackRate.value = pitch;
    const level = audio.context.createGain();
    level.gain.value = gain;
    let last = level;
    if (audio.context.createStereoPanner) {
        const panner = audio.context.createStereoPanner();
        panner.pan.value = pan;
        level.connect(panner);
        last = panner;
    }
    source.connect(level);
    last.connect(audio.effectGain);
    source.onended = function() { delete audio.effects[id]; };
    audio.effects[id] = source;
    source.start();
    return 1;
});

EM_JS(void, qm_audio_stop_effect, (int id), {
    const audio = Module.qmAudio;
    if (!audio || !audio.effects[id]) return;
    audio.effects[id].stop();
    delete audio.effects[id];
});

EM_JS(void, qm_audio_forget, (const char* name), {
    const audio = Module.qmAudio;
    if (audio) delete audio.buffers[UTF8ToString(name)];
});

EM_JS(void, qm_audio_suspend, (int suspend), {
    const audio = Module.qmAudio;
    if (!audio) return;
    audio.suspendedByPage = suspend !== 0;
    if (suspend) audio.context.suspend(); else audio.context.resume();
});

EM_JS(void, qm_audio_close, (), {
    const audio = Module.qmAudio;
    if (!audio) return;
    Object.keys(audio.effects).forEach(function(id) { audio.effects[id].stop(); });
    if (audio.music) audio.music.stop();
    audio.context.close();
    Module.qmAudio = null;
});
// clang-format on

}  // namespace

WebAudioEngine::WebAudioEngine() { qm_audio_open(); }

WebAudioEngine::~WebAudioEngine() { shutdown(); }

bool WebAudioEngine::load(const std::string& path) {
    const std::string full = Files::instance().fullPathFor(path);
    if (full.empty()) {
        log::write("Audio: no sound file '%s'", path.c_str());
        return false;
    }
    if (m_loaded.count(full)) return true;
    std::vector<uint8_t> bytes;
    if (!Files::instance().readBytes(full, bytes)) return false;
    qm_audio_decode(full.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    m_loaded.insert(full);
    return true;
}

void WebAudioEngine::preloadMusic(const std::string& path) {
    if (!m_down) load(path);
}

void WebAudioEngine::playMusic(const std::string& path, bool loop) {
    if (m_down || !load(path)) return;
    qm_audio_play_music(Files::instance().fullPathFor(path).c_str(), loop ? 1 : 0);
    m_musicPlaying = true;
    m_musicPaused = false;
    qm_audio_music_gain(m_musicVolume, 0);
}

void WebAudioEngine::pauseMusic() {
    if (!m_musicPlaying) return;
    m_musicPaused = true;
    qm_audio_music_gain(m_musicVolume, 1);
}

void WebAudioEngine::resumeMusic() {
    if (!m_musicPlaying) return;
    m_musicPaused = false;
    qm_audio_music_gain(m_musicVolume, 0);
}

void WebAudioEngine::stopMusic() {
    qm_audio_stop_music();
    m_musicPlaying = false;
    m_musicPaused = false;
}

bool WebAudioEngine::isMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }

void WebAudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    qm_audio_music_gain(m_musicVolume, m_musicPaused ? 1 : 0);
}

void WebAudioEngine::preloadEffect(const std::string& path) {
    if (!m_down) load(path);
}

void WebAudioEngine::unloadEffect(const std::string& path) {
    const std::string full = Files::instance().fullPathFor(path);
    if (!m_loaded.erase(full)) return;
    qm_audio_forget(full.c_str());
}

int WebAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (m_down || !load(path)) return -1;
    const int id = m_nextEffectId++;
    // Not decoded yet, or the context still waits for the first gesture: this one is not heard.
    if (!qm_audio_play_effect(id, Files::instance().fullPathFor(path).c_str(), loop ? 1 : 0, pitch, pan, gain))
        return -1;
    return id;
}

void WebAudioEngine::stopEffect(int id) {
    if (id > 0) qm_audio_stop_effect(id);
}

void WebAudioEngine::setEffectVolume(float volume) {
    m_effectVolume = clampVolume(volume);
    qm_audio_effect_gain(m_effectVolume);
}

void WebAudioEngine::shutdown() {
    if (m_down) return;
    m_down = true;
    m_musicPlaying = false;
    m_loaded.clear();
    qm_audio_close();
}

void WebAudioEngine::suspendAll() { qm_audio_suspend(1); }
void WebAudioEngine::resumeAll() { qm_audio_suspend(0); }

}  // namespace engine
