#pragma once
// Keeps a masked second copy of the counts a memory editor would go for (gold, diamonds, stamina,
// tools). The store reads them back through verified(): a value changed in the record behind the
// store's back is put back to the last value the store itself wrote.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "profile/ProfileRecord.h"

class ProfileGuard {
public:
    ProfileGuard();

    // Takes every guarded value from the record (after creation or loading).
    void sealAll(const ProfileRecord& record);
    // Takes one value after the store changed it; `offset` is its byte offset in the record.
    void seal(size_t offset, int32_t value);
    // The trusted value at `offset`; repairs the record if it disagrees.
    int32_t verified(ProfileRecord& record, size_t offset) const;
    // Repairs every guarded value, so that a changed one never reaches the save file.
    void verifyAll(ProfileRecord& record) const;

private:
    uint32_t maskFor(size_t offset) const;

    std::unique_ptr<uint8_t[]> m_shadow;  // same size and offsets as the record
    uint32_t m_key;
};
