// One row of the results panel and of the pause panel: a name, a status, the colour badge of
// that player and, on the pause panel in pass-and-play, a remove button.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace match {

class PodiumRow : public engine::Node {
public:
    engine::Label* lbl_Name = nullptr;
    engine::Label* lbl_Status = nullptr;  // may be absent
    engine::Sprite* sprAvatar = nullptr;
    engine::TapArea* m_RemoveButton = nullptr;  // may be absent
    bool isShowCloseButton = false;
    std::function<void(const std::string&)> _CallBack;

    // `badge` is the seat's own badge sprite; when empty the badge is looked up by the name.
    void SetValues(const std::string& name, const std::string& status, const std::string& badge = "");
    void RemoveButtonOnTap(engine::Node* go);

    // The badge sprite for a display name, or empty when no colour matches.
    static std::string BadgeFor(const std::string& name);
    // The badge sprite of a seat colour ("red", "Blue"), with the Patterns mark when it is on.
    static std::string BadgeOfColour(const std::string& colourName);

    // A row takes the height of its background in the panels' tables.
    engine::Vec2 LayoutSize() const override { return {800, 110}; }

protected:
    void OnStarted() override;
};

}  // namespace match
