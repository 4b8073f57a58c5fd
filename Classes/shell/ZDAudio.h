#pragma once
// The game's only door to the audio engine: callers play sounds by meaning, this maps each to
// its numbered file "snd/KSnnn.ogg". Holds no state; the volumes live in the profile.
#include <string>

class ZDAudio {
public:
    static constexpr const char* kExtension = "ogg";

    // Preloads the music and every effect, then applies the profile's volumes.
    static void init();
    // Unloads the effects and shuts the audio engine down (the player quits).
    static void destory();

    static std::string getSndPath(int number, const std::string& extension);

    static void playBgm(int number);
    static void playBgmMain();
    static void pauseBgm();
    static void resumeBgm();
    static void playEffect(int number);
    // Only the audio engine changes; storing the value is the caller's business.
    static void setMusicVolume(float volume);
    static void setEffectVolume(float volume);

    static void playEffectButtonShop();
    static void playEffectButtonCommon();
    static void playEffectButtonUpdate();
    static void playEffectButtonEquip();
    static void playEffectWeapon(int weapon);
    static void playEffectSheild(int shield);
    static void playEffectPlayerSuffer(int character);
    static void playEffectPlayerDead(int character);
    static void playEffectMonsterDead(int monster);
    static void playEffectMonsterSuffer(int monster);
    static void playEffectMonsterAttack(int monster);
    static void playEffectMonsterAttackAfter();
    static void playEffectToolHeal(int tool);
    static void playEffectToolTime();
    static void playEffectToolBomb();
    static void playEffectTimer();
    static void playEffectWin();
    static void playEffectFail();
    static void playEffectDoorClose();
};
