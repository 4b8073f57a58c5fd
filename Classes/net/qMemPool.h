#pragma once
// A pool of byte blocks handed out and taken back by size.
#include <cstdint>

class qMemPool {
public:
    virtual ~qMemPool() = default;
    virtual void* alloc(uint32_t size) = 0;
    virtual void free(void* block, uint32_t size) = 0;
    virtual void clear() = 0;
    virtual void dump() = 0;
};
