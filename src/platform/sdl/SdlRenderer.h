// The renderer backend: draws the engine's draw list (sprites with tint, alpha, rotation,
// flip and radial or linear fill; labels) into an SDL_Renderer, letterboxed, clipped inside
// scroll views. Sprites and texts are cached as textures; nothing is repainted that did not
// change. Works on a window's renderer or on the software renderer of a surface alike.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TtfFonts;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const TtfFonts& fonts);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Sets the output size in pixels (the window's drawable size); drops the caches when the
    // scale changes.
    void SetOutputSize(int widthPixels, int heightPixels);
    const Letterbox& Box() const { return m_box; }
    // Paints every sprite of the catalogue now (start-up) rather than on first use.
    size_t PaintAllSprites() { return m_sprites.PaintAll(); }
    // Clears, draws the items in order; the caller presents.
    void Draw(const std::vector<engine::DrawItem>& items);

    SpriteTextures& Sprites() { return m_sprites; }
    TextTextures& Texts() { return m_texts; }

private:
    void DrawSprite(const engine::DrawItem& item, const engine::Affine& toPixels);
    void DrawText(const engine::DrawItem& item, const engine::Affine& toPixels);
    // A textured rectangle of local corners (x0,y0)-(x1,y1) (y up), with texture coordinates
    // (u0,v0)-(u1,v1) (v down), as one copy when the transform allows, else as triangles.
    void DrawQuad(SDL_Texture* texture, int texW, int texH, const engine::Affine& m, engine::Rect local,
                  engine::Rect uv, engine::Color color, bool isFlipX);
    void DrawRadial(SDL_Texture* texture, const engine::Affine& m, float w, float h, const engine::DrawItem& item);
    void ApplyClip(const engine::DrawItem& item);

    SDL_Renderer* m_renderer;
    Letterbox m_box;
    SpriteTextures m_sprites;
    TextTextures m_texts;
    bool m_isSoftware = false;  // scaling and rotating cost the CPU: prefer exact-size textures
    uint64_t m_iFrame = 0;
    bool m_hasClip = false;
    engine::Rect m_clip;
};

}  // namespace platform
