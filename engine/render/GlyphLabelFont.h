#pragma once
// A bitmap font in the text .fnt layout: glyph rectangles on page pictures, offsets, advances and
// kerning pairs. Fonts are read once and shared by every label that names them.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

class GlyphLabelFont {
public:
    struct Glyph {
        Rect rect;  // on the page, pixels, y from the top row
        float xOffset = 0;
        float yOffset = 0;
        float xAdvance = 0;
        int page = 0;
    };

    // The cached font of `fntFile`, reading it (and loading its pages) on first use. Null and a
    // log line when the file is missing or no font.
    static const GlyphLabelFont* get(const std::string& fntFile);
    static void forgetAll();
    // Reads the description text; `folder` is where the page pictures are looked up.
    bool parse(const std::string& text, const std::string& folder);

    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    const Glyph* findGlyph(unsigned codePoint) const;
    float kerning(unsigned first, unsigned second) const;
    Texture* getPage(int page) const;
    size_t getGlyphCount() const { return m_glyphs.size(); }

    GlyphLabelFont() = default;
    ~GlyphLabelFont();
    GlyphLabelFont(const GlyphLabelFont&) = delete;
    GlyphLabelFont& operator=(const GlyphLabelFont&) = delete;

private:
    float m_lineHeight = 0;
    float m_base = 0;
    std::map<unsigned, Glyph> m_glyphs;
    std::map<std::pair<unsigned, unsigned>, float> m_kerning;
    std::vector<Texture*> m_pages;  // retained; null where a picture is missing
};

}  // namespace engine
