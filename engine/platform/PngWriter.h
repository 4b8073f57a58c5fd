#pragma once
// Writes screenshots and test pictures as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::png {

// `rgba` holds top-down rows of width * 4 bytes. False (and a log line) when the file cannot be
// written or the picture does not match its size.
bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::png
