// The renderer backend: draws the engine's draw list (sprites with tint, alpha, rotation,
// flip and radial or linear fill; labels) into an SDL_Renderer, letterboxed, clipped inside
// scroll views. Sprites and texts are cached as textures; nothing is repainted that did not
// change. Works on a window's renderer or on the software renderer of a surface alike; with
// a target surface (no GPU) most items are blitted from exact-size pictures instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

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
    // Paints every sprite of the catalogue now rather than on first use.
    size_t PaintAllSprites() { return m_sprites.PaintAll(); }
    // After the first frame: the sprites not drawn yet are painted on a background thread,
    // so later screens find them ready (a first frame paints only what it shows).
    void StartBackgroundPainting();
    // The surface the software renderer draws on (a picture, or a window without a GPU):
    // items are then blitted onto it directly. nullptr for a GPU renderer.
    void SetTargetSurface(SDL_Surface* surface);
    // False when `items` are what was last drawn and the output still shows them.
    bool NeedsDrawing(const std::vector<engine::DrawItem>& items) const;
    // The output lost its picture (exposed, resized): the next frame is drawn in full.
    void Invalidate() { m_isInvalid = true; }
    // Clears, draws the items in order; the caller presents.
    void Draw(const std::vector<engine::DrawItem>& items);

    SpriteTextures& Sprites() { return m_sprites; }
    TextTextures& Texts() { return m_texts; }
    SoftwareBlitter& Blitter() { return m_blitter; }
    // Items the software path left to SDL's renderer on the last frame (radial part-fills,
    // sizes in motion); a figure for benchmarks.
    size_t FallbackCount() const { return m_iFallbacks; }

private:
    void DrawOnSurface(const std::vector<engine::DrawItem>& items);
    SDL_Rect ViewportRect() const;
    // The item's clip in pixels: the viewport, narrowed by the item's own clip.
    SDL_Rect ClipFor(const engine::DrawItem& item) const;
    void SetRendererClip(const SDL_Rect& clip);
    bool IsOutside(const engine::DrawItem& item, const engine::Affine& m, const SDL_Rect& clip) const;
    void DrawSprite(const engine::DrawItem& item, const engine::Affine& toPixels);
    void DrawText(const engine::DrawItem& item, const engine::Affine& toPixels);
    // A textured rectangle of local corners (x0,y0)-(x1,y1) (y up), with texture coordinates
    // (u0,v0)-(u1,v1) (v down), as one copy when the transform allows, else as triangles.
    void DrawQuad(SDL_Texture* texture, int texW, int texH, const engine::Affine& m, engine::Rect local,
                  engine::Rect uv, engine::Color color, bool isFlipX);
    void DrawRadial(SDL_Texture* texture, const engine::Affine& m, float w, float h, const engine::DrawItem& item);

    SDL_Renderer* m_renderer;
    Letterbox m_box;
    SpriteTextures m_sprites;
    TextTextures m_texts;
    bool m_isSoftware = false;  // scaling and rotating cost the CPU: prefer exact-size textures
    uint64_t m_iFrame = 0;
    bool m_hasRendererClip = false;
    int m_iRendererClip[4] = {0, 0, 0, 0};  // x, y, w, h in pixels, when m_hasRendererClip
    SoftwareBlitter m_blitter;
    bool m_isBarsPainted = false;  // the surface keeps the letterbox bars between frames
    bool m_isInvalid = true;
    std::vector<engine::DrawItem> m_shown;  // what the output shows now
    struct SurfaceOp {
        const engine::DrawItem* item = nullptr;
        int iClip[4] = {0, 0, 0, 0};      // x, y, w, h, pixels
        int iBounds[4] = {0, 0, 0, 0};    // what it may touch, inside the clip
        SoftwareBlitter::Prepared prepared;
        bool isFallback = false;          // drawn by SDL's renderer
    };
    std::vector<SurfaceOp> listOps;  // this frame's items on the surface path, in order
    std::vector<std::pair<const engine::DrawItem*, engine::Affine>> listVisible;  // and their maps to pixels
    std::vector<std::string_view> listNames;  // sprites of this frame, for painting ahead
    size_t m_iFallbacks = 0;
};

}  // namespace platform
