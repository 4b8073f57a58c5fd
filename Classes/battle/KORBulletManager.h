#pragma once
// The pool of the player's 50 bullets, oldest flying bullet first, and the battle's per-frame
// hit test of that bullet against the monster nearest to the player.
#include <cstddef>
#include <vector>

class KORBullet;
class KORCharacter;

class KORBulletManager {
public:
    static constexpr int kPoolSize = 50;

    static KORBulletManager* getInstance();
    static void destoryInstance();
    virtual ~KORBulletManager();

    // The first idle bullet, reset, now flying; null when all are in flight.
    KORBullet* pushBullet();
    // The oldest flying bullet hits and goes back to the idle list.
    void popBullet();
    KORBullet* frontBullet() const;
    // Every flying bullet back to the idle list (a new weapon is made).
    void initBulletQueue();
    void pauseAllSchedule();
    void resumeAllSchedule();

    // The per-frame hit test: the oldest flying bullet against the nearest monster. Positions are
    // compared as stored: the bullet's x inside its weapon plus the weapon's width against the
    // monster's x on the layer. True when a monster took the blow.
    bool hitTest(KORCharacter* attacker);

    const std::vector<KORBullet*>& flyingBullets() const { return m_flying; }
    size_t idleCount() const { return m_idle.size(); }

private:
    KORBulletManager();

    static KORBulletManager* m_instance;
    std::vector<KORBullet*> m_idle;    // retained, with m_flying, for the pool's life
    std::vector<KORBullet*> m_flying;
};
