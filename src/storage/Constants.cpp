/*
 * Builds the snake and ladder tables during static initialisation and carries out scene loading,
 * button sprite choice and the app check. The tables come from core's per-board links in two
 * forms: entry squares alone, and a map from entry to exit. LoadScene starts a LoadAfter routine
 * on a persistent node, which waits and then loads the scene only if no other has loaded since the
 * request.
 */
#include "storage/Constants.h"

#include <cctype>

#include "core/IDevice.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"

namespace storage {

// [SECTION] Snakes and Ladders tables

namespace {

// Keeps the order of the core links; the outer index is the board type.
template <class Links>
std::vector<std::vector<int>> HeadLists(Links linksOfBoard) {
    std::vector<std::vector<int>> lists;
    for (int iType = 0; iType < core::MAX_TYPE_OF_SL; ++iType) {
        std::vector<int> heads;
        for (core::BoardLink link : linksOfBoard(iType)) heads.push_back(link.iFrom);
        lists.push_back(std::move(heads));
    }
    return lists;
}

template <class Links>
std::vector<std::map<int, int>> HeadToTailTables(Links linksOfBoard) {
    std::vector<std::map<int, int>> tables;
    for (int iType = 0; iType < core::MAX_TYPE_OF_SL; ++iType) {
        std::map<int, int> table;
        // If a square were listed twice, emplace would keep its first link.
        for (core::BoardLink link : linksOfBoard(iType)) table.emplace(link.iFrom, link.iTo);
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace

const std::vector<std::vector<int>> Constants::listSnakeHeadTileIndex = HeadLists(core::SnakesOfBoard);
const std::vector<std::map<int, int>> Constants::listDicSnakeHeadToTailIndex = HeadToTailTables(core::SnakesOfBoard);
const std::vector<std::vector<int>> Constants::listLadderHeadTileIndex = HeadLists(core::LaddersOfBoard);
const std::vector<std::map<int, int>> Constants::listDicLadderHeadToTailIndex = HeadToTailTables(core::LaddersOfBoard);

// [SECTION] Scene loading

namespace {

constexpr const char* kSceneLoaderName = "SceneLoader";

// Runs scene-load waits where no screen change or hidden panel can cut them short.
class SceneLoaderNode final : public engine::Node {};

// A request made on one screen is dropped when another scene has loaded before it is due: the
// screen that asked is gone, as its own routine would have been.
engine::Routine LoadAfter(float fDelaySeconds, std::string sceneName, size_t iScenesLoaded) {
    // sceneName is held by value because the caller's string may be gone when the wait ends.
    co_await engine::WaitForSeconds(fDelaySeconds);
    // Fetched anew after the wait, as the engine may have gone in the meantime.
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || engine->SceneHistory().size() != iScenesLoaded) co_return;
    engine::Scenes::Load(std::move(sceneName));
}

}  // namespace

void Constants::LoadScene(float delay, const std::string& sceneName) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return;
    engine::Node* loader = engine->PersistentRoot().Child(kSceneLoaderName);
    if (loader == nullptr) loader = engine->PersistentRoot().Add<SceneLoaderNode>(kSceneLoaderName);
    // The scene count is read now, at the request, so that LoadAfter can tell whether it changed
    // during the wait.
    loader->StartRoutine(LoadAfter(delay, sceneName, engine->SceneHistory().size()));
}

// [SECTION] Letter buttons

std::string Constants::GetButtonBgFromLetter(std::string_view letter) {
    constexpr int kBackgroundCount = 6;
    int iLetter = 0;
    if (!letter.empty() && std::isalpha(static_cast<unsigned char>(letter.front()))) {
        // 'h' gives 7, and 7 % 6 + 1 = 2. The unsigned char casts matter: a negative char is
        // undefined behaviour for isalpha and tolower.
        iLetter = std::tolower(static_cast<unsigned char>(letter.front())) - 'a';
    }
    return "Letter_Button_Bg_" + std::to_string(iLetter % kBackgroundCount + 1);
}

std::string Constants::GetButtonBgByRandom() {
    // Letters are equally likely but backgrounds are not: of the 26 letters, backgrounds 1 and 2
    // get five each, the other four get four each.
    const char letter = static_cast<char>('a' + engine::Random::Range(0, 26));
    return GetButtonBgFromLetter(std::string_view(&letter, 1));
}

// [SECTION] Device

bool Constants::IsAppInstalled(const std::string& packageName) {
    core::IDevice* device = core::Service<core::IDevice>::Get();
    if (device == nullptr) return false;
    try {
        return device->IsAppInstalled(packageName);
    } catch (const std::exception& error) {
        // A failed query is logged and reads the same as an app that is not installed.
        Util::Log(error.what());
        return false;
    }
}

}  // namespace storage
