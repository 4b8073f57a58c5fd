#pragma once
// A text widget: a TTF label that can sit in widget layouts and take touches.
#include <string>

#include "engine/render/TextLabel.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextBox : public Widget {
public:
    // Autoreleased; an empty font means the default font.
    static TextBox* create(const std::string& text = "", const std::string& font = "", float size = 12);
    bool init(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontFile(const std::string& font);
    void setTextColor(Rgb color);
    Rgb getTextColor() const;
    // Wrapping box and alignment inside it (zero size: the text's own size).
    void setTextAreaSize(Size box);
    void setTextHorizontalAlignment(HAlign align);
    void setTextVerticalAlignment(VAlign align);
    TextLabel* getLabel() const { return m_label; }

    TextBox() = default;

private:
    void fitToLabel();

    TextLabel* m_label = nullptr;  // child
};

}  // namespace engine
