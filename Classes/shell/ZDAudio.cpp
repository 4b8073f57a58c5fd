/*
 * Turns each named game sound into a file number, the number into a path, and the path into a call
 * on the audio engine. init() preloads the files and copies the saved volumes to the engine; after
 * that the class does not read the profile again. Paths are rebuilt on each call, so preloading,
 * playing and unloading agree on a file because they all go through pathOf().
 */
#include "shell/ZDAudio.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDSoundCatalogue.h"

namespace {

using ZDSoundCatalogue::kMainMusic;
using ZDSoundCatalogue::kPreloadedEffects;

// The values are file numbers, so changing one changes the file that is played. The two
// kFirstPlayer entries are bases to which a character number is added.
enum Sound {
    kShopButton = 4,
    kCommonButton = 5,
    kUpdateButton = 7,
    kEquipButton = 8,
    kWeaponShot = 11,
    kShieldBlock = 12,
    kFirstPlayerSuffer = 13,
    kFirstPlayerDead = 18,
    kMonsterDead = 25,
    kMonsterSuffer = 27,
    kToolHeal = 29,
    kToolTime = 31,
    kToolBomb = 32,
    kMonsterAttack = 33,
    kTimer = 34,
    kWin = 35,
    kFail = 36,
    kDoorClose = 39,
    kMonsterAttackAfter = 41,
};

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

std::string pathOf(int number) { return ZDAudio::getSndPath(number, ZDAudio::kExtension); }

}  // namespace

void ZDAudio::init() {
    audio().preloadMusic(pathOf(kMainMusic));
    for (int effect : kPreloadedEffects) audio().preloadEffect(pathOf(effect));
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    setMusicVolume(profile->getMusicVolume());
    setEffectVolume(profile->getSoundVolume());
}

void ZDAudio::destory() {
    // Walks the same list as init(), so an effect added to kPreloadedEffects is both loaded and
    // unloaded; this comes before the engine is shut down.
    for (int effect : kPreloadedEffects) audio().unloadEffect(pathOf(effect));
    audio().shutdown();
}

std::string ZDAudio::getSndPath(int number, const std::string& extension) {
    char path[64];
    // Pads to three digits: 5 gives "snd/KS005.ogg" and 38 gives "snd/KS038.ogg".
    snprintf(path, sizeof path, "snd/KS%03d.%s", number, extension.c_str());
    return path;
}

void ZDAudio::playBgm(int number) { audio().playMusic(pathOf(number), true); }
void ZDAudio::playBgmMain() { playBgm(kMainMusic); }
void ZDAudio::pauseBgm() { audio().pauseMusic(); }
void ZDAudio::resumeBgm() { audio().resumeMusic(); }
void ZDAudio::playEffect(int number) { audio().playEffect(pathOf(number), false, 1.0f, 0.0f, 1.0f); }
void ZDAudio::setMusicVolume(float volume) { audio().setMusicVolume(volume); }
void ZDAudio::setEffectVolume(float volume) { audio().setEffectVolume(volume); }

void ZDAudio::playEffectButtonShop() { playEffect(kShopButton); }
void ZDAudio::playEffectButtonCommon() { playEffect(kCommonButton); }
void ZDAudio::playEffectButtonUpdate() { playEffect(kUpdateButton); }
void ZDAudio::playEffectButtonEquip() { playEffect(kEquipButton); }
// The weapon number is ignored: every weapon sounds the same.
void ZDAudio::playEffectWeapon(int) { playEffect(kWeaponShot); }
void ZDAudio::playEffectSheild(int) { playEffect(kShieldBlock); }

// Two characters have their own recordings out of the numbered run.
void ZDAudio::playEffectPlayerSuffer(int character) {
    // Character 0 plays 13, 1 plays 38, 2 plays 15, 3 plays 14 and 4 plays 17.
    if (character == 1) playEffect(38);
    else if (character == 3) playEffect(14);
    else playEffect(kFirstPlayerSuffer + character);
}

void ZDAudio::playEffectPlayerDead(int character) {
    // Character 2 plays 18 + 2 = 20, while 3 plays 37 instead of 21.
    playEffect(character == 3 ? 37 : kFirstPlayerDead + character);
}

void ZDAudio::playEffectMonsterDead(int) { playEffect(kMonsterDead); }
void ZDAudio::playEffectMonsterSuffer(int) { playEffect(kMonsterSuffer); }
void ZDAudio::playEffectMonsterAttack(int) { playEffect(kMonsterAttack); }
void ZDAudio::playEffectMonsterAttackAfter() { playEffect(kMonsterAttackAfter); }
void ZDAudio::playEffectToolHeal(int) { playEffect(kToolHeal); }
void ZDAudio::playEffectToolTime() { playEffect(kToolTime); }
void ZDAudio::playEffectToolBomb() { playEffect(kToolBomb); }
void ZDAudio::playEffectTimer() { playEffect(kTimer); }
void ZDAudio::playEffectWin() { playEffect(kWin); }
void ZDAudio::playEffectFail() { playEffect(kFail); }
void ZDAudio::playEffectDoorClose() { playEffect(kDoorClose); }
