/*
 * Turns label texts into textures and keeps them between frames. Get builds a key from the text
 * and its set size, looks it up, and on a miss has Render upload the surface that RenderBlock
 * composes line by line. Each Get stamps its entry with the frame counter; EndFrame advances that
 * counter and sweeps out stale entries. A pointer from Get therefore holds only until a sweep or
 * Clear removes its entry.
 */
#include "platform/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/TtfFonts.h"

namespace platform {

namespace {
constexpr uint64_t KEEP_UNUSED_FRAMES = 180;  // frames a text may go undrawn before it is dropped
// At 200 entries or fewer nothing is dropped, however old.
constexpr size_t SWEEP_ABOVE = 200;           // entries kept without sweeping
}  // namespace

// The renderer must still exist here, as SDL frees a renderer's textures along with it.
TextTextures::~TextTextures() { Clear(); }

void TextTextures::Clear() {
    for (auto& [key, entry] : mapEntries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    mapEntries.clear();
}

void TextTextures::EndFrame() {
    ++m_iFrame;
    if (mapEntries.size() <= SWEEP_ABOVE) return;
    for (auto it = mapEntries.begin(); it != mapEntries.end();) {
        // An entry last used at frame 100 goes when the counter reaches 281. The unsigned
        // difference cannot wrap, since stamps are copies of a counter that only grows.
        if (m_iFrame - it->second.iLastUsed > KEEP_UNUSED_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = mapEntries.erase(it);
        } else {
            ++it;
        }
    }
}

std::string TextTextures::Key(const engine::DrawItem& item, float scale) {
    const int pixelSize = std::max(4, static_cast<int>(std::lround(item.fFontSize * scale)));
    const int wrapPixels = static_cast<int>(std::lround(item.fWidth * scale));
    std::string key = item.text;
    // The separator keeps digits ending the text apart from the pixel size: "Go1" at 2 would
    // otherwise read like "Go" at 12.
    key += '\x1f';
    // The UI width is needed beside the pixel width because lines break in UI units: widths 100
    // and 101 at scale 0.4 both give 40 pixels but may break differently.
    key += std::to_string(pixelSize) + (item.isBold ? "b" : "r") + std::to_string(wrapPixels) +
           std::to_string(static_cast<int>(item.align)) + "/" + std::to_string(std::lround(item.fWidth));
    return key;
}

const TextTextures::Entry* TextTextures::Get(const engine::DrawItem& item, float scale) {
    if (item.text.empty() || !m_fonts.IsAvailable()) return nullptr;
    std::string key = Key(item, scale);
    auto it = mapEntries.find(key);
    if (it == mapEntries.end()) {
        Entry entry;
        // A failed render is stored too, with a null texture, so it is not retried while the entry
        // lasts.
        entry.texture = Render(item, scale, entry.iWidth, entry.iHeight);
        it = mapEntries.emplace(std::move(key), entry).first;
    }
    it->second.iLastUsed = m_iFrame;
    return it->second.texture ? &it->second : nullptr;
}

SDL_Surface* TextTextures::RenderBlock(const engine::DrawItem& item, float scale) const {
    if (item.text.empty() || !m_fonts.IsAvailable()) return nullptr;
    // Lines are broken in UI units, as the layout measured them, then set at the pixel size.
    TTF_Font* layoutFont = m_fonts.Font(static_cast<int>(std::lround(item.fFontSize)), item.isBold);
    TTF_Font* font = m_fonts.Font(std::max(4, static_cast<int>(std::lround(item.fFontSize * scale))), item.isBold);
    if (layoutFont == nullptr || font == nullptr) return nullptr;
    const std::vector<std::string> lines = TtfFonts::BreakLines(layoutFont, item.text, item.fWidth);
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    const int lineSkip = TTF_FontLineSkip(font);
    for (const std::string& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        // Blank lines keep a null slot, so the index still gives the row.
        rendered.push_back(s);
        if (s) widest = std::max(widest, s->w);
    }
    const int width = std::max(1, widest);
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block != nullptr) {
        // Transparent white rather than transparent black, so linear scaling does not darken the
        // glyph edges.
        SDL_FillRect(block, nullptr, 0x00FFFFFF);
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (s == nullptr) continue;
            int x = 0;
            // In a block 200 wide, a line of 120 starts at 40 when centred and at 80 when
            // right-aligned.
            if (item.align == engine::TextAlign::Center) x = (width - s->w) / 2;
            if (item.align == engine::TextAlign::Right) x = width - s->w;
            SDL_Rect dst{x, static_cast<int>(i) * lineSkip, s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, block, &dst);
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return block;
}

SDL_Texture* TextTextures::Render(const engine::DrawItem& item, float scale, int& width, int& height) const {
    SDL_Surface* block = RenderBlock(item, scale);
    if (block == nullptr) return nullptr;
    width = block->w;
    height = block->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, block);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(block);
    return texture;
}

}  // namespace platform
