/*
 * Keeps the typed text apart from the label, which shows either that text or the placeholder. Each
 * change of text, placeholder or colour goes through refresh, which also resizes the widget to the
 * label. Focus is held by the shared TextEntry, which calls back here with focus changes, typed
 * text and deletions; those are reported to the event handler, while setString is silent.
 */
#include "engine/ui/TextInput.h"

#include "engine/platform/Utf8.h"
#include "engine/ui/TextEntry.h"

namespace engine {

TextInput* TextInput::create(const std::string& placeholder, const std::string& font, float size) {
    auto* field = new TextInput();
    if (!field->init(placeholder, font, size)) {
        field->release();
        return nullptr;
    }
    return autoreleased(field);
}

bool TextInput::init(const std::string& placeholder, const std::string& font, float size) {
    Widget::init();
    setTouchEnabled(true);
    m_placeholder = placeholder;
    m_label = TextLabel::create(placeholder, font, size);
    if (!m_label) return false;
    m_label->setAnchorPoint({0, 0});
    addChild(m_label);
    setCascadeOpacityEnabled(true);
    // Tapping is handled through the widget's click handler, so setting another one replaces the
    // tap-to-focus behaviour.
    setClickHandler([](Widget* sender) { static_cast<TextInput*>(sender)->attachKeyboard(); });
    refresh();
    return true;
}

// TextEntry keeps a plain pointer, which must not outlive the field.
TextInput::~TextInput() { TextEntry::shared().blur(this); }

void TextInput::onExit() {
    TextEntry::shared().blur(this);
    Widget::onExit();
}

void TextInput::refresh() {
    m_label->setString(m_text.empty() ? m_placeholder : m_text);
    m_label->setColor(m_text.empty() ? m_placeholderColor : m_textColor);
    setContentSize(m_label->getContentSize());
}

void TextInput::setString(const std::string& text) {
    m_text = text;
    refresh();
}

void TextInput::setPlaceholder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void TextInput::setPlaceholderColor(Rgb color) {
    m_placeholderColor = color;
    refresh();
}

void TextInput::setTextColor(Rgb color) {
    m_textColor = color;
    refresh();
}

void TextInput::attachKeyboard() { TextEntry::shared().focus(this); }

void TextInput::detachKeyboard() { TextEntry::shared().blur(this); }

bool TextInput::hasFocus() const { return TextEntry::shared().focused() == this; }

void TextInput::notify(Event event) {
    if (m_eventHandler) m_eventHandler(this, event);
}

void TextInput::focusChanged(bool focused) { notify(focused ? Event::Attached : Event::Detached); }

// Takes characters one by one until the limit or a line break. With a limit of 5 and "abcd"
// present, "xy" adds only "x". For "ab\ncd", "ab" is added and the rest dropped; Detached is then
// reported before Inserted.
void TextInput::insertText(const std::string& utf8) {
    std::string accepted;
    size_t count = utf8::characterCount(m_text);
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = utf8::decodeAt(utf8, i).length;
        // A line break ends the entry instead of going into a one-line field.
        if (utf8[i] == '\n' || utf8[i] == '\r') {
            detachKeyboard();
            break;
        }
        if (m_maxLength && count >= m_maxLength) break;
        accepted += utf8.substr(i, n);
        ++count;
        i += n;
    }
    if (accepted.empty()) return;
    m_text += accepted;
    refresh();
    notify(Event::Inserted);
}

void TextInput::deleteBackward() {
    if (m_text.empty()) return;
    // Erases from the start of the last character to the end, so a multi-byte character goes as a
    // whole.
    m_text.erase(utf8::previousCharacterStart(m_text, m_text.size()));
    refresh();
    notify(Event::Deleted);
}

}  // namespace engine
