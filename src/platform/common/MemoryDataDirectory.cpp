/*
 * Keeps files as strings in a map and borrows the name check of FileDataDirectory, so a name
 * refused on disk is refused here too.
 */
#include "platform/common/MemoryDataDirectory.h"

#include "platform/common/FileDataDirectory.h"

namespace platform {

std::optional<std::string> MemoryDataDirectory::ReadFile(const std::string& name, size_t maxBytes) const {
    if (!FileDataDirectory::IsPlainName(name)) return std::nullopt;
    auto it = mapFiles.find(name);
    // A file over the limit reads as if it were missing; one of exactly maxBytes is returned.
    if (it == mapFiles.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
}

bool MemoryDataDirectory::WriteFile(const std::string& name, const std::string& contents) {
    if (!FileDataDirectory::IsPlainName(name)) return false;
    mapFiles[name] = contents;
    return true;
}

bool MemoryDataDirectory::FileExists(const std::string& name) const {
    return FileDataDirectory::IsPlainName(name) && mapFiles.count(name) != 0;
}

bool MemoryDataDirectory::DeleteFile(const std::string& name) {
    return FileDataDirectory::IsPlainName(name) && mapFiles.erase(name) != 0;
}

}  // namespace platform
