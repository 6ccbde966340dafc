// A record over one JSON object with forgiving, typed accessors: a missing or mistyped value
// reads as a default (logged where the value exists but cannot be read as asked), never as a
// failure. Engine, core and the JSON reader only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

using Json = nlohmann::json;
// A JSON document or part of one, shared by whoever holds it; null stands for none.
using JsonPtr = std::shared_ptr<Json>;

class BaseModel {
public:
    BaseModel() = default;
    explicit BaseModel(JsonPtr doc) : dicRecord(std::move(doc)) {}
    virtual ~BaseModel() = default;

    // Replaces the wrapped object (shared, not copied).
    virtual void UpdateDoc(JsonPtr doc) { dicRecord = std::move(doc); }

    // The value under key; a missing key (or no record) throws std::out_of_range.
    const Json& operator[](const std::string& key) const;
    // Replaces or adds the value under key; does nothing while there is no record.
    void Set(const std::string& key, Json value);

    // [SECTION] Typed reads
    // 0 when missing; otherwise the value's text read as a decimal integer (0 and a log line
    // when it is not one).
    int32_t GetInt(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    // 0 when missing; otherwise the value's text read as a number (0 and a log line if not).
    float GetFloat(const std::string& key) const;
    // False when missing; a value that is not a JSON boolean reads false and logs a line.
    bool GetBool(const std::string& key) const;
    // The text when present and a string; otherwise none.
    std::optional<std::string> GetString(const std::string& key) const;
    // The value's text when present (a number gives its decimal text); otherwise empty.
    std::string GetAsString(const std::string& key) const;
    // The string elements of the array under key; empty when missing or not an array.
    std::vector<std::string> GetStringList(const std::string& key) const;

    // The value when present and of type T (bool, an integer type, float, double,
    // std::string or Json for an object); otherwise none.
    template <class T>
    std::optional<T> Get(const std::string& key) const;

    // GetString(key) matched exactly against the member names given.
    template <class E>
    std::optional<E> GetEnum(const std::string& key, std::span<const std::pair<std::string_view, E>> members) const {
        const std::optional<std::string> name = GetString(key);
        if (!name) return std::nullopt;
        for (const auto& [memberName, member] : members) {
            if (memberName == *name) return member;
        }
        return std::nullopt;
    }

    // The converter applied to the object under key, or to null when there is none. The
    // object handed over is a copy, so later changes to this record cannot pull it away.
    template <class T>
    T GetModel(const std::string& key, const std::function<T(JsonPtr)>& converter) const {
        const Json* value = Find(key);
        return converter(value && value->is_object() ? std::make_shared<Json>(*value) : nullptr);
    }

    // None when converter is empty or key holds no array; otherwise converter(element) for each
    // element of the given type (objects by default), in array order.
    template <class T>
    std::optional<std::vector<T>> GetModelListFromArray(const std::string& key, const std::function<T(JsonPtr)>& converter,
                                                        Json::value_t elementType = Json::value_t::object) const {
        const Json* value = Find(key);
        if (!converter || value == nullptr || !value->is_array()) return std::nullopt;
        std::vector<T> list;
        for (const Json& element : *value) {
            if (element.type() == elementType) list.push_back(converter(std::make_shared<Json>(element)));
        }
        return list;
    }

    const JsonPtr& GetRaw() const { return dicRecord; }

protected:
    // The value under key, or null when the key (or the record, or an object) is missing.
    const Json* Find(const std::string& key) const;
    void LogUnreadable(const std::string& key, const char* type) const;

    JsonPtr dicRecord;  // the wrapped object, none until a document is given
};

template <class T>
std::optional<T> BaseModel::Get(const std::string& key) const {
    const Json* value = Find(key);
    if (value == nullptr) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        if (value->is_boolean()) return value->get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value->is_number_integer()) return value->get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value->is_number()) return value->get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value->is_string()) return value->get<std::string>();
    } else if constexpr (std::is_same_v<T, Json>) {
        if (value->is_object()) return *value;
    } else {
        static_assert(sizeof(T) == 0, "BaseModel::Get: unsupported type");
    }
    return std::nullopt;
}

}  // namespace content
