/*
 * Passes typed reads and writes on to a preference store and keeps an ordered in-memory list of
 * registered keys with their type tags. SetInt, SetFloat and SetString register the key first,
 * then store the value, then flush, so one flush covers both. The list is loaded at construction
 * and written back whole when a key is added or removed; GetSerializedData walks it to decide
 * which keys to read and how. The preference store is looked up again for each operation, and
 * without one reads give defaults and nothing is written.
 */
#include "storage/DefaultLocalStorage.h"

#include <algorithm>

#include "core/IPreferenceStore.h"
#include "core/Service.h"
#include "core/Util.h"

namespace storage {

// The registry is read from whichever store Store() finds at this moment. With none available
// HasKey gives false and the registry starts empty, so the preference store has to be in place
// first.
DefaultLocalStorage::DefaultLocalStorage(core::IPreferenceStore* store) : m_store(store) { DeSerializeKeys(); }

core::IPreferenceStore* DefaultLocalStorage::Store() const {
    if (m_store != nullptr) return m_store;
    return core::Service<core::IPreferenceStore>::Get();
}

// [SECTION] Typed values

int32_t DefaultLocalStorage::GetInt(const std::string& key) {
    core::IPreferenceStore* store = Store();
    return store ? store->GetInt(key, DEFAULT_INT) : DEFAULT_INT;
}

float DefaultLocalStorage::GetFloat(const std::string& key) {
    core::IPreferenceStore* store = Store();
    return store ? store->GetFloat(key, DEFAULT_FLOAT) : DEFAULT_FLOAT;
}

std::optional<std::string> DefaultLocalStorage::GetString(const std::string& key) {
    core::IPreferenceStore* store = Store();
    return store ? store->GetString(key, DEFAULT_STRING) : std::string(DEFAULT_STRING);
}

std::optional<int64_t> DefaultLocalStorage::GetInt64(const std::string& key) {
    core::IPreferenceStore* store = Store();
    return store ? store->GetInt64(key) : std::nullopt;
}

bool DefaultLocalStorage::SetInt(const std::string& key, int32_t value) {
    // Without a preference store the key still enters dicKEYS in memory, while isStored stays
    // false and Save logs the error.
    AddKey(key, TYPE_INT);
    core::IPreferenceStore* store = Store();
    const bool isStored = store != nullptr && store->SetInt(key, value);
    Save();
    return isStored;
}

bool DefaultLocalStorage::SetFloat(const std::string& key, float value) {
    AddKey(key, TYPE_FLOAT);
    core::IPreferenceStore* store = Store();
    const bool isStored = store != nullptr && store->SetFloat(key, value);
    Save();
    return isStored;
}

bool DefaultLocalStorage::SetString(const std::string& key, const std::string& value) {
    AddKey(key, TYPE_STRING);
    core::IPreferenceStore* store = Store();
    const bool isStored = store != nullptr && store->SetString(key, value);
    Save();
    return isStored;
}

void DefaultLocalStorage::SetStringWithoutKey(const std::string& key, const std::string& value) {
    if (core::IPreferenceStore* store = Store()) store->SetString(key, value);
}

// [SECTION] Store management

bool DefaultLocalStorage::HasKey(const std::string& key) {
    core::IPreferenceStore* store = Store();
    return store != nullptr && store->HasKey(key);
}

void DefaultLocalStorage::Save() {
    if (core::IPreferenceStore* store = Store()) {
        store->Flush();
    } else {
        Util::LogError("[DefaultLocalStorage] no preference store installed; nothing is kept");
    }
}

void DefaultLocalStorage::DeleteKey(const std::string& key) {
    // RemoveKey rewrites the registry only when the key was listed; the preference itself is
    // deleted either way, which covers keys written with SetStringWithoutKey.
    RemoveKey(key);
    if (core::IPreferenceStore* store = Store()) store->DeleteKey(key);
}

void DefaultLocalStorage::DeleteAll() {
    Util::Log("[DefaultLocalStorage] DeleteAll - " + std::to_string(dicKEYS.size()));
    dicKEYS.clear();
    if (core::IPreferenceStore* store = Store()) store->DeleteAll();
}

LocalStorage::ValueMap DefaultLocalStorage::GetSerializedData() {
    ValueMap data;
    for (const auto& [key, type] : dicKEYS) {
        // AddKey runs before the value is written, so the registry can hold a key whose value
        // never reached the store. Such a key is left out instead of showing up as a default.
        if (!HasKey(key)) continue;
        if (type == TYPE_INT) data[key] = GetInt(key);
        else if (type == TYPE_FLOAT) data[key] = GetFloat(key);
        else if (type == TYPE_STRING) data[key] = GetString(key).value_or(DEFAULT_STRING);
    }
    return data;
}

// [SECTION] Registry

const std::string* DefaultLocalStorage::TypeOf(const std::string& key) const {
    auto it = std::find_if(dicKEYS.begin(), dicKEYS.end(), [&](const auto& entry) { return entry.first == key; });
    return it == dicKEYS.end() ? nullptr : &it->second;
}

void DefaultLocalStorage::AddKey(const std::string& key, const std::string& type) {
    if (TypeOf(key) != nullptr) return;
    dicKEYS.emplace_back(key, type);
    WriteRegistry();
}

void DefaultLocalStorage::RemoveKey(const std::string& key) {
    auto it = std::find_if(dicKEYS.begin(), dicKEYS.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == dicKEYS.end()) return;
    dicKEYS.erase(it);
    WriteRegistry();
}

std::string DefaultLocalStorage::SerializeKeys() const {
    std::vector<std::string> entries;
    entries.reserve(dicKEYS.size());
    for (const auto& [key, type] : dicKEYS) entries.push_back(key + ":" + type);
    return JoinWithSeparator(entries, SEPARATOR());
}

// SetString here would enter KEYS_KEY in the registry as a key of its own and flush as well.
void DefaultLocalStorage::WriteRegistry() { SetStringWithoutKey(KEYS_KEY, SerializeKeys()); }

void DefaultLocalStorage::DeSerializeKeys() {
    if (!HasKey(KEYS_KEY)) return;
    // Entries are split at the separator first and each one at ':' second, so "a:int,b:string"
    // registers a as int and b as string. The empty text written after the last key is removed
    // splits into one empty entry, which has a single part and is skipped below.
    for (const std::string& entry : SplitAtSeparator(GetString(KEYS_KEY).value_or(""), SEPARATOR())) {
        const std::vector<std::string> parts = SplitAtSeparator(entry, ':');
        if (parts.size() < 2) continue;
        // Keys already listed keep their type, so calling this again adds nothing twice.
        if (TypeOf(parts[0]) != nullptr) continue;
        dicKEYS.emplace_back(parts[0], parts[1]);
    }
}

}  // namespace storage
