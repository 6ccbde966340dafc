/*
 * Builds the avatar and emoji catalogues as JSON text and registers them under the names their
 * managers load. Item gives both the same record shape, with sort values counting from 1 in list
 * order. Registration must come before the first Instance() of either manager, because a catalogue
 * keeps what it loaded until it is cleared, refreshed or bound to a new data directory.
 */
#include "content/BuiltInDocuments.h"

#include <array>
#include <cstdio>

#include "content/AvatarManager.h"
#include "content/EmojiManager.h"
#include "engine/Resources.h"

namespace content {

namespace {

constexpr int kAvatarCount = 16;  // "UserIcon_01" ... "UserIcon_16", all painted by the art module

// The reactions in picker order: friendly ones first, teasing ones after.
constexpr std::array<const char*, 16> kEmojiNames{"Smile", "Laugh", "Wink",  "Love",   "Cool",    "Kiss",
                                                  "Tongue", "Party", "StarStruck", "Think", "Shock", "Nervous",
                                                  "Sleepy", "Sad",   "Cry",   "Angry"};

// The avatar keys serve emoji too, as both schemas inherit them from CatalogueItemSchema.
Json Item(const std::string& id, const std::string& name, const std::string& image, int iSort) {
    return Json{{AvatarItemSchema::Id, id},
                {AvatarItemSchema::Name, name},
                {AvatarItemSchema::Image, image},
                {AvatarItemSchema::IsVisible, true},
                {AvatarItemSchema::Sort, iSort}};
}

}  // namespace

std::string BuiltInAvatarDocument() {
    Json items = Json::array();
    for (int i = 1; i <= kAvatarCount; ++i) {
        char image[16];
        // Pads to two digits: 7 gives "UserIcon_07", 11 characters plus the terminator.
        std::snprintf(image, sizeof image, "UserIcon_%02d", i);
        items.push_back(Item("avatar_" + std::to_string(i), "Avatar " + std::to_string(i), image, i));
    }
    return Json{{AvatarManager::ROOT_KEY, std::move(items)}}.dump(1);
}

std::string BuiltInEmojiDocument() {
    Json items = Json::array();
    int iSort = 1;
    for (const char* name : kEmojiNames) {
        // Ids follow position: "Smile" comes first and becomes emoji_1 with image "Emoji_Smile",
        // so inserting a name renumbers those after it.
        items.push_back(Item("emoji_" + std::to_string(iSort), name, std::string("Emoji_") + name, iSort));
        ++iSort;
    }
    return Json{{EmojiManager::ROOT_KEY, std::move(items)}}.dump(1);
}

void RegisterBuiltInDocuments() {
    engine::Resources::RegisterText(AvatarManager::RESOURCE_NAME, BuiltInAvatarDocument());
    engine::Resources::RegisterText(EmojiManager::RESOURCE_NAME, BuiltInEmojiDocument());
}

}  // namespace content
