// Any bytes as an atlas frame list cut from a 64x32 texture: every frame the catalog keeps lies
// inside the texture, and the list is forgotten again without a trace.
#include <cstdlib>
#include <vector>

#include "EngineFuzz.h"
#include "engine/core/RefCounted.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace {
engine::Texture* g_texture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engineFuzzFolder();
    g_texture = engine::Texture::createWithPremultipliedPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    g_texture->retain();
    engine::ReleasePool::current().drain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string list = writeFuzzInput("frames.plist", data, size);
    engine::FrameCatalog& catalog = engine::FrameCatalog::shared();
    const int added = catalog.addFramesFromList(list, g_texture);
    const std::vector<std::string> names = catalog.namesFromList(list);
    if (added < 0 || names.size() != static_cast<size_t>(added)) abort();
    for (const std::string& name : names) {
        const engine::SpriteFrame* frame = catalog.getFrame(name);
        if (!frame) abort();
        const engine::Rect rect = frame->getRect();
        if (rect.minX() < 0 || rect.minY() < 0 || rect.maxX() > 64 || rect.maxY() > 32) abort();
    }
    catalog.removeFramesFromList(list);
    if (catalog.size() != 0) abort();
    engine::ReleasePool::current().drain();
    return 0;
}
