// One square of the Orvin board: its number, safe and star flags, the arrow where a colour
// turns inward, the holder its tokens stand under with their side-by-side layout, and the flash
// a leaving token leaves behind. Engine, the shared board square and the variant's board only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "match/BoardSquare.h"
#include "variant/OrvinBoard.h"

namespace variant {

class OrvinGotuScript;

class OrvinLudoTileScript : public match::BoardSquare {
public:
    // The holder is scaled up so that the layout table's offsets (in holder units) spread the
    // tokens over a square about two hundred units wide.
    static constexpr float HOLDER_SCALE = 5.0f;

    // The square template: background, star, arrow and its background, glow, number, holder.
    static std::unique_ptr<OrvinLudoTileScript> Create();

    engine::Node* tr_ParentOfGotus = nullptr;
    engine::Sprite* m_Star = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    engine::Sprite* m_Arrow_bg = nullptr;
    engine::Sprite* sprite = nullptr;  // the background: the squares form the board
    engine::Label* lbl_name = nullptr;
    bool isSafeTile = false;
    bool isStarTile = false;
    float fW = 0.0f;  // background width, UI units
    int iDepth = OrvinBoard::BASE_TILE_DEPTH;
    int iNumber = 0;  // 1..25

    void SetValues(int number, float w);
    std::vector<OrvinGotuScript*> GetListOfGotus() const;
    // The first token standing here (in holder order, tokens about to be destroyed left out)
    // whose object name is not gotuName; nullptr when there is none.
    OrvinGotuScript* FirstOpponentOf(std::string_view gotuName) const;
    void UpdateGotuSizeAndPos();
    void AdjestTheSize(const std::vector<OrvinGotuScript*>& tokens);
};

}  // namespace variant
