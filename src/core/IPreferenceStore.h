// The platform's preference store: typed values (int, float, string) by key, with has-key,
// delete, delete-all and flush. The desktop keeps it in SQLite, tests in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    // Reads give the default when the key is absent or holds another type. An integer is read
    // at full width: one that does not fit the 32 bits of GetInt reads as the default too.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    // The stored integer at full width; none when the key is absent, holds another type, or
    // holds something that is not a whole number (a damaged or hand-edited value).
    virtual std::optional<int64_t> GetInt64(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    // Every write is durable when it returns true; false means nothing was stored (a full
    // disk, a lost file) and the previous value stays.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    virtual void Flush() = 0;
    // Counts the write calls (set, delete, delete-all) so far, stored or not: a value read while
    // the count was N is still what the store holds as long as the count is N.
    virtual uint64_t Revision() const = 0;
};

}  // namespace core
