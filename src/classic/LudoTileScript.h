// One square of the classic board: its number, safe and star flags, background tint, the
// holder its tokens stand under, their side-by-side layout and the glow a leaving token leaves.
// Built on the engine and the shared board square only; the board's data comes from ClassicBoard.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "match/BoardSquare.h"
#include "classic/ClassicBoard.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace classic {

class GotuScript;

class LudoTileScript : public match::BoardSquare {
public:
    using Arrow = ClassicBoard::Arrow;

    LudoTileScript() = default;
    ~LudoTileScript() override;

    // A square as the board template makes it: background, star, arrow, glow, number, holder.
    // Only a square on a colour path is ever left by a token, so only such a square has the
    // glow a leaving token lights (m_Glow stays nullptr on the others).
    static std::unique_ptr<LudoTileScript> Create(bool isPathSquare = true);

    std::span<const int> listSafeTileIndex{ClassicBoard::listSafeTileIndex};
    std::span<const int> listStatTileIndex{ClassicBoard::listStatTileIndex};
    std::span<const int> listArrowTileIndex{ClassicBoard::listArrowTileIndex};

    engine::Node* tr_ParentOfGotus = nullptr;
    engine::Sprite* m_Star = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    engine::Sprite* sprite = nullptr;  // background, tinted by colour area
    engine::Label* lbl_name = nullptr;

    int iIndex = 0;           // square number 1..225
    bool isSafeTile = false;
    bool isStarTile = false;
    float fW = 0.0f;          // square width, UI units
    int iDepth = ClassicBoard::BASE_TILE_DEPTH;

    void SetValues(int index, float w);
    // The tokens standing here, in holder order (the order they arrived in).
    std::vector<GotuScript*> GetListOfGotus() const;
    void UpdateGotuSizeAndPos();
    void AdjestTheSize(const std::vector<GotuScript*>& list);
    // Whether a token with a name other than gotuName stands here.
    bool HasOpponentOf(std::string_view gotuName) const;

private:
    friend class GotuScript;

    // Whether a layout now would change nothing: nobody came, left or was moved since the last.
    bool IsLaidOut() const;
    // With nothing drawn, whether nobody here may be tapped, so that a layout would only show.
    bool IsLayoutUnseen() const;
    // Tokens join and leave through GotuScript as they are put under this square, so asking
    // who stands here is a read of this list, not a scan of the holder's children.
    void JoinGotu(GotuScript* gotu);
    void LeaveGotu(GotuScript* gotu);

    std::vector<GotuScript*> m_listGotus;  // holder order; may hold tokens about to be destroyed
    // Set by a layout, cleared as tokens join or leave: with every token still as laid out
    // (GotuScript::m_isAsLaidOut) a new layout would change nothing.
    bool m_isLaidOut = false;
    int m_iLaidOutDepth = 0;
};

}  // namespace classic
