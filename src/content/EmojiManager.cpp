/*
 * Gives callers their own vectors of emoji records, either the whole catalogue or the visible ones
 * in order, while the records go on sharing their JSON objects with it.
 */
#include "content/EmojiManager.h"

#include <algorithm>

#include "core/Util.h"

namespace content {

std::vector<EmojiItem> EmojiManager::AllAvatars() { return Instance().Items().value_or(std::vector<EmojiItem>{}); }

std::vector<EmojiItem> EmojiManager::AllVisibleAvatars() {
    const std::optional<std::vector<EmojiItem>>& items = Instance().Items();
    // An emoji without the visibility key reads as hidden and is left out.
    std::vector<EmojiItem> visible =
        Util::FilterList(items ? &*items : nullptr, [](const EmojiItem& item) { return item.IsVisible(); });
    std::stable_sort(visible.begin(), visible.end(),
                     Util::GetComparisonAscending<EmojiItem>([](const EmojiItem& item) { return item.SortOrder(); }));
    return visible;
}

}  // namespace content
