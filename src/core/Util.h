// Helpers shared by the whole game: the diagnostic log, time stamps, list shuffling, filtering
// and sort comparisons, and sprite sizing. Engine only. Helpers that need a higher floor extend
// namespace Util beside what they need (storage: tournament reset; content: JSON documents;
// audio: playing a clip by resource path), so core stays at the bottom.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Random.h"

namespace engine { class Node; }

namespace Util {

// [SECTION] Logging: written to stderr in debug builds, discarded in release builds.

enum class LogLevel { Info, Error };

void Log(std::string_view message);
void LogError(std::string_view message);

// Any streamable value (callers log numbers and flags as they are).
template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void Log(const T& value) {
    std::ostringstream text;
    text << value;
    Log(text.str());
}
template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void LogError(const T& value) {
    std::ostringstream text;
    text << value;
    LogError(text.str());
}

// Every line also goes to the listener, in every build, while one is set (tests read the log
// this way). Pass an empty function to remove it.
using LogListener = std::function<void(LogLevel level, std::string_view message)>;
void SetLogListener(LogListener listener);

// [SECTION] Time

// Whole seconds since 1970-01-01 00:00:00 UTC (the engine's wall clock when one runs, so the
// headless harness stays deterministic).
int32_t CurrentUTCTimestamp();

// Whole seconds from the epoch to dt, truncated toward zero. A local time is taken as it is,
// without converting its time zone.
int64_t ToUnixTimestamp(std::chrono::system_clock::time_point dt);
int64_t ToUnixTimestamp(std::chrono::local_time<std::chrono::system_clock::duration> dt);

// The millisecond part (0-999) of the current time; seeds Shuffle.
int CurrentMillisecond();

// [SECTION] Lists

// A new list with the same elements in random order; the argument is left unchanged. The
// generator is seeded with the current millisecond, so two shuffles in the same millisecond
// give the same order (at most 1000 orders per list).
template <class T>
std::vector<T> Shuffle(const std::vector<T>& list) {
    engine::RandomGenerator generator(static_cast<uint64_t>(CurrentMillisecond()));
    std::vector<T> copy = list;
    for (size_t n = copy.size(); n >= 2; --n) {
        const size_t r = static_cast<size_t>(generator.Range(0, static_cast<int>(n)));
        std::swap(copy[r], copy[n - 1]);
    }
    return copy;
}

// The elements for which predicate holds, in input order (duplicates kept). A null list gives
// an empty list.
template <class T, class Predicate>
std::vector<T> FilterList(const std::vector<T>* list, Predicate predicate) {
    std::vector<T> out;
    if (list == nullptr) return out;
    for (const T& item : *list) {
        if (predicate(item)) out.push_back(item);
    }
    return out;
}
template <class T, class Predicate>
std::vector<T> FilterList(const std::vector<T>& list, Predicate predicate) {
    return FilterList(&list, predicate);
}

// Comparisons for a list sort by a selected field's natural order: true when a goes before b
// (a strict weak ordering, as std::sort and std::stable_sort want).
template <class T, class Selector>
auto GetComparisonAscending(Selector fieldSelector) {
    return [fieldSelector](const T& a, const T& b) { return fieldSelector(a) < fieldSelector(b); };
}
template <class T, class Selector>
auto GetComparisonDescending(Selector fieldSelector) {
    return [fieldSelector](const T& a, const T& b) { return fieldSelector(b) < fieldSelector(a); };
}

// [SECTION] Sprites

// Sizes the sprite on go (or else its first sprite descendant) so that its longer side is iSize
// units, keeping the picture's proportions; a square picture is sized by its height. Nothing
// happens when go is null or holds no sprite.
void SetSize(int iSize, engine::Node* go);

}  // namespace Util
