/*
 * Builds one square of the board, dresses it by its number and lays out the tokens on it. Create
 * makes the child nodes, then SetValues has to run, since it gives the square its number, depth,
 * sizes and flags. Tokens are kept nowhere but under the holder node: the queries and the layout
 * walk its children afresh on each call and pass over tokens that are about to be destroyed.
 */
#include "variant/OrvinLudoTileScript.h"

#include <array>
#include <span>

#include "engine/Math.h"
#include "match/SeatColours.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinRules.h"
#include "match/PatternMarks.h"

namespace variant {

namespace {

constexpr float DECORATION_SHARE = 0.55f;  // star and arrow size as a share of the square
constexpr float EDGE = 3.0f;               // the gap between squares, UI units

}  // namespace

std::unique_ptr<OrvinLudoTileScript> OrvinLudoTileScript::Create() {
    auto tile = std::make_unique<OrvinLudoTileScript>();
    tile->sprite = tile->Add<engine::Sprite>("sprite", "Orvin_Tile", engine::Vec2{200, 200});
    tile->m_Glow = tile->Add<engine::Sprite>("m_Glow", "redGlow", engine::Vec2{200, 200});
    tile->m_Glow->SetActive(false);
    tile->m_Arrow_bg = tile->Add<engine::Sprite>("m_Arrow_bg", "Orvin_ArrowBg", engine::Vec2{110, 110});
    tile->m_Arrow = tile->Add<engine::Sprite>("m_Arrow", "Orvin_Arrow", engine::Vec2{110, 110});
    tile->m_Star = tile->Add<engine::Sprite>("m_Star", "Orvin_Star", engine::Vec2{110, 110});
    tile->lbl_name = tile->Add<engine::Label>("lbl_name", "", 30.0f, engine::Color::Hex(0x5D6470));
    tile->tr_ParentOfGotus = tile->Add<engine::Node>("tr_ParentOfGotus");
    tile->tr_ParentOfGotus->SetScale(HOLDER_SCALE);
    return tile;
}

// Hides the star and both arrow parts before the flags are read, so a second call with another
// number leaves no old decoration showing.
void OrvinLudoTileScript::SetValues(int number, float w) {
    iNumber = number;
    iDepth = OrvinBoard::TileDepth(number);
    m_Star->SetActive(false);
    m_Arrow->SetActive(false);
    m_Arrow_bg->SetActive(false);
    // The gap comes off the square's own width: a w of 180 gives a background of 177 and, at 0.55
    // of that, decorations of about 97.
    fW = w - EDGE;
    sprite->SetAspectLock(engine::AspectLock::None);
    sprite->SetSize(fW, fW);
    // Drawing order within the square: with an iDepth of 10 the background is at 7, the glow at 8
    // and the decorations at 9. The token layout is given iDepth itself.
    sprite->SetDepth(iDepth - 3);
    m_Glow->SetSize(fW, fW);
    m_Glow->SetDepth(iDepth - 2);
    const float fDecoration = fW * DECORATION_SHARE;
    for (engine::Sprite* decoration : {m_Star, m_Arrow, m_Arrow_bg}) decoration->SetSize(fDecoration, fDecoration);
    m_Arrow_bg->SetDepth(iDepth - 1);
    m_Arrow->SetDepth(iDepth - 1);
    m_Star->SetDepth(iDepth - 1);
    lbl_name->SetText(std::to_string(number));
    lbl_name->SetActive(false);
    // A square that is no seat's home finds no colour here and keeps the template's look.
    if (const match::SeatColour* home = match::SeatColours::ByKey(OrvinBoard::HomeOf(number))) {
        sprite->SetColor(engine::Color::Hex(home->iVariantRgb));
        sprite->SetSpriteName(match::PatternMarks::Look(home->variantHomeSprite));
    }
    // Set after the home look, so the centre's sprite would win if both applied.
    if (number == OrvinBoard::CENTRE) sprite->SetSpriteName("RGBY_Bg");
    isSafeTile = OrvinBoard::IsSafe(number);
    isStarTile = OrvinBoard::IsStar(number);
    if (isStarTile) m_Star->SetActive(true);
    if (const OrvinBoard::Arrow* arrow = OrvinBoard::ArrowOn(number)) {
        m_Arrow->SetActive(true);
        m_Arrow_bg->SetActive(true);
        m_Arrow->SetRotation(arrow->fRotation);
        if (const match::SeatColour* colour = match::SeatColours::ByKey(arrow->colourKey)) {
            m_Arrow->SetColor(engine::Color::Hex(colour->iVariantRgb));
        }
    }
}

std::vector<OrvinGotuScript*> OrvinLudoTileScript::GetListOfGotus() const {
    std::vector<OrvinGotuScript*> tokens;
    for (const auto& child : tr_ParentOfGotus->Children()) {
        if (auto* gotu = dynamic_cast<OrvinGotuScript*>(child.get()); gotu != nullptr && !gotu->IsDestroyPending()) {
            tokens.push_back(gotu);
        }
    }
    return tokens;
}

OrvinGotuScript* OrvinLudoTileScript::FirstOpponentOf(std::string_view gotuName) const {
    for (const auto& child : tr_ParentOfGotus->Children()) {
        auto* gotu = dynamic_cast<OrvinGotuScript*>(child.get());
        // All tokens of one seat carry the same object name, so a differing name means another
        // seat's token.
        if (gotu != nullptr && !gotu->IsDestroyPending() && gotu->Name() != gotuName) return gotu;
    }
    return nullptr;
}

void OrvinLudoTileScript::UpdateGotuSizeAndPos() {
    // Every token of a match fits here, so a layout builds no list.
    std::array<OrvinGotuScript*, 4 * OrvinRules::TOKENS_PER_SEAT> tokens{};
    size_t n = 0;
    for (const auto& child : tr_ParentOfGotus->Children()) {
        auto* gotu = dynamic_cast<OrvinGotuScript*>(child.get());
        if (gotu == nullptr || gotu->IsDestroyPending()) continue;
        // Tested before the write: one token more than the array holds drops the partial result
        // and starts again with a list of any length.
        if (n == tokens.size()) {
            AdjestTheSize(GetListOfGotus());
            return;
        }
        tokens[n++] = gotu;
    }
    // Only the first n entries are filled; the rest are null and must stay out of the span.
    ArrangeTokens(std::span(tokens.data(), n), static_cast<int>(n), iDepth);
}

void OrvinLudoTileScript::AdjestTheSize(const std::vector<OrvinGotuScript*>& tokens) {
    ArrangeTokens(tokens, static_cast<int>(tokens.size()), iDepth);
}

}  // namespace variant
