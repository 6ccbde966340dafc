// Keyboard play over a seat's tokens: the arrows or Tab move a focus frame over the tokens the
// person may move, Return or Space picks the focused one, 1-4 pick a token directly. The seat
// script hands its tokens in each frame a key is down or the frame shows. Engine only.
#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/TapArea.h"

namespace match {

class TokenKeyFocus {
public:
    struct Token {
        engine::TapArea* tapArea = nullptr;  // tapped to pick the token
        engine::Node* host = nullptr;        // the token, which holds the focus frame
        int iDepth = 0;                      // the frame's widget depth: over the token
        bool isMovable = false;
    };

    // Whether Update has anything to do this frame (a key of ours is down or a frame shows).
    // Asked by every seat every frame, and most frames no key is down.
    bool IsWanted() const { return isFrameShown || (engine::Input::IsAnyKeyDown() && IsOurKeyDown()); }
    // Reads this frame's keys for the seat's tokens in number order (key 1 is the first).
    // True when a key picked a token or moved the focus.
    bool Update(const std::vector<Token>& tokens);
    // Hides the frame (the turn moved on).
    void Clear(const std::vector<Token>& tokens);

private:
    int iFocus = -1;  // index into the tokens; -1 for none
    bool isFrameShown = false;

    static bool IsOurKeyDown();
    static void ShowFrame(const Token& token, bool isShown);
};

}  // namespace match
