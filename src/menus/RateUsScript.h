// The rate-the-app prompt and its pacing: offered by callers, shown at the 1st offer, the 4th,
// then every 5th, until the player rates. The counters live in the profile.
#pragma once

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class RateUsScript : public engine::Node {
public:
    engine::Node* m_Container = nullptr;
    engine::TapArea* m_RateButton = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    bool isShow = false;  // a request: the prompt logic runs once on the next frame

    // One offer of the prompt.
    void ShowRateUs();
    void RateUsButtonOnTap();
    void CloseButtonOnTap();
    // Opens the app's store page.
    static void RateUs();
    bool IsPromptShowing() const { return m_Container != nullptr && m_Container->ActiveInHierarchy(); }

protected:
    void OnCreated() override;
    void OnUpdate(float dt) override;

private:
    void SetPromptShown(bool isShown);
};

}  // namespace menus
