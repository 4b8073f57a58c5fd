// Any payload for any reply command: the decoder must stay inside the payload, keep the store
// consistent and never crash.
#include <cstddef>
#include <cstdint>

#include "engine/platform/Log.h"
#include "net/CDataManage.h"
#include "net/qGameClient.h"
#include "net/qNetData.h"
#include "net/qNetDataCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qNetDataCache* cache = qNetDataCache::create(4);
    if (size < 1) return 0;
    // The first byte picks the command, mostly among the replies the decoder knows.
    const uint32_t command = 20000 + data[0] % 20;
    const uint32_t length = uint32_t(size - 1);
    qNetData* packet = cache->alloc(length);
    if (!packet) return 0;
    // Exactly the payload's bytes, so ASan sees any read past them.
    packet->setData(reinterpret_cast<const char*>(data + 1), length, command);
    _MsgEventHandler(packet);
    cache->free(packet);
    CDataManage* store = CDataManage::getInstance();
    for (const sUser* user : store->getUsers())
        if (!user) __builtin_trap();
    store->clear();
    return 0;
}
