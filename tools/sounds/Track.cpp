/*
 * Keeps the samples of all channels interleaved in one vector and adds sounds to it, with mix() as
 * the bounds-checked way in that mixWrapped() also uses.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace sounds {

Track::Track(double seconds, int channels)
    : m_channels(channels), m_frames(int(std::lround(seconds * kSampleRate))),
      m_samples(size_t(m_frames) * channels, 0.0f) {}

void Track::mix(int frame, float value, float pan) {
    if (frame < 0 || frame >= m_frames) return;
    if (m_channels == 1) {
        m_samples[index(frame, 0)] += value;
        return;
    }
    // Constant-power pan.
    float angle = float((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * M_PI / 4.0);
    m_samples[index(frame, 0)] += value * std::cos(angle);
    m_samples[index(frame, 1)] += value * std::sin(angle);
}

void Track::mixWrapped(const Track& other, int offset, float gain, float pan) {
    for (int f = 0; f < other.frames(); ++f) {
        // The remainder of a negative number is negative, so the length is added before the second
        // one: frame -3 of 10 becomes 7.
        int target = ((f + offset) % m_frames + m_frames) % m_frames;
        float value = 0;
        for (int c = 0; c < other.channels(); ++c) value += other.sample(f, c);
        value /= float(other.channels());
        mix(target, value * gain, pan);
    }
}

void Track::foldLoop(int loopFrames) {
    // The remainder lets a tail longer than the loop wrap round several times.
    for (int f = loopFrames; f < m_frames; ++f)
        for (int c = 0; c < m_channels; ++c)
            m_samples[index((f - loopFrames) % loopFrames, c)] += m_samples[index(f, c)];
    m_frames = loopFrames;
    m_samples.resize(size_t(m_frames) * m_channels);
}

void Track::scaleToPeak(float peak) {
    float loudest = 0;
    for (float s : m_samples) loudest = std::max(loudest, std::fabs(s));
    // A silent track is left as it is, as the gain would divide by zero.
    if (loudest <= 0) return;
    float gain = peak / loudest;
    for (float& s : m_samples) s *= gain;
}

}  // namespace sounds
