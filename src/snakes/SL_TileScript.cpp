/*
 * Builds one board square and lays out the tokens standing on it. Create assembles the widgets,
 * and SetValues must follow to give them number, size, depth and colour and to look up the snake
 * or ladder that starts there. The square keeps no token list of its own: each layout reads the
 * holder's children afresh and spreads them by the factor from OffsetScale.
 */
#include "snakes/SL_TileScript.h"

#include <algorithm>
#include <array>
#include <span>

#include "snakes/SL_GotuScript.h"
#include "storage/Settings.h"

namespace snakes {

namespace {

constexpr engine::Color ODD_SQUARE = engine::Color::Hex(0x00A5ED);   // RGB (0, 165, 237)
constexpr engine::Color EVEN_SQUARE = engine::Color::Hex(0x1D567B);  // RGB (29, 86, 123)

}  // namespace

std::unique_ptr<SL_TileScript> SL_TileScript::Create() {
    auto tile = std::make_unique<SL_TileScript>();
    tile->sprite = tile->Add<engine::Sprite>("sprite", "Tile", engine::Vec2{100, 100});
    tile->m_Glow = tile->Add<engine::Sprite>("m_Glow", "redGlow", engine::Vec2{100, 100});
    tile->m_Glow->SetActive(false);
    tile->m_Star = tile->Add<engine::Sprite>("m_Star", "Star", engine::Vec2{60, 60});
    tile->m_Arrow = tile->Add<engine::Sprite>("m_Arrow", "Arrow", engine::Vec2{60, 60});
    tile->lbl_name = tile->Add<engine::Label>("lbl_name", "", 30.0f, engine::Color::White());
    tile->tr_ParentOfGotus = tile->Add<engine::Node>("tr_ParentOfGotus");
    tile->tr_ParentOfGotus->SetScale(HOLDER_SCALE);
    return tile;
}

void SL_TileScript::SetValues(int number, float w) {
    iNumber = number;
    iDepth = SnakesBoard::TileDepth(number);
    m_Star->SetActive(false);
    m_Arrow->SetActive(false);
    fW = w;
    sprite->SetAspectLock(engine::AspectLock::None);
    sprite->SetSize(w, w);
    // The background lies two below the square's depth and the glow one below, so the glow covers
    // the background and stays under whatever is drawn at iDepth.
    sprite->SetDepth(iDepth - 2);
    m_Glow->SetSize(w, w);
    m_Glow->SetDepth(iDepth - 1);
    lbl_name->SetText(std::to_string(number));
    lbl_name->SetActive(false);
    sprite->SetColor(number % 2 == 1 ? ODD_SQUARE : EVEN_SQUARE);
    // Read once at set-up: a later change of board type does not reach squares already built.
    const int iType = storage::Settings::get().iTypeOFSLIndex;
    isSnakeHead = SnakesBoard::IsSnakeHead(iType, number);
    isLadderHead = SnakesBoard::IsLadderFoot(iType, number);
}

std::vector<SL_GotuScript*> SL_TileScript::GetListOfGotus() const {
    std::vector<SL_GotuScript*> tokens;
    for (const auto& child : tr_ParentOfGotus->Children()) {
        // A token waiting to be destroyed is still a child of the holder, and counting it would
        // leave a gap in the layout.
        if (auto* gotu = dynamic_cast<SL_GotuScript*>(child.get()); gotu != nullptr && !gotu->IsDestroyPending()) {
            tokens.push_back(gotu);
        }
    }
    return tokens;
}

void SL_TileScript::UpdateGotuSizeAndPos() {
    // Every token of a match (one a seat, four seats) fits here, so a layout builds no list.
    std::array<SL_GotuScript*, 4> tokens{};
    size_t n = 0;
    for (const auto& child : tr_ParentOfGotus->Children()) {
        auto* gotu = dynamic_cast<SL_GotuScript*>(child.get());
        if (gotu == nullptr || gotu->IsDestroyPending()) continue;
        if (n == tokens.size()) {
            // A fifth token does not fit the array, so the layout starts again from a full list.
            AdjestTheSize(GetListOfGotus());
            return;
        }
        tokens[n++] = gotu;
    }
    const int iCount = static_cast<int>(n);
    ArrangeTokens(std::span(tokens.data(), n), iCount, iDepth, OffsetScale(iCount));
}

void SL_TileScript::AdjestTheSize(const std::vector<SL_GotuScript*>& tokens) {
    const int n = static_cast<int>(tokens.size());
    ArrangeTokens(tokens, n, iDepth, OffsetScale(n));
}

// For a width of 100 the half square is 100 / 2 / 4 = 12.5 and the margin 0.75. If the table gave
// scale 0.5 and widest offset 10, the half token would be 6 and the factor (12.5 - 6 - 0.75) / 10
// = 0.575. The floor of 0 keeps the offsets from turning round on a very small square.
float SL_TileScript::OffsetScale(int n) const {
    // In holder units: the square's half width, and the half width of one token at its scale.
    const float fHalfSquare = (fW > 0 ? fW : 100.0f) / 2 / HOLDER_SCALE;
    const float fHalfToken = SL_GotuScript::BODY_SIZE / 2 * match::TokenLayout::Scale(n);
    const float fWidest = match::TokenLayout::WidestOffset(n);
    // Without any spread there is nothing to scale, and the division below needs a positive value.
    if (fWidest <= 0.0f) return 1.0f;
    // The outer tokens stop a little short of the square's edge.
    return std::max(0.0f, fHalfSquare - fHalfToken - EDGE_MARGIN / HOLDER_SCALE) / fWidest;
}

}  // namespace snakes
