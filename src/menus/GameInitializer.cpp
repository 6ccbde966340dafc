/*
 * Puts named objects under the persistent root unless the engine already finds one of that name.
 * Both OnCreated and OnStarted lead here, so the lookup keeps the second pass from adding
 * duplicates.
 */
#include "menus/GameInitializer.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace menus {

namespace {
void CreateOnce(const std::string& templateName, const char* objectName) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || templateName.empty() || engine->Find(objectName) != nullptr) return;
    std::unique_ptr<engine::Node> made = engine::Resources::Instantiate(templateName);
    if (!made) return;
    // CreateOnce looks objects up by this name, so it must be set for later calls to find the
    // object.
    made->SetName(objectName);
    made->SetPosition(0, 0);
    engine->PersistentRoot().AddChild(std::move(made));
}
}  // namespace

void GameInitializer::CreatePersistentObjects() {
    CreateOnce(prfb_GameManager, GAME_MANAGER_NAME);
    CreateOnce(prfb_AdManager, AD_MANAGER_NAME);
}

}  // namespace menus
