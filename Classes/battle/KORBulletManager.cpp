/*
 * Owns the bullets and moves them between an idle and a flying list, both used first in, first
 * out. Firing takes the front idle bullet, and a hit or the screen edge sends the front flying one
 * back. The caller has to put a pushed bullet under a parent before the hit test will consider it.
 */
#include "battle/KORBulletManager.h"

#include "battle/KORBullet.h"
#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayArea.h"

KORBulletManager* KORBulletManager::m_instance = nullptr;

KORBulletManager* KORBulletManager::getInstance() {
    if (!m_instance) m_instance = new KORBulletManager();
    return m_instance;
}

void KORBulletManager::destoryInstance() {
    delete m_instance;
    m_instance = nullptr;
}

KORBulletManager::KORBulletManager() {
    m_idle.reserve(kPoolSize);
    m_flying.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        KORBullet* bullet = KORBullet::create();
        if (!bullet) break;
        // The pool's own reference keeps a bullet alive while it has no parent. If a bullet can't
        // be made, the pool stays smaller.
        bullet->retain();
        m_idle.push_back(bullet);
    }
}

KORBulletManager::~KORBulletManager() {
    for (std::vector<KORBullet*>* list : {&m_idle, &m_flying})
        for (KORBullet* bullet : *list) {
            // Detaching comes before the release, so no bullet stays on a weapon after its pool is
            // gone.
            bullet->recycle();
            bullet->release();
        }
}

KORBullet* KORBulletManager::pushBullet() {
    if (m_idle.empty()) return nullptr;
    KORBullet* bullet = m_idle.front();
    m_idle.erase(m_idle.begin());
    // An idle bullet may still have its hit callback pending, so it is reset before it flies
    // again.
    bullet->recycle();
    m_flying.push_back(bullet);
    bullet->runFlyFls();
    return bullet;
}

void KORBulletManager::popBullet() {
    if (m_flying.empty()) return;
    KORBullet* bullet = m_flying.front();
    m_flying.erase(m_flying.begin());
    bullet->runExpFls();
    // The hit callback survives this, as it runs on the child sprite. The bullet has already left
    // m_flying and can't strike twice.
    bullet->stopAllActions();
    m_idle.push_back(bullet);
}

KORBullet* KORBulletManager::frontBullet() const { return m_flying.empty() ? nullptr : m_flying.front(); }

void KORBulletManager::initBulletQueue() {
    for (KORBullet* bullet : m_flying) {
        bullet->recycle();
        m_idle.push_back(bullet);
    }
    m_flying.clear();
}

void KORBulletManager::pauseAllSchedule() {
    for (KORBullet* bullet : m_flying) bullet->unscheduleUpdate();
}

void KORBulletManager::resumeAllSchedule() {
    for (KORBullet* bullet : m_flying) bullet->scheduleUpdate();
}

bool KORBulletManager::hitTest(KORCharacter* attacker) {
    KOREnemy* target = KOREnemyManager::getInstance()->getTopEnemy(0);
    if (!target) return false;
    KORBullet* bullet = frontBullet();
    if (!bullet || !bullet->getParent()) return false;
    // A bullet at x 500 in a weapon 100 wide counts as 600, so it reaches a monster at 590.
    const float travelled = bullet->getPosition().x + bullet->getParent()->getContentSize().width;
    const float monsterX = target->getPosition().x;
    if (travelled < monsterX) return false;
    // A monster still beyond the right edge takes no damage, yet the bullet is used up.
    const bool hit = monsterX <= playAreaRightEdge();
    if (hit) target->sufferDamage(attacker);
    popBullet();
    return hit;
}
