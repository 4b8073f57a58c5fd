#pragma once
// A one-line text field with a placeholder shown while it is empty. Tapping it takes the keyboard
// focus (TextEntry); typed text is appended up to the length limit.
#include <functional>
#include <string>

#include "engine/render/TextLabel.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextInput : public Widget {
public:
    enum class Event { Attached, Detached, Inserted, Deleted };
    using EventHandler = std::function<void(TextInput* sender, Event event)>;

    // Autoreleased; an empty font means the default font.
    static TextInput* create(const std::string& placeholder, const std::string& font = "", float size = 12);
    bool init(const std::string& placeholder, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setPlaceholderColor(Rgb color);
    void setTextColor(Rgb color);
    // 0 = no limit; counted in characters.
    void setMaxLength(size_t characters) { m_maxLength = characters; }
    bool isShowingPlaceholder() const { return m_text.empty(); }
    // The text field's shown label (text or placeholder).
    TextLabel* getLabel() const { return m_label; }

    void attachKeyboard();
    void detachKeyboard();
    bool hasFocus() const;
    void setEventHandler(EventHandler handler) { m_eventHandler = std::move(handler); }

    void onExit() override;

    TextInput() = default;

protected:
    ~TextInput() override;

private:
    friend class TextEntry;
    void focusChanged(bool focused);
    void insertText(const std::string& utf8);
    void deleteBackward();
    void refresh();
    void notify(Event event);

    TextLabel* m_label = nullptr;  // child
    std::string m_text;
    std::string m_placeholder;
    Rgb m_textColor{255, 255, 255};
    Rgb m_placeholderColor{127, 127, 127};
    size_t m_maxLength = 0;
    EventHandler m_eventHandler;
};

}  // namespace engine
