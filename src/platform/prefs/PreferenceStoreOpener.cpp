/*
 * Checks the data directory first, then tries the database in it, and falls back to memory when
 * either fails. Open therefore returns a usable store in every case, and callers tell the two
 * apart by isPersistent. The technical reason for a fallback goes to stderr and into the result,
 * while the player's wording travels separately as a notice. Open shows nothing itself: ShowNotice
 * does that later, once the caller has an alert dialog.
 */
#include "platform/prefs/PreferenceStoreOpener.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "core/BuildConfig.h"
#include "platform/common/MemoryPreferenceStore.h"

namespace platform {

namespace {

PreferenceStoreOpener::Notice NotSavedNotice() {
    return {PreferenceStoreOpener::NOT_SAVED_TITLE,
            "Your saved coins and settings cannot be opened right now, so this time nothing will be saved: "
            "what you win or change is lost when you quit. Your saved progress is kept as it was; close "
            "other copies of the game or free some disk space, then start the game again."};
}

PreferenceStoreOpener::Notice DamagedNotice() {
    return {PreferenceStoreOpener::DAMAGED_TITLE,
            "Your saved progress was damaged and could not be read, so a new profile has been started. "
            "The damaged file was kept beside the new one."};
}

}  // namespace

PreferenceStoreOpener::Result PreferenceStoreOpener::Open(const std::string& dataDir) {
    return Open(dataDir, SqlitePreferenceStore::OpenOptions{});
}

PreferenceStoreOpener::Result PreferenceStoreOpener::Open(const std::string& dataDir,
                                                          const SqlitePreferenceStore::OpenOptions& options) {
    Result result;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // This check decides, so an error from create_directories can be ignored. Write and search
    // permission are both needed because SQLite creates its journal files beside the database.
    const bool isWritable = std::filesystem::is_directory(dataDir, ec) && ::access(dataDir.c_str(), W_OK | X_OK) == 0;
    if (isWritable) {
        const std::string path = (std::filesystem::path(dataDir) / core::BuildConfig::PREFERENCES_FILE).string();
        std::string problem;
        if (auto store = SqlitePreferenceStore::Open(path, options, &problem)) {
            // Read before the store is moved into the result, which leaves the local pointer null.
            result.movedAsidePath = store->MovedAsidePath();
            if (!result.movedAsidePath.empty()) result.notice = DamagedNotice();
            result.store = std::move(store);
            result.isPersistent = true;
            return result;
        }
        // Open returned null and put its reason in `problem`.
        result.message = "the preference database " + path + " cannot be used (" + problem +
                         "); it was left as it is, and progress and settings of this session will not be saved";
    } else {
        result.message = "the data directory " + dataDir +
                         " cannot be written; progress and settings of this session will not be saved "
                         "(choose another one with --data-dir or LUDO_DATA_DIR)";
    }
    std::fprintf(stderr, "ludo-parvel: %s\n", result.message.c_str());
    result.notice = NotSavedNotice();
    result.store = std::make_unique<MemoryPreferenceStore>();
    return result;
}

void PreferenceStoreOpener::ShowNotice(const Result& result, core::IAlertDialog& alerts) {
    // An ordinary start carries no notice, so this can be called after every Open.
    if (!result.notice) return;
    alerts.Show(result.notice->title, result.notice->message, "Ok", "", [](const std::string&) {});
}

}  // namespace platform
