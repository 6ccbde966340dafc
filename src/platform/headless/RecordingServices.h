// Recording fakes of the platform's alert dialog, share sheet and device services for the
// headless harness: they do nothing visible, remember every request, and let a test answer.
#pragma once

#include <string>
#include <vector>

#include "core/IAlertDialog.h"
#include "core/IDevice.h"
#include "core/IShare.h"

namespace platform {

class RecordingAlerts final : public core::IAlertDialog {
public:
    struct Alert {
        std::string title, message, positive, negative;
        Callback callback;
        bool isAnswered = false;
        std::string answer;
    };
    void Show(const std::string& title, const std::string& message, const std::string& positiveCaption,
              const std::string& negativeCaption, Callback callback) override;
    bool IsShowing() const override;
    // Presses the button with that caption on the oldest open alert; false when no open alert
    // has such a button.
    bool Answer(const std::string& caption);
    const std::vector<Alert>& All() const { return listAlerts; }
    const Alert* Open() const;  // oldest unanswered alert, or nullptr

private:
    std::vector<Alert> listAlerts;
};

class RecordingShare final : public core::IShare {
public:
    struct Shared { std::string subject, text; };
    void Share(const std::string& subject, const std::string& text) override { listShares.push_back({subject, text}); }
    const std::vector<Shared>& All() const { return listShares; }

private:
    std::vector<Shared> listShares;
};

class RecordingDevice final : public core::IDevice {
public:
    void OpenURL(const std::string& url) override { listOpened.push_back(url); }
    void Quit() override { m_isQuitRequested = true; }
    void SetKeepScreenAwake(bool isAwake) override { m_isAwake = isAwake; }
    bool IsAppInstalled(const std::string&) const override { return false; }
    bool IsNetworkReachable() const override { return m_isReachable; }

    void SetNetworkReachable(bool isReachable) { m_isReachable = isReachable; }
    const std::vector<std::string>& OpenedURLs() const { return listOpened; }
    bool IsQuitRequested() const { return m_isQuitRequested; }
    bool IsKeepScreenAwake() const { return m_isAwake; }

private:
    std::vector<std::string> listOpened;
    bool m_isQuitRequested = false;
    bool m_isAwake = false;
    bool m_isReachable = true;
};

}  // namespace platform
