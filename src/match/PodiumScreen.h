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

    // The finishing order by name; `badges` (the same length, else ignored) gives each place its
    // seat's badge, so that seats of one name ("Computer") each keep their own colour.
    void UpdatePodiumRank(const std::vector<std::string>& rankPos, const std::vector<std::string>& badges = {});

    // The badge of each place, in the order the match lists its winners: the seats home, by the
    // place they came home in (`iFinishPlace`, from 1), then the seats still playing, in turn
    // order. A place whose seat has gone from the list gets "" and falls back to its name.
    template <class Seat>
    static std::vector<std::string> BadgesInFinishingOrder(const std::vector<Seat*>& seats, size_t iPlaces) {
        std::vector<std::string> badges;
        size_t iHome = 0;
        for (const Seat* seat : seats) iHome += seat->bIsFullFinish ? 1 : 0;
        for (size_t place = 1; place <= iHome; ++place) {
            std::string badge;
            for (const Seat* seat : seats) {
                if (seat->bIsFullFinish && seat->iFinishPlace == static_cast<int>(place)) badge = BadgeOf(seat->ColourName());
            }
            badges.push_back(badge);
        }
        for (const Seat* seat : seats) {
            if (!seat->bIsFullFinish) badges.push_back(BadgeOf(seat->ColourName()));
        }
        if (badges.size() != iPlaces) badges.clear();  // a removed seat kept its place: names decide
        return badges;
    }
    void HomeButtonTap(engine::Node* go);
    void ReplayButtonTap(engine::Node* go);
    // Plays the match just kept again on this screen.
    void WatchButtonTap(engine::Node* go);
    void ShowAdMobAds();

protected:
    void OnStarted() override;

private:
    static std::string BadgeOf(const std::string& colourName);
    // Replay, once the interstitial its tap showed is closed.
    engine::Routine ReplayAfterTheAd();
    void Replay();
    bool m_isReplayAsked = false;
};

}  // namespace match
