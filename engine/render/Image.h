#pragma once
// Decoded pictures: RGBA rows, top row first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Heap bytes that move but never copy, so a decoder's own buffer can become a texture's pixels.
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Takes a block from malloc; freed with free.
    static PixelBuffer adopt(uint8_t* block, size_t size);
    // `size` bytes, every one `value`.
    void assign(size_t size, uint8_t value);
    uint8_t* data() { return m_bytes.get(); }
    const uint8_t* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    struct Free {
        void operator()(uint8_t* block) const;
    };
    std::unique_ptr<uint8_t, Free> m_bytes;
    size_t m_size = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer rgba;
    // Colour already multiplied by alpha (decoded files are); made-up pictures are straight.
    bool premultiplied = false;

    bool empty() const { return width <= 0 || height <= 0; }
};

namespace image {
// Pictures with a side longer than this are refused before their pixels are decoded.
constexpr int kMaxPictureSide = 4096;
// The GPU's own limit, once a context told it (0: unknown); the lower of the two holds.
void setDeviceMaxSide(int side);
int maxPictureSide();

// Decodes a PNG from memory into premultiplied RGBA. False when the bytes are no whole PNG file
// (a chunk claiming more bytes than the file holds, no end chunk) or the picture is larger than
// maxPictureSide(), with a log line naming `name`. Safe to call from any thread.
bool decode(const std::vector<uint8_t>& bytes, Image& out, const std::string& name = "picture");
// Multiplies colour by alpha in place: the renderer blends premultiplied colour.
void premultiply(uint8_t* rgba, size_t size);
}  // namespace image

}  // namespace engine
