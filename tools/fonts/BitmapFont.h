#pragma once
// Renders a set of characters from a TrueType face into one page picture and writes it with its
// glyph table in the BMFont text format (.fnt).
#include <string>

namespace fonts {

struct Colour {
    double r, g, b, a = 1;
};

struct FontStyle {
    std::string name;        // file name without extension, e.g. "number"
    double pixelSize;        // em size in pixels
    std::string characters;  // ASCII only
    Colour top, middle, bottom;  // vertical fill gradient over the digit height
    Colour outline;
    double outlineWidth;     // pixels outside the glyph edge
    Colour shadow;
    double shadowOffset;     // pixels down; 0 for none
};

// Writes <folder>/<name>.fnt and <folder>/<name>.png. False (with a message) on failure.
bool writeBitmapFont(const std::string& ttfPath, const FontStyle& style, const std::string& folder);

}  // namespace fonts
