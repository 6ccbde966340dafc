// A data directory held in memory: the same plain-name rules as the file system's, no disk.
// The headless harness uses it when a long run only needs what the files hold while it runs
// (the simulator's thousands of matches each keep a replay).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "core/IDataDirectory.h"

namespace platform {

class MemoryDataDirectory final : public core::IDataDirectory {
public:
    // path: what Path() reports; nothing is ever written there.
    explicit MemoryDataDirectory(std::string path) : m_path(std::move(path)) {}

    std::string Path() const override { return m_path; }
    std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) const override;
    bool WriteFile(const std::string& name, const std::string& contents) override;
    bool FileExists(const std::string& name) const override;
    bool DeleteFile(const std::string& name) override;

private:
    std::string m_path;
    std::unordered_map<std::string, std::string> mapFiles;
};

}  // namespace platform
