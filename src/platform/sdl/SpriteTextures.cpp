/*
 * Paints sprites with the art module and keeps them as SDL textures in two caches: one entry per
 * name, at the base scale or above, and one per name and exact pixel size. A worker thread can
 * paint the catalog ahead, but only into plain images; Pump, Get or PaintAhead collects these, and
 * textures are made on the calling thread. Changing the base scale empties both caches, so entry
 * pointers handed out earlier are then dead.
 */
#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "art/Art.h"
#include "engine/Resources.h"
#include "platform/sdl/ParallelFor.h"

namespace platform {

namespace {
// Sprites are never repainted beyond this many times the base scale (a full-screen stretch of
// a tiny sprite would otherwise cost a huge texture).
constexpr float MAX_UPSCALE = 4.0f;
// Repaint only when a sprite is shown this much larger than it was painted.
constexpr float REPAINT_RATIO = 1.3f;
}  // namespace

// Shared with the worker: the mutex guards mapPainted, the flag is atomic, and fScale is set
// before the thread starts and not changed after.
struct SpriteTextures::Background {
    std::thread worker;
    std::atomic<bool> isStopping{false};
    std::mutex mutex;
    float fScale = 0;                                   // the base scale it paints at
    std::map<std::string, art::Image, std::less<>> mapPainted;  // painted, not uploaded yet
};

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}

SpriteTextures::~SpriteTextures() {
    StopBackground();
    Clear();
}

// The worker checks the flag only between sprites, so the join can last as long as one painting.
// The state is freed after the join because the thread holds a raw pointer to it.
void SpriteTextures::StopBackground() {
    if (!m_background) return;
    m_background->isStopping = true;
    if (m_background->worker.joinable()) m_background->worker.join();
    m_background.reset();
}

void SpriteTextures::StartBackgroundPainting() {
    if (m_background) return;
    std::vector<std::string> names;
    for (const art::SpriteInfo& info : art::SpriteCatalog())
        if (mapEntries.count(info.name) == 0) names.push_back(info.name);
    m_background = std::make_unique<Background>();
    Background* bg = m_background.get();
    bg->fScale = m_fBaseScale;
    // One thread, so the game's own frames keep the other cores.
    bg->worker = std::thread([bg, names = std::move(names)] {
        for (const std::string& name : names) {
            if (bg->isStopping) return;
            art::Image image;
            // Painted before the lock is taken, so Pump and TakeBackground wait only for a map
            // insert, not for a painting.
            art::PaintSprite(name, bg->fScale, image);
            std::lock_guard<std::mutex> lock(bg->mutex);
            bg->mapPainted.emplace(name, std::move(image));
        }
    });
}

// Hands over a finished image at most once, and only if it was painted at the current base scale;
// on false the caller paints the sprite itself.
bool SpriteTextures::TakeBackground(std::string_view name, art::Image& out) {
    if (!m_background || std::fabs(m_background->fScale - m_fBaseScale) > 1e-6f) return false;
    std::lock_guard<std::mutex> lock(m_background->mutex);
    auto it = m_background->mapPainted.find(name);
    if (it == m_background->mapPainted.end()) return false;
    out = std::move(it->second);
    m_background->mapPainted.erase(it);
    return true;
}

void SpriteTextures::Pump() {
    if (!m_background) return;
    constexpr int UPLOADS_PER_FRAME = 6;
    std::vector<std::pair<std::string, art::Image>> ready;
    {
        // The lock covers only moving images out; the slower uploads happen after it is released.
        std::lock_guard<std::mutex> lock(m_background->mutex);
        while (!m_background->mapPainted.empty() && static_cast<int>(ready.size()) < UPLOADS_PER_FRAME) {
            auto node = m_background->mapPainted.extract(m_background->mapPainted.begin());
            ready.emplace_back(std::move(node.key()), std::move(node.mapped()));
        }
    }
    if (std::fabs(m_background->fScale - m_fBaseScale) > 1e-6f) return;  // painted for another window size
    for (auto& [name, image] : ready)
        if (mapEntries.count(name) == 0) mapEntries.emplace(name, Upload(image, m_fBaseScale));
}

// Names are deduplicated, so every task has its own image slot and each texture finds a free place
// in the map. A single missing sprite is left to Get, as there is nothing to share between
// threads.
void SpriteTextures::PaintAhead(const std::vector<std::string_view>& names) {
    std::vector<std::string> missing;
    for (std::string_view name : names)
        if (mapEntries.find(name) == mapEntries.end() && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.emplace_back(name);
    if (missing.size() < 2) return;
    std::vector<art::Image> images(missing.size());
    const float scale = m_fBaseScale;
    ParallelFor(missing.size(), [&](size_t i) {
        if (!TakeBackground(missing[i], images[i])) art::PaintSprite(missing[i], scale, images[i]);
    });
    for (size_t i = 0; i < missing.size(); ++i) mapEntries.emplace(missing[i], Upload(images[i], scale));
}

void SpriteTextures::Clear() {
    for (auto& [name, entry] : mapEntries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    mapEntries.clear();
    for (auto& [key, exact] : mapExact)
        if (exact.entry.texture) SDL_DestroyTexture(exact.entry.texture);
    mapExact.clear();
}

// Paints a size only when it is asked for on consecutive frames. Asked on frames 10 and 11, it
// returns null on 10 and paints on 11; asked on 10 and 12, the count restarts at 12. Null also
// means an unsuitable size or a failed try.
const SpriteTextures::Entry* SpriteTextures::GetExact(std::string_view name, int widthPx, int heightPx, uint64_t frame) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 2048 || heightPx > 2048) return nullptr;
    std::string key(name);
    key += '@' + std::to_string(widthPx) + 'x' + std::to_string(heightPx);
    Exact& exact = mapExact[key];
    if (exact.iLastAsked + 1 < frame) exact.iFirstAsked = frame;  // not asked last frame: start over
    exact.iLastAsked = frame;
    if (exact.entry.texture) return &exact.entry;
    if (exact.isTried || exact.iFirstAsked == frame) return nullptr;
    // Set before painting, so a size that fails is not painted again every frame; it gets another
    // chance once its entry has been dropped.
    exact.isTried = true;
    const engine::Vec2 natural = engine::Resources::SpriteSize(name);
    if (natural.x <= 0) return nullptr;
    const float scale = static_cast<float>(widthPx) / natural.x;
    art::Image image;
    art::PaintSprite(name, scale, image);
    // The scale comes from the width alone, so a sprite stretched out of proportion misses the
    // height and is refused.
    if (image.iWidth != widthPx || image.iHeight != heightPx) return nullptr;
    exact.entry = Upload(image, scale);
    return exact.entry.texture ? &exact.entry : nullptr;
}

// Sweeps on every 60th frame. An entry last asked for on frame 1 survives the sweep at 300 (299
// frames old) and goes at 360.
void SpriteTextures::EndFrame(uint64_t frame) {
    constexpr uint64_t KEEP_FRAMES = 300;
    if (frame % 60 != 0) return;
    for (auto it = mapExact.begin(); it != mapExact.end();) {
        if (frame - it->second.iLastAsked > KEEP_FRAMES) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = mapExact.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteTextures::SetBaseScale(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return;
    // Changes within 1% keep the painted sprites: from 2.0, a move to 2.01 is ignored, while 2.1
    // clears everything.
    if (std::fabs(pixelsPerUnit - m_fBaseScale) <= m_fBaseScale * 0.01f && !mapEntries.empty()) return;
    Clear();
    m_fBaseScale = pixelsPerUnit;
}

// Returns an entry with a null texture when SDL cannot make one; callers store it or test it.
SpriteTextures::Entry SpriteTextures::Upload(const art::Image& image, float paintScale) {
    Entry entry;
    entry.iWidth = image.iWidth;
    entry.iHeight = image.iHeight;
    entry.fPaintScale = paintScale;
    entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.iWidth,
                                      image.iHeight);
    if (entry.texture == nullptr) return entry;
    // The art module hands over straight alpha, which is what SDL's blend mode expects.
    SDL_UpdateTexture(entry.texture, nullptr, image.rgba.data(), image.iWidth * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry;
}

const SpriteTextures::Entry* SpriteTextures::Get(std::string_view name, float wantedScale) {
    auto it = mapEntries.find(name);
    const float cap = m_fBaseScale * MAX_UPSCALE;
    const float target = std::clamp(wantedScale, m_fBaseScale, cap);
    // With a base of 2 the cap is 8. A sprite painted at 2 serves requests up to 2.6; asking for 3
    // repaints it at 3.75, which then serves up to about 4.87. An entry at the cap is never
    // repainted.
    if (it != mapEntries.end() && (it->second.fPaintScale * REPAINT_RATIO >= target || it->second.fPaintScale >= cap))
        return it->second.texture ? &it->second : nullptr;
    // Paint a little above what is asked, so a sprite that grows in a tween repaints once.
    const float paintScale = it == mapEntries.end() ? m_fBaseScale : std::min(cap, target * 1.25f);
    art::Image image;
    // Background images exist only at the base scale, so they suit a first painting but not an
    // enlargement.
    if (it != mapEntries.end() || !TakeBackground(name, image)) art::PaintSprite(name, paintScale, image);
    Entry entry = Upload(image, paintScale);
    if (it != mapEntries.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second = entry;
    } else {
        it = mapEntries.emplace(std::string(name), entry).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

size_t SpriteTextures::PaintAll() {
    const auto& catalog = art::SpriteCatalog();
    std::vector<art::Image> images(catalog.size());
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when unknown; the clamp still leaves one worker, the
    // calling thread.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const float scale = m_fBaseScale;
    // cairo paints on any thread; SDL textures are made on this one afterwards.
    auto work = [&] {
        // Each next++ claims a different index, so no two threads write the same image.
        for (size_t i = next++; i < catalog.size(); i = next++) art::PaintSprite(catalog[i].name, scale, images[i]);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    size_t painted = 0;
    for (size_t i = 0; i < catalog.size(); ++i) {
        // Emplacing over an existing name would insert nothing and leak the new texture.
        if (mapEntries.count(catalog[i].name) != 0) continue;
        mapEntries.emplace(catalog[i].name, Upload(images[i], scale));
        ++painted;
    }
    return painted;
}

}  // namespace platform
