// Diagnostic lines of the engine itself: to stderr in debug builds, discarded in release.
#pragma once

#include <string_view>

namespace engine {

void LogLine(std::string_view level, std::string_view message);
inline void LogWarning(std::string_view message) { LogLine("warning", message); }
inline void LogError(std::string_view message) { LogLine("error", message); }

}  // namespace engine
