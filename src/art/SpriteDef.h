// Inside the art module: how a sprite family registers its painters. A painter draws in UI
// units on a cairo context already scaled to the target pixels. Not for use outside src/art.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct SpriteDef;
using PaintFn = void (*)(cairo_t* cr, const SpriteDef& def);

struct SpriteDef {
    std::string name;
    float fWidth = 0;   // natural width, UI units
    float fHeight = 0;  // natural height, UI units
    PaintFn paint = nullptr;
    int iParam = 0;     // which member of the family (colour, face value, frame ...)
    int iParam2 = 0;    // a second choice where a family needs one (pressed state ...)
};

using SpriteList = std::vector<SpriteDef>;

// One registration function per family, each in its own painter file.
void AddBoardSprites(SpriteList& list);
void AddSnakesSprites(SpriteList& list);
void AddVariantSprites(SpriteList& list);
void AddTokenSprites(SpriteList& list);
void AddDiceSprites(SpriteList& list);
void AddButtonSprites(SpriteList& list);
void AddPanelSprites(SpriteList& list);
void AddIconSprites(SpriteList& list);
void AddEffectSprites(SpriteList& list);
void AddAvatarSprites(SpriteList& list);
void AddEmojiSprites(SpriteList& list);

}  // namespace art
