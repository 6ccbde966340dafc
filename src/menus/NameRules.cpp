/*
 * Counts and edits names by character instead of by byte, with pure functions that return a new
 * string or a verdict.
 */
#include "menus/NameRules.h"

namespace menus {

size_t NameRules::CharCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes look like 10xxxxxx and are skipped: é is 0xC3 0xA9 and counts
        // once.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string NameRules::AppendKey(const std::string& name, const std::string& caption) {
    // Tested before appending: 11 characters may grow to 12, and 12 stay as they are.
    if (CharCount(name) > KEYBOARD_MAX_CHARS - 1 || caption.empty()) return name;
    return name + caption;
}

std::string NameRules::AppendSpace(const std::string& name) {
    const size_t count = CharCount(name);
    if (count < 1 || count > KEYBOARD_MAX_CHARS - 1) return name;
    return name + " ";
}

std::string NameRules::RemoveLast(const std::string& name) {
    if (name.empty()) return name;
    size_t end = name.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

bool NameRules::IsKeyboardNameDone(const std::string& name) {
    const size_t count = CharCount(name);
    return count >= MIN_NAME_CHARS && count <= KEYBOARD_MAX_CHARS;
}

NameRules::Verdict NameRules::CheckProfileName(const std::string& newName, const std::string& currentName) {
    if (newName.empty()) return Verdict::Empty;
    // Tested before the comparison, so a two-letter name is TooShort even when it equals the
    // current one.
    if (CharCount(newName) < MIN_NAME_CHARS) return Verdict::TooShort;
    if (newName == currentName) return Verdict::Unchanged;
    return Verdict::Ok;
}

}  // namespace menus
