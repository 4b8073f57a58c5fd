/*
 * Lays text out as positioned bitmap-font glyphs and submits textured quads for them. A change of
 * text or alignment runs relayout, which rebuilds m_glyphs and the content size; draw only reads
 * the stored result, so frames without a change cost no layout. A null font leaves the label with
 * no glyphs and zero size.
 */
#include "engine/render/GlyphLabel.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/render/GlyphLabelFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::vector<unsigned> codePoints(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        const utf8::Character character = utf8::decodeAt(text, i);
        out.push_back(static_cast<unsigned>(character.codePoint));
        i += character.length;
    }
    return out;
}

}  // namespace

GlyphLabel* GlyphLabel::create(const std::string& text, const std::string& fntFile, HAlign align) {
    auto* label = new GlyphLabel();
    if (!label->init(text, fntFile, align)) {
        label->release();
        return nullptr;
    }
    return autoreleased(label);
}

bool GlyphLabel::init(const std::string& text, const std::string& fntFile, HAlign align) {
    setAnchorPoint({0.5f, 0.5f});
    m_text = text;
    m_fntFile = fntFile;
    m_align = align;
    m_font = GlyphLabelFont::get(fntFile);
    relayout();
    return true;
}

void GlyphLabel::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void GlyphLabel::setAlignment(HAlign align) {
    m_align = align;
    relayout();
}

// Works in two passes: the first places glyphs on left-aligned lines with y down, because the
// widest line and total height are known only at the end; the second shifts each line and turns y
// up.
void GlyphLabel::relayout() {
    m_glyphs.clear();
    if (!m_font) {
        setContentSize({});
        return;
    }
    struct LineSpan {
        size_t first, last;
        float width;
    };
    std::vector<LineSpan> lines;
    const float lineHeight = m_font->getLineHeight();
    float pen = 0;
    float top = 0;
    size_t lineStart = 0;
    unsigned previous = 0;
    for (unsigned cp : codePoints(m_text)) {
        if (cp == '\n') {
            // Lines are half-open ranges of glyph indices, so an empty line has first equal to
            // last and still counts toward the height.
            lines.push_back({lineStart, m_glyphs.size(), pen});
            lineStart = m_glyphs.size();
            pen = 0;
            top += lineHeight;
            previous = 0;
            continue;
        }
        const GlyphLabelFont::Glyph* glyph = m_font->findGlyph(cp);
        if (!glyph) {
            log::write("GlyphLabel: '%s' has no glyph %u", m_fntFile.c_str(), cp);
            continue;
        }
        // previous is the last glyph placed on this line, 0 at a line's start; a character without
        // a glyph leaves it as it was, so kerning joins the neighbours that are placed.
        if (previous) pen += m_font->kerning(previous, cp);
        PlacedGlyph placed;
        placed.source = glyph->rect;
        placed.page = glyph->page;
        // Held with y measured down from the label's top for now.
        placed.box = Rect(pen + glyph->xOffset, top + glyph->yOffset, glyph->rect.size.width, glyph->rect.size.height);
        m_glyphs.push_back(placed);
        pen += glyph->xAdvance;
        previous = cp;
    }
    lines.push_back({lineStart, m_glyphs.size(), pen});

    float width = 0;
    for (const LineSpan& line : lines) width = std::max(width, line.width);
    const float height = lineHeight * static_cast<float>(lines.size());
    for (const LineSpan& line : lines) {
        float shift = 0;
        if (m_align == HAlign::Center) shift = (width - line.width) * 0.5f;
        if (m_align == HAlign::Right) shift = width - line.width;
        for (size_t i = line.first; i < line.last; ++i) {
            Rect& box = m_glyphs[i].box;
            // At height 40, a glyph 12 high whose top lies 5 down gets its lower edge at 40 - 5 -
            // 12 = 23.
            box = Rect(box.minX() + shift, height - box.minY() - box.size.height, box.size.width, box.size.height);
        }
    }
    // Empty text still yields one line above, so its height is set to 0 here.
    setContentSize({width, m_text.empty() ? 0 : height});
}

void GlyphLabel::draw(Renderer& renderer, const Affine& world) {
    if (!m_font || m_glyphs.empty()) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Rgba color = vertexColor(getDisplayedColor(), opacity, BlendFunc::premultiplied);
    for (const PlacedGlyph& glyph : m_glyphs) {
        Texture* page = m_font->getPage(glyph.page);
        if (!page || glyph.box.size.width <= 0 || glyph.box.size.height <= 0) continue;
        const float tw = static_cast<float>(page->getPixelsWide()), th = static_cast<float>(page->getPixelsHigh());
        const float u0 = glyph.source.minX() / tw, u1 = glyph.source.maxX() / tw;
        const float v0 = glyph.source.minY() / th, v1 = glyph.source.maxY() / th;
        const Rect& b = glyph.box;
        // The box's lower corner takes v1, since source y grows downwards while node y grows
        // upwards.
        const Quad quad = rectQuad(world, {b.minX(), b.minY()}, {b.maxX(), b.maxY()}, color, {u0, v1}, {u1, v0});
        renderer.submitQuad(quad, page, nullptr, BlendFunc::premultiplied, getGlobalZOrder());
    }
}

}  // namespace engine
