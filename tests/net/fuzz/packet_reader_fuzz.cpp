// A byte stream as a server might send it, read packet by packet as the worker does: headers out of
// range must end the stream, bodies must never be read past the stream or into a short record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/qNetData.h"
#include "net/qNetDataCache.h"
#include "net/qPacketReader.h"

namespace {

class MemorySource : public qByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool readFully(char* bytes, uint32_t length) override {
        if (length > m_size - m_pos) return false;
        memcpy(bytes, m_data + m_pos, length);
        m_pos += length;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qNetDataCache* cache = qNetDataCache::create(2);
    // A small cap keeps the runs fast; the rule is the same at 1 MiB.
    constexpr uint32_t kCap = 4096;
    MemorySource source(data, size);
    qNetData* kept[8] = {};
    int keptCount = 0;
    for (;;) {
        char header[kPacketHeaderSize];
        if (!source.readFully(header, kPacketHeaderSize)) break;
        qPacketHeader parsed;
        if (!qParsePacketHeader(header, kCap, parsed)) break;
        if (parsed.length < 4 || parsed.length > kCap) __builtin_trap();
        qNetData* packet = nullptr;
        const qReadStatus status = qReadPacketBody(source, parsed, *cache, packet);
        if (status == qReadStatus::Failed) break;
        if (status == qReadStatus::Packet) {
            if (!packet || packet->length != parsed.length - 4 || packet->command != parsed.command) __builtin_trap();
            // Touch every byte the record claims to hold.
            volatile char sum = 0;
            for (uint32_t i = 0; i < packet->length; ++i) sum = char(sum + packet->data[i]);
            // Keep a few so the cache fills up and the drop path runs too.
            if (keptCount < 2) {
                kept[keptCount++] = packet;
            } else {
                cache->free(packet);
            }
        }
    }
    for (int i = 0; i < keptCount; ++i) cache->free(kept[i]);
    return 0;
}
