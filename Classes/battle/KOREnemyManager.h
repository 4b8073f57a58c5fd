#pragma once
// Turns the current floor's record into the battle's monsters (lane, traits, appearance delay),
// keeps the live monsters and the nine attack queues, and picks the monster nearest to the
// player. A process-wide singleton; the battle scene adds the monsters to its layer.
#include <array>
#include <cstddef>
#include <vector>

#include "data/KORChapterData.h"

class KOREnemy;
class KORPlayer;
class KORShield;
namespace engine {
class Node;
}

class KOREnemyManager {
public:
    static constexpr int kLanes = 3;
    static constexpr int kAttackKinds = 3;

    static KOREnemyManager* getInstance();
    static void destoryInstance();

    // Builds the monster list of the profile's current floor.
    void initEnemy();
    // The monsters of one group of a wave; `before` monsters of the wave came earlier, of `total`.
    void addEnemey(const ChapterWave& wave, const ChapterMonster& group, int before, int total);
    std::vector<KOREnemy*> getEnemyList() const { return m_pEnemyList; }
    // The live list itself, for walks in which no monster can die.
    const std::vector<KOREnemy*>& liveEnemies() const { return m_pEnemyList; }
    int getChapterMonsterCnt() const { return monsterCount; }
    // The monster with the smallest left edge among those that have entered the play area.
    KOREnemy* getTopEnemy(float unused = 0) const;
    void deleteEnemy(KOREnemy* enemy);
    void deleteEnemy();

    void pushAttackQueue(int lane, int kind, KOREnemy* enemy);
    void popAttackQueue(int lane, int kind);
    bool isEnemyAttack(int lane, int kind, const KOREnemy* enemy) const;
    bool isEnemyCanAttack(int lane, int kind, const KOREnemy* enemy) const;
    size_t attackQueueSize(int lane, int kind) const;
    static int attackCapacity(int kind);

    void pauseAllSchedule();
    void resumeAllSchedule();

    // The tools and the floor's end, each over a copy of the live list (monsters die meanwhile).
    // Monsters inside the play area (x <= rightEdge) stand still for `seconds`.
    void freezeEnemies(float rightEdge, float seconds);
    // Monsters inside the play area within `reach` of `centerX` take the bomb's blow.
    void bombEnemies(float rightEdge, float centerX, float reach);
    // Every remaining monster leaves the screen and the list, with every projectile still in
    // flight (also those of monsters already dead).
    void clearAllEnemyList();

    // Puts the listed monsters on `layer` just beyond the right edge of the play area, each in
    // its lane (z-order 100 - 10 x lane), aiming at `shield` and `player`, walking once their
    // appearance delay has run.
    void placeEnemies(engine::Node* layer, KORPlayer* player, KORShield* shield);

    // The battle's step: true when the floor is won (no monster left, the player alive), which
    // also marks the floor decided; otherwise the oldest bullet is tested against the nearest
    // monster.
    bool battleStep(KORPlayer* player);
    // From the win on the player takes no more blows. A new floor clears it.
    void setFloorDecided(bool decided) { m_floorDecided = decided; }
    bool isFloorDecided() const { return m_floorDecided; }

    // Dead monsters whose projectiles are still in flight.
    void rememberThrower(KOREnemy* enemy);
    void forgetThrower(KOREnemy* enemy);
    // The same, without making the spawner (a monster that goes after the spawner).
    static void forgetThrowerIfAny(KOREnemy* enemy);

private:
    KOREnemyManager();
    ~KOREnemyManager();
    static int queueIndex(int lane, int kind);

    static KOREnemyManager* m_instance;
    std::vector<KOREnemy*> m_pEnemyList;  // one reference each
    std::array<std::vector<KOREnemy*>, kLanes * kAttackKinds> m_attackQueues;
    std::vector<KOREnemy*> m_throwers;  // not retained: each holds itself while it has projectiles
    int monsterCount = 0;
    bool m_floorDecided = false;
};
