// The avatar number carried by an avatar's image name: the piece after the first "_" read as
// an integer (UserIcon_07 gives 7). None when there is no such number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace menus {

class AvatarNumber {
public:
    static std::optional<int> FromImageName(const std::string& imageName);
    // The images of the visible catalogue avatars in display order; every painted avatar when
    // the catalogue offers none.
    static std::vector<std::string> VisibleAvatarImages();
};

}  // namespace menus
