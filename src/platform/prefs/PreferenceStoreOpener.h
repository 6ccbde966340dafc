// Picks the desktop's preference store: the SQLite database in the data directory or, when it
// cannot be used this time (the directory cannot be written, the database is locked by another
// process, the disk is full), an in-memory store; the database file is then left untouched.
// Whatever the player should know (progress will not be saved this time, or a damaged file was
// moved aside and a new profile started) comes back as a notice for the in-game alert.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/IAlertDialog.h"
#include "core/IPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace platform {

class PreferenceStoreOpener {
public:
    struct Notice {
        std::string title;
        std::string message;
    };
    struct Result {
        std::unique_ptr<core::IPreferenceStore> store;
        bool isPersistent = false;     // false: the in-memory fallback
        std::string message;           // why the fallback was taken; empty when persistent
        std::string movedAsidePath;    // where a damaged database went; empty when none was
        std::optional<Notice> notice;  // for the player, in the game
    };
    static constexpr const char* NOT_SAVED_TITLE = "Progress not saved";
    static constexpr const char* DAMAGED_TITLE = "Saved progress damaged";

    // `dataDir` is the private data directory; the database is BuildConfig::PREFERENCES_FILE in it.
    static Result Open(const std::string& dataDir, const SqlitePreferenceStore::OpenOptions& options);
    static Result Open(const std::string& dataDir);
    // Shows the result's notice, if any, as an alert with an "Ok" button.
    static void ShowNotice(const Result& result, core::IAlertDialog& alerts);
};

}  // namespace platform
