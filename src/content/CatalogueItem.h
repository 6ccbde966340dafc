// One record of a picture catalogue (avatars, emoji) and the key names its JSON object shares
// with every such catalogue. Content only.
#pragma once

#include <optional>
#include <string>

#include "content/BaseModel.h"

namespace content {

struct CatalogueItemSchema {
    static constexpr const char* Sort = "sort";
    static constexpr const char* Id = "id";
    static constexpr const char* Name = "nm";
    static constexpr const char* Image = "img";
    static constexpr const char* IsVisible = "isv";
};

class CatalogueItem : public BaseModel {
public:
    using BaseModel::BaseModel;

    int32_t SortOrder() const { return GetInt(CatalogueItemSchema::Sort); }      // 0 when absent
    std::optional<std::string> Id() const { return GetString(CatalogueItemSchema::Id); }
    std::optional<std::string> Name() const { return GetString(CatalogueItemSchema::Name); }
    std::optional<std::string> Image() const { return GetString(CatalogueItemSchema::Image); }
    bool IsVisible() const { return GetBool(CatalogueItemSchema::IsVisible); }  // false when absent
};

}  // namespace content
