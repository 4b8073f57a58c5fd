#pragma once
// Text drawn from a bitmap font (.fnt description with page pictures): one quad per glyph, tinted
// by the node's colour. Used for numbers that change often (gold, damage, counters).
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/TextLabel.h"

namespace engine {

class GlyphLabelFont;

class GlyphLabel : public Node {
public:
    // One placed glyph in node space.
    struct PlacedGlyph {
        Rect box;      // node space, y up
        Rect source;   // page pixels, y from the top row
        int page = 0;
    };

    // Autoreleased. A missing font is logged; the label then shows nothing and has no size.
    static GlyphLabel* create(const std::string& text, const std::string& fntFile, HAlign align = HAlign::Left);
    bool init(const std::string& text, const std::string& fntFile, HAlign align);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setAlignment(HAlign align);
    bool hasFont() const { return m_font != nullptr; }
    const std::vector<PlacedGlyph>& getGlyphs() const { return m_glyphs; }

    void draw(Renderer& renderer, const Affine& world) override;

    GlyphLabel() = default;

private:
    void relayout();

    std::string m_text;
    std::string m_fntFile;
    HAlign m_align = HAlign::Left;
    const GlyphLabelFont* m_font = nullptr;
    std::vector<PlacedGlyph> m_glyphs;
};

}  // namespace engine
