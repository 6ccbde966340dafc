// Start-up initializer: creates the objects that live for the whole run ("GameManager" and the
// ad manager) from their templates, once, under the engine's persistent root.
#pragma once

#include <string>

#include "engine/Node.h"

namespace menus {

class GameInitializer : public engine::Node {
public:
    static constexpr const char* GAME_MANAGER_NAME = "GameManager";
    static constexpr const char* AD_MANAGER_NAME = "VM_AdMobAd";

    std::string prfb_GameManager;  // template names; empty: not set
    std::string prfb_AdManager;

    void CreatePersistentObjects();

protected:
    void OnCreated() override { CreatePersistentObjects(); }
    void OnStarted() override { CreatePersistentObjects(); }
};

}  // namespace menus
