// A one-line text input: tap to focus, typed text appended, Backspace deletes, Return submits.
// At most iMaxChars characters (24 unless changed) and never a control character. A value too
// long for the field is set smaller and then cut behind an ellipsis, keeping the typed end in view.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/TapArea.h"

namespace engine {

class TextInput : public TapArea {
public:
    explicit TextInput(Vec2 size = {700, 110}, float fontSize = 48.0f);

    const std::string& Value() const { return m_value; }
    void SetValue(std::string value);  // filtered and cut like typed text
    void SetPlaceholder(std::string text);
    int iMaxChars = 24;
    void SetOnSubmit(std::function<void(const std::string&)> fn) { _OnSubmit = std::move(fn); }
    void SetOnChange(std::function<void(const std::string&)> fn) { _OnChange = std::move(fn); }
    void Focus();
    void Unfocus();
    bool IsFocused() const;
    // Engine entry points for keyboard input while focused.
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();
    Label* TextLabel() const { return m_label; }

protected:
    void OnTapped() override { Focus(); }
    void OnHidden() override;

private:
    static constexpr float TEXT_MARGIN = 24.0f;     // UI units between the field's edges and its text
    static constexpr float MIN_FONT_SHARE = 0.75f;  // a long value is set down to this share of the font
    void Refresh();
    std::string m_value;
    std::string m_placeholder;
    Label* m_label = nullptr;
    std::function<void(const std::string&)> _OnSubmit;
    std::function<void(const std::string&)> _OnChange;
};

}  // namespace engine
