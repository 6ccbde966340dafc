// The results panel of an offline match: the finishing order with statuses and colour badges,
// Home and Replay, "Watch last match" below the panel where the match was kept, and the
// interstitial check on the way out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace match {

class PodiumRow;

class PodiumScreen : public engine::Node {
public:
    std::function<void()> orvinManagerScript;  // returns to the main menu; "MainMenu" when unset
    engine::Sprite* bgSprite = nullptr;
    // Anchors at the background's top and bottom edges: what hangs from them follows the
    // panel's height as the list grows and shrinks.
    engine::Node* m_TopEdge = nullptr;
    engine::Node* m_BottomEdge = nullptr;
    engine::TapArea* m_HomeButton = nullptr;
    engine::TapArea* m_ReplayButton = nullptr;
    engine::TapArea* m_WatchButton = nullptr;  // shown when the match was kept as a replay
    bool isWatchOffered = false;  // the screen's matches are kept (classic, Snakes and Ladders)
    engine::Table* table = nullptr;
    std::vector<PodiumRow*> arrRows;
    std::function<void()> _LeaveRoom;  // online: leave the room first
    // A screen that plays its matches on itself (the variant's) replays through this; when
    // unset, Replay loads the match screen again.
    std::function<void()> _ReplayCallBack;

    void UpdatePodiumRank(const std::vector<std::string>& rankPos);
    void HomeButtonTap(engine::Node* go);
    void ReplayButtonTap(engine::Node* go);
    // Plays the match just kept again on this screen.
    void WatchButtonTap(engine::Node* go);
    void ShowAdMobAds();

protected:
    void OnStarted() override;

private:
    // Replay, once the interstitial its tap showed is closed.
    engine::Routine ReplayAfterTheAd();
    void Replay();
    bool m_isReplayAsked = false;
};

}  // namespace match
