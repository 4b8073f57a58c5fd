/*
 * Runs the game's sound calls against a recording engine, then reads back which operations were
 * asked for, in which order and with which file. SetUp() installs the recorder and points the
 * profile at an empty temporary folder, so stored volumes come from the test itself. Tests that
 * look at one step clear the recorded calls just before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/Files.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"
#include "shell/ZDSoundCatalogue.h"

namespace {

using engine::AudioCall;
using engine::AudioOperation;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the profile singleton is dropped, so the next getInstance()
        // works in the temporary folder and not with a profile left by an earlier test.
        engine::Files::instance().setWritableFolder(m_data.path());
        ZDEncrypt::destroyInstance();
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        // The raw pointer is taken before the move, as ownership passes to AudioEngine. It is
        // valid only until TearDown() installs null.
        m_audio = recorder.get();
        engine::AudioEngine::install(std::move(recorder));
    }
    void TearDown() override {
        engine::AudioEngine::install(nullptr);
        ZDEncrypt::destroyInstance();
    }

    std::vector<std::string> pathsOf(AudioOperation operation) const {
        std::vector<std::string> paths;
        for (const AudioCall& call : m_audio->calls())
            if (call.operation == operation) paths.push_back(call.path);
        return paths;
    }

    TempFolder m_data;
    engine::RecordingAudioEngine* m_audio = nullptr;
};

// Builds the expected list from the game's own catalogue, so the tests that use it check order and
// completeness but not which effects the catalogue names.
std::vector<std::string> preloadOrder() {
    std::vector<std::string> paths;
    for (int effect : ZDSoundCatalogue::kPreloadedEffects) paths.push_back(ZDAudio::getSndPath(effect, "ogg"));
    return paths;
}

TEST_F(AudioTest, SoundPathsArePaddedToThreeDigits) {
    EXPECT_EQ(ZDAudio::getSndPath(5, "ogg"), "snd/KS005.ogg");
    EXPECT_EQ(ZDAudio::getSndPath(41, "ogg"), "snd/KS041.ogg");
    EXPECT_EQ(ZDAudio::getSndPath(120, "wav"), "snd/KS120.wav");
}

TEST_F(AudioTest, EachOperationPlaysItsSoundOnce) {
    // The file numbers do not follow the argument: playEffectPlayerSuffer(1) plays 038 and
    // playEffectPlayerSuffer(3) plays 014, which is why these calls are spelled out for each index
    // from 0 to 4.
    struct Case {
        std::function<void()> play;
        const char* path;
    } cases[] = {
        {[] { ZDAudio::playEffectButtonShop(); }, "snd/KS004.ogg"},
        {[] { ZDAudio::playEffectButtonCommon(); }, "snd/KS005.ogg"},
        {[] { ZDAudio::playEffectButtonUpdate(); }, "snd/KS007.ogg"},
        {[] { ZDAudio::playEffectButtonEquip(); }, "snd/KS008.ogg"},
        {[] { ZDAudio::playEffectWeapon(3); }, "snd/KS011.ogg"},
        {[] { ZDAudio::playEffectSheild(2); }, "snd/KS012.ogg"},
        {[] { ZDAudio::playEffectPlayerSuffer(0); }, "snd/KS013.ogg"},
        {[] { ZDAudio::playEffectPlayerSuffer(1); }, "snd/KS038.ogg"},
        {[] { ZDAudio::playEffectPlayerSuffer(2); }, "snd/KS015.ogg"},
        {[] { ZDAudio::playEffectPlayerSuffer(3); }, "snd/KS014.ogg"},
        {[] { ZDAudio::playEffectPlayerSuffer(4); }, "snd/KS017.ogg"},
        {[] { ZDAudio::playEffectPlayerDead(0); }, "snd/KS018.ogg"},
        {[] { ZDAudio::playEffectPlayerDead(1); }, "snd/KS019.ogg"},
        {[] { ZDAudio::playEffectPlayerDead(2); }, "snd/KS020.ogg"},
        {[] { ZDAudio::playEffectPlayerDead(3); }, "snd/KS037.ogg"},
        {[] { ZDAudio::playEffectPlayerDead(4); }, "snd/KS022.ogg"},
        {[] { ZDAudio::playEffectMonsterDead(9); }, "snd/KS025.ogg"},
        {[] { ZDAudio::playEffectMonsterSuffer(9); }, "snd/KS027.ogg"},
        {[] { ZDAudio::playEffectToolHeal(1); }, "snd/KS029.ogg"},
        {[] { ZDAudio::playEffectToolTime(); }, "snd/KS031.ogg"},
        {[] { ZDAudio::playEffectToolBomb(); }, "snd/KS032.ogg"},
        {[] { ZDAudio::playEffectMonsterAttack(9); }, "snd/KS033.ogg"},
        {[] { ZDAudio::playEffectTimer(); }, "snd/KS034.ogg"},
        {[] { ZDAudio::playEffectWin(); }, "snd/KS035.ogg"},
        {[] { ZDAudio::playEffectFail(); }, "snd/KS036.ogg"},
        {[] { ZDAudio::playEffectDoorClose(); }, "snd/KS039.ogg"},
        {[] { ZDAudio::playEffectMonsterAttackAfter(); }, "snd/KS041.ogg"},
    };
    for (const Case& c : cases) {
        m_audio->clearCalls();
        c.play();
        // Exactly one call is required before calls()[0] is read; with none recorded, the
        // assertion leaves the test instead of reading past the end.
        ASSERT_EQ(m_audio->calls().size(), 1u) << c.path;
        const AudioCall& call = m_audio->calls()[0];
        EXPECT_EQ(call.operation, AudioOperation::PlayEffect) << c.path;
        EXPECT_EQ(call.path, c.path);
        EXPECT_FALSE(call.loop) << c.path;
        // Effects are expected to play at the recorder's plain settings: normal pitch, centred,
        // full gain. Loudness is governed by the separate effect volume.
        EXPECT_EQ(call.pitch, 1.0f);
        EXPECT_EQ(call.pan, 0.0f);
        EXPECT_EQ(call.gain, 1.0f);
    }
}

TEST_F(AudioTest, MainMusicLoopsAndFollowsPauseAndResume) {
    ZDAudio::playBgmMain();
    ASSERT_EQ(m_audio->calls().size(), 1u);
    EXPECT_EQ(m_audio->calls()[0].operation, AudioOperation::PlayMusic);
    EXPECT_EQ(m_audio->calls()[0].path, "snd/KS001.ogg");
    EXPECT_TRUE(m_audio->calls()[0].loop);
    ZDAudio::pauseBgm();
    EXPECT_FALSE(m_audio->isMusicPlaying());
    ZDAudio::resumeBgm();
    EXPECT_TRUE(m_audio->isMusicPlaying());
}

TEST_F(AudioTest, InitPreloadsEverythingAndAppliesStoredVolumes) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    // The volumes are stored before init(), because init() is what carries them from the profile
    // to the engine.
    profile->setMusicVolume(0.25f);
    profile->setSoundVolume(0.0f);
    ZDAudio::init();
    EXPECT_EQ(pathsOf(AudioOperation::PreloadMusic), std::vector<std::string>{"snd/KS001.ogg"});
    EXPECT_EQ(pathsOf(AudioOperation::PreloadEffect), preloadOrder());
    EXPECT_FLOAT_EQ(m_audio->musicVolume(), 0.25f);
    // A stored effect volume of 0 silences the very first effect.
    EXPECT_EQ(m_audio->effectVolume(), 0.0f);
    // The effect volume has to be the last thing set, after the preloads, so that it already holds
    // when the first effect plays.
    const AudioCall& last = m_audio->calls().back();
    EXPECT_EQ(last.operation, AudioOperation::SetEffectVolume);
}

TEST_F(AudioTest, DestoryUnloadsInPreloadOrderThenShutsDown) {
    ZDAudio::init();
    // Clearing after init() leaves only the calls made by destory(), which makes the exact count
    // below possible.
    m_audio->clearCalls();
    ZDAudio::destory();
    EXPECT_EQ(pathsOf(AudioOperation::UnloadEffect), preloadOrder());
    ASSERT_FALSE(m_audio->calls().empty());
    EXPECT_EQ(m_audio->calls().back().operation, AudioOperation::Shutdown);
    // One unload for each preloaded effect plus the shutdown, so the music gets no unload call of
    // its own.
    EXPECT_EQ(m_audio->calls().size(), preloadOrder().size() + 1);
}

}  // namespace
