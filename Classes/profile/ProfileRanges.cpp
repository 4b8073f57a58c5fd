/*
 * Brings the values of a loaded profile record back into the ranges the game plays with.
 * clampLoaded() passes the fields to small helpers that correct a value, log it and add to one
 * shared counter, which becomes the result. The message list is handled last: its count is bounded
 * first, then entries that isMessageCode() rejects are squeezed out.
 */
#include "profile/ProfileRanges.h"

#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace {

constexpr int kMessageKinds = 2;

template <typename T>
bool clampTo(T& value, T low, T high, const char* field, int& changed) {
    if (value >= low && value <= high) return false;
    const T fixed = value < low ? low : high;
    engine::log::write("profile: %s %lld out of range; read as %lld", field, static_cast<long long>(value),
                       static_cast<long long>(fixed));
    value = fixed;
    ++changed;
    return true;
}

void clampVolume(float& volume, float fallback, const char* field, int& changed) {
    // A NaN fails both comparisons and so gets past this return. Only it takes the fallback; 1.5
    // becomes 1 and -0.2 becomes 0.
    if (volume >= 0.0f && volume <= 1.0f) return;
    const float fixed = std::isnan(volume) ? fallback : (volume < 0.0f ? 0.0f : 1.0f);
    engine::log::write("profile: %s %g out of range; read as %g", field, static_cast<double>(volume),
                       static_cast<double>(fixed));
    volume = fixed;
    ++changed;
}

void clampItems(ItemSlots& slots, int roster, const char* kind, int& changed) {
    // Valid ids are 0 to roster - 1, so with 7 weapons an equipped 7 becomes 0.
    if (slots.current < 0 || slots.current >= roster) {
        engine::log::write("profile: equipped %s %d is past the roster of %d; read as 0", kind, slots.current, roster);
        slots.current = 0;
        ++changed;
    }
    // Goes over the 16 stored slots, not just the roster, and corrects only negative levels; there
    // is no upper bound here.
    for (int8_t& level : slots.level) {
        if (level >= 0) continue;
        engine::log::write("profile: a %s level of %d read as 0", kind, level);
        level = 0;
        ++changed;
    }
}

}  // namespace

bool ProfileRanges::isMessageCode(int32_t code) {
    // The last digit is the kind, the rest the robot: 172 is robot 17, kind 2. 1002 is accepted as
    // robot 100, while 1011 (robot 101) and 13 (kind 3) are not.
    const int32_t robot = code / 10, kind = code % 10;
    return code > 0 && robot >= 1 && robot <= ProfileRecord::kRobots && kind >= 1 && kind <= kMessageKinds;
}

int ProfileRanges::clampLoaded(ProfileRecord& record) {
    int changed = 0;
    clampTo<int8_t>(record.curChapterLvl, 0, kLastFloor, "floor", changed);
    clampItems(record.character, kCharacters, "character", changed);
    clampItems(record.shield, kShields, "shield", changed);
    clampItems(record.weapon, kWeapons, "weapon", changed);
    clampTo<int32_t>(record.goldCount, 0, INT32_MAX, "gold", changed);
    clampTo<int32_t>(record.diamondCount, 0, INT32_MAX, "diamonds", changed);
    clampTo<int32_t>(record.manualCount, 0, INT32_MAX, "stamina", changed);
    for (int32_t& count : record.toolCount) clampTo<int32_t>(count, 0, INT32_MAX, "tool count", changed);
    clampVolume(record.musicVolume, kDefaultMusicVolume, "music volume", changed);
    clampVolume(record.soundVolume, kDefaultSoundVolume, "effect volume", changed);
    clampTo<int32_t>(record.lastManualCnt, 0, kStaminaSeconds, "stamina countdown", changed);
    // Has to come before the loop below, which uses the count to index messages.
    if (record.messageCnt < 0 || record.messageCnt > ProfileRecord::kMessages) {
        engine::log::write("profile: message count %d out of range", record.messageCnt);
        record.messageCnt = record.messageCnt < 0 ? 0 : ProfileRecord::kMessages;
        ++changed;
    }
    // Codes naming no robot would show a row nobody can answer; the rest keep their order.
    int kept = 0;
    for (int i = 0; i < record.messageCnt; ++i) {
        if (isMessageCode(record.messages[i])) {
            // kept never exceeds i, so compacting in place overwrites no entry still to be read.
            // From 172, 5, 31 remain 172 and 31, and the third place is cleared.
            record.messages[kept++] = record.messages[i];
            continue;
        }
        engine::log::write("profile: message %d names no robot; dropped", record.messages[i]);
        ++changed;
    }
    for (int i = kept; i < record.messageCnt; ++i) record.messages[i] = 0;
    record.messageCnt = kept;
    return changed;
}
