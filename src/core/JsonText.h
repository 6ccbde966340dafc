// A cheap screen for JSON text that comes from outside (files in the data directory): it bounds
// the nesting depth before a parser sees the text, so a hostile file cannot exhaust the stack.
// Standard library only; the parse itself belongs to the modules that own the documents.
#pragma once

#include <string_view>

namespace core {

// Whether no array or object in text is nested deeper than maxDepth. Brackets inside strings
// (escapes included) do not count. Malformed text passes; the parser rejects it afterwards.
constexpr bool IsJsonNestingWithin(std::string_view text, int maxDepth) {
    int iDepth = 0;
    bool isInString = false;
    bool isEscaped = false;
    for (char c : text) {
        if (isInString) {
            if (isEscaped) isEscaped = false;
            else if (c == '\\') isEscaped = true;
            else if (c == '"') isInString = false;
            continue;
        }
        if (c == '"') {
            isInString = true;
        } else if (c == '[' || c == '{') {
            if (++iDepth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            if (iDepth > 0) --iDepth;
        }
    }
    return true;
}

static_assert(IsJsonNestingWithin(R"({"a":[1,{"b":"[[["}]})", 3));
static_assert(!IsJsonNestingWithin("[[[[", 3));

}  // namespace core
