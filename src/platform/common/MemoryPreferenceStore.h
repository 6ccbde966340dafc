// A preference store held in memory: the headless harness's, and the desktop's fallback when
// the data directory cannot be written.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "core/IPreferenceStore.h"

namespace platform {

class MemoryPreferenceStore final : public core::IPreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue) const override;
    std::optional<int64_t> GetInt64(const std::string& key) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool SetInt(const std::string& key, int value) override { return Put(key, value); }
    bool SetFloat(const std::string& key, float value) override { return Put(key, value); }
    bool SetString(const std::string& key, const std::string& value) override { return Put(key, value); }
    bool HasKey(const std::string& key) const override { return mapValues.count(key) != 0; }
    bool DeleteKey(const std::string& key) override {
        ++iRevision;
        return !isFailingWrites && (mapValues.erase(key), true);
    }
    bool DeleteAll() override {
        ++iRevision;
        return !isFailingWrites && (mapValues.clear(), true);
    }
    void Flush() override {}
    uint64_t Revision() const override { return iRevision; }
    size_t Count() const { return mapValues.size(); }
    // Every write fails and changes nothing from now on, as on a full disk (tests).
    void SetFailingWrites(bool isFailing) { isFailingWrites = isFailing; }

private:
    template <class T>
    bool Put(const std::string& key, const T& value) {
        ++iRevision;
        if (isFailingWrites) return false;
        mapValues[key] = value;
        return true;
    }

    bool isFailingWrites = false;
    uint64_t iRevision = 0;
    // Read on every effect played (the sound switch), so hashed rather than ordered.
    std::unordered_map<std::string, std::variant<int, float, std::string>> mapValues;
};

}  // namespace platform
