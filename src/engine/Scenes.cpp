/*
 * Forwards scene calls to the current Engine, which does the registering, loading and clearing.
 * With no current engine, registrations and loads are dropped, IsRegistered gives false and
 * Current returns a shared empty string.
 */
#include "engine/Scenes.h"

#include "engine/Engine.h"

namespace engine {

void Scenes::Register(std::string name, Builder builder) {
    if (Engine* e = Engine::Current()) e->RegisterScene(std::move(name), std::move(builder));
}

bool Scenes::IsRegistered(std::string_view name) {
    return Engine::Current() && Engine::Current()->IsSceneRegistered(name);
}

void Scenes::Load(std::string name) {
    if (Engine* e = Engine::Current()) e->LoadScene(std::move(name));
}

const std::string& Scenes::Current() {
    static const std::string none;
    return Engine::Current() ? Engine::Current()->CurrentScene() : none;
}

void Scenes::ClearRegistry() {
    if (Engine* e = Engine::Current()) e->ClearScenes();
}

}  // namespace engine
