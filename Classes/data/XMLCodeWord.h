#pragma once
// The 20-byte code word every data table is scrambled with. The game's reader and the table tool
// both include this header, so the two can never disagree.
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::array<uint8_t, 20> XMLCodeWord = {
    0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x6B, 0xF4, 0x08, 0x3D, 0xA2,
    0x77, 0xE9, 0x14, 0xB6, 0x4F, 0xD0, 0x28, 0x8C, 0x63, 0x9E};

// XOR is its own inverse: the same call scrambles and unscrambles. Byte i of the whole file
// meets byte (i mod 20) of the word.
inline void applyXMLCodeWord(uint8_t* data, size_t length) {
    for (size_t i = 0; i < length; ++i) data[i] ^= XMLCodeWord[i % XMLCodeWord.size()];
}
