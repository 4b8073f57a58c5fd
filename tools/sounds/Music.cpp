/*
 * Composes the main theme from note and chord tables and mixes it into a seamless stereo loop.
 * Each instrument is rendered alone on a mono bus longer than the loop, then looped folds the
 * overhang back so that ringing notes carry into the start. mainTheme mixes the folded layers with
 * wrapping, adds echoes of the melody and scales the sum last. All layers take their timing from
 * the same beat constants, which keeps them aligned.
 */
#include "Music.h"

#include <vector>

#include "Synth.h"

namespace sounds {
namespace {

constexpr double kBeat = 0.4;  // 150 beats a minute
constexpr double kEighth = kBeat / 2;
constexpr double kBar = kBeat * 4;
// Sixteen bars of 1.6 seconds make a 25.6 second loop. This also sizes the progression and melody
// tables, so changing it means rewriting both.
constexpr int kBars = 16;
constexpr double kTail = 2.0;  // room for notes ringing past the loop point before folding

// bassRoot and tones are MIDI notes. Tones must be in rising order for the arpeggio to climb.
struct Chord {
    int bassRoot;
    int tones[3];
};
constexpr Chord kAm{45, {69, 72, 76}};
constexpr Chord kF{41, {65, 69, 72}};
constexpr Chord kC{48, {64, 67, 72}};
constexpr Chord kG{43, {67, 71, 74}};
constexpr Chord kE{40, {64, 68, 71}};
constexpr Chord kEm{40, {64, 67, 71}};

// One chord per bar. The closing E major pulls back to the A minor of bar one, which helps the
// loop come round.
const Chord kProgression[kBars] = {kAm, kF, kC, kG, kAm, kF, kG, kE,
                                   kF,  kG, kEm, kAm, kF, kG, kAm, kE};

struct Note {
    // Written an octave above what sounds; lead subtracts 12.
    int pitch;    // MIDI note
    int eighths;  // length
};

// One line per bar; every bar adds up to eight eighths.
const std::vector<Note> kMelody[kBars] = {
    {{76, 2}, {81, 2}, {84, 1}, {83, 1}, {81, 2}},
    {{84, 2}, {81, 2}, {77, 2}, {81, 2}},
    {{79, 3}, {76, 1}, {79, 2}, {84, 2}},
    {{83, 2}, {81, 1}, {79, 1}, {74, 4}},
    {{76, 2}, {81, 2}, {84, 1}, {86, 1}, {88, 2}},
    {{86, 2}, {84, 1}, {81, 1}, {77, 2}, {81, 2}},
    {{83, 2}, {86, 2}, {79, 2}, {83, 2}},
    {{76, 2}, {80, 2}, {83, 4}},
    {{81, 1}, {84, 1}, {89, 2}, {88, 2}, {84, 2}},
    {{86, 3}, {83, 1}, {79, 2}, {83, 2}},
    {{88, 2}, {83, 2}, {79, 2}, {76, 2}},
    {{81, 4}, {84, 2}, {88, 2}},
    {{89, 2}, {88, 1}, {86, 1}, {84, 2}, {81, 2}},
    {{83, 2}, {84, 1}, {86, 1}, {83, 2}, {79, 2}},
    {{84, 2}, {83, 1}, {81, 1}, {76, 2}, {81, 2}},
    {{80, 3}, {81, 1}, {83, 4}},
};

// Every layer starts from this same length, 25.6 + 2 = 27.6 seconds, so all of them fold alike.
Track bus() { return Track(kBars * kBar + kTail, 1); }

Track lead() {
    Track t = bus();
    for (int bar = 0; bar < kBars; ++bar) {
        // Each bar's start is computed afresh, so a bar with a wrong note total cannot shift the
        // bars after it.
        double at = bar * kBar;
        for (const Note& n : kMelody[bar]) {
            double length = n.eighths * kEighth;
            // A quarter note of 0.4 holds for 0.34 and releases for 0.06, ending right as the next
            // begins. Vibrato goes only to notes longer than a beat, so three eighths or more; two
            // eighths equal kBeat and stay plain.
            play(t, {.wave = Wave::Square, .at = at, .hold = length * 0.85, .attack = 0.006, .decay = 0.08,
                     .sustain = 0.75, .release = 0.06, .freq = midiToHz(n.pitch - 12), .duty = 0.3,
                     .vibratoRate = 5.5, .vibratoDepth = length > kBeat ? 0.12 : 0, .filter = Filter::LowPass,
                     .cutoff = 3200, .gain = 0.22});
            at += length;
        }
    }
    return t;
}

Track bass() {
    Track t = bus();
    for (int bar = 0; bar < kBars; ++bar)
        for (int e = 0; e < 8; ++e) {
            // Alternates root and octave on every eighth: over kAm that is 45, 57, 45, 57.
            int note = kProgression[bar].bassRoot + (e % 2 ? 12 : 0);
            play(t, {.wave = Wave::Saw, .at = bar * kBar + e * kEighth, .hold = kEighth * 0.7, .attack = 0.004,
                     .release = 0.04, .freq = midiToHz(note), .filter = Filter::LowPass, .cutoff = 1500,
                     .cutoffTo = 380, .resonance = 1.1, .gain = 0.3});
        }
    return t;
}

Track arpeggio() {
    Track t = bus();
    // Steps 0 to 2 pick chord tones and 3 means the lowest tone an octave up. Over kAm the eight
    // steps play 69, 72, 76, 81, 76, 72, 69, 72, twice in each bar.
    const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int bar = 0; bar < kBars; ++bar)
        for (int s = 0; s < 16; ++s) {
            int step = order[s % 8];
            const Chord& chord = kProgression[bar];
            int note = step == 3 ? chord.tones[0] + 12 : chord.tones[step];
            play(t, {.wave = Wave::Square, .at = bar * kBar + s * kEighth / 2, .hold = 0.05, .attack = 0.002,
                     .release = 0.05, .freq = midiToHz(note), .duty = 0.125, .filter = Filter::LowPass,
                     .cutoff = 3000, .gain = 0.07});
        }
    return t;
}

// A fast pitch drop makes the boom, and a tiny noise click gives it an edge.
void kick(Track& t, double at) {
    play(t, {.wave = Wave::Sine, .at = at, .hold = 0.02, .attack = 0.001, .release = 0.22, .freq = 150,
             .freqTo = 42, .gain = 0.8});
    play(t, {.wave = Wave::Noise, .at = at, .hold = 0.002, .attack = 0.0005, .release = 0.01,
             .filter = Filter::LowPass, .cutoff = 3000, .gain = 0.2, .seed = 201});
}

void snare(Track& t, double at, double gain) {
    play(t, {.wave = Wave::Noise, .at = at, .hold = 0.02, .attack = 0.001, .release = 0.15,
             .filter = Filter::BandPass, .cutoff = 1900, .resonance = 0.6, .gain = gain, .seed = 203});
    // Scales with the caller's gain, so the fill's softer hits keep the same tone.
    play(t, {.wave = Wave::Triangle, .at = at, .hold = 0.02, .attack = 0.001, .release = 0.08, .freq = 195,
             .freqTo = 160, .gain = gain * 0.7});
}

// The release alone separates a closed hat from an open one.
void hat(Track& t, double at, double release, double gain) {
    play(t, {.wave = Wave::Noise, .at = at, .hold = 0.004, .attack = 0.0005, .release = release,
             .filter = Filter::HighPass, .cutoff = 7500, .gain = gain, .seed = 207});
}

Track kicks() {
    Track t = bus();
    for (int bar = 0; bar < kBars; ++bar) {
        double start = bar * kBar;
        kick(t, start);
        kick(t, start + 2 * kBeat);
        // Every second bar adds a kick half a beat after the third beat.
        if (bar % 2) kick(t, start + 2.5 * kBeat);
    }
    return t;
}

Track snares() {
    Track t = bus();
    for (int bar = 0; bar < kBars; ++bar) {
        double start = bar * kBar;
        snare(t, start + kBeat, 0.45);
        // The last bar swaps its beat-four hit for four sixteenths, with gains rising 0.25, 0.32,
        // 0.39, 0.46.
        if (bar == kBars - 1) {
            // A fill leads back into the top of the loop.
            for (int s = 0; s < 4; ++s) snare(t, start + 3 * kBeat + s * kBeat / 4, 0.25 + 0.07 * s);
        } else {
            snare(t, start + 3 * kBeat, 0.45);
        }
    }
    return t;
}

Track hats() {
    Track t = bus();
    for (int bar = 0; bar < kBars; ++bar)
        for (int e = 0; e < 8; ++e) {
            // The open hat falls on the last eighth of bars 8 and 16, marking the end of each
            // half.
            bool open = e == 7 && bar % 8 == 7;
            hat(t, bar * kBar + e * kEighth, open ? 0.2 : 0.035, e % 2 ? 0.13 : 0.08);
        }
    return t;
}

Track looped(Track t) {
    // Must round exactly as loopFrames in mainTheme does, or layers and master differ in length.
    // Adding 0.5 stops a product just under a whole number from losing a frame.
    t.foldLoop(int(kBars * kBar * kSampleRate + 0.5));
    return t;
}

}  // namespace

Track mainTheme() {
    const int loopFrames = int(kBars * kBar * kSampleRate + 0.5);
    Track master(double(loopFrames) / kSampleRate, 2);
    // Kept in a variable because the dry melody and both echoes reuse it.
    Track melody = looped(lead());
    master.mixWrapped(melody, 0, 1.0f, 0.1f);
    // A dotted-eighth echo, wrapped so it carries over the loop point too.
    const int echo = int(1.5 * kEighth * kSampleRate);
    // The echo is 1.5 * 0.2 = 0.3 seconds late; the second comes at 0.6, quieter and on the
    // opposite side.
    master.mixWrapped(melody, echo, 0.3f, -0.45f);
    master.mixWrapped(melody, 2 * echo, 0.12f, 0.45f);
    master.mixWrapped(looped(bass()), 0, 1.0f, 0.0f);
    master.mixWrapped(looped(arpeggio()), 0, 1.0f, -0.35f);
    master.mixWrapped(looped(kicks()), 0, 1.0f, 0.0f);
    master.mixWrapped(looped(snares()), 0, 1.0f, 0.1f);
    master.mixWrapped(looped(hats()), 0, 1.0f, 0.3f);
    // Scaling waits until all layers are summed, since only then is the real peak known.
    master.scaleToPeak(0.89f);
    return master;
}

}  // namespace sounds
