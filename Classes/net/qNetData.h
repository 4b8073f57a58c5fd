#pragma once
// One packet: the whole packet for outgoing ones, the payload for incoming ones.
#include <cstdint>

struct qNetData {
    qNetData() = default;
    qNetData(const qNetData&) = delete;
    qNetData& operator=(const qNetData&) = delete;
    // A record made on its own owns data from the C allocator.
    ~qNetData();

    // Copies length bytes into data, which must already have room for them.
    void setData(const char* bytes, uint32_t length, uint32_t command);
    void reset();

    char* data = nullptr;
    uint32_t length = 0;
    uint32_t command = 0;
    uint32_t reserved = 0;
    bool fromPool = false;
    uint32_t pooledSize = 0;
};
