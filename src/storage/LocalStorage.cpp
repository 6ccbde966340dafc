/*
 * Owns the process-wide store and builds further operations on the basic ones that implementations
 * supply. Instance() creates a DefaultLocalStorage when there is none or when another preference
 * store has been installed, and the generation counter shows others that the object changed.
 * Booleans and arrays become integers and joined strings before they reach SetInt and SetString,
 * so they are stored the way those are. The free functions at the end do the joining, splitting
 * and float formatting, for the implementations as well.
 */
#include "storage/LocalStorage.h"

#include <charconv>

#include "core/IPreferenceStore.h"
#include "core/Service.h"
#include "storage/DefaultLocalStorage.h"

namespace storage {

// [SECTION] Process-wide store

std::unique_ptr<LocalStorage>& LocalStorage::Slot() {
    static std::unique_ptr<LocalStorage> instance;
    return instance;
}

namespace {
// The preference-store installation the instance was created over. The app installs one store
// for its whole run; a test harness installs a new one per test, which starts a fresh run.
unsigned long long s_iBoundInstall = 0;
}  // namespace

LocalStorage& LocalStorage::Instance() {
    std::unique_ptr<LocalStorage>& slot = Slot();
    const unsigned long long iInstall = core::Service<core::IPreferenceStore>::InstallCount();
    // The old store is destroyed here, so a reference kept from an earlier call dangles from then
    // on; fetch the store through Instance() each time.
    if (slot && iInstall != s_iBoundInstall) slot.reset();
    if (!slot) {
        slot = std::make_unique<DefaultLocalStorage>();
        s_iBoundInstall = iInstall;
        // Counting from 0, the first call gives 1, ResetInstance() then gives 2 and the next call
        // 3, while a replacement after a new installation counts once.
        ++s_iGeneration;
    }
    return *slot;
}

void LocalStorage::ResetInstance() {
    Slot().reset();
    ++s_iGeneration;
}

// [SECTION] Derived reads

std::optional<std::vector<std::string>> LocalStorage::GetStringArray(const std::string& key) {
    const std::optional<std::string> text = GetString(key);
    // An empty list and a list of one empty string are both stored as empty text, so both read
    // back as none.
    if (!text || text->empty()) return std::nullopt;
    return SplitAtSeparator(*text, SEPARATOR());
}

bool LocalStorage::GetBool(const std::string& key) { return GetInt(key) == 1; }

int32_t LocalStorage::GetIntOrDefault(const std::string& key) { return HasKey(key) ? GetInt(key) : DEFAULT_INT; }

float LocalStorage::GetFloatOrDefault(const std::string& key) { return HasKey(key) ? GetFloat(key) : DEFAULT_FLOAT; }

std::string LocalStorage::GetStringOrDefault(const std::string& key) {
    if (!HasKey(key)) return DEFAULT_STRING;
    return GetString(key).value_or(DEFAULT_STRING);
}

bool LocalStorage::GetBoolOrDefault(const std::string& key) { return HasKey(key) && GetInt(key) == 1; }

// [SECTION] Derived writes

bool LocalStorage::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    return SetString(key, JoinWithSeparator(values, SEPARATOR()));
}

bool LocalStorage::SetBool(const std::string& key, bool value) { return SetInt(key, value ? 1 : 0); }

// An absent key counts as 0, so the first Increment stores 1.
void LocalStorage::Increment(const std::string& key) { SetInt(key, GetIntOrDefault(key) + 1); }

void LocalStorage::Decrement(const std::string& key) { SetInt(key, GetIntOrDefault(key) - 1); }

void LocalStorage::SaveWithHash() { Save(); }

// [SECTION] Diagnostic rendering

std::string LocalStorage::GetSerializedDataJSON() { return GetSerializedDataJSON(GetSerializedData()); }

std::string LocalStorage::GetSerializeDataForHashJSON() { return GetSerializedDataJSON(GetSerializedDataForHash()); }

// Items come in key order, as ValueMap is sorted: a = 1 and b = "x" give { "a":1, "b":"x" }. An
// empty map gives the braces with two spaces between them.
std::string LocalStorage::GetSerializedDataJSON(const ValueMap& dict) {
    std::string out = "{ ";
    bool isFirst = true;
    for (const auto& [key, value] : dict) {
        if (!isFirst) out += ", ";
        isFirst = false;
        out += '"' + key + "\":";
        if (const int32_t* i = std::get_if<int32_t>(&value)) out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value)) out += FloatToText(*f);
        else out += '"' + std::get<std::string>(value) + '"';
    }
    out += " }";
    return out;
}

// [SECTION] Encoding helpers

std::string JoinWithSeparator(const std::vector<std::string>& values, char separator) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += separator;
        out += values[i];
    }
    return out;
}

std::vector<std::string> SplitAtSeparator(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // For "a,,b" start moves from 0 to 2 to 3, and the parts are "a", "" and "b". After a
        // trailing separator start equals the text's length, where find gives npos and substr an
        // empty last part.
        start = at + 1;
    }
}

std::string FloatToText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

}  // namespace storage
