#pragma once
// A line or block of text drawn from a TrueType font. The text is rendered white into one texture
// and tinted by the node's colour, so setColor() changes it without rendering again. With box
// dimensions the text wraps at the box width and is aligned inside the box.
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class TextLabel : public Node {
public:
    // One laid-out line: `x` from the left edge of the label, `top` down from its top edge.
    struct Line {
        std::string text;
        float x = 0;
        float top = 0;
        float width = 0;
    };

    // `font` is a font file (searched in the asset folders, then the system font folders); empty
    // means the default font. Autoreleased; a missing font is logged and the label draws nothing.
    static TextLabel* create(const std::string& text, const std::string& font = "", float size = 12,
                             Size box = {}, HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top);
    bool init(const std::string& text, const std::string& font, float size, Size box, HAlign hAlign,
              VAlign vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontFile(const std::string& font);
    const std::string& getFontFile() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_size; }
    // Zero width: no wrapping; zero height: as high as the text.
    void setDimensions(Size box);
    Size getDimensions() const { return m_box; }
    void setHorizontalAlignment(HAlign align);
    void setVerticalAlignment(VAlign align);
    HAlign getHorizontalAlignment() const { return m_hAlign; }
    VAlign getVerticalAlignment() const { return m_vAlign; }

    bool hasFont() const { return m_fontLoaded; }
    const std::vector<Line>& getLines() const { return m_lines; }
    float getLineHeight() const { return m_lineHeight; }
    Texture* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const Affine& world) override;

    // Where the default face lives; empty when it is nowhere on this machine.
    static std::string defaultFontPath();
    // Full path of a font name, or empty.
    static std::string findFont(const std::string& font);
    // Closes every open font (end of the program).
    static void closeFonts();

    TextLabel() = default;

protected:
    ~TextLabel() override;

private:
    void relayout();
    void renderTexture(const void* font);

    std::string m_text;
    std::string m_font;
    float m_size = 12;
    Size m_box;
    HAlign m_hAlign = HAlign::Left;
    VAlign m_vAlign = VAlign::Top;
    bool m_fontLoaded = false;
    float m_lineHeight = 0;
    std::vector<Line> m_lines;
    Texture* m_texture = nullptr;  // retained
};

}  // namespace engine
