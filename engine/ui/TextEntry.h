#pragma once
// The keyboard's way into text fields. One field at a time has the focus; the host feeds typed
// text and deletions here (from its text-input events) and is told when a keyboard is wanted.
#include <functional>
#include <string>

namespace engine {

class TextInput;

class TextEntry {
public:
    static TextEntry& shared();

    // The host shows or hides its on-screen keyboard / starts or stops text input.
    std::function<void(bool wanted)> onKeyboardWanted;

    void focus(TextInput* field);
    // Drops the focus if `field` has it.
    void blur(TextInput* field);
    TextInput* focused() const { return m_focused; }

    // Typed UTF-8 text; false when no field has the focus.
    bool insertText(const std::string& utf8);
    bool deleteBackward();

private:
    TextEntry() = default;
    TextInput* m_focused = nullptr;
};

}  // namespace engine
