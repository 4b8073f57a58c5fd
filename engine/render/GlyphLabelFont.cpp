/*
 * Turns text .fnt descriptions into fonts held in a cache keyed by the path string. A lookup that
 * misses reads the file and parses it line by line: each line is split into text fields, which the
 * number helpers then convert. A font enters the cache only after parsing succeeds, so a failed
 * load is tried again on the next call. The cache owns its fonts, and a font holds a reference for
 * each page texture it stores. Callers only borrow fonts and glyphs, and those pointers dangle
 * after forgetAll.
 */
#include "engine/render/GlyphLabelFont.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {

std::map<std::string, std::unique_ptr<GlyphLabelFont>>& fonts() {
    static std::map<std::string, std::unique_ptr<GlyphLabelFont>> cache;
    return cache;
}

// key=value pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    // For ` id=65 file="my page.png"` this yields id -> 65 and file -> my page.png: only the
    // quoted form can hold spaces. A repeated key keeps its last value.
    std::map<std::string, std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        size_t valueStart = eq + 1;
        std::string value;
        if (valueStart < line.size() && line[valueStart] == '"') {
            const size_t close = line.find('"', valueStart + 1);
            value = line.substr(valueStart + 1, close == std::string::npos ? std::string::npos : close - valueStart - 1);
            // An unclosed quote takes the rest of the line. Either way i moves past the '=', so
            // the loop ends.
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t space = line.find(' ', valueStart);
            value = line.substr(valueStart, space == std::string::npos ? std::string::npos : space - valueStart);
            i = space == std::string::npos ? line.size() : space;
        }
        // Words without a '=' end up in front of the next key; only the part after the last space
        // is the key.
        const size_t keyStart = key.rfind(' ');
        fields[keyStart == std::string::npos ? key : key.substr(keyStart + 1)] = value;
    }
    return fields;
}

// A missing field and text that is no number both read as 0.
float number(const std::map<std::string, std::string>& fields, const char* key) {
    auto found = fields.find(key);
    return found == fields.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

// A whole number in lo..hi, checked in floating point before any cast; false when the field is
// missing, not a number or out of range (such a line is skipped).
bool wholeNumber(const std::map<std::string, std::string>& fields, const char* key, double lo, double hi,
                 long long& out) {
    auto found = fields.find(key);
    if (found == fields.end()) return false;
    const double value = std::strtod(found->second.c_str(), nullptr);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(value >= lo && value <= hi)) return false;
    out = static_cast<long long>(value);
    return true;
}

constexpr double kMaxCodePoint = 0x10FFFF;
// Page ids index a vector, so this bound keeps it at 256 slots or fewer.
constexpr double kMaxPage = 255;

}  // namespace

const GlyphLabelFont* GlyphLabelFont::get(const std::string& fntFile) {
    auto found = fonts().find(fntFile);
    if (found != fonts().end()) return found->second.get();
    std::string text;
    if (!Files::instance().readText(fntFile, text)) {
        log::write("GlyphLabel: no font file '%s'", fntFile.c_str());
        return nullptr;
    }
    const size_t slash = fntFile.rfind('/');
    auto font = std::make_unique<GlyphLabelFont>();
    // The folder keeps its slash: "fonts/a.fnt" gives "fonts/", and a bare file name gives an
    // empty folder. If parsing fails, the font's destructor releases the pages it had already
    // retained.
    if (!font->parse(text, slash == std::string::npos ? "" : fntFile.substr(0, slash + 1))) {
        log::write("GlyphLabel: '%s' is no bitmap font", fntFile.c_str());
        return nullptr;
    }
    return (fonts()[fntFile] = std::move(font)).get();
}

void GlyphLabelFont::forgetAll() { fonts().clear(); }

GlyphLabelFont::~GlyphLabelFont() {
    for (Texture* page : m_pages)
        if (page) page->release();
}

bool GlyphLabelFont::parse(const std::string& text, const std::string& folder) {
    std::istringstream lines(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(lines, line)) {
        // Files with CRLF line ends would otherwise carry the '\r' into the last value or the tag.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line.substr(tag.size()));
        if (tag == "common") {
            sawCommon = true;
            m_lineHeight = number(fields, "lineHeight");
            m_base = number(fields, "base");
        } else if (tag == "page") {
            long long id = 0;
            if (!wholeNumber(fields, "id", 0, kMaxPage, id)) continue;
            auto file = fields.find("file");
            if (file == fields.end()) continue;
            // Pages may come in any order: id 2 first makes three slots, with 0 and 1 null until
            // their own lines arrive.
            if (static_cast<size_t>(id) >= m_pages.size()) m_pages.resize(static_cast<size_t>(id) + 1, nullptr);
            Texture* page = TextureStore::shared().addImage(folder + file->second);
            if (!page) log::write("GlyphLabel: missing page picture '%s'", (folder + file->second).c_str());
            // Retain the new page before releasing the old one: when a repeated id names the same
            // texture, the reverse order could drop its last reference.
            if (page) page->retain();
            if (m_pages[id]) m_pages[id]->release();
            m_pages[id] = page;
        } else if (tag == "char") {
            long long id = 0, page = 0;
            if (!wholeNumber(fields, "id", 0, kMaxCodePoint, id)) continue;
            // A char line without a page field uses page 0, but one with a page out of range is
            // skipped.
            if (fields.count("page") && !wholeNumber(fields, "page", 0, kMaxPage, page)) continue;
            Glyph glyph;
            glyph.rect = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"), number(fields, "height"));
            glyph.xOffset = number(fields, "xoffset");
            glyph.yOffset = number(fields, "yoffset");
            glyph.xAdvance = number(fields, "xadvance");
            glyph.page = static_cast<int>(page);
            m_glyphs[static_cast<unsigned>(id)] = glyph;
        } else if (tag == "kerning") {
            long long first = 0, second = 0;
            if (!wholeNumber(fields, "first", 0, kMaxCodePoint, first) ||
                !wholeNumber(fields, "second", 0, kMaxCodePoint, second))
                continue;
            m_kerning[{static_cast<unsigned>(first), static_cast<unsigned>(second)}] = number(fields, "amount");
        }
    }
    // Page pictures are not required, so a font can load while getPage returns null for its
    // glyphs.
    return sawCommon && !m_glyphs.empty();
}

const GlyphLabelFont::Glyph* GlyphLabelFont::findGlyph(unsigned codePoint) const {
    auto found = m_glyphs.find(codePoint);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

float GlyphLabelFont::kerning(unsigned first, unsigned second) const {
    // The pair is ordered: an amount stored for (A, V) does not apply to (V, A).
    auto found = m_kerning.find({first, second});
    return found == m_kerning.end() ? 0.0f : found->second;
}

Texture* GlyphLabelFont::getPage(int page) const {
    return page >= 0 && static_cast<size_t>(page) < m_pages.size() ? m_pages[page] : nullptr;
}

}  // namespace engine
