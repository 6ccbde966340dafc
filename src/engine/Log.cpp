#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void LogLine(std::string_view level, std::string_view message) {
#ifdef NDEBUG
    // Release builds stay quiet unless asked to speak.
    static const bool isVerbose = std::getenv("LUDO_VERBOSE") != nullptr;
    if (!isVerbose) return;
#endif
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(level.size()), level.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace engine
