/*
 * Hands out copies of the avatar catalogue's records: the vectors belong to the caller, but each
 * copied record still shares its JSON object with the catalogue.
 */
#include "content/AvatarManager.h"

#include <algorithm>

#include "core/Util.h"

namespace content {

std::vector<AvatarItem> AvatarManager::AllAvatars() { return Instance().Items().value_or(std::vector<AvatarItem>{}); }

std::vector<AvatarItem> AvatarManager::AllVisibleAvatars() {
    const std::optional<std::vector<AvatarItem>>& items = Instance().Items();
    std::vector<AvatarItem> visible =
        Util::FilterList(items ? &*items : nullptr, [](const AvatarItem& item) { return item.IsVisible(); });
    // An avatar with no sort value reads 0 and so precedes those numbered from 1.
    std::stable_sort(visible.begin(), visible.end(),
                     Util::GetComparisonAscending<AvatarItem>([](const AvatarItem& item) { return item.SortOrder(); }));
    return visible;
}

}  // namespace content
