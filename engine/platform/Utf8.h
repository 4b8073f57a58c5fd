#pragma once
// The one UTF-8 decoder of the engine (labels, text fields). A malformed sequence, or one cut off
// by the end of the text, decodes as its first byte alone with that byte as the code point, so no
// byte is skipped, none is read past the end, and a broken string still shows every byte.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

struct Character {
    char32_t codePoint = 0;
    size_t length = 0;  // bytes; 0 only at the end of the text
};

// The character that starts at `offset`.
Character decodeAt(std::string_view text, size_t offset);
size_t characterCount(std::string_view text);
// Where the character that ends at `end` starts (end - 1 for a malformed byte); 0 at the start.
size_t previousCharacterStart(std::string_view text, size_t end);

}  // namespace engine::utf8
