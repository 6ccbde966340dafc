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
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override { mapValues[key] = value; }
    void SetFloat(const std::string& key, float value) override { mapValues[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { mapValues[key] = value; }
    bool HasKey(const std::string& key) const override { return mapValues.count(key) != 0; }
    void DeleteKey(const std::string& key) override { mapValues.erase(key); }
    void DeleteAll() override { mapValues.clear(); }
    void Flush() override {}
    size_t Count() const { return mapValues.size(); }

private:
    // Read on every effect played (the sound switch), so hashed rather than ordered.
    std::unordered_map<std::string, std::variant<int, float, std::string>> mapValues;
};

}  // namespace platform
