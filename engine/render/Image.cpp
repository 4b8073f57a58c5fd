#include "engine/render/Image.h"

#include <stb_image.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

void PixelBuffer::Free::operator()(uint8_t* block) const { std::free(block); }

PixelBuffer PixelBuffer::adopt(uint8_t* block, size_t size) {
    PixelBuffer buffer;
    buffer.m_bytes.reset(block);
    buffer.m_size = block ? size : 0;
    return buffer;
}

void PixelBuffer::assign(size_t size, uint8_t value) {
    auto* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!block) {
        *this = PixelBuffer();
        return;
    }
    std::memset(block, value, size);
    *this = adopt(block, size);
}

namespace image {

namespace {
std::atomic<int> g_deviceMaxSide{0};

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A PNG whose every chunk lies inside the file, up to its end chunk. The decoder reserves memory
// for what a chunk claims before it reads it, so a 200-byte file could otherwise ask for gigabytes.
bool chunksFitTheFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return false;
    size_t at = sizeof kPngSignature;
    while (bytes.size() - at >= 12) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}
}  // namespace

void setDeviceMaxSide(int side) { g_deviceMaxSide = side > 0 ? side : 0; }

int maxPictureSide() {
    const int device = g_deviceMaxSide;
    return device > 0 && device < kMaxPictureSide ? device : kMaxPictureSide;
}

bool decode(const std::vector<uint8_t>& bytes, Image& out, const std::string& name) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    const int length = static_cast<int>(bytes.size());
    if (!chunksFitTheFile(bytes)) {
        log::write("Image: '%s' is no whole PNG file", name.c_str());
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The header alone first: a small file can claim a picture that fills the memory.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return false;
    const int limit = maxPictureSide();
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        log::write("Image: '%s' is %dx%d; pictures may be at most %d on a side", name.c_str(), width, height, limit);
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) return false;
    // The decoder's buffer is the picture: premultiplied where it lies, never copied.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    premultiply(pixels, size);
    out.width = width;
    out.height = height;
    out.rgba = PixelBuffer::adopt(pixels, size);
    out.premultiplied = true;
    return true;
}

void premultiply(uint8_t* rgba, size_t size) {
    for (size_t i = 0; i + 3 < size; i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // (c * a + 127) / 255 rounds to nearest, so 255-alpha edges stay exact.
        rgba[i] = static_cast<uint8_t>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
}

}  // namespace image
}  // namespace engine
