/*
 * Builds the toast as a node on the persistent root, so it does not belong to a scene. The fixed
 * node name is how the next call finds and destroys the one still showing.
 */
#include "platform/dialogs/Toast.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace platform {

namespace {
constexpr float TOAST_Y = -680.0f;  // UI units: above the bottom banner strip
constexpr float FADE_SECONDS = 0.25f;
}  // namespace

void Toast::Show(engine::Engine& engine, const std::string& text) {
    if (engine::Node* old = engine.PersistentRoot().Child(NODE_NAME)) old->Destroy();
    engine::Node* root = engine.PersistentRoot().Add<engine::Node>(NODE_NAME);
    root->SetPanelDepth(PANEL_DEPTH);
    root->SetPosition(0, TOAST_Y);
    // Text width plus 60 of padding on each side, within limits: a text of 100 gets the minimum
    // 360, one of 500 gets 620.
    const float width = std::clamp(engine.TextMetrics().Measure(text, 40.0f, false, 0).x + 120.0f, 360.0f, 1000.0f);
    root->Add<engine::Sprite>("Background", "Toast_Bg", engine::Vec2{width, 120.0f});
    auto* label = root->Add<engine::Label>("Text", text, 40.0f, engine::Color::White());
    label->SetDepth(1);
    root->TweenAlpha(0.0f, 1.0f, FADE_SECONDS, engine::Ease::EaseOut);
    root->Invoke("Hide", SHOW_SECONDS, [root] {
        root->TweenAlpha(0.0f, FADE_SECONDS, engine::Ease::EaseIn, engine::Loop::Once, [root] { root->Destroy(); });
    });
}

}  // namespace platform
