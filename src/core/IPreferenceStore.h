// The platform's preference store: typed values (int, float, string) by key, with has-key,
// delete, delete-all and flush. The desktop keeps it in SQLite, tests in memory.
#pragma once

#include <string>

namespace core {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    // Reads give the default when the key is absent or holds another type.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    // Every write is durable when it returns.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;
};

}  // namespace core
