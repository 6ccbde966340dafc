// Picks the desktop's preference store: the SQLite database in the data directory, or, when
// that directory cannot be written, an in-memory store with one clear message to the player's
// terminal (the game runs, but nothing it stores outlives the process).
#pragma once

#include <memory>
#include <string>

#include "core/IPreferenceStore.h"

namespace platform {

class PreferenceStoreOpener {
public:
    struct Result {
        std::unique_ptr<core::IPreferenceStore> store;
        bool isPersistent = false;  // false: the in-memory fallback
        std::string message;        // why the fallback was taken; empty when persistent
    };
    // `dataDir` is the private data directory; the database is BuildConfig::PREFERENCES_FILE in it.
    static Result Open(const std::string& dataDir);
};

}  // namespace platform
