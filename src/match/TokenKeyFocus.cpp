/*
 * Turns key presses into a tap on one of a seat's tokens or a move of the focus frame among them.
 * Update tries the digit keys first, then a pick of the focused token, then a step. The focus
 * index and the frame flag carry over from frame to frame, while the token list is handed in anew,
 * so the index is checked against the current list before each use.
 */
#include "match/TokenKeyFocus.h"

#include <array>

#include "engine/Input.h"
#include "engine/Sprite.h"

namespace match {

namespace {

using engine::Input;
using engine::Key;

constexpr const char* FRAME_NAME = "m_KeyFocus";
// The frame's side over the token's tap area's: a little over the token, in the token's own
// units, so that a token drawn smaller or larger (a waiting place, a shared square) gets a
// frame to its size.
constexpr float FRAME_OVER_TAP = 92.0f / 72.0f;
constexpr std::array<Key, 4> DIGITS{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};

int StepOf() {
    if (Input::GetKeyDown(Key::Tab) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Down)) return 1;
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Up)) return -1;
    return 0;
}

bool IsPickDown() { return Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space); }

}  // namespace

bool TokenKeyFocus::IsOurKeyDown() {
    if (StepOf() != 0 || IsPickDown()) return true;
    for (Key digit : DIGITS) {
        if (Input::GetKeyDown(digit)) return true;
    }
    return false;
}

void TokenKeyFocus::ShowFrame(const Token& token, bool isShown) {
    // The frame is created the first time a token is focused and then kept as its child, so hiding
    // it on a token that never had one does nothing.
    auto* frame = dynamic_cast<engine::Sprite*>(token.host->Child(FRAME_NAME));
    if (frame == nullptr) {
        if (!isShown) return;
        frame = token.host->Add<engine::Sprite>(FRAME_NAME, engine::Button::KEY_FOCUS_SPRITE);
    }
    // The size is worked out again at every call, so the frame follows a tap area that has
    // changed: a width of 72 gives a frame of 92.
    const float fSide = token.tapArea->Size().x * FRAME_OVER_TAP;
    frame->SetSize(fSide, fSide);
    frame->SetDepth(token.iDepth);
    frame->SetActive(isShown);
}

void TokenKeyFocus::Clear(const std::vector<Token>& tokens) {
    iFocus = -1;
    if (!isFrameShown) return;
    for (const Token& token : tokens) ShowFrame(token, false);
    isFrameShown = false;
}

bool TokenKeyFocus::Update(const std::vector<Token>& tokens) {
    const int n = static_cast<int>(tokens.size());
    auto isMovable = [&](int i) { return i >= 0 && i < n && tokens[static_cast<size_t>(i)].isMovable; };
    int iMovable = 0, iOnly = -1;
    for (int i = 0; i < n; ++i) {
        if (!isMovable(i)) continue;
        ++iMovable;
        iOnly = i;
    }
    if (iMovable == 0) {
        Clear(tokens);
        return false;
    }
    if (iMovable == 1 && IsPickDown()) iFocus = iOnly;  // one choice: no need to focus it first
    // A digit beyond the list or for a token that may not move is passed over, and the other keys
    // are still looked at.
    for (int d = 0; d < static_cast<int>(DIGITS.size()); ++d) {
        if (!Input::GetKeyDown(DIGITS[static_cast<size_t>(d)]) || !isMovable(d)) continue;
        Clear(tokens);
        tokens[static_cast<size_t>(d)].tapArea->Tap();
        return true;
    }
    if (IsPickDown() && isMovable(iFocus)) {
        const Token& picked = tokens[static_cast<size_t>(iFocus)];
        // The focus is reset before the tap, so whatever the tap sets off finds no frame left
        // showing.
        Clear(tokens);
        picked.tapArea->Tap();
        return true;
    }
    int step = StepOf();
    if (step == 0 && IsPickDown()) step = 1;  // a pick with nothing focused shows the first choice
    if (step == 0) {
        // The focused token can stop being movable between frames; its frame is then taken down
        // even without a key press.
        if (!isMovable(iFocus)) Clear(tokens);
        return false;
    }
    // With nothing focused the walk starts just outside the list: of four tokens, a step forward
    // goes from -1 to 0 and a step back from 4 to 3.
    int next = isMovable(iFocus) ? iFocus : (step > 0 ? -1 : n);
    do {
        // Adding n keeps the remainder from going negative: from 0 back among four gives (0 - 1 +
        // 4) % 4 = 3. The loop ends because at least one token is movable, as checked above; a
        // lone one comes round to itself.
        next = (next + step + n) % n;
    } while (!isMovable(next));
    iFocus = next;
    for (int i = 0; i < n; ++i) ShowFrame(tokens[static_cast<size_t>(i)], i == iFocus);
    isFrameShown = true;
    return true;
}

}  // namespace match
