#include "platform/prefs/PreferenceStoreOpener.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "core/BuildConfig.h"
#include "platform/common/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace platform {

PreferenceStoreOpener::Result PreferenceStoreOpener::Open(const std::string& dataDir) {
    Result result;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const bool isWritable = std::filesystem::is_directory(dataDir, ec) && ::access(dataDir.c_str(), W_OK | X_OK) == 0;
    if (isWritable) {
        const std::string path = (std::filesystem::path(dataDir) / core::BuildConfig::PREFERENCES_FILE).string();
        if (auto store = SqlitePreferenceStore::Open(path)) {
            result.store = std::move(store);
            result.isPersistent = true;
            return result;
        }
        result.message = "the preference database in " + dataDir +
                         " cannot be created; progress and settings of this session will not be saved";
    } else {
        result.message = "the data directory " + dataDir +
                         " cannot be written; progress and settings of this session will not be saved "
                         "(choose another one with --data-dir or LUDO_DATA_DIR)";
    }
    std::fprintf(stderr, "ludo-parvel: %s\n", result.message.c_str());
    result.store = std::make_unique<MemoryPreferenceStore>();
    return result;
}

}  // namespace platform
