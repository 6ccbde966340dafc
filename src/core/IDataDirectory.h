// The app's private data directory and whole-file access to it. Names are plain file names
// inside the directory; anything that would leave it is refused.
#pragma once

#include <optional>
#include <string>

namespace core {

class IDataDirectory {
public:
    virtual ~IDataDirectory() = default;
    virtual std::string Path() const = 0;
    // The whole file, or nullopt when missing, unreadable, larger than maxBytes or the name
    // is not a plain file name.
    virtual std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes = 4u << 20) const = 0;
    // Writes a temporary file and renames it over the old one, so a failed write never loses
    // the previous contents. False on failure.
    virtual bool WriteFile(const std::string& name, const std::string& contents) = 0;
    virtual bool FileExists(const std::string& name) const = 0;
    virtual bool DeleteFile(const std::string& name) = 0;
};

}  // namespace core
