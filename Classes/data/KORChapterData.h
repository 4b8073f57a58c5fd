#pragma once
// One floor of the lift: its waves and, per wave, the monster groups it brings.
#include <array>
#include <cstdint>
#include <vector>

#include "data/KORCommonData.h"

struct ChapterMonster {
    int32_t mid = 0;
    int32_t quan = 0;
    int32_t lv = 0;
    int32_t paramA = 0;  // elite count
    int32_t paramB = 0;  // fast count
};

struct ChapterWave {
    int32_t no = 0;
    int32_t appear = 0;        // ms from the start of the floor
    int32_t contin = 0;        // ms over which the wave's monsters arrive
    int32_t monsterTotal = 0;  // sum of the groups' quan
    std::vector<ChapterMonster> monsters;
};

class KORChapterData final : public KORCommonData {
public:
    static constexpr int kMaxWaves = 4;

    KORChapterData() = default;

    // Depth 0 is the floor element, 1 a wave, 2 a monster group.
    using KORCommonData::selectItem;
    void selectItem(const tinyxml2::XMLAttribute* attribute, int depth);
    void getTestInfo() override;

    int32_t getId() const { return m_iId; }
    // Never above kMaxWaves, so callers can index the waves with it.
    int32_t getWaveCount() const { return m_iWaveCount; }
    int32_t getCurWave() const { return m_iCurWave; }
    // The wave by value, as the spawner keeps it; an empty wave outside 0..kMaxWaves-1.
    ChapterWave getWave(int index) const;

private:
    void selectGate(const tinyxml2::XMLAttribute* attribute);
    void selectWave(const tinyxml2::XMLAttribute* attribute);
    void selectMonster(const tinyxml2::XMLAttribute* attribute);
    ChapterWave* currentWave();

    int32_t m_iId = -1;
    int32_t m_iWaveCount = 0;
    int32_t m_iCurWave = -1;
    std::array<ChapterWave, kMaxWaves> m_waves;
};
