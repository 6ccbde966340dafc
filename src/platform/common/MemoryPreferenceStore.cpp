/*
 * Typed reads over one hash map of int, float and string values; a missing key or a value of
 * another type falls back to the default, or to nothing for the 64-bit read.
 */
#include "platform/common/MemoryPreferenceStore.h"

namespace platform {

namespace {
template <class T, class Map>
T Read(const Map& values, const std::string& key, const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // The stored type must match exactly: a key set as the float 2.0 gives GetInt its default, not
    // 2.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}
}  // namespace

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return Read<int>(mapValues, key, defaultValue);
}
std::optional<int64_t> MemoryPreferenceStore::GetInt64(const std::string& key) const {
    auto it = mapValues.find(key);
    if (it == mapValues.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}
float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read<float>(mapValues, key, defaultValue);
}
std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read<std::string>(mapValues, key, defaultValue);
}

}  // namespace platform
