/*
 * Shows the rules text in place of the main menu and scrolls it slowly until the player drags it,
 * the end is reached or the panel is closed. ShowRulesScreen resets the view and starts a chain of
 * timers: a single delayed call starts a repeating one, which runs ScrollStep. fScrolled holds the
 * offset last set, and a drag is noticed by the view's own offset differing from it.
 */
#include "classic/RulesScript.h"

#include "match/MatchAds.h"
#include "match/MatchSounds.h"

namespace classic {

using match::MatchAds;
using match::MatchSounds;

namespace {

// Times are in seconds, the step in UI units. The first step is due 1.5 + 1.0 = 2.5 seconds after
// opening; at one unit per 0.01 seconds the full 3215 units take about 32 seconds.
constexpr float AUTO_SCROLL_START = 1.5f;
constexpr float AUTO_SCROLL_LEAD = 1.0f;
constexpr float AUTO_SCROLL_PERIOD = 0.01f;
constexpr float AUTO_SCROLL_STEP = 1.0f;

}  // namespace

// Built on the first call and kept, so the reference stays valid. If the text grows, look at
// SCROLL_END too: the automatic scroll does not go past that offset.
const std::string& RulesScript::RulesText() {
    static const std::string TEXT =
        "HOW TO PLAY LUDO\n\n"
        "Two to four players race their four tokens from their yard, once round the board "
        "and up their own home column to the centre. The first to bring all four tokens home "
        "wins; the others play on for the next places.\n\n"
        "TAKING TURNS\n\n"
        "Players take turns clockwise: blue, red, green, yellow. On your turn tap your die "
        "(or press Space) and then tap one of your glowing tokens. When only one token can "
        "move, it moves by itself.\n\n"
        "LEAVING THE YARD\n\n"
        "A token leaves the yard only with a six, and then stands on your start square. "
        "The six still earns you another roll.\n\n"
        "MOVING\n\n"
        "Tokens move clockwise by the number rolled. Any number of tokens may share a "
        "square, and passing other tokens does them no harm. A token must reach the centre "
        "with an exact roll: a roll that would carry it past the end cannot be used for it.\n\n"
        "CAPTURING\n\n"
        "Land on a square held by another colour and every token of that colour there is "
        "sent back to its yard. You roll again after a capture.\n\n"
        "SAFE SQUARES\n\n"
        "The four start squares and the four star squares are safe: nobody is captured "
        "there, and tokens of any colour may stand on them together.\n\n"
        "EXTRA ROLLS\n\n"
        "You roll again after a six, after a capture and after bringing a token home. At "
        "most two sixes come in one turn. A roll that no token can use ends your turn, "
        "even a six.\n\n"
        "FINISHING\n\n"
        "When your fourth token reaches the centre you take the next place on the podium "
        "and your turn ends. The match is over when only one player still has tokens out; "
        "that player comes last.\n\n"
        "PLAYING THE COMPUTER\n\n"
        "Against the computer you choose your colour and one to three computer opponents. "
        "The computer captures or leaves its yard when it can, looks for safe squares, and "
        "moves tokens out of danger.\n\n"
        "PASS AND PLAY\n\n"
        "With friends on one device, pass the phone round the table. From the pause menu "
        "you can take a player out of a match of three or four; the turn moves on without "
        "them.\n\n"
        "ONLINE ROOMS\n\n"
        "Online every player stakes coins into the pot. Each step of your turn has ten "
        "seconds on the clock; let the clock run out and you lose the turn and one of your "
        "five lives. The winner takes the largest share of the pot.\n\n"
        "Good luck, and have fun!";
    return TEXT;
}

void RulesScript::OnStarted() {
    if (m_CloseButton) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(m_CloseButton); });
    if (lbl_Rules) lbl_Rules->SetText(RulesText());
}

void RulesScript::ShowRulesScreen() {
    if (mainMenuScript) mainMenuScript->SetActive(false);
    SetActive(true);
    if (m_RulesScroll) {
        m_RulesScroll->Content()->SetPosition(m_RulesScroll->Content()->Position().x, 0);
        m_RulesScroll->ResetPosition();
    }
    // Must match the offset just reset, or the first ScrollStep would take the difference for a
    // drag and stop.
    fScrolled = 0.0f;
    // Timers of an earlier opening may still be pending; without this two chains could run at
    // once.
    StopAutoScroll();
    Invoke("StartAutoScroll", AUTO_SCROLL_START, [this] {
        InvokeRepeating("AutoScroll", AUTO_SCROLL_LEAD, AUTO_SCROLL_PERIOD, [this] { ScrollStep(); });
    });
}

void RulesScript::ScrollStep() {
    if (m_RulesScroll == nullptr) {
        StopAutoScroll();
        return;
    }
    // A drag moves the offset away from where the scroll left it: the player has taken over.
    if (m_RulesScroll->ClipOffset().y != fScrolled || fScrolled >= SCROLL_END) {
        StopAutoScroll();
        return;
    }
    // Whole steps from 0 to 3215 are exact in a float, so comparing offsets with != is not upset
    // by rounding in this sum.
    fScrolled += AUTO_SCROLL_STEP;
    m_RulesScroll->SetClipOffset({m_RulesScroll->ClipOffset().x, fScrolled});
    if (m_RulesScroll->ClipOffset().y != fScrolled) StopAutoScroll();  // the content ends sooner
}

// Both names are cancelled because the scroll may be waiting to start or already running.
// IsAutoScrolling asks for the same two names, so they must stay alike.
void RulesScript::StopAutoScroll() {
    CancelInvoke("StartAutoScroll");
    CancelInvoke("AutoScroll");
}

void RulesScript::CloseButtonOnTap(engine::Node* /*go*/) {
    MatchSounds::PlayButtonTap();
    StopAutoScroll();
    SetActive(false);
    if (mainMenuScript) mainMenuScript->SetActive(true);
    // The menu is already active again at this point, so it is there whichever ad call follows.
    if (MatchAds::IsIntReady()) {
        MatchAds::ShowInt();
    } else {
        MatchAds::RefreshInt();
    }
}

}  // namespace classic
