// Rules for the names a player types: what the on-screen keyboard accepts and which names the
// profile screens refuse. Standard library only.
#pragma once

#include <string>

namespace menus {

class NameRules {
public:
    static constexpr size_t KEYBOARD_MAX_CHARS = 12;
    static constexpr size_t MIN_NAME_CHARS = 3;
    static constexpr size_t PROFILE_MAX_CHARS = 24;  // the text input's own limit

    // Characters as the player counts them (UTF-8 code points).
    static size_t CharCount(const std::string& text);
    // The keyboard's letter key: appended while the name has at most 11 characters.
    static std::string AppendKey(const std::string& name, const std::string& caption);
    // The space key: only after a first character, and within the limit.
    static std::string AppendSpace(const std::string& name);
    // The clear key: the last character goes (a whole code point).
    static std::string RemoveLast(const std::string& name);
    // Done takes a name of 3 to 12 characters.
    static bool IsKeyboardNameDone(const std::string& name);

    enum class Verdict { Ok, Empty, TooShort, Unchanged };
    // A new profile name against the current one.
    static Verdict CheckProfileName(const std::string& newName, const std::string& currentName);
};

}  // namespace menus
