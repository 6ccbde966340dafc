/*
 * Shows alerts one at a time. Show normalises the captions and either opens the panel or queues
 * the request; Open builds the nodes and wires both buttons and the back key to Answer, which
 * takes the panel down, opens the next request and then runs the callback. m_open is the shared
 * state: non-null means an alert is up and newcomers must wait.
 */
#include "platform/dialogs/ModalAlertDialog.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace platform {

using engine::Vec2;

namespace {
constexpr float PANEL_WIDTH = 900.0f;     // UI units
// Leaves 60 units free on each side of the 900-unit panel.
constexpr float TEXT_WIDTH = 780.0f;      // wrap width of the message
constexpr float TITLE_SIZE = 56.0f;
constexpr float MESSAGE_SIZE = 42.0f;
constexpr float BUTTON_HEIGHT = 120.0f;
constexpr float FADE_SECONDS = 0.25f;
}  // namespace

// Runs no callback, neither the open alert's nor those of the queued requests.
ModalAlertDialog::~ModalAlertDialog() {
    // The engine may already be gone at shutdown; only touch a panel that is still in a scene.
    if (m_open != nullptr && engine::Engine::Current() == &m_engine) m_open->Destroy();
}

void ModalAlertDialog::Show(const std::string& title, const std::string& message, const std::string& positiveCaption,
                            const std::string& negativeCaption, Callback callback) {
    // An empty positive caption becomes "OK", so there is always one button; an empty negative one
    // stays empty and means a single-button alert.
    Request request{title, message, positiveCaption.empty() ? std::string("OK") : positiveCaption, negativeCaption,
                    std::move(callback)};
    if (m_open != nullptr) {
        listQueued.push_back(std::move(request));
        return;
    }
    Open(std::move(request));
}

void ModalAlertDialog::Open(Request request) {
    engine::Node* root = m_engine.PersistentRoot().Add<engine::Node>(NODE_NAME);
    root->SetPanelDepth(PANEL_DEPTH);
    root->SetKeyNavigable(true);
    m_open = root;
    m_openCallback = std::move(request.callback);
    m_isAnswered = false;

    // The blocker takes every tap that misses the buttons, so nothing underneath reacts.
    root->Add<engine::TapArea>("Blocker", Vec2{engine::Engine::UI_WIDTH, engine::Engine::UI_HEIGHT});
    auto* dim = root->Add<engine::Sprite>("Dim", "Backdrop", Vec2{engine::Engine::UI_WIDTH, engine::Engine::UI_HEIGHT});
    dim->SetDepth(1);

    // Measured with the same size, boldness and wrap width as the labels below; if they drift
    // apart, the text no longer fits the computed height.
    const engine::ITextMetrics& metrics = m_engine.TextMetrics();
    const float titleHeight = metrics.Measure(request.title, TITLE_SIZE, true, TEXT_WIDTH).y;
    const float messageHeight = metrics.Measure(request.message, MESSAGE_SIZE, false, TEXT_WIDTH).y;
    // The fixed parts add up to 350, so the minimum of 420 holds while both texts together take 70
    // or less. A title of 60 and a message of 100 give 510.
    const float height = std::max(420.0f, 70 + titleHeight + 40 + messageHeight + 60 + BUTTON_HEIGHT + 60);

    auto* panel = root->Add<engine::Node>("Panel");
    panel->SetDepth(2);
    auto* background = panel->Add<engine::Sprite>("Background", "Panel_Bg", Vec2{PANEL_WIDTH, height});
    background->SetDepth(2);
    // Positions count from the panel's centre. At height 510 the title of 60 sits at 155, the
    // message of 100 at 35 and the buttons at -135.
    float y = height / 2 - 70 - titleHeight / 2;
    auto* title = panel->Add<engine::Label>("Title", request.title, TITLE_SIZE, engine::Color::Hex(0xFFC107));
    title->SetBold(true);
    title->SetMaxWidth(TEXT_WIDTH);
    title->SetPosition(0, y);
    title->SetDepth(3);
    y -= titleHeight / 2 + 40 + messageHeight / 2;
    auto* message = panel->Add<engine::Label>("Message", request.message, MESSAGE_SIZE, engine::Color::White());
    message->SetMaxWidth(TEXT_WIDTH);
    message->SetPosition(0, y);
    message->SetDepth(3);

    const float buttonY = -height / 2 + 60 + BUTTON_HEIGHT / 2;
    const bool hasTwo = !request.negative.empty();
    // Two buttons of 360 centred at 200 and -200 leave a gap of 40 between them.
    const float buttonWidth = hasTwo ? 360.0f : 420.0f;
    auto addButton = [&](const char* name, const std::string& caption, const char* sprite, float x) {
        auto* button = panel->Add<engine::Button>(name, sprite, Vec2{buttonWidth, BUTTON_HEIGHT}, caption, 48.0f);
        button->SetPosition(x, buttonY);
        // Widget depth is not inherited: the face and its caption must stand above the panel.
        button->SetDepth(4);
        button->Background()->SetDepth(4);
        if (button->Caption()) {
            button->Caption()->SetBold(true);
            button->Caption()->SetDepth(5);
        }
        // The caption is captured by value, because the request it comes from is gone once Open
        // returns.
        button->SetOnTap([this, caption] { Answer(caption); });
    };
    addButton("Positive", request.positive, "Btn_Green", hasTwo ? 200.0f : 0.0f);
    if (hasTwo) addButton("Negative", request.negative, "Btn_Grey", -200.0f);
    // The back key answers with the cancelling button, or the only one.
    root->SetOnBack([this, caption = hasTwo ? request.negative : request.positive] { Answer(caption); });

    // Fade and rise in, as every panel of the game does.
    dim->TweenAlpha(0.0f, 1.0f, FADE_SECONDS, engine::Ease::EaseOut);
    panel->TweenScale(Vec2{0.9f, 0.9f}, Vec2{1.0f, 1.0f}, FADE_SECONDS, engine::Ease::EaseOut);
    panel->TweenAlpha(0.0f, 1.0f, FADE_SECONDS, engine::Ease::EaseOut);
}

void ModalAlertDialog::Answer(const std::string& caption) {
    if (m_open == nullptr || m_isAnswered) return;  // a double tap answers once
    m_isAnswered = true;
    m_open->Destroy();
    m_open = nullptr;
    // Taken out before the next alert opens, since Open overwrites m_openCallback.
    Callback callback = std::exchange(m_openCallback, nullptr);
    if (!listQueued.empty()) {
        Request next = std::move(listQueued.front());
        listQueued.pop_front();
        Open(std::move(next));
    }
    // Runs last, when the state is settled: a Show from inside it opens at once, or queues if a
    // waiting alert has just opened.
    if (callback) callback(caption);
}

}  // namespace platform
