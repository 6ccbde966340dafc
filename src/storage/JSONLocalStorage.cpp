/*
 * Answers reads from a JSON object held in memory and writes that whole object out after a change.
 * Construction runs Initialize, which loads through ReadDataFromFile and Deserialize and puts an
 * empty object in place if the text was rejected. The setters go through Set, which updates the
 * object and then calls WriteDataToFile; DeleteKey and DeleteAll reach the same writer through
 * Save. DATA can be null between a rejected Deserialize and the next Initialize, so code that uses
 * it checks it first, directly or through HasKey.
 */
#include "storage/JSONLocalStorage.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/IDataDirectory.h"
#include "core/JsonText.h"
#include "core/Service.h"
#include "core/Util.h"

namespace storage {

using nlohmann::json;

struct JSONLocalStorage::Data {
    json object = json::object();
};

namespace {

constexpr int kMaxNesting = 64;
constexpr const char* kKeptCopySuffix = ".unreadable";

// The replace handler matters here: the default one throws on text that is not valid UTF-8, and
// logging a bad value must not do that.
void LogUnconvertible(const std::string& key, const json& value, const char* type) {
    Util::LogError("[JSONLocalStorage] value of '" + key + "' is not " + type + ": " +
                   value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Strips what std::from_chars would stop at: white space at both ends, then one leading '+', so "
// +42 " becomes "42". The result points into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

std::optional<int32_t> ToInt(const json& value) {
    if (value.is_null()) return 0;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // The unsigned test has to come first because is_number_integer() is true for unsigned numbers
    // too. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test; here
    // it gives none.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    if (value.is_number_float()) {
        // Rounding comes before the range test, which in turn guards the cast, as a double outside
        // int32_t has no defined conversion. 2.5 gives 2, 3.5 gives 4, and 2147483647.5 rounds to
        // 2147483648 and gives none.
        const double d = std::nearbyint(value.get<double>());  // to nearest, ties to even
        if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    if (value.is_string()) {
        const std::string_view text = Trimmed(value.get_ref<const std::string&>());
        int32_t out = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole text has to be consumed: "42" passes, while "42x" and "12.5" stop early and
        // "3000000000" is out of range, so these give none.
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::optional<float> ToFloat(const json& value) {
    if (value.is_null()) return 0.0f;
    if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value.is_string()) {
        const std::string_view text = Trimmed(value.get_ref<const std::string&>());
        float out = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::string ToText(const json& value) {
    // Strings come back without quotes; numbers, booleans and nested values fall through to their
    // compact JSON text, 12 as "12" and true as "true".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A float is kept as the double that prints as the float's shortest text, so the file says 0.1
// and not 0.10000000149011612.
json FloatJson(float value) {
    // JSON has no NaN or infinity, and the library would write either as null, so zero is stored
    // instead.
    if (!std::isfinite(value)) return json(0.0);
    const std::string text = FloatToText(value);
    double d = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    // A double keeps the number a JSON float even when it is whole: 3 passes through the text "3"
    // and is written as 3.0, so a later load still sees a float.
    return json(d);
}

}  // namespace

JSONLocalStorage::JSONLocalStorage(core::IDataDirectory* dataDirectory) : m_dataDirectory(dataDirectory) {
    // A virtual call made in a constructor runs this class's version, so overrides in a derived
    // class take no part in this first load.
    Initialize();
}

// Defaulted here and not in the header, as unique_ptr can delete a Data only where that type is
// complete.
JSONLocalStorage::~JSONLocalStorage() = default;

core::IDataDirectory* JSONLocalStorage::Directory() const {
    if (m_dataDirectory != nullptr) return m_dataDirectory;
    return core::Service<core::IDataDirectory>::Get();
}

std::string JSONLocalStorage::FILE_PATH() const {
    core::IDataDirectory* dir = Directory();
    return (dir ? dir->Path() : std::string()) + "/" + FILE_NAME;
}

bool JSONLocalStorage::HasData() const { return DATA != nullptr; }

// [SECTION] File

void JSONLocalStorage::Initialize() {
    ReadDataFromFile();
    if (!DATA) DATA = std::make_unique<Data>();
}

void JSONLocalStorage::ReadDataFromFile() {
    core::IDataDirectory* dir = Directory();
    std::optional<std::string> text;
    if (dir != nullptr && dir->FileExists(FILE_NAME)) {
        text = dir->ReadFile(FILE_NAME, MAX_FILE_BYTES);
        if (!text) Util::LogError("[JSONLocalStorage] " + FILE_PATH() + " cannot be read; starting empty");
    }
    Deserialize(text);
    // An unreadable store is replaced on the next write; keep the player's old bytes beside it.
    if (!DATA && text && dir != nullptr) dir->WriteFile(std::string(FILE_NAME) + kKeptCopySuffix, *text);
}

void JSONLocalStorage::Deserialize(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        DATA = std::make_unique<Data>();
        return;
    }
    // Text nested too deeply is not parsed; it gets the discarded value that parse returns for a
    // syntax error when exceptions are off. Neither that nor valid JSON of another kind, such as
    // [1,2], is an object, so both end in the reset below.
    json parsed = core::IsJsonNestingWithin(*text, kMaxNesting) ? json::parse(*text, nullptr, false) : json(json::value_t::discarded);
    if (parsed.is_object()) {
        DATA = std::make_unique<Data>();
        DATA->object = std::move(parsed);
        return;
    }
    Util::LogError("[JSONLocalStorage] " + FILE_PATH() + " holds no JSON object; starting empty");
    DATA.reset();
}

std::optional<std::string> JSONLocalStorage::Serialize() const {
    if (!DATA) return std::nullopt;
    // Text that is not valid UTF-8 is written with replacement characters instead of failing.
    return DATA->object.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool JSONLocalStorage::WriteDataToFile() {
    const std::optional<std::string> text = Serialize();
    if (!text) return false;
    core::IDataDirectory* dir = Directory();
    if (dir == nullptr || !dir->WriteFile(FILE_NAME, *text)) {
        Util::LogError("[JSONLocalStorage] cannot write " + FILE_PATH() + "; the previous file is kept");
        return false;
    }
    return true;
}

// [SECTION] Values

int32_t JSONLocalStorage::GetInt(const std::string& key) {
    if (!HasKey(key)) return DEFAULT_INT;
    const json& value = DATA->object.at(key);
    if (std::optional<int32_t> i = ToInt(value)) return *i;
    LogUnconvertible(key, value, "an integer");
    return DEFAULT_INT;
}

float JSONLocalStorage::GetFloat(const std::string& key) {
    if (!HasKey(key)) return DEFAULT_FLOAT;
    const json& value = DATA->object.at(key);
    if (std::optional<float> f = ToFloat(value)) return *f;
    LogUnconvertible(key, value, "a number");
    return DEFAULT_FLOAT;
}

std::optional<std::string> JSONLocalStorage::GetString(const std::string& key) {
    if (!HasKey(key)) return std::nullopt;
    return ToText(DATA->object.at(key));
}

bool JSONLocalStorage::Set(const std::string& key, const Value& value) {
    if (!DATA) return false;
    if (const int32_t* i = std::get_if<int32_t>(&value)) DATA->object[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) DATA->object[key] = FloatJson(*f);
    else DATA->object[key] = std::get<std::string>(value);
    // The running app keeps seeing what it wrote; the caller learns that the file did not.
    return WriteDataToFile();
}

std::optional<int64_t> JSONLocalStorage::GetInt64(const std::string& key) {
    if (!HasKey(key)) return std::nullopt;
    const json& value = DATA->object.at(key);
    // Unlike GetInt, nothing is converted: 5.0, true and "5" give none. This test keeps a number
    // above INT64_MAX from wrapping to a negative one; the next accepts signed and unsigned
    // integers alike.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

bool JSONLocalStorage::SetInt(const std::string& key, int32_t value) { return Set(key, value); }
bool JSONLocalStorage::SetFloat(const std::string& key, float value) { return Set(key, value); }
bool JSONLocalStorage::SetString(const std::string& key, const std::string& value) { return Set(key, value); }

bool JSONLocalStorage::HasKey(const std::string& key) { return DATA && DATA->object.contains(key); }

void JSONLocalStorage::DeleteKey(const std::string& key) {
    if (!HasKey(key)) return;
    DATA->object.erase(key);
    Save();
}

void JSONLocalStorage::DeleteAll() {
    if (!DATA) return;
    DATA->object = json::object();
    Save();
}

LocalStorage::ValueMap JSONLocalStorage::GetSerializedData() {
    ValueMap data;
    if (!DATA) return data;
    for (const auto& [key, value] : DATA->object.items()) {
        // Floats are picked out first because is_number() holds for them too and ToInt would round
        // them. A whole number beyond int32_t, such as 3000000000, shows as 0 without a log line,
        // and nulls, arrays and objects show as text.
        if (value.is_number_float()) data[key] = static_cast<float>(value.get<double>());
        else if (value.is_number() || value.is_boolean()) data[key] = ToInt(value).value_or(DEFAULT_INT);
        else data[key] = ToText(value);
    }
    return data;
}

}  // namespace storage
