// The texture cache of painted sprites: each sprite is painted once by the art module at the
// window's scale (pixels per UI unit) and kept as a texture; a sprite shown much larger than
// its natural size is repainted once at that size so that it stays sharp. A change of scale
// (the window was resized) drops the cache.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
namespace art {
struct Image;
}

namespace platform {

class SpriteTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int iWidth = 0;          // pixels
        int iHeight = 0;         // pixels
        float fPaintScale = 0;   // pixels per UI unit it was painted at
    };

    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    void SetBaseScale(float pixelsPerUnit);
    float BaseScale() const { return m_fBaseScale; }
    // The texture for `name`, painted at least at `wantedScale` within reason; never nullptr
    // unless the renderer refuses textures (an unknown name gets the art's placeholder).
    const Entry* Get(std::string_view name, float wantedScale);
    // Paints every sprite of the catalogue at the base scale on worker threads and uploads
    // them; returns the number painted.
    size_t PaintAll();
    // Paints the named sprites not in the cache yet, on several threads at once, and uploads
    // them: what a first frame needs, without waiting for the whole catalogue.
    void PaintAhead(const std::vector<std::string_view>& names);
    // Paints the rest of the catalogue on a background thread; Pump uploads a few of those
    // pictures a frame, and Get takes one from there rather than painting it again.
    void StartBackgroundPainting();
    void Pump();
    // For the software renderer, where scaling each frame is costly: the sprite painted at
    // exactly widthPx x heightPx, once it has been asked for at that size on two frames running
    // (a size that changes every frame, as in a tween, keeps using the scaled texture). nullptr
    // while not (yet) available or when the art cannot hit that size exactly.
    const Entry* GetExact(std::string_view name, int widthPx, int heightPx, uint64_t frame);
    void EndFrame(uint64_t frame);
    size_t Count() const { return mapEntries.size(); }
    void Clear();

private:
    Entry Upload(const art::Image& image, float paintScale);
    void StopBackground();
    // A painted picture from the background thread, if there is one for `name` at the base scale.
    bool TakeBackground(std::string_view name, art::Image& out);

    SDL_Renderer* m_renderer = nullptr;
    float m_fBaseScale = 0.5f;
    std::map<std::string, Entry, std::less<>> mapEntries;
    struct Exact {
        Entry entry;
        uint64_t iFirstAsked = 0;
        uint64_t iLastAsked = 0;
        bool isTried = false;
    };
    std::map<std::string, Exact, std::less<>> mapExact;

    struct Background;  // the painting thread and what it has painted
    std::unique_ptr<Background> m_background;
};

}  // namespace platform
