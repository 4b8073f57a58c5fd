// Any bytes as a picture file: the decoder refuses it or returns a premultiplied picture no larger
// than the cap whose buffer holds exactly its pixels; a texture is made from it.
#include <cstdlib>
#include <vector>

#include "EngineFuzz.h"
#include "engine/core/RefCounted.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engineFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    engine::Image image;
    if (!engine::image::decode(bytes, image, "fuzz input")) return 0;
    const int cap = engine::image::maxPictureSide();
    if (image.width <= 0 || image.height <= 0 || image.width > cap || image.height > cap) abort();
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4 || !image.premultiplied) abort();
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const uint8_t* p = image.rgba.data() + i;
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) abort();
    }
    if (!engine::Texture::createWithImage(std::move(image))) abort();
    engine::ReleasePool::current().drain();
    return 0;
}
