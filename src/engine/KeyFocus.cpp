// The engine's key focus over buttons: Tab and the arrows walk the enabled buttons of the
// top-most shown key-navigable node in reading order (top row first, left to right), Return
// presses the focused one as a tap would.
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/TapArea.h"

namespace engine {

namespace {

int StepOf(Key key) {
    switch (key) {
        case Key::Tab:
        case Key::Right:
        case Key::Down: return 1;
        case Key::Left:
        case Key::Up: return -1;
        default: return 0;
    }
}

}  // namespace

bool Engine::NavigateButtons(Key key) {
    const int step = StepOf(key);
    if (step == 0 && key != Key::Return) return false;
    // The navigable nodes by how high they show (as the back key finds its taker); the top-most
    // one with a button to press takes the key.
    std::vector<std::pair<std::tuple<int, int, size_t>, Node*>> navigable;
    size_t counter = 0;
    std::function<void(const Node&, int)> visit = [&](const Node& node, int panelDepth) {
        if (!node.m_isShown) return;
        const int panel = node.IsPanel() ? node.PanelDepth() : panelDepth;
        const std::tuple<int, int, size_t> nodeKey{panel, node.Depth(), counter++};
        if (node.m_isKeyNavigable && !node.IsDestroyPending()) navigable.emplace_back(nodeKey, const_cast<Node*>(&node));
        for (const auto& child : node.Children()) visit(*child, panel);
    };
    visit(*m_sceneRoot, 0);
    visit(*m_persistentRoot, 0);
    std::ranges::sort(navigable, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Button*> buttons;
    for (const auto& [nodeKey, node] : navigable) {
        node->FindAll<Button>(buttons);
        std::erase_if(buttons, [](const Button* b) { return !b->m_isShown || !b->IsEnabled() || b->IsDestroyPending(); });
        if (!buttons.empty()) break;
    }
    auto focused = std::ranges::find(buttons, m_keyFocus);
    if (buttons.empty()) {
        m_keyFocus = nullptr;
        return false;
    }
    if (key == Key::Return) {
        if (focused == buttons.end()) return false;
        (*focused)->Tap();
        return true;
    }
    std::ranges::stable_sort(buttons, [](const Button* a, const Button* b) {
        const Vec2 pa = a->WorldPosition(), pb = b->WorldPosition();
        constexpr float SAME_ROW = 30.0f;  // UI units
        if (std::abs(pa.y - pb.y) > SAME_ROW) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    focused = std::ranges::find(buttons, m_keyFocus);
    const int n = static_cast<int>(buttons.size());
    int next = focused == buttons.end() ? (step > 0 ? 0 : n - 1)
                                        : (static_cast<int>(focused - buttons.begin()) + step + n) % n;
    m_keyFocus = buttons[static_cast<size_t>(next)];
    for (Button* button : buttons) button->SetKeyFocused(button == m_keyFocus);
    return true;
}

}  // namespace engine
