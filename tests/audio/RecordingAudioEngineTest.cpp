/*
 * Drives the recording engine directly and reads back its call log, then checks the process-wide
 * engine slot. The log keeps arguments as they were passed, while the getters report the resulting
 * state, so the tests compare both sides. The last test changes state shared by the whole process,
 * so it ends by uninstalling its own engine.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it stays outside the unnamed namespace
// below. A failed comparison then shows the operation name and path instead of raw bytes.
void PrintTo(const AudioCall& call, std::ostream* out) {
    *out << audioOperationName(call.operation) << "(\"" << call.path << "\")";
}

namespace {

TEST(RecordingAudioEngine, RecordsEveryCallWithItsArguments) {
    RecordingAudioEngine audio;
    audio.preloadMusic("snd/KS001.ogg");
    audio.playMusic("snd/KS001.ogg", true);
    audio.setMusicVolume(0.25f);
    int first = audio.playEffect("snd/KS005.ogg", false, 1.0f, 0.0f, 1.0f);
    int second = audio.playEffect("snd/KS011.ogg", true, 1.5f, -0.5f, 0.75f);
    audio.stopEffect(second);
    audio.setEffectVolume(0.5f);
    audio.unloadEffect("snd/KS005.ogg");
    audio.shutdown();

    const std::vector<AudioCall>& calls = audio.calls();
    // This must be fatal: the checks below index up to calls[8], which would read past the end of
    // a shorter log.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].operation, AudioOperation::PreloadMusic);
    EXPECT_EQ(calls[1].operation, AudioOperation::PlayMusic);
    EXPECT_EQ(calls[1].path, "snd/KS001.ogg");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.25f);
    EXPECT_EQ(calls[3].path, "snd/KS005.ogg");
    EXPECT_FALSE(calls[3].loop);
    EXPECT_EQ(calls[4].path, "snd/KS011.ogg");
    EXPECT_TRUE(calls[4].loop);
    EXPECT_FLOAT_EQ(calls[4].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[4].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[4].gain, 0.75f);
    EXPECT_EQ(calls[5].operation, AudioOperation::StopEffect);
    EXPECT_EQ(calls[5].effectId, second);
    EXPECT_EQ(calls[6].operation, AudioOperation::SetEffectVolume);
    EXPECT_EQ(calls[7].operation, AudioOperation::UnloadEffect);
    EXPECT_EQ(calls[8].operation, AudioOperation::Shutdown);

    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"snd/KS005.ogg", "snd/KS011.ogg"}));
}

TEST(RecordingAudioEngine, KeepsMusicStateAndClampedVolumes) {
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "resuming without music starts nothing";
    audio.playMusic("snd/KS001.ogg", true);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    // State is clamped to 0..1, so 1.7 becomes 1.0 and -0.2 becomes 0.0. The getters add nothing
    // to the log, so back() is still the setEffectVolume call.
    audio.setMusicVolume(1.7f);
    audio.setEffectVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.calls().back().volume, -0.2f) << "the call is recorded as asked";
}

TEST(AudioEngine, ProcessWideEngineIsSilentUntilABackendIsInstalled) {
    auto* recording = dynamic_cast<RecordingAudioEngine*>(&AudioEngine::instance());
    ASSERT_NE(recording, nullptr);

    auto replacement = std::make_unique<RecordingAudioEngine>();
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards.
    RecordingAudioEngine* installed = replacement.get();
    AudioEngine::install(std::move(replacement));
    AudioEngine::instance().playEffect("snd/KS034.ogg");
    EXPECT_EQ(&AudioEngine::instance(), installed);
    EXPECT_EQ(installed->playedEffects(), std::vector<std::string>{"snd/KS034.ogg"});

    AudioEngine::install(nullptr);
    // From here the old pointer is only compared by address, since its engine may already be
    // destroyed.
    EXPECT_NE(&AudioEngine::instance(), installed);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&AudioEngine::instance()), nullptr);
}

}  // namespace
}  // namespace engine
