// The alert dialog as an in-game modal panel: a dimmed backdrop that swallows taps, a navy
// panel with a title, a message and one or two buttons, built from engine nodes on the
// persistent root above every scene. The frame loop, timers and routines keep running under
// it; the callback gets the pressed button's caption, and the back key presses the cancelling
// (or only) button. Alerts asked for while one is open wait their turn. Engine and core only.
#pragma once

#include <deque>
#include <string>

#include "core/IAlertDialog.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace platform {

class ModalAlertDialog final : public core::IAlertDialog {
public:
    static constexpr int PANEL_DEPTH = 10000;  // above every panel of the game
    static constexpr const char* NODE_NAME = "AlertDialog";

    explicit ModalAlertDialog(engine::Engine& engine) : m_engine(engine) {}
    ~ModalAlertDialog() override;

    void Show(const std::string& title, const std::string& message, const std::string& positiveCaption,
              const std::string& negativeCaption, Callback callback) override;
    bool IsShowing() const override { return m_open != nullptr; }
    // The open panel (tests tap its buttons by name: "Positive", "Negative").
    engine::Node* OpenPanel() const { return m_open; }

private:
    struct Request {
        std::string title, message, positive, negative;
        Callback callback;
    };
    void Open(Request request);
    void Answer(const std::string& caption);

    engine::Engine& m_engine;
    engine::Node* m_open = nullptr;
    Callback m_openCallback;
    bool m_isAnswered = false;
    std::deque<Request> listQueued;
};

}  // namespace platform
