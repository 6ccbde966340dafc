// The emoji catalogue: the "Emoji" document (root key "emojiitems"), read-only. Content only.
#pragma once

#include <vector>

#include "content/EmojiItem.h"
#include "content/BaseConfig.h"

namespace content {

class EmojiManager final : public BaseConfig<EmojiManager, EmojiItem> {
public:
    static constexpr const char* RESOURCE_NAME = "Emoji";
    static constexpr const char* ROOT_KEY = "emojiitems";

    // Every emoji in document order; empty when the document has none.
    static std::vector<EmojiItem> AllAvatars();
    // The visible emoji by ascending SortOrder (equal orders keep document order).
    static std::vector<EmojiItem> AllVisibleAvatars();

    std::string ResourceName() const override { return RESOURCE_NAME; }
    std::optional<std::string> RootKey() const override { return ROOT_KEY; }
    Converter ItemConverter() const override {
        return [](JsonPtr item) { return EmojiItem(std::move(item)); };
    }
    void Save() override {}  // shipped content; nothing to persist
};

}  // namespace content
