/*
 * Keeps sprites, clips, texts and templates in one process-wide store, filled by the Register
 * calls and read by name. Two caches rest on it: sorted sprite lists, dropped when a sprite is
 * registered, and the clip pointers held in ClipHandles, which go stale when Clear() raises its
 * count. The store takes no lock of its own, so registering or clearing must not overlap with
 * lookups on other threads.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "engine/Node.h"

namespace engine {

namespace {
// With is_transparent here and in equal_to<>, a string_view is looked up without building a
// string; the standard guarantees that both hash alike.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

struct Resources::Store {
    std::map<std::string, Vec2, std::less<>> mapSprites;
    // Looked up before every effect played; clip infos keep their address as clips are added.
    std::unordered_map<std::string, AudioClipInfo, TextHash, std::equal_to<>> mapClips;
    std::map<std::string, std::string, std::less<>> mapTexts;
    std::map<std::string, Template, std::less<>> mapTemplates;
    // Sorted frame lists by prefix; cleared whenever a sprite is registered.
    std::map<std::string, std::shared_ptr<const std::vector<std::string>>, std::less<>> mapPrefixCache;
};

Resources::Store& Resources::Get() {
    static Store store;
    return store;
}

void Resources::RegisterSprite(std::string name, Vec2 naturalSize) {
    Get().mapSprites[std::move(name)] = naturalSize;
    // Any cached prefix might match the new name. Lists already handed out live on through their
    // shared_ptr.
    Get().mapPrefixCache.clear();
}

bool Resources::HasSprite(std::string_view name) { return Get().mapSprites.find(name) != Get().mapSprites.end(); }

Vec2 Resources::SpriteSize(std::string_view name) {
    auto it = Get().mapSprites.find(name);
    return it == Get().mapSprites.end() ? Vec2{} : it->second;
}

std::vector<std::string> Resources::SpriteNamesWithPrefix(std::string_view prefix) {
    return *SpriteFramesWithPrefix(prefix);
}

std::shared_ptr<const std::vector<std::string>> Resources::SpriteFramesWithPrefix(std::string_view prefix) {
    auto cached = Get().mapPrefixCache.find(prefix);
    if (cached != Get().mapPrefixCache.end()) return cached->second;
    std::vector<std::string> names;
    auto& sprites = Get().mapSprites;
    // The map is sorted, so names sharing the prefix sit side by side and the first mismatch ends
    // the scan. An empty prefix takes in every sprite.
    for (auto it = sprites.lower_bound(prefix); it != sprites.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        names.push_back(it->first);
    }
    // A name with no digit right after the prefix counts as -1 and sorts ahead of numbered ones.
    // Equal numbers, such as "02" and "2", fall back to name order, which puts "02" first.
    auto numberAfter = [&](const std::string& name) {
        const std::string rest = name.substr(prefix.size());
        if (rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0]))) return -1L;
        return std::strtol(rest.c_str(), nullptr, 10);
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const long na = numberAfter(a), nb = numberAfter(b);
        if (na != nb) return na < nb;
        return a < b;
    });
    auto shared = std::make_shared<const std::vector<std::string>>(std::move(names));
    // An empty result is cached too, so a prefix without sprites is scanned for once.
    Get().mapPrefixCache.emplace(std::string(prefix), shared);
    return shared;
}

void Resources::RegisterClip(std::string path, float seconds) {
    auto& clips = Get().mapClips;
    const auto known = clips.find(std::string_view(path));
    if (known != clips.end()) {
        // Changed in place: the info's address and index stay as they were, so remembered pointers
        // remain good and see the new length.
        known->second.fSeconds = seconds;
        return;
    }
    // Clips are never erased singly, so the size before insertion is the next unused index.
    const auto iIndex = static_cast<uint32_t>(clips.size());
    AudioClipInfo info{path, seconds, iIndex};
    clips.emplace(std::move(path), std::move(info));
}

const AudioClipInfo* Resources::Clip(std::string_view path) {
    auto it = Get().mapClips.find(path);
    return it == Get().mapClips.end() ? nullptr : &it->second;
}

const AudioClipInfo* Resources::FindClip(const ClipHandle& clip) {
    // Read before the lookup, so the handle is never marked with a count newer than the info it
    // holds.
    const uint64_t iCleared = ClipsCleared();
    const AudioClipInfo* info = Clip(std::string_view(clip.m_path));
    if (info != nullptr) {
        clip.m_info.store(info, std::memory_order_relaxed);
        // Stored after the info, with release: a thread that acquires this count in Clip() also
        // sees the pointer.
        clip.m_iCleared.store(iCleared, std::memory_order_release);
    }
    return info;
}

void Resources::RegisterText(std::string name, std::string text) { Get().mapTexts[std::move(name)] = std::move(text); }

std::optional<std::string> Resources::Text(std::string_view name) {
    auto it = Get().mapTexts.find(name);
    if (it == Get().mapTexts.end()) return std::nullopt;
    // Returns a copy, which outlives Clear(); an empty document still differs from an unknown one.
    return it->second;
}

void Resources::RegisterTemplate(std::string name, Template builder) {
    Get().mapTemplates[std::move(name)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view name) {
    return Get().mapTemplates.find(name) != Get().mapTemplates.end();
}

std::unique_ptr<Node> Resources::Instantiate(std::string_view name) {
    auto it = Get().mapTemplates.find(name);
    // A template registered with an empty function counts as unknown, since calling it would
    // throw.
    if (it == Get().mapTemplates.end() || !it->second) return nullptr;
    return it->second();
}

void Resources::Clear() {
    Get() = Store{};
    // Makes handles look their clip up again instead of using a freed info. Raw pointers from
    // Clip() have no such check and must not be kept across this call.
    s_iClipsCleared.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
