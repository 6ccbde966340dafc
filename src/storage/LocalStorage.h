// The app's persistent key-value store: 32-bit integers, floats and strings by key, with
// booleans (1 or 0) and string arrays (joined with ",", no escaping) encoded on top. Every
// typed write is flushed before it returns. Engine and core only; no JSON, no platform library.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace storage {

class LocalStorage {
public:
    // A stored value with its stored type.
    using Value = std::variant<int32_t, float, std::string>;
    using ValueMap = std::map<std::string, Value>;

    static constexpr int32_t DEFAULT_INT = 0;
    static constexpr float DEFAULT_FLOAT = 0.0f;
    static constexpr const char* DEFAULT_STRING = "";
    static constexpr const char* TYPE_INT = "int";
    static constexpr const char* TYPE_FLOAT = "float";
    static constexpr const char* TYPE_STRING = "string";

    virtual ~LocalStorage() = default;

    // The process-wide store, a DefaultLocalStorage over the platform's preference store,
    // created on the first call and kept for the rest of the run (a newly installed preference
    // store, as each test harness installs one, starts a new run).
    static LocalStorage& Instance();
    // Drops the process-wide store so that the next Instance() starts as a fresh app run does
    // (tests, after installing a new preference store).
    static void ResetInstance();
    // Bumped whenever Instance() creates a store and whenever ResetInstance() drops one;
    // objects built over the store (Settings) start afresh when it changes.
    static uint64_t InstanceGeneration() { return s_iGeneration; }

    virtual char SEPARATOR() const { return ','; }

    // [SECTION] Typed reads: the type's default when the key is absent or holds another type.
    virtual int32_t GetInt(const std::string& key) = 0;
    // The stored integer at full width; none when absent, of another type or not a whole number.
    virtual std::optional<int64_t> GetInt64(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    // See the implementations for an absent key (empty text, or none).
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    // None when the text is absent or empty; otherwise split at every SEPARATOR, empty elements kept.
    virtual std::optional<std::vector<std::string>> GetStringArray(const std::string& key);
    // Only a stored 1 is true.
    virtual bool GetBool(const std::string& key);
    virtual int32_t GetIntOrDefault(const std::string& key);
    virtual float GetFloatOrDefault(const std::string& key);
    virtual std::string GetStringOrDefault(const std::string& key);
    virtual bool GetBoolOrDefault(const std::string& key);

    // [SECTION] Typed writes: stored and flushed before they return true; false when the value
    // could not be stored (the store keeps what it had).
    virtual bool SetInt(const std::string& key, int32_t value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
    virtual bool SetBool(const std::string& key, bool value);
    virtual void Increment(const std::string& key);
    virtual void Decrement(const std::string& key);

    // [SECTION] Store management
    virtual void Initialize() = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void Save() = 0;
    // Saves; no digest of the data is computed, stored or checked anywhere.
    virtual void SaveWithHash();
    virtual bool ValidateStorage() = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual ValueMap GetSerializedData() = 0;
    virtual ValueMap GetSerializedDataForHash() = 0;

    // "{ " items ", "-separated " }", an item being "key":value, numbers bare and text quoted;
    // nothing is escaped (a diagnostic rendering, not JSON).
    std::string GetSerializedDataJSON();
    std::string GetSerializeDataForHashJSON();
    static std::string GetSerializedDataJSON(const ValueMap& dict);

private:
    static std::unique_ptr<LocalStorage>& Slot();
    static inline uint64_t s_iGeneration = 0;
};

// Joins with the separator, and splits at every separator keeping empty elements.
std::string JoinWithSeparator(const std::vector<std::string>& values, char separator);
std::vector<std::string> SplitAtSeparator(const std::string& text, char separator);
// Shortest decimal text that reads back as the same float ("0.5", "3", "-1.25").
std::string FloatToText(float value);

}  // namespace storage
