// One avatar of the avatar catalogue and the key names of its JSON object. Content only.
#pragma once

#include "content/CatalogueItem.h"

namespace content {

struct AvatarItemSchema : CatalogueItemSchema {};

// Image is the sprite: "UserIcon_" and a two-digit number.
class AvatarItem : public CatalogueItem {
public:
    using CatalogueItem::CatalogueItem;
};

}  // namespace content
