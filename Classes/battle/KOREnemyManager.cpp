/*
 * Turns a floor record into a flat list of monsters, each with the time it is held back, and
 * serves that list to the battle. initEnemy empties the old list and hands each wave's groups to
 * addEnemey; placeEnemies then puts the listed monsters on a layer, and battleStep reports the win
 * once the list is empty and the player lives. The list owns one reference per monster, while the
 * attack queues and the thrower list hold bare pointers. Walks that hurt or remove monsters
 * therefore run over a copy with an extra reference on each entry.
 */
#include "battle/KOREnemyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/KORBulletManager.h"
#include "battle/KOREnemy.h"
#include "battle/KORPlayArea.h"
#include "battle/KORPlayer.h"
#include "battle/KORShield.h"
#include "data/KORXMLReader.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "profile/ZDEncrypt.h"

namespace {
constexpr int kQueueReserve = 64;

// The monster kind of a floor record's monster id, or -1 when it names none of the 15 kinds.
int monsterIndexOf(int mid) {
    // Two id series share one index range: 90001 gives 0 and 90015 gives 14, while 91001 gives 4,
    // the same index as 90005.
    const int index = mid < 91001 ? mid - 90001 : mid - 90997;
    return index >= 0 && index < KOREnemy::kMonsterKinds ? index : -1;
}

// A group the floor can field: a known kind with a record at this floor's level.
bool isPlaceable(const ChapterMonster& group, int floorIndex) {
    const int index = monsterIndexOf(group.mid);
    if (index < 0 || group.quan <= 0) return false;
    // Kinds and floors count from 0 here but from 1 in the records, so index 0 on floor 0 asks for
    // record (1, 1).
    return KORXMLReader::getInstance()->getEnemyData(index + 1, floorIndex + 1) != nullptr;
}
}  // namespace

KOREnemyManager* KOREnemyManager::m_instance = nullptr;

KOREnemyManager* KOREnemyManager::getInstance() {
    if (!m_instance) m_instance = new KOREnemyManager();
    return m_instance;
}

void KOREnemyManager::destoryInstance() {
    // The pointer is cleared only after the delete, so a monster that calls forgetThrowerIfAny
    // while the destructor releases it still finds this instance.
    delete m_instance;
    m_instance = nullptr;
}

KOREnemyManager::KOREnemyManager() {
    m_pEnemyList.reserve(kQueueReserve);
    m_throwers.reserve(kQueueReserve);
    for (auto& queue : m_attackQueues) queue.reserve(kQueueReserve);
}

KOREnemyManager::~KOREnemyManager() { deleteEnemy(); }

// --- Building a floor ----------------------------------------------------------------------------

void KOREnemyManager::initEnemy() {
    const int floorIndex = ZDEncrypt::getInstance()->getCurChapterLvl();
    std::unique_ptr<KORChapterData> floor = KORXMLReader::getInstance()->getChapterData(floorIndex + 1);
    deleteEnemy();
    monsterCount = 0;
    m_floorDecided = false;
    if (!floor) {
        engine::log::write("KOREnemyManager: no record for floor %d", floorIndex);
        return;
    }
    for (int w = 0; w < floor->getWaveCount(); ++w) {
        const ChapterWave wave = floor->getWave(w);
        std::vector<bool> placeable;
        // Counts only the groups that will be fielded, so a skipped group leaves no gap in the
        // shares that addEnemey works out from before and total.
        int total = 0;
        for (const ChapterMonster& group : wave.monsters) {
            placeable.push_back(isPlaceable(group, floorIndex));
            if (placeable.back()) total += group.quan;
            else engine::log::write("KOREnemyManager: floor %d skips monster id %d", floorIndex, group.mid);
        }
        int before = 0;
        for (size_t g = 0; g < wave.monsters.size(); ++g) {
            if (!placeable[g]) continue;
            addEnemey(wave, wave.monsters[g], before, total);
            before += wave.monsters[g].quan;
        }
    }
}

void KOREnemyManager::addEnemey(const ChapterWave& wave, const ChapterMonster& group, int before, int total) {
    const int index = monsterIndexOf(group.mid);
    if (index < 0 || group.quan <= 0 || total <= 0) return;
    // With 10 monsters and one special of each sort the interval is 5: positions 4 and 9 trigger a
    // special, which takes positions 5 and 10. The group's size stays 10, since specials replace
    // ordinary monsters rather than adding to them.
    const int specialsAsked = group.paramA + group.paramB;
    // More specials than the group has room for would make the spacing 0: one every position.
    int interval = specialsAsked != 0 ? group.quan / specialsAsked : 1;
    if (interval < 1) interval = 1;
    // The groups of a wave start up to half a second apart, by their share of the wave. With
    // appear 2000 and 5 of 10 monsters before this group, base is 2.0 + 0.25 = 2.25 seconds.
    const double base = wave.appear / 1000.0 + (static_cast<double>(before) / total) * 0.5;
    const float contin = wave.contin / 1000.0f;
    const float step = contin / group.quan;
    int elitesLeft = std::max(0, group.paramA);
    int fastLeft = std::max(0, group.paramB);

    auto append = [this](KOREnemy* enemy, double holdTime) {
        if (!enemy) return;
        // This is the list's own reference, given back by deleteEnemy. A monster that could not be
        // created is neither listed nor counted.
        enemy->retain();
        enemy->setHoldTime(static_cast<float>(holdTime));
        m_pEnemyList.push_back(enemy);
        ++monsterCount;
    };

    int n = 0;
    for (int i = 1; i <= group.quan; ++i) {
        const long r = lrand48();
        const double jitter = (r % 20) * 0.001;
        KOREnemy* ordinary = KOREnemy::create(index, i % 3, false, false);
        double hold = i * step + base + jitter;
        // For these kinds in wave 4 the ordinary monsters are timed backwards from the end of the
        // wave, 2 seconds apart: with base 60 and contin 30 they get 90, 88, 86 and so on.
        // Specials keep the usual spacing, and n counts ordinary monsters only.
        if (index > 4 && wave.no == 4) {
            hold = base + contin - 2.0 * n;
            ++n;
        }
        append(ordinary, hold);

        // A special takes the next position, only while the group still has one.
        if (specialsAsked != 0 && (elitesLeft > 0 || fastLeft > 0) && i % interval == interval - 1 &&
            i + 1 <= group.quan) {
            // Advancing i inside the loop uses up the position, so the next ordinary monster comes
            // after the special. Elites are handed out before fast ones, and at an interval of 1
            // ordinary and special monsters alternate.
            ++i;
            const bool elite = elitesLeft > 0;
            if (elite) --elitesLeft;
            else --fastLeft;
            append(KOREnemy::create(index, i % 3, elite, !elite), i * step + base + jitter);
        }
    }
}

// --- The live list ----------------------------------------------------------------------------------

KOREnemy* KOREnemyManager::getTopEnemy(float) const {
    // The limit starts at the right edge and shrinks to each better left edge, so one pass finds
    // the nearest monster. The comparison is strict: a monster exactly at the edge has not
    // entered, and on a tie the earlier one in the list stays. Null means that none has entered.
    float limit = playAreaRightEdge();
    KOREnemy* top = nullptr;
    for (KOREnemy* enemy : m_pEnemyList) {
        const float left = enemy->getBoundingBox().minX();
        if (left < limit) {
            top = enemy;
            limit = left;
        }
    }
    return top;
}

void KOREnemyManager::deleteEnemy(KOREnemy* enemy) {
    const size_t before = m_pEnemyList.size();
    std::erase(m_pEnemyList, enemy);
    // Releases only if the list really held the monster, so a second call for the same one does
    // not drop a reference that belongs to someone else. The release may destroy the monster.
    if (m_pEnemyList.size() != before) enemy->release();
}

void KOREnemyManager::deleteEnemy() {
    std::vector<KOREnemy*> listed;
    // The list is emptied before the first release, so a monster that calls back while it is being
    // destroyed cannot disturb this loop. The swap gives the reserved buffer away, hence the new
    // reserve.
    listed.swap(m_pEnemyList);
    m_pEnemyList.reserve(kQueueReserve);
    for (auto& queue : m_attackQueues) queue.clear();
    for (KOREnemy* enemy : listed) enemy->release();
}

void KOREnemyManager::pauseAllSchedule() {
    for (KOREnemy* enemy : m_pEnemyList) enemy->unscheduleUpdate();
}

void KOREnemyManager::resumeAllSchedule() {
    for (KOREnemy* enemy : m_pEnemyList) enemy->scheduleUpdate();
}

// --- Attack queues ---------------------------------------------------------------------------------

int KOREnemyManager::queueIndex(int lane, int kind) {
    if (lane < 0 || lane >= kLanes || kind < 0 || kind >= kAttackKinds) return -1;
    // Lane 2 with kind 1 gives 7; the valid results are 0 to 8.
    return lane * kAttackKinds + kind;
}

// Kind 2 has no room at all, so isEnemyCanAttack refuses it even when its queue is empty.
// pushAttackQueue does not check the capacity; callers have to ask first.
int KOREnemyManager::attackCapacity(int kind) {
    switch (kind) {
        case 0: return 1;
        case 1: return 2;
        default: return 0;
    }
}

void KOREnemyManager::pushAttackQueue(int lane, int kind, KOREnemy* enemy) {
    const int q = queueIndex(lane, kind);
    // A monster already queued is left alone, which also keeps it from being shifted a second
    // time.
    if (q < 0 || isEnemyAttack(lane, kind, enemy)) return;
    std::vector<KOREnemy*>& queue = m_attackQueues[q];
    // Queued monsters stand staggered.
    if (!queue.empty()) enemy->setPosition(enemy->getPosition().x - enemy->getContentSize().width * 0.25f, enemy->getPosition().y);
    queue.push_back(enemy);
}

void KOREnemyManager::popAttackQueue(int lane, int kind) {
    const int q = queueIndex(lane, kind);
    // Takes out whichever monster was queued last, not a particular one.
    if (q >= 0 && !m_attackQueues[q].empty()) m_attackQueues[q].pop_back();
}

bool KOREnemyManager::isEnemyAttack(int lane, int kind, const KOREnemy* enemy) const {
    const int q = queueIndex(lane, kind);
    if (q < 0) return false;
    const std::vector<KOREnemy*>& queue = m_attackQueues[q];
    return std::find(queue.begin(), queue.end(), enemy) != queue.end();
}

bool KOREnemyManager::isEnemyCanAttack(int lane, int kind, const KOREnemy*) const {
    return static_cast<int>(attackQueueSize(lane, kind)) < attackCapacity(kind);
}

size_t KOREnemyManager::attackQueueSize(int lane, int kind) const {
    const int q = queueIndex(lane, kind);
    return q < 0 ? 0 : m_attackQueues[q].size();
}

// --- Tools and the floor's end ---------------------------------------------------------------------

void KOREnemyManager::freezeEnemies(float rightEdge, float seconds) {
    for (KOREnemy* enemy : getEnemyList())
        if (enemy->getPosition().x <= rightEdge) enemy->freeze(seconds);
}

void KOREnemyManager::bombEnemies(float rightEdge, float centerX, float reach) {
    const std::vector<KOREnemy*> listed = getEnemyList();
    // A blow can remove a monster from the list and drop the list's reference, so each is held
    // until the whole walk is over.
    for (KOREnemy* enemy : listed) enemy->retain();
    for (KOREnemy* enemy : listed) {
        const float x = enemy->getPosition().x;
        if (x <= rightEdge && std::fabs(x - centerX) <= reach) enemy->sufferDamage(99999);
    }
    for (KOREnemy* enemy : listed) enemy->release();
}

void KOREnemyManager::clearAllEnemyList() {
    std::vector<KOREnemy*> leaving = getEnemyList();
    // A monster may be in both lists and so appear twice here. That is harmless: retains and
    // releases pair up per entry, and the second deleteEnemy finds nothing to remove.
    leaving.insert(leaving.end(), m_throwers.begin(), m_throwers.end());
    for (KOREnemy* enemy : leaving) enemy->retain();
    for (KOREnemy* enemy : leaving) {
        enemy->removeFromScreen();
        deleteEnemy(enemy);
    }
    for (auto& queue : m_attackQueues) queue.clear();
    m_throwers.clear();
    for (KOREnemy* enemy : leaving) enemy->release();
}

void KOREnemyManager::rememberThrower(KOREnemy* enemy) {
    if (std::find(m_throwers.begin(), m_throwers.end(), enemy) == m_throwers.end()) m_throwers.push_back(enemy);
}

void KOREnemyManager::forgetThrower(KOREnemy* enemy) { std::erase(m_throwers, enemy); }

void KOREnemyManager::forgetThrowerIfAny(KOREnemy* enemy) {
    if (m_instance) m_instance->forgetThrower(enemy);
}

void KOREnemyManager::placeEnemies(engine::Node* layer, KORPlayer* player, KORShield* shield) {
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    // Offsets of the 800 x 480 frame centred in the visible area: a visible width of 1000 gives ox
    // 100 and a right edge at 900.
    const double ox = (visible.width - 800.0) * 0.5, oy = (visible.height - 480.0) * 0.5;
    for (KOREnemy* enemy : getEnemyList()) {
        layer->addChild(enemy, 100 - 10 * enemy->getLane());
        enemy->setPlayer(player);
        enemy->setShield(shield);
        enemy->runMoveFls();
        const engine::Size size = enemy->getBoundingBox().size;
        // Higher lanes stand further up and, by their lower z-order, behind: a monster 100 high in
        // lane 2 gets y = oy + 120 + 60.
        enemy->setPosition(static_cast<float>(ox + 800 + size.width * 0.5),
                           static_cast<float>(oy + 120 + size.height * (0.4 + 0.1 * enemy->getLane())));
    }
}

bool KOREnemyManager::battleStep(KORPlayer* player) {
    if (!player) return false;
    if (m_pEnemyList.empty() && !player->getIsDead()) {
        // KORPlayer::sufferDamage reads this flag and ignores blows from here on, so a late
        // projectile cannot kill the winner.
        m_floorDecided = true;
        return true;
    }
    KORBulletManager::getInstance()->hitTest(player);
    return false;
}
