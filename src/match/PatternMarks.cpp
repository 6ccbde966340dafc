/*
 * Turns sprite names between their plain and shape-marked forms and repaints a scene to match the
 * stored switch. Look first reduces a name to its plain form, so Apply can run again on sprites
 * that are already marked. A switch tap stores the new state, climbs to the topmost parent and
 * repaints downwards from there.
 */
#include "match/PatternMarks.h"

#include "engine/Sprite.h"
#include "match/SeatColours.h"
#include "storage/Settings.h"

namespace match {

namespace {

std::string_view PlainName(std::string_view sprite) {
    if (sprite.ends_with(PatternMarks::SUFFIX)) sprite.remove_suffix(PatternMarks::SUFFIX.size());
    return sprite;
}

// Pictures that show all four colours at once: the classic board's home columns.
constexpr std::string_view WHOLE_BOARD = "LudoBoard";

// The names come from the seat colour table, so a colour added there needs marked versions of all
// four pictures.
bool HasMarkedPicture(std::string_view plain) {
    if (plain == WHOLE_BOARD) return true;
    for (const SeatColour& colour : SeatColours::All()) {
        for (std::string_view name : {colour.tokenSprite, colour.badgeSprite, colour.markerSprite, colour.variantHomeSprite}) {
            if (name == plain) return true;
        }
    }
    return false;
}

}  // namespace

// With the switch on, "LudoBoard" and "LudoBoard_Pattern" both give "LudoBoard_Pattern"; with it
// off, both give "LudoBoard".
std::string PatternMarks::Look(std::string_view sprite, bool isOn) {
    const std::string_view plain = PlainName(sprite);
    if (!HasMarkedPicture(plain)) return std::string(sprite);
    return isOn ? std::string(plain) + std::string(SUFFIX) : std::string(plain);
}

std::string PatternMarks::Look(std::string_view sprite) { return Look(sprite, storage::Settings::get().isPatterns()); }

void PatternMarks::Apply(engine::Node& root, bool isOn) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&root)) {
        std::string look = Look(sprite->SpriteName(), isOn);
        if (look != sprite->SpriteName()) sprite->SetSpriteName(std::move(look));
    }
    for (const auto& child : root.Children()) Apply(*child, isOn);
}

std::string PatternMarks::OnSwitchTap(engine::Node* node) {
    storage::Settings& settings = storage::Settings::get();
    const bool isOn = !settings.isPatterns();
    // Stored before the return, because SwitchSpriteName reads the setting back. With a null node
    // the switch still flips, but no sprite is repainted.
    settings.SetisPatterns(isOn);
    if (node != nullptr) {
        engine::Node* root = node;
        while (root->Parent() != nullptr) root = root->Parent();
        Apply(*root, isOn);
    }
    return SwitchSpriteName();
}

std::string PatternMarks::SwitchSpriteName() { return storage::Settings::get().isPatterns() ? ON_SPRITE : OFF_SPRITE; }

}  // namespace match
