// Rendered label texts, cached by text, pixel size, weight, wrap width and alignment. A text
// unused for a while is dropped, so a counting label does not fill the cache.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class TtfFonts;

class TextTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int iWidth = 0;   // pixels
        int iHeight = 0;  // pixels
        uint64_t iLastUsed = 0;
    };

    TextTextures(SDL_Renderer* renderer, const TtfFonts& fonts) : m_renderer(renderer), m_fonts(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // White text (the renderer tints it) for a text item at `scale` pixels per UI unit;
    // nullptr for empty text or when no font is available.
    const Entry* Get(const engine::DrawItem& item, float scale);
    // Called once per drawn frame: drops texts not drawn for a while.
    void EndFrame();
    void Clear();
    size_t Count() const { return mapEntries.size(); }

    // The cache key of a text item at `scale` pixels per UI unit.
    static std::string Key(const engine::DrawItem& item, float scale);
    // The item's lines set in white on transparent (ARGB8888, straight alpha) at `scale`;
    // the caller frees it. nullptr for empty text or when no font is available.
    SDL_Surface* RenderBlock(const engine::DrawItem& item, float scale) const;

private:
    SDL_Texture* Render(const engine::DrawItem& item, float scale, int& width, int& height) const;

    SDL_Renderer* m_renderer;
    const TtfFonts& m_fonts;
    uint64_t m_iFrame = 0;
    std::unordered_map<std::string, Entry> mapEntries;
};

}  // namespace platform
