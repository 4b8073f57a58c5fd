/*
 * Runs the SDL_mixer engine on SDL's dummy and disk audio drivers, so no sound hardware is needed.
 * The driver is chosen through environment variables, which have to be set before an engine is
 * constructed. Dummy-device tests look at return values, playing state and captured log lines.
 * Disk-device tests let the mixer write raw samples to a file, destroy the engine, then measure
 * the loudness or audible length of what was written.
 */
#include <SDL.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shared setup for all the tests here: asset search path, log capture and a temporary folder for
// mixes. When SetUp fails an assertion, GoogleTest skips the test body but still calls TearDown,
// so the listener is removed either way.
class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::instance().setSearchPaths({QM_TEST_ASSET_DIR});
        // The callback captures this, so TearDown has to remove it before the fixture goes away;
        // otherwise a later log line would write into a destroyed vector.
        m_listener = log::addListener([this](const std::string& line) { m_log.push_back(line); });
        ASSERT_TRUE(m_temp.valid());
        m_folder = m_temp.path();
    }
    void TearDown() override {
        log::removeListener(m_listener);
        // Environment variables belong to the process, so leaving them set would steer the engine
        // of the next test.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Searches everything logged since SetUp, so a match does not tell which call wrote the line.
    bool logMentions(const std::string& text) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Routes the mix into a file of 16-bit stereo samples at 44.1 kHz.
    std::string mixToFile(const std::string& name) {
        std::string path = (m_folder / name).string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        return path;
    }

    // Waits until the device has mixed `seconds` more of sound into the file (16-bit stereo at
    // 44.1 kHz); false when it has not after a generous deadline.
    static bool waitForMix(const std::string& path, double seconds) {
        // A file that does not exist yet counts as 0 bytes, so waiting may begin before the driver
        // has created it.
        const auto bytesNow = [&] {
            std::error_code error;
            const auto size = fs::file_size(path, error);
            return error ? uintmax_t(0) : size;
        };
        // A stereo frame takes 4 bytes, so 0.4 seconds means 17640 frames or 70560 bytes on top of
        // the size at entry. Truncating before the multiplication keeps the target at whole
        // frames.
        const uintmax_t wanted = bytesNow() + uintmax_t(seconds * 44100) * 4;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (bytesNow() < wanted) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            SDL_Delay(10);
        }
        return true;
    }

    static std::vector<int16_t> readMix(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Integer division drops an odd trailing byte, so the copy below stays within both
        // buffers.
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    static int peak(const std::vector<int16_t>& samples) {
        int loudest = 0;
        // Widening to int first lets -32768 yield 32768, which an int16_t cannot hold.
        for (int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
        return loudest;
    }

    // Seconds between the first and the last clearly audible stereo frame.
    static double audibleSpan(const std::vector<int16_t>& samples) {
        long first = -1, last = -1;
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::abs(int(samples[i])) > 300) {
                if (first < 0) first = long(i);
                last = long(i);
            }
        // Indices count single samples, hence the division by 2 for stereo. With first at 1000 and
        // last at 89200, the difference of 88200 gives 44100 frames, or 1 second. When nothing
        // passes the threshold the span is 0.
        return first < 0 ? 0 : double(last - first) / 2 / 44100;
    }

    std::vector<std::string> m_log;
    int m_listener = 0;
    TempFolder m_temp{"qm-mixer"};
    fs::path m_folder;
};

TEST_F(SdlMixerAudioEngineTest, PlaysMusicAndEffectsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());

    audio.preloadMusic("snd/KS001.ogg");
    audio.playMusic("snd/KS001.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.preloadEffect("snd/KS005.ogg");
    int plain = audio.playEffect("snd/KS005.ogg", false, 1.0f, 0.0f, 1.0f);
    // Unlike KS005, this sound and KS011 were not preloaded, so their positive ids show that
    // playing loads a sound on demand.
    int looped = audio.playEffect("snd/KS012.ogg", true, 1.0f, 0.5f, 0.5f);
    int pitched = audio.playEffect("snd/KS011.ogg", false, 1.5f, -1.0f, 1.0f);
    EXPECT_GT(plain, 0);
    EXPECT_GT(looped, 0);
    EXPECT_GT(pitched, 0);
    EXPECT_NE(plain, looped);
    audio.stopEffect(looped);
    audio.unloadEffect("snd/KS005.ogg");
    EXPECT_GT(audio.playEffect("snd/KS005.ogg", false, 1.0f, 0.0f, 1.0f), 0) << "an unloaded effect loads again";

    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.shutdown();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.playEffect("snd/KS005.ogg", false, 1.0f, 0.0f, 1.0f), -1);
}

TEST_F(SdlMixerAudioEngineTest, MissingSoundsAreLoggedAndSkipped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.playEffect("snd/KS099.ogg", false, 1.0f, 0.0f, 1.0f), -1);
    EXPECT_TRUE(logMentions("snd/KS099.ogg"));
    audio.playMusic("snd/KS098.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(logMentions("snd/KS098.ogg"));
}

TEST_F(SdlMixerAudioEngineTest, WithoutADeviceTheGameGoesOnSilently) {
    // SDL knows no driver of this name, so opening the device fails. Playing must then return -1
    // or leave music stopped, while the volumes are still remembered.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerAudioEngine audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(logMentions("silently"));

    audio.preloadMusic("snd/KS001.ogg");
    audio.playMusic("snd/KS001.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.preloadEffect("snd/KS005.ogg");
    EXPECT_EQ(audio.playEffect("snd/KS005.ogg", false, 1.0f, 0.0f, 1.0f), -1);
    audio.setMusicVolume(0.3f);
    audio.setEffectVolume(0.6f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.effectVolume(), 0.6f);
    audio.shutdown();
}

// One row of the volume test. The name becomes both the output file name and the test name suffix,
// so it must be unique and use only letters, digits and underscores. The music flag picks which of
// the two volumes is set and which kind of sound is played.
struct MixCase {
    const char* name;
    bool music;
    float volume;
    bool heard;
};

class SdlMixerOutputTest : public SdlMixerAudioEngineTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(SdlMixerOutputTest, VolumeDecidesWhatReachesTheDevice) {
    const MixCase& c = GetParam();
    std::string file = mixToFile(std::string(c.name) + ".raw");
    {
        // The inner scope destroys the engine before the file is read, so the mix is not measured
        // while the device is still writing it.
        SdlMixerAudioEngine audio;
        ASSERT_TRUE(audio.hasDevice());
        // The volume is set first, the way the game applies the stored volumes before any sound.
        if (c.music) {
            audio.setMusicVolume(c.volume);
            audio.playMusic("snd/KS001.ogg", true);
        } else {
            audio.setEffectVolume(c.volume);
            ASSERT_GT(audio.playEffect("snd/KS032.ogg", false, 1.0f, 0.0f, 1.0f), 0);
        }
        ASSERT_TRUE(waitForMix(file, 0.4)) << "the device did not run";
    }
    std::vector<int16_t> mix = readMix(file);
    // Full volume must pass 3000 of a possible 32768, which leaves room for quiet recordings.
    // Muted output must be exactly zero, since any leftover sample would mean the volume was not
    // applied.
    if (c.heard) EXPECT_GT(peak(mix), 3000);
    else EXPECT_EQ(peak(mix), 0);
}

INSTANTIATE_TEST_SUITE_P(Mix, SdlMixerOutputTest,
                         ::testing::Values(MixCase{"effect_full", false, 1.0f, true},
                                           MixCase{"effect_muted", false, 0.0f, false},
                                           MixCase{"music_full", true, 1.0f, true},
                                           MixCase{"music_muted", true, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays the same effect at pitch 1.0 and 0.5, each into its own file, and compares audible
// lengths. Half the pitch should take twice the time: 0.1 seconds becomes 0.2, a ratio of 2.
// Ratios from 1.65 to 2.35 pass, because the loudness threshold blurs both ends.
TEST_F(SdlMixerAudioEngineTest, LowerPitchPlaysTheEffectLonger) {
    double spans[2];
    const float pitches[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        std::string file = mixToFile("pitch" + std::to_string(i) + ".raw");
        {
            SdlMixerAudioEngine audio;
            ASSERT_TRUE(audio.hasDevice());
            ASSERT_GT(audio.playEffect("snd/KS034.ogg", false, pitches[i], 0.0f, 1.0f), 0);
            // The wait has to outlast the slowed sound, or its span would be cut short and the
            // ratio would come out too small.
            ASSERT_TRUE(waitForMix(file, 0.5)) << "the device did not run";
        }
        spans[i] = audibleSpan(readMix(file));
    }
    // Stops before the division below when the reference sound was hardly heard.
    ASSERT_GT(spans[0], 0.01);
    EXPECT_NEAR(spans[1] / spans[0], 2.0, 0.35);
}

}  // namespace
}  // namespace engine
