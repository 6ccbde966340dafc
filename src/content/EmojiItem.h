// One emoji reaction of the emoji catalogue and the key names of its JSON object. Content only.
#pragma once

#include "content/CatalogueItem.h"

namespace content {

struct EmojiItemSchema : CatalogueItemSchema {};

// Name is what is sent to the other players; Image is the picker sprite, while the flying
// emoji shows "Emoji_" followed by Name.
class EmojiItem : public CatalogueItem {
public:
    using CatalogueItem::CatalogueItem;
};

}  // namespace content
