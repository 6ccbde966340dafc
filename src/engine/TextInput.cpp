/*
 * Keeps a filtered UTF-8 value and mirrors it into a child label. Set and typed text both pass
 * through AppendFiltered, which holds the character limit. Focus is not stored here: the engine
 * holds the one focused input, and each field compares itself with it. Whatever changes the value,
 * the placeholder or the focus through these methods ends in Refresh, which rebuilds the shown
 * text.
 */
#include "engine/TextInput.h"

#include "engine/Engine.h"

namespace engine {

namespace {
// Appends the printable code points of utf8 to value while it holds fewer than maxChars
// characters. Control characters and broken sequences are dropped.
void AppendFiltered(std::string& value, const std::string& utf8, int maxChars) {
    // Counts every byte that is not a continuation byte, so a two-byte "é" is one character.
    auto countChars = [](const std::string& s) {
        int n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++n;
        return n;
    };
    int count = countChars(value);
    size_t i = 0;
    while (i < utf8.size() && count < maxChars) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence; 0 marks a byte that cannot start one.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > utf8.size()) { ++i; continue; }
        bool isValid = true;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) isValid = false;
        const bool isControl = len == 1 && (c < 0x20 || c == 0x7F);
        // The control characters U+0080 to U+009F are encoded as C2 80 to C2 9F.
        const bool isC1 = len == 2 && c == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (isValid && !isControl && !isC1) {
            value.append(utf8, i, len);
            ++count;
        }
        // After a broken sequence only one byte is skipped, so a good character behind it
        // survives: E2 41 loses E2 and keeps "A".
        i += isValid ? len : 1;
    }
}
}  // namespace

TextInput::TextInput(Vec2 size, float fontSize) : TapArea(size) {
    m_label = Add<Label>("Text", "", fontSize, Color::Hex(0x1B2340), TextAlign::Left);
    // Positions count from the centre: a field 700 wide starts its text at -326 and leaves it 652
    // units.
    m_label->SetPosition(-size.x / 2 + TEXT_MARGIN, 0);
    m_label->SetDepth(1);
    m_label->SetFitWidth(size.x - 2 * TEXT_MARGIN, fontSize * MIN_FONT_SHARE);
}

void TextInput::SetValue(std::string value) {
    // Cleared first, since AppendFiltered adds to what is there and counts it against the limit.
    // _OnChange does not run for a value set this way.
    m_value.clear();
    AppendFiltered(m_value, value, iMaxChars);
    Refresh();
}

void TextInput::SetPlaceholder(std::string text) {
    m_placeholder = std::move(text);
    Refresh();
}

void TextInput::Focus() {
    if (Engine* engine = Engine::Current()) engine->SetFocusedInput(this);
    Refresh();
}

void TextInput::Unfocus() {
    Engine* engine = Engine::Current();
    // Only the holder gives focus up, so hiding one field leaves another's focus alone.
    if (engine && engine->FocusedInput() == this) engine->SetFocusedInput(nullptr);
    Refresh();
}

bool TextInput::IsFocused() const {
    Engine* engine = Engine::Current();
    return engine && engine->FocusedInput() == this;
}

void TextInput::Type(const std::string& utf8) {
    const std::string before = m_value;
    AppendFiltered(m_value, utf8, iMaxChars);
    // A full field or wholly filtered text changes nothing, so no change is reported.
    if (m_value == before) return;
    Refresh();
    if (_OnChange) _OnChange(m_value);
}

void TextInput::Backspace() {
    if (m_value.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes and the value
    // stays valid UTF-8.
    size_t cut = m_value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(m_value[cut]) & 0xC0) == 0x80) --cut;
    m_value.erase(cut);
    Refresh();
    if (_OnChange) _OnChange(m_value);
}

void TextInput::Submit() {
    if (_OnSubmit) {
        auto handler = _OnSubmit;
        handler(m_value);
    }
}

void TextInput::OnHidden() { Unfocus(); }

void TextInput::Refresh() {
    const bool showPlaceholder = m_value.empty() && !m_placeholder.empty();
    // While typing, the end of a long value stays in view; at rest, its beginning.
    m_label->SetElide(IsFocused() ? Label::Elide::Start : Label::Elide::End);
    // An empty field keeps its placeholder even while focused, then without the "|" caret.
    m_label->SetText(showPlaceholder ? m_placeholder : m_value + (IsFocused() ? "|" : ""));
    m_label->SetAlpha(showPlaceholder ? 0.5f : 1.0f);
}

}  // namespace engine
