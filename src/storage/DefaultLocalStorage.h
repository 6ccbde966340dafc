// The store the app runs on: values live in the platform's preference store, and a registry of
// every key written (with the type it was first written as) is kept under "__KEYS" as
// "key:type" entries joined with ",". Core service interfaces only; no platform library.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "storage/LocalStorage.h"

namespace core { class IPreferenceStore; }

namespace storage {

class DefaultLocalStorage final : public LocalStorage {
public:
    // The registry's own preference key.
    static constexpr const char* KEYS_KEY = "__KEYS";

    // With no store given, every operation uses the preference store installed as the core
    // service at that moment; the caller of an explicit store keeps it alive.
    explicit DefaultLocalStorage(core::IPreferenceStore* store = nullptr);

    int32_t GetInt(const std::string& key) override;
    std::optional<int64_t> GetInt64(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    // An absent key reads as the empty string, never as none.
    std::optional<std::string> GetString(const std::string& key) override;

    bool SetInt(const std::string& key, int32_t value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;

    void Initialize() override {}
    bool HasKey(const std::string& key) override;
    void Save() override;
    bool ValidateStorage() override { return true; }
    // Unregisters the key and deletes it; no flush.
    void DeleteKey(const std::string& key) override;
    // Clears the registry and every preference of the app, "__KEYS" included; no flush.
    void DeleteAll() override;
    ValueMap GetSerializedData() override;
    ValueMap GetSerializedDataForHash() override { return {}; }

    // [SECTION] Registry
    // Registers key with type unless it is registered already (with any type): the first type
    // written wins, and "__KEYS" is rewritten only for a new key.
    void AddKey(const std::string& key, const std::string& type);
    void RemoveKey(const std::string& key);
    std::string SerializeKeys() const;
    void DeSerializeKeys();
    // A preference write that leaves the registry alone and does not flush.
    void SetStringWithoutKey(const std::string& key, const std::string& value);

    // The registry in its persisted order (first registration first).
    const std::vector<std::pair<std::string, std::string>>& Keys() const { return dicKEYS; }

private:
    core::IPreferenceStore* Store() const;
    const std::string* TypeOf(const std::string& key) const;
    void WriteRegistry();

    core::IPreferenceStore* m_store = nullptr;  // null: the installed service
    std::vector<std::pair<std::string, std::string>> dicKEYS;  // key -> type tag, in first-write order
};

}  // namespace storage
