/*
 * Tracks the focused field by plain pointer and forwards keyboard input to it, so a field must
 * blur itself before it dies.
 */
#include "engine/ui/TextEntry.h"

#include "engine/ui/TextInput.h"

namespace engine {

TextEntry& TextEntry::shared() {
    static TextEntry entry;
    return entry;
}

void TextEntry::focus(TextInput* field) {
    if (field == m_focused) return;
    TextInput* previous = m_focused;
    // Switched before the callbacks, so hasFocus already answers correctly inside them. Moving
    // between two fields makes no keyboard call; only gaining the first or losing the last does.
    m_focused = field;
    if (previous) previous->focusChanged(false);
    if (field) field->focusChanged(true);
    if (onKeyboardWanted && !previous) onKeyboardWanted(true);
    if (onKeyboardWanted && !field && previous) onKeyboardWanted(false);
}

void TextEntry::blur(TextInput* field) {
    // A field without the focus cannot take it from another.
    if (field && field == m_focused) focus(nullptr);
}

bool TextEntry::insertText(const std::string& utf8) {
    if (!m_focused) return false;
    m_focused->insertText(utf8);
    return true;
}

bool TextEntry::deleteBackward() {
    if (!m_focused) return false;
    m_focused->deleteBackward();
    return true;
}

}  // namespace engine
