/*
 * Wraps a child label and keeps the widget's content size equal to the label's, so layout and
 * touch tests follow the text. Setters that change the text, font or wrapping box forward to the
 * label and then refit; colour and alignment are only forwarded. The label exists once init has
 * succeeded, and the other methods rely on that.
 */
#include "engine/ui/TextBox.h"

namespace engine {

TextBox* TextBox::create(const std::string& text, const std::string& font, float size) {
    auto* box = new TextBox();
    if (!box->init(text, font, size)) {
        box->release();
        return nullptr;
    }
    return autoreleased(box);
}

bool TextBox::init(const std::string& text, const std::string& font, float size) {
    Widget::init();
    m_label = TextLabel::create(text, font, size);
    if (!m_label) return false;
    m_label->setAnchorPoint({0, 0});
    addChild(m_label);
    // The widget's own colour and opacity reach the text.
    setCascadeColorEnabled(true);
    // Together with the bottom-left anchor set above, position (0, 0) makes the label cover
    // exactly the widget's box.
    setCascadeOpacityEnabled(true);
    fitToLabel();
    return true;
}

void TextBox::fitToLabel() {
    m_label->setPosition(0, 0);
    setContentSize(m_label->getContentSize());
}

void TextBox::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

const std::string& TextBox::getString() const { return m_label->getString(); }

void TextBox::setFontSize(float size) {
    m_label->setFontSize(size);
    fitToLabel();
}

float TextBox::getFontSize() const { return m_label->getFontSize(); }

void TextBox::setFontFile(const std::string& font) {
    m_label->setFontFile(font);
    fitToLabel();
}

// Colours the label itself; the widget's own colour is separate and still cascades onto it.
void TextBox::setTextColor(Rgb color) { m_label->setColor(color); }

Rgb TextBox::getTextColor() const { return m_label->getColor(); }

void TextBox::setTextAreaSize(Size box) {
    m_label->setDimensions(box);
    fitToLabel();
}

void TextBox::setTextHorizontalAlignment(HAlign align) { m_label->setHorizontalAlignment(align); }

void TextBox::setTextVerticalAlignment(VAlign align) { m_label->setVerticalAlignment(align); }

}  // namespace engine
