// The resource registry: sprites by name (with natural sizes), audio clips by path, text
// documents by name, and templates (functions that build a node tree, effects included).
// Backends fill it at start-up; game code only reads it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;

struct AudioClipInfo {
    std::string path;
    float fSeconds = 0.0f;  // length of one play
    // The clip's place in the registry, from 0 in the order clips were first registered; kept
    // when a clip is registered again, and given anew after Resources::Clear(). Outputs that
    // count plays index by it.
    uint32_t iIndex = 0;
};

// A clip path named once, for an effect played over and over: the registry's info is looked up
// at its first play and again only after Resources::Clear(). Safe to share between threads; a
// path that names no clip is looked up again at every play.
class ClipHandle {
public:
    explicit ClipHandle(std::string path) : m_path(std::move(path)) {}
    ClipHandle(const ClipHandle&) = delete;
    ClipHandle& operator=(const ClipHandle&) = delete;
    const std::string& Path() const { return m_path; }

private:
    friend class Resources;
    std::string m_path;
    mutable std::atomic<const AudioClipInfo*> m_info{nullptr};
    mutable std::atomic<uint64_t> m_iCleared{0};  // Resources::ClipsCleared() when m_info was found
};

class Resources {
public:
    using Template = std::function<std::unique_ptr<Node>()>;

    // Sprites
    static void RegisterSprite(std::string name, Vec2 naturalSize);
    static bool HasSprite(std::string_view name);
    static Vec2 SpriteSize(std::string_view name);  // {0,0} when unknown
    // Names that start with prefix, ordered by the number that follows it ("Dice_Animation_2"
    // before "Dice_Animation_10"), then by name.
    static std::vector<std::string> SpriteNamesWithPrefix(std::string_view prefix);
    // The same list, shared and cached (no copy per call; stays valid after new registrations).
    static std::shared_ptr<const std::vector<std::string>> SpriteFramesWithPrefix(std::string_view prefix);

    // Audio clips
    static void RegisterClip(std::string path, float seconds);
    static const AudioClipInfo* Clip(std::string_view path);  // nullptr when unknown
    static const AudioClipInfo* Clip(const ClipHandle& clip);  // nullptr when unknown
    // How many times Clear() freed every clip info: an info remembered at an earlier count is gone.
    static uint64_t ClipsCleared() { return s_iClipsCleared.load(std::memory_order_acquire); }

    // Text documents
    static void RegisterText(std::string name, std::string text);
    static std::optional<std::string> Text(std::string_view name);

    // Templates and effect templates
    static void RegisterTemplate(std::string name, Template builder);
    static bool HasTemplate(std::string_view name);
    static std::unique_ptr<Node> Instantiate(std::string_view name);  // nullptr when unknown

    // Clears everything (tests).
    static void Clear();

private:
    struct Store;
    static Store& Get();
    static const AudioClipInfo* FindClip(const ClipHandle& clip);
    static inline std::atomic<uint64_t> s_iClipsCleared{0};
};

// Every effect of a match comes this way: the clip found at an earlier play, unless the
// registry was cleared since.
inline const AudioClipInfo* Resources::Clip(const ClipHandle& clip) {
    if (clip.m_iCleared.load(std::memory_order_acquire) == ClipsCleared()) {
        if (const AudioClipInfo* info = clip.m_info.load(std::memory_order_relaxed)) return info;
    }
    return FindClip(clip);
}

}  // namespace engine
