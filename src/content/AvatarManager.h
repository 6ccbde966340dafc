// The avatar catalogue: the "Avatar" document (root key "avataritems"), read-only. Content only.
#pragma once

#include <vector>

#include "content/AvatarItem.h"
#include "content/BaseConfig.h"

namespace content {

class AvatarManager final : public BaseConfig<AvatarManager, AvatarItem> {
public:
    static constexpr const char* RESOURCE_NAME = "Avatar";
    static constexpr const char* ROOT_KEY = "avataritems";

    // Every avatar in document order; empty when the document has none.
    static std::vector<AvatarItem> AllAvatars();
    // The visible avatars by ascending SortOrder (equal orders keep document order).
    static std::vector<AvatarItem> AllVisibleAvatars();
    static std::vector<AvatarItem> AllVisibleAvatarsNoFB() { return AllVisibleAvatars(); }

    std::string ResourceName() const override { return RESOURCE_NAME; }
    std::optional<std::string> RootKey() const override { return ROOT_KEY; }
    Converter ItemConverter() const override {
        return [](JsonPtr item) { return AvatarItem(std::move(item)); };
    }
    void Save() override {}  // shipped content; nothing to persist
};

}  // namespace content
