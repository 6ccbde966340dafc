/*
 * Reads typed values out of a shared JSON object. The accessors go through Find, which yields null
 * for a missing record, a record that is not an object or an absent key, and each accessor then
 * picks its own default or throws. Number reads turn the value into text and parse that, so 7 and
 * "7" read the same, while GetBool, GetString and GetStringList test the JSON type. Set writes
 * into the shared object, so every holder of it sees the change.
 */
#include "content/BaseModel.h"

#include <charconv>
#include <stdexcept>

#include "core/Util.h"

namespace content {

namespace {

// The text a value reads as: a string as it is, a number in decimal, anything else as JSON.
std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    // Invalid UTF-8 inside the value is replaced, since the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    std::string_view view = text;
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
    // from_chars accepts no leading plus sign, so it is dropped first.
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    Number out{};
    const auto result = std::from_chars(view.data(), view.data() + view.size(), out);
    // The whole text must be used up: as int32_t, " +12 " gives 12, "12.5" stops at the dot and
    // gives none, and 3000000000 is out of range and gives none.
    if (view.empty() || result.ec != std::errc() || result.ptr != view.data() + view.size()) return std::nullopt;
    return out;
}

}  // namespace

const Json* BaseModel::Find(const std::string& key) const {
    if (!dicRecord || !dicRecord->is_object()) return nullptr;
    auto it = dicRecord->find(key);
    return it == dicRecord->end() ? nullptr : &*it;
}

void BaseModel::LogUnreadable(const std::string& key, const char* type) const {
    // The key must exist here, since the result of Find is dereferenced; the accessors return
    // earlier when it is missing.
    Util::Log("[BaseModel] '" + key + "' is not " + type + ": " + TextOf(*Find(key)));
}

const Json& BaseModel::operator[](const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr) throw std::out_of_range("no value under '" + key + "'");
    return *value;
}

void BaseModel::Set(const std::string& key, Json value) {
    if (!dicRecord || !dicRecord->is_object()) return;
    (*dicRecord)[key] = std::move(value);
}

int32_t BaseModel::GetInt(const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr) return 0;
    // A JSON float fails even when it is whole: 7.0 becomes the text "7.0", so it logs a line and
    // reads 0.
    if (std::optional<int32_t> i = ParseNumber<int32_t>(TextOf(*value))) return *i;
    LogUnreadable(key, "an integer");
    return 0;
}

int64_t BaseModel::GetLong(const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr) return 0;
    if (std::optional<int64_t> i = ParseNumber<int64_t>(TextOf(*value))) return *i;
    LogUnreadable(key, "an integer");
    return 0;
}

float BaseModel::GetFloat(const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr) return 0.0f;
    if (std::optional<float> f = ParseNumber<float>(TextOf(*value))) return *f;
    LogUnreadable(key, "a number");
    return 0.0f;
}

bool BaseModel::GetBool(const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr) return false;
    // Nothing is converted: 1 and "true" both log a line and read false.
    if (value->is_boolean()) return value->get<bool>();
    LogUnreadable(key, "a boolean");
    return false;
}

std::optional<std::string> BaseModel::GetString(const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::string BaseModel::GetAsString(const std::string& key) const {
    const Json* value = Find(key);
    return value == nullptr ? std::string() : TextOf(*value);
}

std::vector<std::string> BaseModel::GetStringList(const std::string& key) const {
    std::vector<std::string> list;
    const Json* value = Find(key);
    if (value == nullptr || !value->is_array()) return list;
    for (const Json& element : *value) {
        // Other elements are dropped, so positions in the list may differ from those in the array.
        if (element.is_string()) list.push_back(element.get<std::string>());
    }
    return list;
}

}  // namespace content
