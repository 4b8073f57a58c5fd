/*
 * Fills one floor's record from XML attributes that arrive one at a time, with the depth telling
 * which element each belongs to. The order of attributes matters: "no" opens a wave and "mid"
 * opens a monster group, and the values after them go to whichever was opened last. m_iCurWave is
 * the cursor for this. It is -1 before the first wave and kMaxWaves once there are too many, and
 * in both states wave and monster values are dropped.
 */
#include "data/KORChapterData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <tinyxml2.h>

#include "engine/platform/Log.h"

// A null attribute or a depth outside 0..2 changes nothing.
void KORChapterData::selectItem(const tinyxml2::XMLAttribute* attribute, int depth) {
    if (!attribute) return;
    switch (depth) {
        case 0: selectGate(attribute); break;
        case 1: selectWave(attribute); break;
        case 2: selectMonster(attribute); break;
        default: break;
    }
}

void KORChapterData::selectGate(const tinyxml2::XMLAttribute* attribute) {
    if (std::strcmp(attribute->Name(), "id") == 0) {
        m_iId = attribute->IntValue();
    } else if (std::strcmp(attribute->Name(), "wave") == 0) {
        int count = attribute->IntValue();
        // The waves live in a fixed array; a larger count would walk off its end.
        if (count < 0 || count > kMaxWaves) {
            engine::log::write("ChapterData %d: wave count %d cut to 0..%d", m_iId, count, kMaxWaves);
            // With four slots, a count of 9 becomes 4 and a count of -2 becomes 0.
            count = std::clamp(count, 0, kMaxWaves);
        }
        // This is the count the file states, not the number of waves opened. Waves counted but not
        // read keep their default values.
        m_iWaveCount = count;
    }
}

// Null while no wave is open or after the surplus mark, which is how the callers know to drop a
// value.
ChapterWave* KORChapterData::currentWave() {
    if (m_iCurWave < 0 || m_iCurWave >= kMaxWaves) return nullptr;
    return &m_waves[m_iCurWave];
}

void KORChapterData::selectWave(const tinyxml2::XMLAttribute* attribute) {
    const char* name = attribute->Name();
    if (std::strcmp(name, "no") == 0) {
        // Every "no" opens the next slot, whatever its value.
        if (m_iCurWave + 1 >= kMaxWaves) {
            engine::log::write("ChapterData %d: more than %d waves, the rest is ignored", m_iId, kMaxWaves);
            // Moving the cursor past the last slot makes currentWave return null, so the values of
            // a fifth wave are dropped instead of overwriting the fourth.
            m_iCurWave = kMaxWaves;
            return;
        }
        ++m_iCurWave;
        m_waves[m_iCurWave].no = attribute->IntValue();
        return;
    }
    ChapterWave* wave = currentWave();
    // Reached with null when "appear" or "contin" comes before the first "no".
    if (!wave) return;
    if (std::strcmp(name, "appear") == 0) wave->appear = attribute->IntValue();
    else if (std::strcmp(name, "contin") == 0) wave->contin = attribute->IntValue();
}

void KORChapterData::selectMonster(const tinyxml2::XMLAttribute* attribute) {
    ChapterWave* wave = currentWave();
    if (!wave) return;
    const char* name = attribute->Name();
    if (std::strcmp(name, "mid") == 0) {
        // The new group goes to the end of the list, and the attributes that follow reach it
        // through back().
        ChapterMonster group;
        group.mid = attribute->IntValue();
        wave->monsters.push_back(group);
        return;
    }
    // Values before any "mid" have no group to go to.
    if (wave->monsters.empty()) return;
    ChapterMonster& group = wave->monsters.back();
    if (std::strcmp(name, "quan") == 0) {
        group.quan = attribute->IntValue();
        // A huge count in a file must not overflow the total; it stops at the ends of int32.
        int64_t total = int64_t{wave->monsterTotal} + group.quan;
        // The sum is made in 64 bits and then clamped: groups of 10 and 15 give 25, while
        // 2147483647 plus 5 stays at 2147483647.
        wave->monsterTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    } else if (std::strcmp(name, "lv") == 0) {
        group.lv = attribute->IntValue();
    } else if (std::strcmp(name, "paramA") == 0) {
        group.paramA = attribute->IntValue();
    } else if (std::strcmp(name, "paramB") == 0) {
        group.paramB = attribute->IntValue();
    }
}

// Returns a copy, so changes the caller makes do not reach the record.
ChapterWave KORChapterData::getWave(int index) const {
    if (index < 0 || index >= kMaxWaves) return {};
    return m_waves[index];
}

void KORChapterData::getTestInfo() {
    engine::log::write("******ChapterData********");
    engine::log::write("id     : %d", m_iId);
    engine::log::write("wavecnt: %d", m_iWaveCount);
    // m_iWaveCount is clamped when read, which keeps this index inside m_waves.
    for (int w = 0; w < m_iWaveCount; ++w) {
        const ChapterWave& wave = m_waves[w];
        engine::log::write("\t&&&&&&&&&&&&&&&&&&&&&&");
        engine::log::write("\twid     : %d", wave.no);
        engine::log::write("\tapper   : %d", wave.appear);
        engine::log::write("\tconti   : %d", wave.contin);
        for (const ChapterMonster& group : wave.monsters) {
            engine::log::write("\t\t^^^^^^^^^^^^^^^^^^^^^^^^^^^");
            engine::log::write("\t\tmid     : %d", group.mid);
            engine::log::write("\t\tquan    : %d", group.quan);
            engine::log::write("\t\tlv      : %d", group.lv);
            engine::log::write("\t\tparamA  : %d", group.paramA);
            engine::log::write("\t\tparamB  : %d", group.paramB);
        }
    }
    engine::log::write("------ChapterData--------");
}
