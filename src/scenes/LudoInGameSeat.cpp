// The seat panels of the "LudoInGame" screen: badge, name, die, arrow hint, highlighter, turn
// backgrounds, crowns, and the online widgets (avatar, lives, timer, banners), hidden offline.

#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "match/MatchRecorder.h"
#include "match/SeatColours.h"
#include "scenes/LudoInGameParts.h"
#include "match/PatternMarks.h"

namespace scenes::ludo {

engine::Sprite* AddSprite(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 size,
                          engine::Vec2 position, int depth, bool isShown) {
    auto* s = parent->Add<engine::Sprite>(name, sprite, size);
    s->SetPosition(position);
    s->SetDepth(depth);
    s->SetActive(isShown);
    return s;
}

engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                        engine::Vec2 position, bool isBold) {
    auto* label = parent->Add<engine::Label>(name, text, fontSize);
    label->SetPosition(position);
    label->SetBold(isBold);
    label->SetDepth(20);
    return label;
}

engine::Label* AddSeatName(engine::Node* seat, const std::string& name, const std::string& text, float fWidth) {
    engine::Label* label = AddLabel(seat, name, text, NAME_FONT, NAME_POS, true);
    label->SetAlign(engine::TextAlign::Left);
    label->SetFitWidth(fWidth, MIN_NAME_FONT);
    label->SetActive(false);
    return label;
}

engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 size,
                          engine::Vec2 position, const std::string& caption) {
    auto* button = parent->Add<engine::Button>(name, sprite, size, caption);
    button->SetPosition(position);
    // Widget depth is not inherited: the face and caption must stand above the panel behind.
    button->SetDepth(30);
    if (button->Background() != nullptr) button->Background()->SetDepth(30);
    if (button->Caption() != nullptr) button->Caption()->SetDepth(31);
    return button;
}

namespace {

void AddSeatTimers(classic::PlayerScript* seat, engine::Node* dice) {
    seat->spr_TimerBg = AddSprite(dice, "spr_TimerBg", "TimerRing", {150, 150}, {0, 0}, 7, false);
    seat->spr_TimerBg->SetFillMethod(engine::FillMethod::Radial360);
    engine::Node** waiting[4] = {&seat->m_WaitnigTimer_r, &seat->m_WaitnigTimer_g, &seat->m_WaitnigTimer_y,
                                 &seat->m_WaitnigTimer_b};
    const char* waitingNames[4] = {"m_WaitnigTimer_r", "m_WaitnigTimer_g", "m_WaitnigTimer_y", "m_WaitnigTimer_b"};
    for (int c = 0; c < 4; ++c) {
        // A ring of dots round the die in the seat's colour: its owner is deciding elsewhere.
        engine::Sprite* spinner = AddSprite(dice, waitingNames[c], "LoadingSpinner", {176, 176}, {0, 0}, 7, false);
        spinner->SetColor(engine::Color::Hex(match::SeatColours::All()[static_cast<size_t>(c)].iBoardRgb));
        *waiting[c] = spinner;
    }
}

void AddSeatPlayerWidgets(classic::PlayerScript* seat) {
    seat->AvatarParent = seat->Add<engine::Node>("AvatarParent");
    seat->AvatarParent->SetPosition(BADGE_POS);
    seat->m_myLudoParvel = AddSprite(seat, "m_myLudoParvel", "ArrowHint", {40, 50}, BADGE_POS + engine::Vec2{0, -80}, 11,
                                     false);
    // The reaction button floats over the corner of the seat's own yard, clear of the lives row.
    seat->m_EmojiButton = AddButton(seat, "m_EmojiButton", "EmojiButton", {88, 88}, {-200, 128});
    seat->m_EmojiButton->SetActive(false);
    seat->m_Life_Container = seat->Add<engine::Node>("m_Life_Container");
    seat->m_Life_Container->SetPosition(LIVES_POS);
    seat->m_Life_Container->SetActive(false);
    for (int i = 0; i < classic::PlayerScript::LIVES; ++i) {
        seat->arrPlayerLife.push_back(
            AddSprite(seat->m_Life_Container, "Life_" + std::to_string(i), "LifeHeart", {LIFE_SIZE, LIFE_SIZE},
                      {static_cast<float>(i - classic::PlayerScript::LIVES / 2) * LIFE_SPACING, 0}, 12));
    }
    auto* timeOut = AddSprite(seat, "m_TimeOutBg", "Toast_Bg", {420, 90}, {0, 0}, 25, false);
    engine::Label* timeOutText = AddLabel(timeOut, "lbl_TimeOut", "Time Out", 44, {0, 0}, true);
    timeOutText->SetColor(engine::Color::Hex(0xFFC107));
    timeOutText->SetDepth(26);  // widget depth is not inherited: above its banner
    seat->m_TimeOutBg = timeOut;
    auto* removed = AddSprite(seat, "m_RemovedMsgBg", "Toast_Bg", {460, 180}, {0, 0}, 25, false);
    AddLabel(removed, "lbl_Removed", "", 36, {0, 0}, true)->SetMaxWidth(420);
    seat->m_RemovedMsgBg = removed;
    AddSeatOnlineWidgets(seat);
}

}  // namespace

classic::PlayerScript* BuildSeat(engine::Node* parent, const std::string& name, engine::Vec2 position, bool isTwoSeat,
                                 const std::vector<std::vector<engine::Node*>>& yards) {
    auto* seat = parent->Add<classic::PlayerScript>(name);
    seat->SetPosition(position);
    seat->isTwoSeatLayout = isTwoSeat;
    SetSeatColour(seat, name);

    AddSprite(seat, "m_Bg", "SeatPanel_Bg", SEAT_SIZE, {0, 0}, 0);
    engine::Sprite** turnBgs[4] = {&seat->m_Red_Color_BG, &seat->m_Green_Color_BG, &seat->m_Yellow_Color_BG,
                                   &seat->m_Blue_Color_BG};
    engine::Label** nameLabels[4] = {&seat->lbl_RedPlayerName, &seat->lbl_GreenPlayerName,
                                     &seat->lbl_YellowPlayerName, &seat->lbl_BluePlayerName};
    engine::Sprite** crowns[4] = {&seat->m_RedCrown, &seat->m_GreenCrown, &seat->m_YellowCrown, &seat->m_BlueCrown};
    for (int c = 0; c < 4; ++c) {
        const match::SeatColour& look = match::SeatColours::All()[static_cast<size_t>(c)];
        std::string colour(look.displayName);
        engine::Sprite* bg = AddSprite(seat, "m_" + colour + "_Color_BG", "SeatPanel_Bg", SEAT_SIZE, {0, 0}, 1, false);
        bg->SetColor(engine::Color::Hex(look.iBoardRgb));
        *turnBgs[c] = bg;
        *nameLabels[c] = AddSeatName(seat, "lbl_" + colour + "PlayerName", colour,
                                     classic::LudoInGameScript::IsOnline() ? ONLINE_NAME_WIDTH : NAME_WIDTH);
        // The crown and its medal beside the badge, below the name.
        engine::Sprite* crown = AddSprite(seat, "m_" + colour + "Crown", "Crown", {96, 78}, BADGE_POS + engine::Vec2{120, 0},
                                          12, false);
        AddSprite(crown, "lbl_WinnerPos", "WinnerText_1", {90, 90}, {85, 0}, 13);
        *crowns[c] = crown;
    }
    const match::SeatColour* own = match::SeatColours::ByKey(name);
    seat->m_Gotu = AddSprite(seat, "m_Gotu", match::PatternMarks::Look(own != nullptr ? own->badgeSprite : "BlueHud"), {120, 120},
                             BADGE_POS, 5);

    // The turn timer, the waiting rings, the avatar, the emoji button, the lives, the signal and
    // the time-out and removal banners show only online, and in the replay of an online match.
    const bool hasOnlineWidgets = classic::LudoInGameScript::IsOnline() || match::MatchRecorder::IsPlayingOnline();
    engine::Node* dice = AddSeatDie(seat, 160);
    if (hasOnlineWidgets) AddSeatTimers(seat, dice);

    // The arrow points at the die: from the left in the four-seat layout, from above in the two-seat one.
    engine::Vec2 arrowPos = isTwoSeat ? DIE_POS + engine::Vec2{0, 115} : DIE_POS + engine::Vec2{-110, 0};
    seat->m_Arrow = AddSprite(seat, "m_Arrow", "ArrowHint", {64, 80}, arrowPos, 11, false);
    seat->m_Arrow->SetRotation(isTwoSeat ? 0.0f : 90.0f);

    if (hasOnlineWidgets) AddSeatPlayerWidgets(seat);

    seat->arrRedGotuPos = yards[0];
    seat->arrGreenGotuPos = yards[1];
    seat->arrYelloGotuPos = yards[2];
    seat->arrBlueGotuPos = yards[3];
    return seat;
}

}  // namespace scenes::ludo
