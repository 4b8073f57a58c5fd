#pragma once
// The instruments every sound is built from: enveloped oscillator tones with glides and a
// sweeping filter, and a formant voice for cries and growls.
#include <cstdint>

#include "Track.h"

namespace sounds {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, LowPass, HighPass, BandPass };

struct Tone {
    Wave wave = Wave::Sine;
    double at = 0;       // start in the track, seconds
    double hold = 0.1;   // time until the release starts
    double attack = 0.004, decay = 0, sustain = 1, release = 0.05;
    double freq = 440;
    double freqTo = 0;   // glide target (exponential over the whole tone); 0 keeps the pitch
    double duty = 0.5;   // square waves only
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    Filter filter = Filter::None;
    double cutoff = 1000, cutoffTo = 0;        // Hz; cutoffTo glides like freqTo
    double resonance = 0.707;
    double gain = 0.3, pan = 0;
    uint32_t seed = 1;   // noise only
};

void play(Track& track, const Tone& tone);

struct Vowel {
    double f1, f2, f3;
};
// Formant frequencies of an adult voice.
constexpr Vowel kVowelA{800, 1200, 2500};   // "ah"
constexpr Vowel kVowelU{640, 1190, 2390};   // "uh"
constexpr Vowel kVowelO{450, 800, 2830};    // "oh"
constexpr Vowel kVowelAw{570, 840, 2410};   // "aw"
constexpr Vowel kVowelE{530, 1840, 2480};   // "eh"

struct Cry {
    double at = 0, length = 0.3;
    double pitch = 120, pitchTo = 100;  // glottal pitch, gliding over the length
    Vowel from = kVowelU, to = kVowelU;
    double formantScale = 1;            // >1 for a smaller throat
    double vibratoRate = 5.5, vibratoDepth = 0.2;
    double breath = 0.1;                // share of breath noise
    double roughness = 0;               // 0..1 growl: the pitch beats against its lower octave
    double attack = 0.02, release = 0.08;
    double gain = 0.5, pan = 0;
    uint32_t seed = 7;
};

void speak(Track& track, const Cry& cry);

double midiToHz(int note);

}  // namespace sounds
