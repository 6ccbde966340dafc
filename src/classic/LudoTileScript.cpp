#include "classic/LudoTileScript.h"

#include <algorithm>
#include <ranges>

#include "classic/GotuScript.h"
#include "match/SeatColours.h"

namespace classic {

namespace {

engine::Color AreaTint(TileArea area) {
    const char* key = nullptr;
    switch (area) {
        case TileArea::Red: key = "RedPlayer"; break;
        case TileArea::Green: key = "GreenPlayer"; break;
        case TileArea::Blue: key = "BluePlayer"; break;
        case TileArea::Yellow: key = "YellowPlayer"; break;
        case TileArea::None: break;
    }
    const match::SeatColour* colour = key != nullptr ? match::SeatColours::ByKey(key) : nullptr;
    return colour != nullptr ? engine::Color::Hex(colour->iBoardRgb) : engine::Color::White();
}

}  // namespace

std::unique_ptr<LudoTileScript> LudoTileScript::Create(bool isPathSquare) {
    auto tile = std::make_unique<LudoTileScript>();
    tile->sprite = tile->Add<engine::Sprite>("sprite", "Tile", engine::Vec2{72, 72});
    if (isPathSquare) {
        tile->m_Glow = tile->Add<engine::Sprite>("m_Glow", "redGlow", engine::Vec2{72, 72});
        tile->m_Glow->SetActive(false);
    }
    tile->m_Star = tile->Add<engine::Sprite>("m_Star", "Star", engine::Vec2{48, 48});
    tile->m_Arrow = tile->Add<engine::Sprite>("m_Arrow", "Arrow", engine::Vec2{48, 48});
    tile->lbl_name = tile->Add<engine::Label>("lbl_name", "", 22.0f, engine::Color::Black());
    // The square itself holds its tokens: one node fewer per square for the frame loop to visit.
    tile->tr_ParentOfGotus = tile.get();
    return tile;
}

void LudoTileScript::SetValues(int index, float w) {
    iIndex = index;
    iDepth += ClassicBoard::Row(index) * ClassicBoard::TILE_DEPTH_PER_ROW;
    m_Star->SetActive(false);
    m_Arrow->SetActive(false);
    sprite->SetAspectLock(engine::AspectLock::None);
    sprite->SetSize(w, w);
    sprite->SetDepth(iDepth - 2);
    if (m_Glow != nullptr) {
        m_Glow->SetSize(w, w);
        m_Glow->SetDepth(iDepth - 1);
    }
    fW = w;
    lbl_name->SetText(std::to_string(index));
    lbl_name->SetActive(false);
    sprite->SetColor(AreaTint(ClassicBoard::AreaOf(index)));
    isSafeTile = ClassicBoard::IsSafeTile(index);
    isStarTile = ClassicBoard::IsStarTile(index);
}

LudoTileScript::~LudoTileScript() {
    // The tokens still standing here are freed with this square (they are its children), or
    // live on elsewhere; either way they must not report back to it.
    for (GotuScript* gotu : m_listGotus) {
        gotu->m_holderTile = nullptr;
    }
}

void LudoTileScript::JoinGotu(GotuScript* gotu) {
    m_listGotus.push_back(gotu);
    m_isLaidOut = false;
}

void LudoTileScript::LeaveGotu(GotuScript* gotu) {
    std::erase(m_listGotus, gotu);
    m_isLaidOut = false;
}

std::vector<GotuScript*> LudoTileScript::GetListOfGotus() const {
    std::vector<GotuScript*> list;
    list.reserve(m_listGotus.size());
    for (GotuScript* gotu : m_listGotus) {
        if (!gotu->IsDestroyPending()) {
            list.push_back(gotu);
        }
    }
    return list;
}

bool LudoTileScript::HasOpponentOf(std::string_view gotuName) const {
    for (const GotuScript* gotu : m_listGotus) {
        if (!gotu->IsDestroyPending() && gotu->Name() != gotuName) {
            return true;
        }
    }
    return false;
}

void LudoTileScript::UpdateGotuSizeAndPos() {
    if (IsLaidOut()) {
        return;  // nobody came, left or was moved since the last layout: it would change nothing
    }
    if (IsLayoutUnseen()) {
        return;
    }
    int n = 0;
    for (const GotuScript* gotu : m_listGotus) {
        n += gotu->IsDestroyPending() ? 0 : 1;
    }
    ArrangeTokens(m_listGotus | std::views::filter([](const GotuScript* gotu) { return !gotu->IsDestroyPending(); }),
                  n, iDepth);
    m_isLaidOut = true;
    m_iLaidOutDepth = iDepth;
    for (GotuScript* gotu : m_listGotus) {
        gotu->m_isAsLaidOut = !gotu->IsDestroyPending();
    }
}

bool LudoTileScript::IsLaidOut() const {
    if (!m_isLaidOut || m_iLaidOutDepth != iDepth) {
        return false;
    }
    // A running tween (the scale a layout eases to, a hop) is restarted or overtaken by a layout.
    return std::ranges::all_of(m_listGotus, [](const GotuScript* gotu) {
        return gotu->m_isAsLaidOut && !gotu->IsDestroyPending() && !gotu->IsTweening();
    });
}

bool LudoTileScript::IsLayoutUnseen() const {
    // With nothing drawn, how big the tokens here are and where they stand only shows, unless a
    // person may tap one of them: the layout's depths decide which token a tap finds.
    return IsLooksSkipped() &&
           std::ranges::none_of(m_listGotus, [](const GotuScript* gotu) { return gotu->IsTappable(); });
}

void LudoTileScript::AdjestTheSize(const std::vector<GotuScript*>& list) {
    m_isLaidOut = false;
    ArrangeTokens(list, static_cast<int>(list.size()), iDepth);
}

}  // namespace classic
