// The private data directory on a real file system: whole-file reads and atomic writes
// (temporary file, then rename) of plain file names inside one folder.
#pragma once

#include <string>

#include "core/IDataDirectory.h"

namespace platform {

class FileDataDirectory final : public core::IDataDirectory {
public:
    // Creates the folder when missing. IsUsable() tells whether it can be written.
    explicit FileDataDirectory(std::string path);
    bool IsUsable() const { return m_isUsable; }

    std::string Path() const override { return m_path; }
    std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) const override;
    bool WriteFile(const std::string& name, const std::string& contents) override;
    bool FileExists(const std::string& name) const override;
    bool DeleteFile(const std::string& name) override;

    // A plain file name: no separators, not "." or "..", no control characters, <= 128 bytes.
    static bool IsPlainName(const std::string& name);

private:
    std::string m_path;
    bool m_isUsable = false;
};

// The default data directory: $LUDO_DATA_DIR, else $XDG_DATA_HOME/ludo-parvel, else
// ~/.local/share/ludo-parvel.
std::string DefaultDataDirectory();

}  // namespace platform
