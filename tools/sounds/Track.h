#pragma once
// A float sample buffer that sounds are mixed into before encoding.
#include <cstddef>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 44100;

class Track {
public:
    Track(double seconds, int channels);

    int channels() const { return m_channels; }
    int frames() const { return m_frames; }
    double seconds() const { return double(m_frames) / kSampleRate; }
    const std::vector<float>& samples() const { return m_samples; }
    float sample(int frame, int channel) const { return m_samples[index(frame, channel)]; }

    // Adds a mono value at a frame, spread over the channels by pan (-1 left .. 1 right).
    // Frames outside the track are dropped.
    void mix(int frame, float value, float pan);
    // Adds another track shifted by `offset` frames, wrapping around the end: used for echoes
    // on loops, which must not spill past the loop point.
    void mixWrapped(const Track& other, int offset, float gain, float pan);
    // Keeps the first `loopFrames` frames and adds everything after them back onto the start,
    // so notes ringing over the loop point carry on when the loop restarts.
    void foldLoop(int loopFrames);
    void scaleToPeak(float peak);

private:
    size_t index(int frame, int channel) const { return size_t(frame) * m_channels + channel; }

    int m_channels;
    int m_frames;
    std::vector<float> m_samples;
};

}  // namespace sounds
