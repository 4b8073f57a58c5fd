// Every malloc of the process is counted, so the allocations of a step or a frame are exact.
#include "FloorBench.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "battle/KOREnemy.h"
#include "battle/KOREnemyManager.h"
#include "battle/KORPlayArea.h"
#include "data/KORXMLReader.h"
#include "engine/render/FrameCatalog.h"

std::atomic<uint64_t> g_allocations{0};

extern "C" {
// The C library's own entry points: the replacements below forward here, because calling malloc
// from inside malloc would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

// These definitions take the place of the library's for the whole program, so operator new, which
// goes through malloc by default, is counted as well.
void* malloc(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;
}
void* aligned_alloc(size_t alignment, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
}

int heaviestFloorIndex() {
    int best = 0, most = -1;
    for (int id = 1; id <= 99; ++id) {
        std::unique_ptr<KORChapterData> floor = KORXMLReader::getInstance()->getChapterData(id);
        if (!floor) continue;
        int count = 0;
        for (int w = 0; w < floor->getWaveCount(); ++w) count += floor->getWave(w).monsterTotal;
        // With >= a tie goes to the later floor: totals of 40, 55 and 55 for ids 1 to 3 give index
        // 2. If no id loads, the result stays 0.
        if (count >= most) {
            most = count;
            best = id - 1;
        }
    }
    return best;
}

void loadBattleFrames() {
    for (const char* list : {"pic0.plist", "pic2.plist", "pic3.plist"})
        engine::FrameCatalog::shared().addFramesFromList(list);
}

void spreadMonstersInPlayArea() {
    const float ox = static_cast<float>(playAreaOriginX());
    int i = 0;
    for (KOREnemy* e : KOREnemyManager::getInstance()->liveEnemies()) {
        e->setHoldTime(0);
        const float from = std::max(e->getStopX() + e->getContentSize().width + 20, ox + 560);
        // 37 shares no factor with 240, so the first 240 monsters get different fractions of the
        // way from `from` to ox + 800. With `from` at ox + 560, monster 1 stands at ox + 597 and
        // monster 7 (259 % 240 = 19) at ox + 579.
        e->setPosition(from + static_cast<float>((i * 37) % 240) * (ox + 800 - from) / 240, e->getPosition().y);
        ++i;
    }
}
