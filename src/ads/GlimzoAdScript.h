// The cross-promotion panel for the maker's other game: a close button and an install-now
// button that opens the other game's store page. The code never opens it; it shows when its
// screen is laid out with it visible and stays closed until that screen is built again.
#pragma once

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace ads {

class GlimzoAdScript : public engine::Node {
public:
    engine::TapArea* m_CloseButton = nullptr;
    engine::TapArea* m_InstallNowButton = nullptr;

    void CloseButtonOnTap();
    void InstallNowButtonOnTap();

protected:
    void OnShown() override;

private:
    bool isBound = false;
};

}  // namespace ads
