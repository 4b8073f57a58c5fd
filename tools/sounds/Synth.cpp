/*
 * Turns Tone and Cry settings into samples that are added to a Track. play() runs one oscillator
 * through an optional sweeping filter and an envelope; speak() sends a saw mixed with breath noise
 * through three parallel band filters that slide from one vowel to another. Both work one sample
 * at a time, and phase, noise and filter memory live inside the call, so a sound does not depend
 * on those rendered before it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kTwoPi = 2 * M_PI;

// Small deterministic noise source, so the same build writes the same files.
class Noise {
public:
    // Zero would stay zero through the shifts and give a constant -1, so it is replaced.
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The state is never zero, so the result lies strictly between -1 and 1; a state of
        // 0x80000000 gives 0.
        return double(m_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state;
};

// Zero-delay state-variable filter; stays stable while its cutoff sweeps.
class SweepFilter {
public:
    // The three outputs add up to the input: high is what low and the scaled band leave over.
    struct Out {
        double low, band, high;
    };
    Out step(double input, double cutoff, double resonance) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff is held to 45
        // % of the rate, 19845 Hz.
        cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        double g = std::tan(M_PI * cutoff / kSampleRate);
        double k = 1.0 / std::max(resonance, 0.05);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = input - m_ic2;
        double v1 = a1 * m_ic1 + a2 * v3;
        double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
        // These two states carry the filter from sample to sample, so one SweepFilter must serve
        // one signal, fed in order.
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        // The band output is scaled by k so its peak gain is 1 whatever the resonance.
        return {v2, k * v1, input - k * v1 - v2};
    }

private:
    double m_ic1 = 0, m_ic2 = 0;
};

// Band-limited step correction for square and saw edges.
double polyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt its step per sample. The correction climbs from -1 to 0
    // just after the wrap and from 0 to 1 just before it, so a saw passes through 0 there instead
    // of jumping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Moves by equal ratios, not equal steps: halfway from 400 to 100 is 200. A zero target means no
// glide.
double glide(double from, double to, double progress) {
    if (to <= 0 || from <= 0) return from;
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

double envelope(const Tone& tone, double t) {
    auto level = [&](double u) {
        if (u < tone.attack) return u / tone.attack;
        u -= tone.attack;
        if (tone.decay > 0 && u < tone.decay) return 1 - (1 - tone.sustain) * (u / tone.decay);
        return tone.sustain;
    };
    // The release starts from the level reached when the hold ends. With a hold of 0.002 and an
    // attack of 0.004 it falls from 0.5, without a jump to full level.
    if (t < tone.hold) return level(t);
    double released = (t - tone.hold) / std::max(tone.release, 1e-4);
    if (released >= 1) return 0;
    // Squared fall sounds natural and reaches zero cleanly.
    return level(tone.hold) * (1 - released) * (1 - released);
}

}  // namespace

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void play(Track& track, const Tone& tone) {
    Noise noise(tone.seed);
    SweepFilter filter;
    double total = tone.hold + tone.release;
    int first = int(std::lround(tone.at * kSampleRate));
    // A tone of no length gets a count of 0, so the loop never divides by a zero total.
    int count = int(total * kSampleRate);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double progress = t / total;
        double freq = glide(tone.freq, tone.freqTo, progress);
        if (tone.vibratoDepth > 0)
            freq *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoRate * t));
        double dt = freq / kSampleRate;
        double value = 0;
        switch (tone.wave) {
        case Wave::Sine: value = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: value = 1 - 4 * std::fabs(phase - 0.5); break;
        case Wave::Saw: value = 2 * phase - 1 - polyBlep(phase, dt); break;
        case Wave::Square: {
            // The square rises at phase 0 and falls at duty, and both edges are smoothed. The
            // second call shifts the phase so that the fall looks like a wrap: with duty 0.25,
            // phase 0.25 becomes 0.
            value = (phase < tone.duty ? 1 : -1) + polyBlep(phase, dt) -
                    polyBlep(std::fmod(phase + 1 - tone.duty, 1.0), dt);
            break;
        }
        case Wave::Noise: value = noise.next(); break;
        }
        // Adding up steps keeps the wave continuous while the frequency changes; computing the
        // phase from t times freq would make it jump.
        phase += dt;
        phase -= std::floor(phase);
        if (tone.filter != Filter::None) {
            double cutoff = glide(tone.cutoff, tone.cutoffTo, progress);
            SweepFilter::Out out = filter.step(value, cutoff, tone.resonance);
            value = tone.filter == Filter::LowPass ? out.low
                    : tone.filter == Filter::HighPass ? out.high
                                                      : out.band;
        }
        double amplitude = envelope(tone, t) * tone.gain;
        // The factor swings between 1 and 1 - tremoloDepth, so tremolo only lowers the level.
        if (tone.tremoloDepth > 0)
            amplitude *= 1 - tone.tremoloDepth * 0.5 * (1 + std::sin(kTwoPi * tone.tremoloRate * t));
        track.mix(first + i, float(value * amplitude), float(tone.pan));
    }
}

void speak(Track& track, const Cry& cry) {
    // Pitch wander and breath draw from this one source in turn, so an extra draw would change all
    // later samples.
    Noise noise(cry.seed);
    SweepFilter formants[3];
    SweepFilter breathFilter;
    const double formantGain[3] = {1.0, 0.55, 0.3};
    const double bandwidth[3] = {90, 110, 150};
    int first = int(std::lround(cry.at * kSampleRate));
    int count = int(cry.length * kSampleRate);
    double phase = 0, subPhase = 0;
    for (int i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double progress = t / cry.length;
        // A little wander in the pitch keeps the voice from sounding like an organ.
        double wander = 0.004 * noise.next();
        double pitch = glide(cry.pitch, cry.pitchTo, progress) *
                       std::pow(2.0, cry.vibratoDepth / 12.0 * std::sin(kTwoPi * cry.vibratoRate * t)) *
                       (1 + wander);
        double dt = pitch / kSampleRate;
        double source = 2 * phase - 1 - polyBlep(phase, dt);
        phase += dt;
        phase -= std::floor(phase);
        if (cry.roughness > 0) {
            // Half the step makes the growl repeat once in two pitch periods, an octave below the
            // voice.
            subPhase += dt * 0.5;
            subPhase -= std::floor(subPhase);
            source *= 1 - cry.roughness * 0.5 * (1 + std::sin(kTwoPi * subPhase));
        }
        source = source * (1 - cry.breath) + breathFilter.step(noise.next(), 3000, 0.5).low * cry.breath * 2;

        double shaped = 0;
        const double from[3] = {cry.from.f1, cry.from.f2, cry.from.f3};
        const double to[3] = {cry.to.f1, cry.to.f2, cry.to.f3};
        for (int f = 0; f < 3; ++f) {
            double centre = (from[f] + (to[f] - from[f]) * progress) * cry.formantScale;
            // Centre over bandwidth is the resonance: 800 / 90 is about 8.9. As step() gives the
            // band a peak gain of 1, formantGain alone sets the balance between the three.
            shaped += formants[f].step(source, centre, centre / bandwidth[f]).band * formantGain[f];
        }
        double amplitude = std::min(1.0, t / cry.attack);
        // The fade is counted back from the end and lies inside the length, whereas a Tone adds
        // its release after the hold.
        double untilEnd = cry.length - t;
        if (untilEnd < cry.release) amplitude *= (untilEnd / cry.release) * (untilEnd / cry.release);
        track.mix(first + i, float(shaped * amplitude * cry.gain), float(cry.pan));
    }
}

}  // namespace sounds
