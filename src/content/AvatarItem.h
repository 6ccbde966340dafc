// One avatar of the avatar catalogue and the key names of its JSON object. Content only.
#pragma once

#include <optional>
#include <string>

#include "content/BaseModel.h"

namespace content {

struct AvatarItemSchema {
    static constexpr const char* Sort = "sort";
    static constexpr const char* Id = "id";
    static constexpr const char* Name = "nm";
    static constexpr const char* Image = "img";
    static constexpr const char* IsVisible = "isv";
};

class AvatarItem : public BaseModel {
public:
    using BaseModel::BaseModel;

    int32_t SortOrder() const { return GetInt(AvatarItemSchema::Sort); }      // 0 when absent
    std::optional<std::string> Id() const { return GetString(AvatarItemSchema::Id); }
    std::optional<std::string> Name() const { return GetString(AvatarItemSchema::Name); }
    // The sprite, "UserIcon_" and a two-digit number.
    std::optional<std::string> Image() const { return GetString(AvatarItemSchema::Image); }
    bool IsVisible() const { return GetBool(AvatarItemSchema::IsVisible); }  // false when absent
};

}  // namespace content
