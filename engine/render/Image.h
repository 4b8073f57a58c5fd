#pragma once
// Decoded pictures: RGBA rows, top row first, straight alpha as stored in the file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

namespace image {
// Decodes a PNG (or any format the decoder knows) from memory; false when the bytes are no picture.
// Safe to call from a worker thread.
bool decode(const std::vector<uint8_t>& bytes, Image& out);
// Multiplies colour by alpha in place: the renderer blends premultiplied colour.
void premultiply(std::vector<uint8_t>& rgba);
}  // namespace image

}  // namespace engine
