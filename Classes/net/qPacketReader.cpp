/*
 * Decodes and checks a reply header, then reads its payload from a byte source into a cached
 * record.
 */
#include "net/qPacketReader.h"

#include "engine/platform/Log.h"
#include "net/qByteOrder.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

bool qParsePacketHeader(const char* bytes, uint32_t maxLength, qPacketHeader& header) {
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes);
    header.length = uint32_t(qReadLittleLong(raw));
    header.command = uint32_t(qReadLittleLong(raw + 4));
    // Below 4, payloadLength() would wrap: 3 - 4 gives 4294967295. A length of 12 is in range and
    // means 8 payload bytes.
    if (header.length < 4 || header.length > maxLength) {
        engine::log::write("reply header length %u (cmd %u) is out of range [4, %u], closing the connection",
                           header.length, header.command, maxLength);
        return false;
    }
    return true;
}

qReadStatus qReadPacketBody(qByteSource& source, const qPacketHeader& header, qNetDataCache& cache,
                            qNetData*& packet) {
    packet = nullptr;
    const uint32_t payload = header.payloadLength();
    qNetData* record = cache.alloc(payload);
    if (!record) {
        engine::log::write("packet cache is full, cmd %u (%u bytes) dropped", header.command, payload);
        char scratch[4096];
        // Reads the payload away in pieces: 10000 bytes go as 4096, 4096 and 1808, leaving the
        // source at the next header.
        for (uint32_t left = payload; left > 0;) {
            const uint32_t chunk = left < sizeof scratch ? left : uint32_t(sizeof scratch);
            if (!source.readFully(scratch, chunk)) return qReadStatus::Failed;
            left -= chunk;
        }
        return qReadStatus::Dropped;
    }
    record->command = header.command;
    record->length = payload;
    // An empty payload succeeds with no read. On failure the record goes back to the cache and
    // packet stays null.
    if (payload > 0 && (!record->data || !source.readFully(record->data, payload))) {
        cache.free(record);
        return qReadStatus::Failed;
    }
    packet = record;
    return qReadStatus::Packet;
}
