#include "engine/render/TextLabel.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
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

// Open fonts by (file, pixel size); closed when the program ends. Each font file is read into
// memory once: opened from the file, the rasteriser seeks and reads it again for every glyph.
struct FontCache {
    std::map<std::string, std::vector<uint8_t>> files;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~FontCache() {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() { return fontCache().fonts; }

// The font file's bytes, read on first use; null when it cannot be read.
const std::vector<uint8_t>* fontFile(const std::string& path) {
    auto& files = fontCache().files;
    if (auto found = files.find(path); found != files.end()) return &found->second;
    std::vector<uint8_t> bytes;
    if (!Files::instance().readBytes(path, bytes) || bytes.empty()) return nullptr;
    return &(files[path] = std::move(bytes));
}

TTF_Font* fontFor(const std::string& path, float size) {
    if (path.empty() || size <= 0) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::write("TextLabel: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_pair(path, pixels);
    auto found = openFonts().find(key);
    if (found != openFonts().end()) return found->second;
    const std::vector<uint8_t>* bytes = fontFile(path);
    SDL_RWops* stream = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, pixels) : nullptr;
    if (!font) {
        log::write("TextLabel: cannot open font '%s': %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    openFonts()[key] = font;
    return font;
}

float textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Splits a word too wide for the box into pieces that fit, one character at least per piece.
std::vector<std::string> breakWord(TTF_Font* font, const std::string& word, float width) {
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
void wrapParagraph(TTF_Font* font, const std::string& paragraph, float width, std::vector<std::string>& out) {
    if (width <= 0 || textWidth(font, paragraph) <= width) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (textWidth(font, candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            if (textWidth(font, word) <= width) {
                line = word;
            } else {
                std::vector<std::string> pieces = breakWord(font, word, width);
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

std::string TextLabel::findFont(const std::string& font) {
    const std::string name = font.empty() ? kDefaultFont : font;
    std::string path = Files::instance().fullPathFor(name);
    if (path.empty() && name.front() != '/') path = Files::instance().fullPathFor("fonts/" + name);
    if (!path.empty() || name.front() == '/') return path;
    const std::string fileName = std::filesystem::path(name).filename().string();
    std::error_code error;
    for (const char* folder : kSystemFontFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

std::string TextLabel::defaultFontPath() { return findFont(""); }

void TextLabel::closeFonts() {
    for (auto& entry : openFonts()) TTF_CloseFont(entry.second);
    openFonts().clear();
}

void TextLabel::setString(const std::string& text) {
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
    if (m_texture) m_texture->release();
    m_texture = nullptr;

    const std::string path = findFont(m_font);
    TTF_Font* font = nullptr;
    if (path.empty())
        log::write("TextLabel: no font '%s'; the label stays empty", m_font.empty() ? kDefaultFont : m_font.c_str());
    else
        font = fontFor(path, m_size);
    m_fontLoaded = font != nullptr;
    if (!font) {
        m_lineHeight = 0;
        setContentSize(m_box);
        return;
    }
    m_lineHeight = static_cast<float>(TTF_FontLineSkip(font));

    std::vector<std::string> texts;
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
    const Size size{m_box.width > 0 ? m_box.width : std::ceil(widest), m_box.height > 0 ? m_box.height : textHeight};

    float top = 0;
    if (m_vAlign == VAlign::Center) top = (size.height - textHeight) * 0.5f;
    if (m_vAlign == VAlign::Bottom) top = size.height - textHeight;
    for (Line& line : m_lines) {
        if (m_hAlign == HAlign::Center) line.x = (size.width - line.width) * 0.5f;
        if (m_hAlign == HAlign::Right) line.x = size.width - line.width;
        line.top = top;
        top += m_lineHeight;
    }
    setContentSize(size);
    renderTexture(font);
}

void TextLabel::renderTexture(void* fontHandle) {
    auto* font = static_cast<TTF_Font*>(fontHandle);
    const int width = static_cast<int>(std::ceil(getContentSize().width));
    const int height = static_cast<int>(std::ceil(getContentSize().height));
    if (m_lines.empty() || width <= 0 || height <= 0) return;

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (const Line& line : m_lines) {
        if (line.text.empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            log::write("TextLabel: cannot render '%s': %s", line.text.c_str(), TTF_GetError());
            continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) continue;
        const int left = static_cast<int>(std::lround(line.x));
        const int top = static_cast<int>(std::lround(line.top));
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int row = top + y;
            if (row < 0 || row >= height) continue;
            const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int column = left + x;
                if (column < 0 || column >= width) continue;
                // White text: premultiplied colour equals the coverage.
                const uint8_t alpha = static_cast<uint8_t>(source[x] >> 24);
                uint8_t* out = &pixels[(static_cast<size_t>(row) * width + column) * 4];
                out[0] = out[1] = out[2] = out[3] = std::max(out[3], alpha);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    m_texture = Texture::createWithPremultipliedPixels(width, height, pixels);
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
    const Quad quad = rectQuad(world, {0, bottom}, {w, bottom + h}, color, {0, 1}, {1, 0});
    renderer.submitQuad(quad, m_texture, nullptr, BlendFunc::premultiplied, getGlobalZOrder());
}

}  // namespace engine
