// The emoji picker of an online match: the visible items of the "Emoji" catalogue in their
// order, a tap sends the chosen name to the seat's callback and closes the picker. Engine,
// content and classic sounds only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace classic {

class EmojiScreenScript : public engine::Node {
public:
    static constexpr float ENTRY_SIZE = 115.0f;  // UI units, the longer side of an entry

    // One picker entry: a tap area carrying the entry's picture, named by the caller.
    std::function<std::unique_ptr<engine::Button>()> prfb_EmojiItem;
    engine::Grid* m_Grid = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::TapArea* m_OverLay = nullptr;
    std::vector<engine::Button*> listEmojis;
    std::function<void(const std::string& strEmojiIndex)> _EmojiCallBack;

    void DisplayEmojis();
    void OnTapCallBack(engine::Node* go);
    void CloseButtonOnTap(engine::Node* go);

protected:
    void OnStarted() override;
};

}  // namespace classic
