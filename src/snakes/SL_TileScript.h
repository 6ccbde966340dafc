// One square of the Snakes and Ladders board: its number, whether a snake or a ladder starts
// on it, the holder its tokens stand under, their side-by-side layout, and the flash a token
// leaves behind. Engine, classic's token layout table and the snakes rules only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "snakes/SnakesBoard.h"

namespace snakes {

class SL_GotuScript;

class SL_TileScript : public engine::Node {
public:
    // The holder is scaled up so that the layout table's offsets (in holder units) spread
    // tokens over a square about a hundred units wide.
    static constexpr float HOLDER_SCALE = 4.0f;
    static constexpr float GLOW_FADE_SECONDS = 0.8f;
    static constexpr float ADJUST_SCALE_SECONDS = 0.2f;

    // The square template: background, star and arrow decorations, glow, number, holder.
    static std::unique_ptr<SL_TileScript> Create();

    engine::Node* tr_ParentOfGotus = nullptr;
    engine::Sprite* m_Star = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    engine::Sprite* sprite = nullptr;  // background; hidden once the board is built
    engine::Sprite* m_Glow = nullptr;
    engine::Label* lbl_name = nullptr;
    bool isSnakeHead = false;
    bool isLadderHead = false;  // a ladder's foot is on this square
    float fW = 0.0f;            // square width, UI units
    int iDepth = SnakesBoard::BASE_TILE_DEPTH;
    int iNumber = 0;            // 1..100

    void SetValues(int number, float w);
    // Starts the flash in the colour of a token that leaves (a new flash replaces a running one).
    void StartGlow(const std::string& spriteName);
    engine::Routine PlayTileGlowAnim(std::string spriteName);
    std::vector<SL_GotuScript*> GetListOfGotus() const;
    void UpdateGotuSizeAndPos();
    void AdjestTheSize(const std::vector<SL_GotuScript*>& tokens);

private:
    engine::RoutineId m_glowRoutine = 0;
};

}  // namespace snakes
