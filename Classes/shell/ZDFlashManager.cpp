/*
 * Builds frame animations from name tables and caches them. requestAction() picks a table by kind,
 * rowOf() checks the row, and getAnimate() clones the cached sequence or builds it from the frames
 * loaded at that moment. A null result means there is nothing to play, so callers have to test for
 * it.
 */
#include "shell/ZDFlashManager.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Animation.h"
#include "engine/render/Flipbook.h"
#include "shell/ZDFlashTables.h"

namespace {
ZDFlashManager* g_instance = nullptr;
}

ZDFlashManager* ZDFlashManager::getInstance() {
    if (!g_instance) g_instance = new ZDFlashManager();
    return g_instance;
}

void ZDFlashManager::destoryInstance() {
    delete g_instance;
    g_instance = nullptr;
}

ZDFlashManager::~ZDFlashManager() {
    // Gives back only the map's own references; an animation retained elsewhere lives on.
    for (auto& entry : m_pFlashMap) entry.second->release();
}

engine::Flipbook* ZDFlashManager::getAnimate(const char* const* names, int count) {
    // An empty row ends here without a log entry, and a null name never reaches std::string.
    if (!names || count <= 0 || !names[0] || !names[0][0]) return nullptr;
    const std::string first = names[0];
    // The first frame's name alone is the key, and count plays no part on a hit, so two different
    // sequences must not start with the same frame.
    auto cached = m_pFlashMap.find(first);
    if (cached != m_pFlashMap.end()) return static_cast<engine::Flipbook*>(cached->second->clone());

    std::vector<engine::SpriteFrame*> frames;
    // Stops at the first null or empty slot: 8 slots with 5 names give at most 5 frames. Names
    // whose frame is not loaded are skipped, and the shorter sequence is what gets cached.
    for (int i = 0; i < count && names[i] && names[i][0]; ++i)
        if (engine::SpriteFrame* frame = engine::FrameCatalog::shared().getFrame(names[i])) frames.push_back(frame);
    // A sequence none of whose frames is loaded stays unbuilt, so a later atlas can still fill it.
    if (frames.empty()) {
        engine::log::write("ZDFlashManager: no frames for \"%s\"", first.c_str());
        return nullptr;
    }
    engine::Animation* animation = engine::Animation::create(frames, kFrameSeconds, 1);
    engine::Flipbook* animate = animation ? engine::Flipbook::create(animation) : nullptr;
    if (!animate) return nullptr;
    // This reference belongs to the map. The first caller receives the same object that is cached;
    // later callers receive clones.
    animate->retain();
    m_pFlashMap.emplace(first, animate);
    return animate;
}

// Rows and Slots come from the array's type, so the bounds check follows the table when it grows.
template <int Rows, int Slots>
engine::Flipbook* ZDFlashManager::rowOf(const char* const (&table)[Rows][Slots], int index) {
    if (index < 0 || index >= Rows) {
        engine::log::write("ZDFlashManager: no row %d", index);
        return nullptr;
    }
    return getAnimate(table[index], Slots);
}

// The flag chooses monster or character tables for suffer and dead, and the row for dead-after;
// the other kinds ignore it.
engine::Flipbook* ZDFlashManager::requestAction(FlashType type, int index, bool flag) {
    switch (type) {
        case kFlashAttack: return attackAction(index, flag);
        case kFlashSuffer: return sufferAction(index, flag);
        case kFlashDead: return deadAction(index, flag);
        case kFlashSheild: return sheildAction(index);
        case kFlashReborn: return rebornAction();
        case kFlashHeal: return healAction();
        case kFlashBullet: return bulletAction(index, flag);
        case kFlashEnemyWeapon: return enemyWeaponAction(index);
        case kFlashBomb: return bombAction();
        case kFlashGold: return goldAction();
        case kFlashDeadAfter: return deadAfterAction(flag);
        case kFlashDoor: return doorAction();
        case kFlashFinger: return fingerAction();
    }
    engine::log::write("ZDFlashManager: no animation kind %d", static_cast<int>(type));
    return nullptr;
}

engine::Flipbook* ZDFlashManager::attackAction(int index, bool) { return rowOf(flash_tables::kAttack, index); }

engine::Flipbook* ZDFlashManager::sufferAction(int index, bool flag) {
    return flag ? rowOf(flash_tables::kMonsterHurt, index) : rowOf(flash_tables::kCharacterHurt, index);
}

engine::Flipbook* ZDFlashManager::deadAction(int index, bool flag) {
    return flag ? rowOf(flash_tables::kMonsterDeath, index) : rowOf(flash_tables::kCharacterDeath, index);
}

engine::Flipbook* ZDFlashManager::sheildAction(int index) { return rowOf(flash_tables::kShield, index); }
// getAnimate() sees only a pointer here, so the count written must not exceed the table's slots.
engine::Flipbook* ZDFlashManager::rebornAction() { return getAnimate(flash_tables::kRevive, 8); }
engine::Flipbook* ZDFlashManager::healAction() { return getAnimate(flash_tables::kHeal, 8); }
engine::Flipbook* ZDFlashManager::bulletAction(int index, bool) { return rowOf(flash_tables::kHit, index); }

engine::Flipbook* ZDFlashManager::enemyWeaponAction(int index) {
    // A negative row means no animation for this index and gives null without logging, unlike a
    // bad index in rowOf().
    const int row = flash_tables::weaponRowOf(index);
    return row < 0 ? nullptr : rowOf(flash_tables::kMonsterWeapon, row);
}

engine::Flipbook* ZDFlashManager::bombAction() { return getAnimate(flash_tables::kBomb, 8); }
engine::Flipbook* ZDFlashManager::goldAction() { return getAnimate(flash_tables::kGold, 4); }
engine::Flipbook* ZDFlashManager::deadAfterAction(bool flag) { return rowOf(flash_tables::kAfterDeath, flag ? 1 : 0); }
engine::Flipbook* ZDFlashManager::doorAction() { return getAnimate(flash_tables::kDoor, 4); }
engine::Flipbook* ZDFlashManager::fingerAction() { return getAnimate(flash_tables::kFinger, 4); }
