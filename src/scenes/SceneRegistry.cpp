#include "scenes/SceneRegistry.h"

namespace scenes {

namespace {
std::string& FirstSceneSlot() {
    static std::string first = "LudoInGame";
    return first;
}
}  // namespace

void RegisterAllScenes() {}

bool ApplyCommandLine(const std::vector<std::string>& /*args*/) { return true; }

std::string FirstScene() { return FirstSceneSlot(); }

}  // namespace scenes
