/*
 * Fills, clears and destroys a packet record.
 */
#include "net/qNetData.h"

#include <cstdlib>
#include <cstring>

qNetData::~qNetData() { free(data); }

void qNetData::setData(const char* bytes, uint32_t newLength, uint32_t newCommand) {
    if (data && bytes && newLength) memcpy(data, bytes, newLength);
    length = newLength;
    command = newCommand;
    reserved = 0;
}

// Drops the data pointer without freeing it, so the buffer must be released first.
void qNetData::reset() {
    data = nullptr;
    length = command = reserved = 0;
    fromPool = false;
    pooledSize = 0;
}
