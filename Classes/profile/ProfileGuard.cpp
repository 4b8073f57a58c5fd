/*
 * Holds a second, XOR-masked copy of seven counts of the profile record and uses it to undo
 * changes made to the record directly. sealAll() or seal() stores values under a mask built from a
 * per-object key and the offset; verified() unmasks one, compares it with the record and writes it
 * back on a mismatch. A value must be sealed after each intended change, or the next check reverts
 * it.
 */
#include "profile/ProfileGuard.h"

#include <unistd.h>

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace {

constexpr size_t kFirstGuarded = offsetof(ProfileRecord, goldCount);
// The range runs from byte 212 to 240, end excluded: gold, diamonds, stamina and four tool counts,
// seven values of 4 bytes. The loops step by 4, which is why the layout is asserted below.
constexpr size_t kEndGuarded = offsetof(ProfileRecord, toolCount) + sizeof(ProfileRecord::toolCount);
static_assert(offsetof(ProfileRecord, diamondCount) == kFirstGuarded + 4 &&
                  offsetof(ProfileRecord, manualCount) == kFirstGuarded + 8 &&
                  offsetof(ProfileRecord, toolCount) == kFirstGuarded + 12,
              "the guarded counts sit side by side");

int32_t loadInt(const uint8_t* at) {
    int32_t value;
    // Copying bytes avoids reading an int32_t through a byte pointer, which alignment and aliasing
    // rules may forbid.
    std::memcpy(&value, at, sizeof value);
    return value;
}

void storeInt(uint8_t* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

// The shadow starts as zeros, which do not unmask to zero, so sealAll() has to run before the
// first check.
ProfileGuard::ProfileGuard() : m_shadow(new uint8_t[ProfileRecord::kBytes]()) {
    // The key must not come from lrand48: the game's random sequence stays the game's.
    if (getentropy(&m_key, sizeof m_key) != 0) {
        m_key = static_cast<uint32_t>(engine::WallClock::now()) ^
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_shadow.get()));
    }
}

void ProfileGuard::sealAll(const ProfileRecord& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (size_t offset = kFirstGuarded; offset < kEndGuarded; offset += 4) {
        seal(offset, loadInt(bytes + offset));
    }
}

void ProfileGuard::seal(size_t offset, int32_t value) {
    storeInt(m_shadow.get() + offset, value ^ static_cast<int32_t>(maskFor(offset)));
}

int32_t ProfileGuard::verified(ProfileRecord& record, size_t offset) const {
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    int32_t trusted = loadInt(m_shadow.get() + offset) ^ static_cast<int32_t>(maskFor(offset));
    int32_t seen = loadInt(bytes + offset);
    // The record is corrected in place while the guard stays unchanged, hence const with a mutable
    // record.
    if (seen != trusted) {
        engine::log::write("profile: value at byte %zu was changed outside the store (%d); kept %d",
                           offset, seen, trusted);
        storeInt(bytes + offset, trusted);
    }
    return trusted;
}

void ProfileGuard::verifyAll(ProfileRecord& record) const {
    for (size_t offset = kFirstGuarded; offset < kEndGuarded; offset += 4) verified(record, offset);
}

uint32_t ProfileGuard::maskFor(size_t offset) const {
    // The offset takes part so that equal counts at different places are stored differently.
    // Applying the same mask twice gives the value back, so sealing and checking share it.
    return m_key ^ (static_cast<uint32_t>(offset) * 0x9E3779B1u);
}
