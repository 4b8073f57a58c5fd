/*
 * Decodes UTF-8 one character at a time. decodeAt does all the checking of sequences; counting and
 * stepping backwards rely on the length it reports.
 */
#include "engine/platform/Utf8.h"

namespace engine::utf8 {

namespace {
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

Character decodeAt(std::string_view text, size_t offset) {
    if (offset >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[offset]);
    size_t length = 1;
    char32_t codePoint = lead;
    char32_t smallest = 0;  // below this the sequence is an overlong form
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    }
    // Besides ASCII this takes stray continuation bytes and leads from 0xF8 up, which match none
    // of the patterns above.
    if (length == 1) return {lead, 1};
    if (offset + length > text.size()) return {lead, 1};
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[offset + k]);
        if (!isContinuation(byte)) return {lead, 1};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {lead, 1};
    return {codePoint, length};
}

size_t characterCount(std::string_view text) {
    size_t count = 0;
    // decodeAt reports at least one byte before the end of the text, so the loop always moves on.
    for (size_t i = 0; i < text.size(); i += decodeAt(text, i).length) ++count;
    return count;
}

size_t previousCharacterStart(std::string_view text, size_t end) {
    if (end > text.size()) end = text.size();
    if (end == 0) return 0;
    for (size_t back = 1; back <= 4 && back <= end; ++back) {
        const size_t start = end - back;
        if (isContinuation(static_cast<unsigned char>(text[start])) && back < 4) continue;
        // The sequence must reach exactly to end. For a cut-off E2 82 the lead decodes with length
        // 1, not 2, so the last byte counts as a character of its own.
        return decodeAt(text, start).length == back ? start : end - 1;
    }
    return end - 1;
}

}  // namespace engine::utf8
