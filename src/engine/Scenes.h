// Scenes registered by name with a builder; a load replaces the current scene at the end of
// the frame. Nodes made persistent survive every load. A builder fills a tree outside the
// scene; the tree enters the scene (and its hooks run) only when the builder has returned.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Node;

class Scenes {
public:
    using Builder = std::function<void(Node& sceneRoot)>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Requests a load; it happens at the end of the current frame. The last request wins.
    static void Load(std::string name);
    static const std::string& Current();
    static void ClearRegistry();  // tests
};

}  // namespace engine
