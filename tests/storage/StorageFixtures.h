// Small fakes for the store tests: a preference store that tells whether every write was
// flushed before the call returned, a data directory whose writes can be made to fail, and a
// scoped capture of the Util log.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/IDataDirectory.h"
#include "core/Util.h"
#include "platform/common/MemoryPreferenceStore.h"

namespace storagetest {

class FlushCheckingStore final : public core::IPreferenceStore {
public:
    int GetInt(const std::string& key, int d) const override { return inner.GetInt(key, d); }
    std::optional<int64_t> GetInt64(const std::string& key) const override { return inner.GetInt64(key); }
    float GetFloat(const std::string& key, float d) const override { return inner.GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override { return inner.GetString(key, d); }
    bool SetInt(const std::string& key, int v) override { return Dirty(inner.SetInt(key, v)); }
    bool SetFloat(const std::string& key, float v) override { return Dirty(inner.SetFloat(key, v)); }
    bool SetString(const std::string& key, const std::string& v) override { return Dirty(inner.SetString(key, v)); }
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    bool DeleteKey(const std::string& key) override { return inner.DeleteKey(key); }
    bool DeleteAll() override { return inner.DeleteAll(); }
    bool Dirty(bool isStored) {
        isDirty = isDirty || isStored;
        return isStored;
    }
    void Flush() override { isDirty = false; ++iFlushes; }
    uint64_t Revision() const override { return inner.Revision(); }

    platform::MemoryPreferenceStore inner;
    bool isDirty = false;  // a write happened after the last flush
    int iFlushes = 0;
};

class FakeDataDirectory final : public core::IDataDirectory {
public:
    std::string Path() const override { return "/fake-data"; }
    std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) const override {
        auto it = mapFiles.find(name);
        if (it == mapFiles.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool WriteFile(const std::string& name, const std::string& contents) override {
        if (isWriteFailing) return false;  // as a full disk: the old file stays as it was
        mapFiles[name] = contents;
        return true;
    }
    bool FileExists(const std::string& name) const override { return mapFiles.count(name) != 0; }
    bool DeleteFile(const std::string& name) override { return mapFiles.erase(name) != 0; }

    std::map<std::string, std::string> mapFiles;
    bool isWriteFailing = false;
};

class LogCapture {
public:
    LogCapture() {
        Util::SetLogListener([this](Util::LogLevel, std::string_view line) { listLines.emplace_back(line); });
    }
    ~LogCapture() { Util::SetLogListener({}); }
    bool Contains(std::string_view part) const {
        for (const std::string& line : listLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> listLines;
};

}  // namespace storagetest
