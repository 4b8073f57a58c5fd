#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/ZDSoundCatalogue.h"

namespace {

// The main music and the effects the game preloads: the whole sound catalogue.
std::vector<int> catalogue() {
    std::vector<int> numbers = {ZDSoundCatalogue::kMainMusic};
    for (int effect : ZDSoundCatalogue::kPreloadedEffects) numbers.push_back(effect);
    return numbers;
}

std::string soundPath(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/snd/KS%03d.ogg", number);
    return std::string(QM_TEST_ASSET_DIR) + name;
}

struct Decoded {
    double seconds = 0;
    int channels = 0;
    long rate = 0;
    std::vector<float> firstFrame, lastFrame;  // one sample per channel
    float peak = 0;
};

// Decodes the whole file, so a stream that is broken anywhere fails here and not in the game.
bool decode(const std::string& path, Decoded& out) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    long frames = 0;
    int section = 0;
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            ok = false;
            break;
        }
        if (frames == 0)
            for (int c = 0; c < out.channels; ++c) out.firstFrame.push_back(pcm[c][0]);
        out.lastFrame.assign(out.channels, 0);
        for (int c = 0; c < out.channels; ++c) {
            out.lastFrame[c] = pcm[c][got - 1];
            for (long i = 0; i < got; ++i) out.peak = std::max(out.peak, std::fabs(pcm[c][i]));
        }
        frames += got;
    }
    ov_clear(&file);
    out.seconds = out.rate > 0 ? static_cast<double>(frames) / out.rate : 0;
    return ok && frames > 0;
}

TEST(SoundAssets, EveryCatalogueSoundIsAnAudibleOggStream) {
    for (int number : catalogue()) {
        SCOPED_TRACE(soundPath(number));
        Decoded sound;
        ASSERT_TRUE(decode(soundPath(number), sound));
        EXPECT_GT(sound.peak, 0.05f) << "silent";
        EXPECT_LE(sound.peak, 1.01f) << "clipped";
        if (number == ZDSoundCatalogue::kMainMusic) continue;
        EXPECT_GT(sound.seconds, 0.03);
        EXPECT_LT(sound.seconds, 3.0) << "an effect marks a moment";
    }
}

TEST(SoundAssets, MainMusicIsALongSeamlessLoop) {
    Decoded music;
    ASSERT_TRUE(decode(soundPath(ZDSoundCatalogue::kMainMusic), music));
    EXPECT_GE(music.seconds, 20.0);
    // Looping joins the last sample to the first: a jump between them would click every time.
    ASSERT_EQ(music.firstFrame.size(), music.lastFrame.size());
    for (size_t c = 0; c < music.firstFrame.size(); ++c)
        EXPECT_NEAR(music.lastFrame[c], music.firstFrame[c], 0.05f) << "channel " << c;
}

}  // namespace
