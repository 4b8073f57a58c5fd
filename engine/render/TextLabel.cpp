/*
 * Turns a string into one white bitmap and draws it as a tinted quad. A changed property leads to
 * relayout(), which finds the font file, opens it at a whole pixel size, wraps the text, places
 * the lines, sets the content size and has renderTexture() paint the glyphs. draw() then only
 * submits the finished texture. Measuring and painting share walkGlyphs(), so lines come out as
 * wide as they were measured. Open fonts and rasterised glyphs sit in one cache shared by the
 * labels; it has no lock, so layout belongs on a single thread.
 */
#include "engine/render/TextLabel.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "DejaVuSans.ttf";
const char* const kSystemFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                          "/usr/share/fonts/dejavu", "/usr/local/share/fonts"};
// The rasteriser works in whole pixels per em, so sizes like 21.81816 round to the nearest one
// (22) rather than being cut down to 21.

// One font file, read once; its faces at every size share the bytes.
struct FontFile {
    // stb_truetype keeps a pointer into these bytes inside `info`, so they must stay unchanged for
    // as long as the face is used.
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
};

// A font file at one size in pixels per em.
struct SizedFont {
    const FontFile* file = nullptr;
    // Pixels per font design unit; multiplies the raw metrics that stb_truetype returns.
    float scale = 0;
    int ascent = 0;    // pixels from the top of a line to its baseline
    int lineSkip = 0;  // pixels from one line's top to the next
};

// A glyph's coverage at one size and fraction of a pixel, placed from the pen's whole pixel.
struct Glyph {
    // y counts downwards from the baseline, so y0 is negative for ink above it.
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
};
// (sized font, code point, bits of the pen's fraction of a pixel)
using GlyphKey = std::tuple<const SizedFont*, int, uint32_t>;
// Scenes build their labels anew at every visit and counters change their digits: rasterising
// the same glyphs again was most of a label's cost. Past the cap the cache starts over.
constexpr size_t kMaxCachedGlyphs = 4096;

// Open fonts by file and by (file, pixel size), and their rasterised glyphs; kept until the
// program ends.
struct FontCache {
    std::map<std::string, std::unique_ptr<FontFile>> files;
    // A map's elements never move on insertion, so pointers to a SizedFont stay good while other
    // sizes are added.
    std::map<std::pair<std::string, int>, SizedFont> sized;
    // The keys hold SizedFont addresses. Glyphs must go whenever `sized` is cleared, or a new font
    // at a reused address would pick up the old shapes.
    std::map<GlyphKey, Glyph> glyphs;
};

FontCache& openFonts() {
    static FontCache cache;
    return cache;
}

// Failures are not cached: a bad file is read and logged again at the next request.
const FontFile* fileFor(const std::string& path) {
    FontCache& cache = openFonts();
    auto found = cache.files.find(path);
    if (found != cache.files.end()) return found->second.get();
    auto file = std::make_unique<FontFile>();
    if (!Files::instance().readBytes(path, file->bytes)) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(file->bytes.data(), 0);
    // Moving the unique_ptr into the map below leaves the FontFile where it is, so the pointers
    // set up here stay valid.
    if (offset < 0 || !stbtt_InitFont(&file->info, file->bytes.data(), offset)) {
        log::write("TextLabel: '%s' is no TrueType font", path.c_str());
        return nullptr;
    }
    return cache.files.emplace(path, std::move(file)).first->second.get();
}

const SizedFont* fontFor(const std::string& path, float size) {
    if (path.empty() || size <= 0) return nullptr;
    // Sizes that round alike share one entry: 21.6 and 22.3 both open at 22. A size such as 0.3
    // rounds to 0 and is raised to 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_pair(path, pixels);
    FontCache& cache = openFonts();
    auto found = cache.sized.find(key);
    if (found != cache.sized.end()) return &found->second;
    const FontFile* file = fileFor(path);
    if (!file) {
        log::write("TextLabel: cannot open font '%s'", path.c_str());
        return nullptr;
    }
    SizedFont font;
    font.file = file;
    font.scale = stbtt_ScaleForMappingEmToPixels(&file->info, static_cast<float>(pixels));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&file->info, &ascent, &descent, &gap);
    font.ascent = static_cast<int>(std::lround(ascent * font.scale));
    // Descent is negative below the baseline, so subtracting it adds height. With ascent 1900,
    // descent -480, gap 0 and scale 0.01 the skip is 23.8, raised to 24, and the ascent is 19.
    font.lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * font.scale));
    return &cache.sized.emplace(key, font).first->second;
}

// Calls `glyph(codepoint, pen)` for each character with the pen's x before it, and returns where
// the pen ends: advances and pair kerning in unrounded pixels.
template <typename GlyphFn>
float walkGlyphs(const SizedFont& font, const std::string& text, GlyphFn glyph) {
    float pen = 0;
    int previous = 0;
    for (size_t i = 0; i < text.size();) {
        const utf8::Character decoded = utf8::decodeAt(text, i);
        // A zero length would leave `i` where it is and loop forever, so the walk ends here.
        if (decoded.length == 0) break;
        i += decoded.length;
        const int codepoint = static_cast<int>(decoded.codePoint);
        // Kerning moves the pen before the callback, so the position handed over already includes
        // it. Zero in `previous` marks the first character.
        if (previous) pen += font.scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&font.file->info, previous, codepoint));
        glyph(codepoint, pen);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font.file->info, codepoint, &advance, &bearing);
        pen += font.scale * static_cast<float>(advance);
        previous = codepoint;
    }
    return pen;
}

// `shift` is the pen's fraction, from 0 up to but not including 1. The returned reference lasts
// only until a later call empties the full cache, so use it before asking for another glyph.
const Glyph& glyphFor(const SizedFont& font, int codepoint, float shift) {
    std::map<GlyphKey, Glyph>& glyphs = openFonts().glyphs;
    uint32_t shiftBits = 0;
    std::memcpy(&shiftBits, &shift, sizeof shiftBits);
    const GlyphKey key{&font, codepoint, shiftBits};
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    // Clearing comes after the lookup and before the insertion, so the entry returned below is
    // never the one thrown away.
    if (glyphs.size() >= kMaxCachedGlyphs) glyphs.clear();
    const stbtt_fontinfo* info = &font.file->info;
    Glyph glyph;
    int x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(info, codepoint, font.scale, font.scale, shift, 0, &glyph.x0, &glyph.y0, &x1, &y1);
    // A space has an empty box: it is cached with zero size and no coverage, and is not measured
    // again.
    if (x1 > glyph.x0 && y1 > glyph.y0) {
        glyph.width = x1 - glyph.x0;
        glyph.height = y1 - glyph.y0;
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
        stbtt_MakeCodepointBitmapSubpixel(info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width,
                                          font.scale, font.scale, shift, 0, codepoint);
    }
    return glyphs.emplace(key, std::move(glyph)).first->second;
}

using Font = const SizedFont*;

float textWidth(Font font, const std::string& text) {
    if (text.empty()) return 0;
    return std::ceil(walkGlyphs(*font, text, [](int, float) {}));
}

// Splits a word too wide for the box into pieces that fit, one character at least per piece.
std::vector<std::string> breakWord(Font font, const std::string& word, float width) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        const size_t n = utf8::decodeAt(word, i).length;
        std::string next = piece + word.substr(i, n);
        if (!piece.empty() && textWidth(font, next) > width) {
            pieces.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = std::move(next);
        }
        i += n;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// Greedy word wrap of one paragraph (no line breaks inside).
void wrapParagraph(Font font, const std::string& paragraph, float width, std::vector<std::string>& out) {
    // An empty paragraph measures 0 and is kept as an empty line, which is how blank lines in the
    // text survive.
    if (width <= 0 || textWidth(font, paragraph) <= width) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    // For "ab cd" `start` goes 0, 3, 6 and stops past the size of 5. Equality is allowed so that a
    // trailing space still yields its last, empty word.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The whole candidate is measured anew rather than adding word widths, because the space,
        // kerning and rounding up all count.
        if (textWidth(font, candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            if (textWidth(font, word) <= width) {
                line = word;
            } else {
                std::vector<std::string> pieces = breakWord(font, word, width);
                // The last piece is held back as the open line, so the following words can still
                // join it.
                for (size_t i = 0; i + 1 < pieces.size(); ++i) out.push_back(pieces[i]);
                if (!pieces.empty()) line = pieces.back();
            }
        }
        start = end + 1;
    }
    if (!line.empty()) out.push_back(line);
}

}  // namespace

TextLabel* TextLabel::create(const std::string& text, const std::string& font, float size, Size box,
                             HAlign hAlign, VAlign vAlign) {
    auto* label = new TextLabel();
    if (!label->init(text, font, size, box, hAlign, vAlign)) {
        label->release();
        return nullptr;
    }
    return autoreleased(label);
}

// Succeeds even without a usable font; hasFont() tells the difference. The fields are set first
// because relayout() reads them all.
bool TextLabel::init(const std::string& text, const std::string& font, float size, Size box, HAlign hAlign,
                     VAlign vAlign) {
    setAnchorPoint({0.5f, 0.5f});
    m_text = text;
    m_font = font;
    m_size = size;
    m_box = box;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
    return true;
}

TextLabel::~TextLabel() {
    if (m_texture) m_texture->release();
}

// For "ui/Title.ttf" the order is the asset folders, then "fonts/ui/Title.ttf" there, then
// "Title.ttf" alone in each system folder. An absolute path gets only the first lookup.
std::string TextLabel::findFont(const std::string& font) {
    const std::string name = font.empty() ? kDefaultFont : font;
    std::string path = Files::instance().fullPathFor(name);
    if (path.empty() && name.front() != '/') path = Files::instance().fullPathFor("fonts/" + name);
    if (!path.empty() || name.front() == '/') return path;
    const std::string fileName = std::filesystem::path(name).filename().string();
    std::error_code error;
    for (const char* folder : kSystemFontFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        // The overload with an error code does not throw, so an unreadable folder merely counts as
        // one without the font.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

std::string TextLabel::defaultFontPath() { return findFont(""); }

// Goes from the dependents to what they point at: glyph keys refer to sized fonts, and those to
// files. Labels keep a texture but no font pointer, so existing ones still draw, and their next
// layout opens the font again.
void TextLabel::closeFonts() {
    openFonts().glyphs.clear();
    openFonts().sized.clear();
    openFonts().files.clear();
}

void TextLabel::setString(const std::string& text) {
    // Counters often set the same text again; this skips a full layout and a new texture.
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void TextLabel::setFontFile(const std::string& font) {
    m_font = font;
    relayout();
}

void TextLabel::setFontSize(float size) {
    m_size = size;
    relayout();
}

void TextLabel::setDimensions(Size box) {
    m_box = box;
    relayout();
}

void TextLabel::setHorizontalAlignment(HAlign align) {
    m_hAlign = align;
    relayout();
}

void TextLabel::setVerticalAlignment(VAlign align) {
    m_vAlign = align;
    relayout();
}

void TextLabel::relayout() {
    m_lines.clear();
    // The old texture goes before any early return, so a label whose new font cannot be opened
    // draws nothing instead of its former text.
    if (m_texture) m_texture->release();
    m_texture = nullptr;

    const std::string path = findFont(m_font);
    Font font = nullptr;
    if (path.empty())
        log::write("TextLabel: no font '%s'; the label stays empty", m_font.empty() ? kDefaultFont : m_font.c_str());
    else
        font = fontFor(path, m_size);
    // Also false for a size of zero or less, for which fontFor() returns null.
    m_fontLoaded = font != nullptr;
    if (!font) {
        m_lineHeight = 0;
        setContentSize(m_box);
        return;
    }
    m_lineHeight = static_cast<float>(font->lineSkip);

    std::vector<std::string> texts;
    // Empty text gives no lines at all, while "a\n" gives two, "a" and an empty one, since the
    // part after the last break is always passed on.
    if (!m_text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t end = m_text.find('\n', start);
            wrapParagraph(font, m_text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                          m_box.width, texts);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    float widest = 0;
    for (const std::string& text : texts) {
        Line line;
        line.text = text;
        line.width = textWidth(font, text);
        widest = std::max(widest, line.width);
        m_lines.push_back(line);
    }
    const float textHeight = m_lineHeight * static_cast<float>(m_lines.size());
    // Each axis falls back to the text by itself: a box of 200 by 0 with three lines of 24 becomes
    // 200 by 72.
    const Size size{m_box.width > 0 ? m_box.width : std::ceil(widest), m_box.height > 0 ? m_box.height : textHeight};

    float top = 0;
    // `top` turns negative when the text is higher than the box: 72 in 40 starts at -16 centred
    // and at -32 at the bottom. renderTexture() cuts off the rows outside.
    if (m_vAlign == VAlign::Center) top = (size.height - textHeight) * 0.5f;
    if (m_vAlign == VAlign::Bottom) top = size.height - textHeight;
    for (Line& line : m_lines) {
        if (m_hAlign == HAlign::Center) line.x = (size.width - line.width) * 0.5f;
        if (m_hAlign == HAlign::Right) line.x = size.width - line.width;
        line.top = top;
        top += m_lineHeight;
    }
    // Must come before renderTexture(), which takes the bitmap's dimensions from the content size.
    setContentSize(size);
    renderTexture(font);
}

// The handle is untyped because SizedFont is local to this source file; it must point to one.
void TextLabel::renderTexture(const void* fontHandle) {
    const auto& font = *static_cast<Font>(fontHandle);
    const int width = static_cast<int>(std::ceil(getContentSize().width));
    const int height = static_cast<int>(std::ceil(getContentSize().height));
    if (m_lines.empty() || width <= 0 || height <= 0) return;

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (const Line& line : m_lines) {
        if (line.text.empty()) continue;
        // Line origins snap to whole pixels, leaving the pen's own fraction as the only subpixel
        // shift.
        const int left = static_cast<int>(std::lround(line.x));
        const int baseline = static_cast<int>(std::lround(line.top)) + font.ascent;
        walkGlyphs(font, line.text, [&](int codepoint, float pen) {
            // Each glyph keeps its fraction of a pixel, so spacing matches the measured width.
            const float whole = std::floor(pen);
            // A pen at 13.25 uses pixel 13 with shift 0.25. Rounding down keeps the shift positive
            // even if kerning pulls the pen below zero: -0.25 becomes pixel -1 with shift 0.75.
            const Glyph& glyph = glyphFor(font, codepoint, pen - whole);
            const int w = glyph.width, h = glyph.height;
            if (w <= 0 || h <= 0) return;
            const std::vector<uint8_t>& coverage = glyph.coverage;
            const int originX = left + static_cast<int>(whole) + glyph.x0;
            const int originY = baseline + glyph.y0;
            for (int y = 0; y < h; ++y) {
                const int row = originY + y;
                // Ink may reach past the box or the measured advance; without these checks it
                // would be written outside the buffer or into a neighbouring row.
                if (row < 0 || row >= height) continue;
                for (int x = 0; x < w; ++x) {
                    const int column = originX + x;
                    if (column < 0 || column >= width) continue;
                    // White text: premultiplied colour equals the coverage.
                    const uint8_t alpha = coverage[static_cast<size_t>(y) * w + x];
                    uint8_t* out = &pixels[(static_cast<size_t>(row) * width + column) * 4];
                    // Taking the maximum keeps overlapping glyphs intact: 200 under 90 stays 200,
                    // and the empty corner of one box does not erase its neighbour.
                    out[0] = out[1] = out[2] = out[3] = std::max(out[3], alpha);
                }
            }
        });
    }
    m_texture = Texture::createWithPremultipliedPixels(width, height, pixels);
    // The new texture is autoreleased, so the label takes its own reference, given back in
    // relayout() or the destructor.
    if (m_texture) m_texture->retain();
}

void TextLabel::draw(Renderer& renderer, const Affine& world) {
    if (!m_texture) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Rgba color = vertexColor(getDisplayedColor(), opacity, BlendFunc::premultiplied);
    const float w = static_cast<float>(m_texture->getPixelsWide());
    const float h = static_cast<float>(m_texture->getPixelsHigh());
    // The bitmap's top row sits at the top of the content box.
    const float bottom = getContentSize().height - h;
    // The bitmap height is rounded up, so a content height of 40.5 gives a 41 pixel quad starting
    // at -0.5. The lower corner takes v 1 and the upper v 0 because the first bitmap row is the
    // top.
    const Quad quad = rectQuad(world, {0, bottom}, {w, bottom + h}, color, {0, 1}, {1, 0});
    renderer.submitQuad(quad, m_texture, nullptr, BlendFunc::premultiplied, getGlobalZOrder());
}

}  // namespace engine
