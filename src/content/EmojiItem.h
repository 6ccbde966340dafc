// One emoji reaction of the emoji catalogue and the key names of its JSON object. Content only.
#pragma once

#include <optional>
#include <string>

#include "content/BaseModel.h"

namespace content {

struct EmojiItemSchema {
    static constexpr const char* Sort = "sort";
    static constexpr const char* Id = "id";
    static constexpr const char* Name = "nm";
    static constexpr const char* Image = "img";
    static constexpr const char* IsVisible = "isv";
};

class EmojiItem : public BaseModel {
public:
    using BaseModel::BaseModel;

    int32_t SortOrder() const { return GetInt(EmojiItemSchema::Sort); }      // 0 when absent
    std::optional<std::string> Id() const { return GetString(EmojiItemSchema::Id); }
    // The name sent to the other players.
    std::optional<std::string> Name() const { return GetString(EmojiItemSchema::Name); }
    // The picker sprite; the flying emoji shows "Emoji_" followed by Name.
    std::optional<std::string> Image() const { return GetString(EmojiItemSchema::Image); }
    bool IsVisible() const { return GetBool(EmojiItemSchema::IsVisible); }  // false when absent
};

}  // namespace content
