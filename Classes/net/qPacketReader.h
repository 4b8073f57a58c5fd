#pragma once
// Framing of replies: an 8-byte header (little-endian length of what follows, then the command)
// and a payload of length - 4 bytes. Shared by the network worker and the fuzz target.
#include <cstdint>

class qNetDataCache;
struct qNetData;

constexpr uint32_t kPacketHeaderSize = 8;
constexpr uint32_t kDefaultMaxPacketLength = 1024 * 1024;

// Where packet bytes come from: fills exactly `length` bytes or fails.
class qByteSource {
public:
    virtual ~qByteSource() = default;
    virtual bool readFully(char* bytes, uint32_t length) = 0;
};

struct qPacketHeader {
    uint32_t length = 0;   // command + payload
    uint32_t command = 0;
    uint32_t payloadLength() const { return length - 4; }
};

// False (and a log line) when the length is below 4 or above maxLength: the stream cannot be trusted.
bool qParsePacketHeader(const char* bytes, uint32_t maxLength, qPacketHeader& header);

enum class qReadStatus { Packet, Dropped, Failed };

// Reads the payload into a record of the cache. Dropped: the cache had no free record, the payload
// was read and discarded so the stream stays in step. Failed: the source failed.
qReadStatus qReadPacketBody(qByteSource& source, const qPacketHeader& header, qNetDataCache& cache,
                            qNetData*& packet);
