// One square of the Snakes and Ladders board: its number, whether a snake or a ladder starts
// on it, the holder its tokens stand under, their side-by-side layout, and the flash a token
// leaves behind. Engine, the shared board square and the snakes rules only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/BoardSquare.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "snakes/SnakesBoard.h"

namespace snakes {

class SL_GotuScript;

class SL_TileScript : public match::BoardSquare {
public:
    // The holder is scaled up so that a lone token, 24 holder units wide, nearly fills a square
    // about a hundred units wide. Tokens sharing the square spread over its width and no
    // further: the layout table's offsets are scaled to the square (see OffsetScale).
    static constexpr float HOLDER_SCALE = 4.0f;
    static constexpr float EDGE_MARGIN = 3.0f;  // square units left between the outer tokens and the edge

    // The square template: background, star and arrow decorations, glow, number, holder.
    static std::unique_ptr<SL_TileScript> Create();

    engine::Node* tr_ParentOfGotus = nullptr;
    engine::Sprite* m_Star = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    engine::Sprite* sprite = nullptr;  // background; hidden once the board is built
    engine::Label* lbl_name = nullptr;
    bool isSnakeHead = false;
    bool isLadderHead = false;  // a ladder's foot is on this square
    float fW = 0.0f;            // square width, UI units
    int iDepth = SnakesBoard::BASE_TILE_DEPTH;
    int iNumber = 0;            // 1..100

    void SetValues(int number, float w);
    std::vector<SL_GotuScript*> GetListOfGotus() const;
    void UpdateGotuSizeAndPos();
    void AdjestTheSize(const std::vector<SL_GotuScript*>& tokens);
    // The factor on the layout table's offsets that keeps n tokens inside this square.
    float OffsetScale(int n) const;
};

}  // namespace snakes
