/*
 * Hands the menus' alerts and network questions to platform services, which are looked up afresh
 * on each call and may be absent.
 */
#include "menus/MenuAlerts.h"

#include "core/IAlertDialog.h"
#include "core/IDevice.h"
#include "core/Service.h"
#include "core/Util.h"

namespace menus {

void MenuAlerts::Show(const std::string& title, const std::string& message, const std::string& caption,
                      std::function<void(const std::string&)> onAnswer) {
    core::IAlertDialog* dialog = core::Service<core::IAlertDialog>::Get();
    // Without a dialog the text goes to the log and onAnswer is not called, so callers can't rely
    // on an answer.
    if (dialog == nullptr) {
        Util::Log("alert without a dialog: " + title + " / " + message);
        return;
    }
    dialog->Show(title, message, caption, "", [onAnswer = std::move(onAnswer)](const std::string& pressed) {
        if (onAnswer) onAnswer(pressed);
    });
}

bool MenuAlerts::IsShowing() {
    core::IAlertDialog* dialog = core::Service<core::IAlertDialog>::Get();
    return dialog != nullptr && dialog->IsShowing();
}

bool MenuAlerts::IsNetworkReachable() {
    core::IDevice* device = core::Service<core::IDevice>::Get();
    // No device service counts as offline.
    return device != nullptr && device->IsNetworkReachable();
}

}  // namespace menus
