/*
 * Renders the short sounds, one function each: it creates a mono track, layers oscillator, noise
 * and voice parts into it, then passes it through finished. The gains therefore set the balance
 * inside a sound, while the peak given to finished sets its level beside the others. Start times
 * are written in seconds from the start of the track, so parts that follow one another must be
 * retimed by hand when one changes length. Player cries take their voice from a shared table,
 * while monsters carry their settings inline.
 */
#include "Effects.h"

#include "Synth.h"

namespace sounds::effects {
namespace {

// Each character has its own voice: throat pitch and size.
struct Voice {
    // Each cry multiplies this by its own start and end factors, so it sets a register and not the
    // exact pitch heard.
    double pitch;
    // Handed to speak unchanged. The monsters use 0.78 to 0.82, below the smallest value in this
    // table, 0.9.
    double formantScale;
};
// The position is the character index, so reordering entries swaps voices between characters. The
// length has to agree with the 5 in voiceOf.
constexpr Voice kVoices[5] = {{120, 1.0}, {230, 1.17}, {160, 1.06}, {92, 0.9}, {310, 1.28}};

// Wraps an index outside 0 to 4 back into the table. The extra + 5 is for negatives, since % keeps
// the sign in C++: -1 % 5 is -1, adding 5 gives 4, and 4 % 5 stays 4. An index of 7 ends up at 2.
Voice voiceOf(int character) { return kVoices[(character % 5 + 5) % 5]; }

// Must come after the last layer is in, because a part added later would escape the scaling and
// shift the peak. Taking the track by value lets a recipe move its local in and return the result
// directly.
Track finished(Track track, float peak) {
    track.scaleToPeak(peak);
    return track;
}

// A dull body blow under a cry.
void thud(Track& t, double at, double gain) {
    // The filter falls from 1500 to 300, so the noise gets duller as it fades. The seed is fixed,
    // so every thud asks for the same noise whichever character is hit.
    play(t, {.wave = Wave::Noise, .at = at, .hold = 0.01, .release = 0.08, .filter = Filter::LowPass,
             .cutoff = 1500, .cutoffTo = 300, .gain = gain, .seed = 11});
    // Uses the same gain as the noise, so the parameter changes the weight of the blow without
    // upsetting the balance of its two layers.
    play(t, {.wave = Wave::Sine, .at = at, .hold = 0.02, .release = 0.12, .freq = 140, .freqTo = 60,
             .gain = gain});
}

}  // namespace

Track buttonShop() {
    // Two bright notes, like a till.
    Track t(0.6, 1);
    // Hold plus release runs to 0.09, a little past the second note's start at 0.07, so the two
    // notes overlap instead of leaving a gap.
    play(t, {.wave = Wave::Square, .hold = 0.06, .release = 0.03, .freq = midiToHz(83),
             .filter = Filter::LowPass, .cutoff = 5000, .gain = 0.25});
    play(t, {.wave = Wave::Square, .at = 0.07, .hold = 0.05, .decay = 0.1, .sustain = 0.5, .release = 0.35,
             .freq = midiToHz(88), .filter = Filter::LowPass, .cutoff = 6000, .gain = 0.25});
    // Note 100 is an octave above the 88 it starts with, adding shine to the second note without
    // changing its pitch.
    play(t, {.wave = Wave::Sine, .at = 0.07, .hold = 0.05, .release = 0.4, .freq = midiToHz(100), .gain = 0.12});
    return finished(std::move(t), 0.7f);
}

Track buttonCommon() {
    Track t(0.12, 1);
    // The quick fall from 1250 to 700 makes this a blip instead of a steady beep.
    play(t, {.wave = Wave::Sine, .hold = 0.03, .attack = 0.002, .release = 0.05, .freq = 1250, .freqTo = 700,
             .gain = 0.5});
    // A few milliseconds of high-passed noise put a click on the front of the blip.
    play(t, {.wave = Wave::Noise, .hold = 0.004, .attack = 0.001, .release = 0.01, .filter = Filter::HighPass,
             .cutoff = 3000, .gain = 0.25, .seed = 3});
    return finished(std::move(t), 0.6f);
}

Track buttonUpgrade() {
    // A rising arpeggio: things get better.
    Track t(0.6, 1);
    // A C major chord climbing to the octave: C, E, G, C as MIDI notes.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // The top note is held three times as long, so the run lands instead of just stopping.
        double hold = i == 3 ? 0.15 : 0.05;
        play(t, {.wave = Wave::Square, .at = 0.055 * i, .hold = hold, .release = 0.12, .freq = midiToHz(notes[i]),
                 .duty = 0.25, .filter = Filter::LowPass, .cutoff = 4000, .gain = 0.22});
    }
    // The start has to match the last arpeggio note, 0.055 * 3 = 0.165; change the spacing above
    // and this must follow. Note 96 doubles that note an octave up.
    play(t, {.wave = Wave::Sine, .at = 0.165, .hold = 0.15, .release = 0.25, .freq = midiToHz(96), .gain = 0.1});
    return finished(std::move(t), 0.7f);
}

Track buttonEquip() {
    // A latch clunks shut, then the metal rings.
    Track t(0.4, 1);
    play(t, {.wave = Wave::Noise, .hold = 0.02, .attack = 0.001, .release = 0.06, .filter = Filter::LowPass,
             .cutoff = 1200, .gain = 0.6, .seed = 5});
    // Falls in pitch under the noise to give the clunk a body, which filtered noise alone lacks.
    play(t, {.wave = Wave::Triangle, .hold = 0.04, .attack = 0.001, .release = 0.08, .freq = 190, .freqTo = 120,
             .gain = 0.5});
    // The ring waits until 0.06 so that the clunk is heard first.
    play(t, {.wave = Wave::Sine, .at = 0.06, .hold = 0.01, .attack = 0.001, .release = 0.22, .freq = 2637,
             .gain = 0.18});
    // About one and a half times the frequency of the first ring tone, and both quieter and
    // shorter, so the upper part dies away first.
    play(t, {.wave = Wave::Sine, .at = 0.06, .hold = 0.01, .attack = 0.001, .release = 0.15, .freq = 3951,
             .gain = 0.08});
    return finished(std::move(t), 0.7f);
}

Track weaponShot() {
    Track t(0.26, 1);
    // The crack and its tail are one layer: the cutoff drops from 7000 to 400 while the noise
    // fades.
    play(t, {.wave = Wave::Noise, .hold = 0.02, .attack = 0.001, .release = 0.17, .filter = Filter::LowPass,
             .cutoff = 7000, .cutoffTo = 400, .gain = 0.7, .seed = 17});
    // A low sine dropping from 190 to 50 gives the shot its punch.
    play(t, {.wave = Wave::Sine, .hold = 0.03, .attack = 0.001, .release = 0.1, .freq = 190, .freqTo = 50,
             .gain = 0.7});
    play(t, {.wave = Wave::Square, .hold = 0.012, .attack = 0.001, .release = 0.05, .freq = 1100, .freqTo = 220,
             .gain = 0.14});
    return finished(std::move(t), 0.85f);
}

Track shieldBlock() {
    // A humming energy wall swells up.
    Track t(0.5, 1);
    // Pitch rises an octave while the filter opens from 600 to 2600, so the hum grows brighter as
    // well as higher.
    play(t, {.wave = Wave::Saw, .hold = 0.28, .attack = 0.03, .release = 0.18, .freq = 220, .freqTo = 440,
             .vibratoRate = 12, .vibratoDepth = 0.5, .filter = Filter::LowPass, .cutoff = 600, .cutoffTo = 2600,
             .gain = 0.3});
    // Hold, attack and release match the saw's and both frequencies are doubled, so the sine
    // tracks it an octave above. Alter one glide and the other needs the same change.
    play(t, {.wave = Wave::Sine, .hold = 0.28, .attack = 0.03, .release = 0.18, .freq = 440, .freqTo = 880,
             .tremoloRate = 14, .tremoloDepth = 0.4, .gain = 0.2});
    play(t, {.wave = Wave::Noise, .hold = 0.2, .attack = 0.05, .release = 0.1, .filter = Filter::BandPass,
             .cutoff = 3000, .resonance = 2, .gain = 0.15, .seed = 23});
    return finished(std::move(t), 0.75f);
}

// The thud starts at 0 and the cry 0.01 later, so the blow seems to cause it. For character 0 the
// pitch falls from 120 * 1.25 = 150 to 120 * 0.9 = 108. The seed uses the raw index, so each
// character's breath noise gets its own seed.
Track playerHurt(int character) {
    Voice v = voiceOf(character);
    Track t(0.36, 1);
    thud(t, 0, 0.35);
    speak(t, {.at = 0.01, .length = 0.3, .pitch = v.pitch * 1.25, .pitchTo = v.pitch * 0.9, .from = kVowelU,
              .to = kVowelU, .formantScale = v.formantScale, .breath = 0.15, .attack = 0.01, .release = 0.12,
              .gain = 0.8, .seed = uint32_t(31 + character)});
    return finished(std::move(t), 0.8f);
}

Track playerDeath(int character) {
    Voice v = voiceOf(character);
    Track t(1.3, 1);
    // Falls much further than the hurt cry, for character 0 from 162 to 66, while the vowel moves
    // from one shape to another.
    speak(t, {.length = 0.95, .pitch = v.pitch * 1.35, .pitchTo = v.pitch * 0.55, .from = kVowelA, .to = kVowelO,
              .formantScale = v.formantScale, .vibratoRate = 6, .vibratoDepth = 0.6, .breath = 0.2,
              .attack = 0.03, .release = 0.3, .gain = 0.8, .seed = uint32_t(41 + character)});
    // The body hits the floor.
    thud(t, 0.98, 0.5);
    // The thud before this starts at 0.98, just after the cry's 0.95 length; a longer cry needs a
    // later thud and a longer track.
    return finished(std::move(t), 0.85f);
}

Track monsterDeath() {
    Track t(1.0, 1);
    // Pitch drops to less than half, 95 to 40, and roughness, which the player cries leave unset,
    // turns the voice into a growl.
    speak(t, {.length = 0.75, .pitch = 95, .pitchTo = 40, .from = kVowelAw, .to = kVowelU, .formantScale = 0.8,
              .vibratoRate = 7, .vibratoDepth = 0.8, .breath = 0.25, .roughness = 0.7, .attack = 0.02,
              .release = 0.3, .gain = 0.8, .seed = 51});
    play(t, {.wave = Wave::Noise, .at = 0.05, .hold = 0.05, .attack = 0.002, .release = 0.3,
             .filter = Filter::LowPass, .cutoff = 2500, .cutoffTo = 250, .gain = 0.45, .seed = 53});
    return finished(std::move(t), 0.85f);
}

Track monsterRoar() {
    Track t(1.0, 1);
    // Pitch hardly moves, 70 to 58, so this reads as a threat and not as a collapse like the
    // death. Its 0.08 attack is the slowest of the voiced effects, letting the roar swell.
    speak(t, {.length = 0.85, .pitch = 70, .pitchTo = 58, .from = kVowelA, .to = kVowelAw, .formantScale = 0.78,
              .vibratoRate = 9, .vibratoDepth = 0.7, .breath = 0.3, .roughness = 0.85, .attack = 0.08,
              .release = 0.3, .gain = 0.8, .seed = 57});
    return finished(std::move(t), 0.85f);
}

Track monsterHurt() {
    // A wet smack and a short grunt.
    Track t(0.3, 1);
    play(t, {.wave = Wave::Noise, .hold = 0.02, .attack = 0.001, .release = 0.08, .filter = Filter::BandPass,
             .cutoff = 1400, .cutoffTo = 400, .resonance = 1.2, .gain = 0.7, .seed = 61});
    // Starts 0.015 in, so the smack is heard before the grunt.
    speak(t, {.at = 0.015, .length = 0.17, .pitch = 115, .pitchTo = 80, .from = kVowelU, .to = kVowelAw,
              .formantScale = 0.82, .breath = 0.2, .roughness = 0.5, .attack = 0.01, .release = 0.06, .gain = 0.6,
              .seed = 63});
    return finished(std::move(t), 0.8f);
}

Track heal() {
    // Sparkles rising over a warm chord.
    Track t(0.95, 1);
    // MIDI notes of a C major chord over more than an octave; the held 72 and 79 below belong to
    // the same chord, so the overlapping sparkles never clash.
    const int sparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        play(t, {.wave = Wave::Sine, .at = 0.06 * i, .hold = 0.02, .release = 0.4, .freq = midiToHz(sparkle[i]),
                 .gain = 0.22});
    // The slow 0.1 attack keeps these two notes from competing with the first sparkle.
    for (int note : {72, 79})
        play(t, {.wave = Wave::Triangle, .hold = 0.35, .attack = 0.1, .release = 0.4, .freq = midiToHz(note),
                 .vibratoRate = 5, .vibratoDepth = 0.1, .gain = 0.18});
    return finished(std::move(t), 0.7f);
}

Track freeze() {
    // Ice crystals: glassy pings over a cold hiss, falling.
    Track t(1.15, 1);
    // Plain frequencies, not MIDI notes, so they skip midiToHz. The line zigzags, but its general
    // direction is down.
    const double pings[] = {3136, 2637, 3520, 2349, 2794, 2093};
    for (int i = 0; i < 6; ++i)
        play(t, {.wave = Wave::Sine, .at = 0.05 * i, .hold = 0.005, .attack = 0.001, .release = 0.45,
                 .freq = pings[i], .gain = 0.2});
    play(t, {.wave = Wave::Noise, .hold = 0.35, .attack = 0.2, .release = 0.45, .filter = Filter::HighPass,
             .cutoff = 6000, .gain = 0.12, .seed = 71});
    // This glide carries the falling impression beneath the pings, starting an octave below the
    // first one: 3136 / 2 = 1568.
    play(t, {.wave = Wave::Sine, .hold = 0.5, .attack = 0.05, .release = 0.4, .freq = 1568, .freqTo = 700,
             .vibratoRate = 9, .vibratoDepth = 0.3, .gain = 0.12});
    return finished(std::move(t), 0.7f);
}

Track bomb() {
    Track t(1.45, 1);
    // The long 1.2 release needs most of the track: hold and release come to 1.25 of its 1.45
    // seconds.
    play(t, {.wave = Wave::Noise, .hold = 0.05, .attack = 0.002, .release = 1.2, .filter = Filter::LowPass,
             .cutoff = 3500, .cutoffTo = 120, .gain = 0.9, .seed = 81});
    // The sine drops to 28, giving weight below the noise, and ends well before the noise does.
    play(t, {.wave = Wave::Sine, .hold = 0.1, .attack = 0.002, .release = 0.75, .freq = 95, .freqTo = 28,
             .gain = 0.9});
    // Debris settling.
    play(t, {.wave = Wave::Noise, .at = 0.25, .hold = 0.3, .attack = 0.1, .release = 0.5,
             .tremoloRate = 23, .tremoloDepth = 0.7, .filter = Filter::BandPass, .cutoff = 900, .resonance = 0.8,
             .gain = 0.15, .seed = 83});
    // The highest peak of the effects here, so the bomb stands out above the rest.
    return finished(std::move(t), 0.95f);
}

Track monsterAttack() {
    // A lunge: a growl behind a swipe of air.
    Track t(0.45, 1);
    // The band sweeps upward from 400 to 2600 with a slow attack, which makes the noise rush past
    // instead of striking.
    play(t, {.wave = Wave::Noise, .hold = 0.12, .attack = 0.08, .release = 0.12, .filter = Filter::BandPass,
             .cutoff = 400, .cutoffTo = 2600, .resonance = 1.5, .gain = 0.55, .seed = 91});
    speak(t, {.length = 0.28, .pitch = 130, .pitchTo = 95, .from = kVowelA, .to = kVowelAw, .formantScale = 0.8,
              .breath = 0.3, .roughness = 0.6, .attack = 0.03, .release = 0.08, .gain = 0.5, .seed = 93});
    return finished(std::move(t), 0.8f);
}

Track timerTick() {
    // A wood block.
    Track t(0.12, 1);
    play(t, {.wave = Wave::Sine, .hold = 0.005, .attack = 0.0005, .release = 0.06, .freq = 1800, .gain = 0.5});
    // 2750 is not a whole multiple of 1800, so the pair sounds like struck wood and not like one
    // musical note.
    play(t, {.wave = Wave::Sine, .hold = 0.003, .attack = 0.0005, .release = 0.03, .freq = 2750, .gain = 0.25});
    play(t, {.wave = Wave::Noise, .hold = 0.002, .attack = 0.0005, .release = 0.01, .filter = Filter::BandPass,
             .cutoff = 2500, .gain = 0.3, .seed = 101});
    return finished(std::move(t), 0.75f);
}

Track winJingle() {
    // A major fanfare landing on a held chord.
    Track t(2.1, 1);
    struct Note {
        double at;
        int note;
        double hold;
    };
    // Start, MIDI note and hold. The gap before 0.55 sets off the second run, which climbs to the
    // long 84 at 0.75.
    const Note melody[] = {{0, 67, 0.08},    {0.1, 72, 0.08},  {0.2, 76, 0.08}, {0.3, 79, 0.2},
                           {0.55, 76, 0.08}, {0.65, 79, 0.08}, {0.75, 84, 0.8}};
    // The 0.5 threshold gives vibrato to the final note alone; a further note held longer than
    // that would get it too.
    for (const Note& n : melody)
        play(t, {.wave = Wave::Square, .at = n.at, .hold = n.hold, .release = 0.1, .freq = midiToHz(n.note),
                 .duty = 0.25, .vibratoRate = n.hold > 0.5 ? 6.0 : 0.0, .vibratoDepth = n.hold > 0.5 ? 0.15 : 0.0,
                 .filter = Filter::LowPass, .cutoff = 5000, .gain = 0.25});
    // The chord, the second bass note and the cymbal-like noise share the 0.75 start of the last
    // melody note, so moving the landing means changing all of them.
    for (int note : {76, 79, 72})
        play(t, {.wave = Wave::Triangle, .at = 0.75, .hold = 0.8, .attack = 0.02, .release = 0.4,
                 .freq = midiToHz(note), .gain = 0.16});
    play(t, {.wave = Wave::Triangle, .hold = 0.45, .release = 0.1, .freq = midiToHz(48), .gain = 0.3});
    play(t, {.wave = Wave::Triangle, .at = 0.75, .hold = 0.8, .release = 0.4, .freq = midiToHz(48), .gain = 0.3});
    play(t, {.wave = Wave::Noise, .at = 0.75, .hold = 0.01, .release = 1.0, .filter = Filter::HighPass,
             .cutoff = 7000, .gain = 0.12, .seed = 111});
    return finished(std::move(t), 0.85f);
}

Track failJingle() {
    // The sad trombone: four falling notes, each with a closing wah.
    Track t(2.5, 1);
    const int notes[] = {67, 66, 65, 64};
    // Notes start 0.4 apart. The first three last 0.3 + 0.08 = 0.38, leaving a tiny gap; the last
    // runs to 1.2 + 0.9 + 0.35 = 2.45, just inside the 2.5 second track.
    for (int i = 0; i < 4; ++i) {
        bool last = i == 3;
        // The cutoff falling from 1800 to 350 on every note is the wah. Only the last note also
        // sags in pitch, to 97 percent of its start.
        play(t, {.wave = Wave::Saw, .at = 0.4 * i, .hold = last ? 0.9 : 0.3, .attack = 0.03, .release = last ? 0.35 : 0.08,
                 .freq = midiToHz(notes[i]), .freqTo = last ? midiToHz(notes[i]) * 0.97 : 0,
                 .vibratoRate = last ? 5.0 : 0.0, .vibratoDepth = last ? 0.35 : 0.0, .filter = Filter::LowPass,
                 .cutoff = 1800, .cutoffTo = 350, .resonance = 1.5, .gain = 0.35});
        // Doubles the tune an octave down with the same timing, but holds its pitch while the last
        // saw note sags.
        play(t, {.wave = Wave::Triangle, .at = 0.4 * i, .hold = last ? 0.9 : 0.3, .attack = 0.03,
                 .release = last ? 0.35 : 0.08, .freq = midiToHz(notes[i] - 12), .gain = 0.18});
    }
    return finished(std::move(t), 0.8f);
}

Track doorClose() {
    // The lift doors slide together over a motor hum and clunk shut.
    Track t(1.2, 1);
    play(t, {.wave = Wave::Noise, .hold = 0.55, .attack = 0.1, .release = 0.1, .filter = Filter::BandPass,
             .cutoff = 300, .cutoffTo = 800, .resonance = 0.9, .gain = 0.35, .seed = 121});
    // The motor's hold and release end at 0.68, exactly where the clunk begins, so the hum stops
    // as the doors meet.
    play(t, {.wave = Wave::Saw, .hold = 0.6, .attack = 0.08, .release = 0.08, .freq = 62, .freqTo = 70,
             .filter = Filter::LowPass, .cutoff = 320, .gain = 0.2});
    play(t, {.wave = Wave::Noise, .at = 0.68, .hold = 0.01, .attack = 0.001, .release = 0.14,
             .filter = Filter::LowPass, .cutoff = 1200, .cutoffTo = 300, .gain = 0.8, .seed = 123});
    play(t, {.wave = Wave::Sine, .at = 0.68, .hold = 0.03, .attack = 0.001, .release = 0.3, .freq = 115,
             .freqTo = 55, .gain = 0.8});
    // Comes slightly after the clunk, with a fast tremolo that makes it rattle.
    play(t, {.wave = Wave::Triangle, .at = 0.7, .hold = 0.01, .attack = 0.001, .release = 0.12, .freq = 330,
             .tremoloRate = 40, .tremoloDepth = 0.8, .gain = 0.2});
    return finished(std::move(t), 0.85f);
}

Track coin() {
    Track t(0.45, 1);
    // Two quick notes, 95 then 100, a fourth apart; the second starts just before the first has
    // faded.
    play(t, {.wave = Wave::Square, .hold = 0.05, .release = 0.02, .freq = midiToHz(95), .duty = 0.5,
             .filter = Filter::LowPass, .cutoff = 7000, .gain = 0.2});
    play(t, {.wave = Wave::Square, .at = 0.06, .hold = 0.08, .release = 0.25, .freq = midiToHz(100), .duty = 0.5,
             .filter = Filter::LowPass, .cutoff = 7000, .gain = 0.2});
    return finished(std::move(t), 0.65f);
}

Track monsterHit() {
    // A claw lands: a sharp slap with a ring.
    Track t(0.26, 1);
    play(t, {.wave = Wave::Noise, .hold = 0.01, .attack = 0.0005, .release = 0.1, .filter = Filter::LowPass,
             .cutoff = 5000, .cutoffTo = 700, .gain = 0.8, .seed = 131});
    play(t, {.wave = Wave::Sine, .hold = 0.02, .attack = 0.001, .release = 0.1, .freq = 230, .freqTo = 90,
             .gain = 0.6});
    // The narrow band sits on the tone's own 1500, favouring its fundamental over the square
    // wave's harmonics.
    play(t, {.wave = Wave::Square, .hold = 0.01, .attack = 0.001, .release = 0.08, .freq = 1500,
             .filter = Filter::BandPass, .cutoff = 1500, .resonance = 4, .gain = 0.2});
    return finished(std::move(t), 0.8f);
}

}  // namespace sounds::effects
