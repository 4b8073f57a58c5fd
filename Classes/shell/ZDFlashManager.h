#pragma once
// Every frame animation of the game, asked for by kind and index. Built animations are cached by
// their first frame name: the first request for a sequence gets the cached animation itself,
// later ones get copies. Main thread only.
#include <string>
#include <unordered_map>

namespace engine {
class Flipbook;
}

class ZDFlashManager {
public:
    enum FlashType {
        kFlashAttack = 1,
        kFlashSuffer = 2,
        kFlashDead = 3,
        kFlashSheild = 4,
        kFlashReborn = 5,
        kFlashHeal = 6,
        kFlashBullet = 7,
        kFlashEnemyWeapon = 9,
        kFlashBomb = 10,
        kFlashGold = 11,
        kFlashDeadAfter = 12,
        kFlashDoor = 13,
        kFlashFinger = 14,
    };
    static constexpr float kFrameSeconds = 0.2f;

    static ZDFlashManager* getInstance();
    // Releases every cached animation (the player quits).
    static void destoryInstance();

    // A one-shot frame animation to run on a sprite, or null when the row has none.
    engine::Flipbook* requestAction(FlashType type, int index, bool flag);

    // index: monster kind 0..14.
    engine::Flipbook* attackAction(int index, bool flag);
    // flag true: monster kind 0..14; false: player character 0..4.
    engine::Flipbook* sufferAction(int index, bool flag);
    // flag true: monster death style 0..1; false: player character 0..4.
    engine::Flipbook* deadAction(int index, bool flag);
    engine::Flipbook* sheildAction(int index);
    engine::Flipbook* rebornAction();
    engine::Flipbook* healAction();
    engine::Flipbook* bulletAction(int index, bool flag);
    // What a monster kind throws; null for kinds that throw nothing.
    engine::Flipbook* enemyWeaponAction(int index);
    engine::Flipbook* bombAction();
    engine::Flipbook* goldAction();
    // flag true: after a boss.
    engine::Flipbook* deadAfterAction(bool flag);
    engine::Flipbook* doorAction();
    engine::Flipbook* fingerAction();

    // The animation of at most `count` names, ending at the first empty one.
    engine::Flipbook* getAnimate(const char* const* names, int count);

    size_t cachedCount() const { return m_pFlashMap.size(); }

private:
    ZDFlashManager() = default;
    ~ZDFlashManager();

    template <int Rows, int Slots>
    engine::Flipbook* rowOf(const char* const (&table)[Rows][Slots], int index);

    std::unordered_map<std::string, engine::Flipbook*> m_pFlashMap;  // retained
};
