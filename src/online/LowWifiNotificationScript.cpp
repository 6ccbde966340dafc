/*
 * Watches the ping of an online match at a fixed interval, colours the signal icon by it and ends
 * the game when the link stays bad. One good check restores the full allowance, so only an
 * unbroken run of bad ones counts down. Once the run is too long the watch stops itself, schedules
 * the way home and shows at most one alert; either path leaves the room, if still in one, before
 * loading the main menu.
 */
#include "online/LowWifiNotificationScript.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/IAlertDialog.h"
#include "core/IMultiplayerService.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Scenes.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace online {

namespace {

core::IMultiplayerService* Service() { return core::Service<core::IMultiplayerService>::Get(); }

// A link that is gone counts as the worst ping: the watch then ends the game on its own time
// even when nobody answers the disconnect alert.
int CurrentPing() {
    core::IMultiplayerService* service = Service();
    if (service == nullptr || !service->IsConnected()) return INT_MAX;
    return service->GetPing();
}

}  // namespace

engine::Color LowWifiNotificationScript::SignalColour(int iPingMs) {
    if (iPingMs < GOOD_PING_MS) return {0, 1, 0, 1};
    if (iPingMs < LOST_PING_MS) return {1, static_cast<float>(iPingMs - 100) / 400.0f, 0, 1};
    return {1, 0, 0, 1};
}

void LowWifiNotificationScript::OnCreated() {
    if (lbl_Count != nullptr) lbl_Count->SetText("");
    iCount = BAD_CHECKS_ALLOWED;
    InvokeRepeating("UpdateWifiPing", CHECK_SECONDS, CHECK_SECONDS, [this] { UpdateWifiPing(); });
}

void LowWifiNotificationScript::UpdateWifiPing() {
    int iPing = CurrentPing();
    engine::Color colour = SignalColour(iPing);
    if (spr_LowWifiNotification != nullptr) {
        spr_LowWifiNotification->SetColor({std::min(colour.r, 1.0f), std::min(colour.g, 1.0f), std::min(colour.b, 1.0f), 1});
    }
    if (iPing < LOST_PING_MS) {
        iCount = BAD_CHECKS_ALLOWED;
        if (lbl_Count != nullptr) lbl_Count->SetText("");
        return;
    }
    if (lbl_Count != nullptr) lbl_Count->SetText(std::to_string(iCount));
    // The test comes after the decrement, so ending the game takes one bad check more than the
    // allowance: from 5, five bad checks leave 0 and return, and the sixth reaches -1 and goes on.
    iCount -= 1;
    if (iCount >= 0) return;

    CancelInvoke("UpdateWifiPing");
    if (lbl_Count != nullptr) lbl_Count->SetText("");
    // One alert for the whole app: when the relay already announced the lost link, the player
    // is only taken home.
    bool isAnnounced = storage::Settings::isDisconnet;
    // Set only after isAnnounced has read the old value; the other way round, the alert would
    // never show.
    storage::Settings::isDisconnet = true;
    Util::Log("connection watch: six bad checks in a row, leaving the online game");
    // Scheduled ahead of the early return below, so the player is taken home even when no alert
    // appears or nobody answers it.
    Invoke("GoToMainMenu", GO_HOME_DELAY, [this] { GoToMainMenu(); });
    core::IAlertDialog* alerts = core::Service<core::IAlertDialog>::Get();
    if (isAnnounced || alerts == nullptr) return;
    alerts->Show("Disconnected", "Disconnected from Server!", "Ok", "", [](const std::string& caption) {
        if (caption != "Ok") return;
        if (core::IMultiplayerService* service = Service(); service != nullptr && service->InRoom()) service->LeaveRoom();
        engine::Scenes::Load(storage::Constants::MAIN_MENU_SCENE);
    });
}

void LowWifiNotificationScript::GoToMainMenu() {
    CancelInvoke("GoToMainMenu");
    if (core::IMultiplayerService* service = Service(); service != nullptr && service->InRoom()) service->LeaveRoom();
    engine::Scenes::Load(storage::Constants::MAIN_MENU_SCENE);
}

}  // namespace online
