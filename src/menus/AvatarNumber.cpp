/*
 * Reads the number out of an avatar image name and collects the image names that avatar lists are
 * built from.
 */
#include "menus/AvatarNumber.h"

#include <charconv>

#include "content/AvatarManager.h"
#include "engine/Resources.h"

namespace menus {

std::optional<int> AvatarNumber::FromImageName(const std::string& imageName) {
    const size_t first = imageName.find('_');
    if (first == std::string::npos) return std::nullopt;
    const size_t second = imageName.find('_', first + 1);
    // Cuts out the text between the first two underscores, or up to the end when there is only
    // one. For "UserIcon_07_x" the underscores are at 8 and 11, so two characters from index 9
    // give "07".
    const std::string piece = imageName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end pointer
    // check turns down "7a". An overflowing number sets ec.
    if (ec != std::errc() || ptr != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    return value;
}

std::vector<std::string> AvatarNumber::VisibleAvatarImages() {
    std::vector<std::string> images;
    for (const content::AvatarItem& item : content::AvatarManager::AllVisibleAvatars()) {
        if (std::optional<std::string> image = item.Image(); image && !image->empty()) images.push_back(*image);
    }
    if (images.empty()) images = engine::Resources::SpriteNamesWithPrefix("UserIcon_");
    return images;
}

}  // namespace menus
