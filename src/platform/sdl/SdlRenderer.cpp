/*
 * Draws a list of items in one of two ways. With no target surface, Draw clears the output and
 * sends the items to SDL's renderer; with one, DrawOnSurface prepares them for SoftwareBlitter and
 * leaves to SDL's renderer just those the blitter does not handle. Both ways skip nearly
 * transparent items and sprites outside their clip, and keep list order, so later items cover
 * earlier ones. Draw remembers the list it showed and NeedsDrawing compares the next one with it,
 * so an unchanged frame can be skipped. A new size or target marks the picture invalid.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Resources.h"
#include "platform/sdl/DrawListCompare.h"

namespace platform {

using engine::Affine;
using engine::Color;
using engine::DrawItem;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr SDL_Color LETTERBOX_BARS{8, 10, 20, 255};
constexpr SDL_Color UI_BACKGROUND{27, 35, 64, 255};  // the navy of the panels, behind every scene

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Modulation stays set on a texture, and cached textures are used for many draws, so it is set
// again before every draw.
void Modulate(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const TtfFonts& fonts)
    : m_renderer(renderer), m_sprites(renderer), m_texts(renderer, fonts) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) m_isSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SetOutputSize(w, h);
}

void SdlRenderer::SetOutputSize(int widthPixels, int heightPixels) {
    if (widthPixels == m_box.OutputWidth() && heightPixels == m_box.OutputHeight()) return;
    const float oldScale = m_box.Scale();
    m_box = Letterbox(widthPixels, heightPixels);
    m_sprites.SetBaseScale(m_box.Scale());
    // Cached texts and blitted pictures are made for on-screen sizes that follow the scale, so
    // they are dropped only when it really changes; 1e-4 absorbs rounding.
    if (std::fabs(oldScale - m_box.Scale()) > 1e-4f) {
        m_texts.Clear();
        m_blitter.Clear();
    }
    m_isBarsPainted = false;
    m_isInvalid = true;
}

void SdlRenderer::SetTargetSurface(SDL_Surface* surface) {
    if (surface == m_blitter.Target()) return;
    m_blitter.SetTarget(surface);
    m_isBarsPainted = false;
    m_isInvalid = true;
}

void SdlRenderer::StartBackgroundPainting() {
    // Pictures for the blitting path depend on the size each sprite is drawn at: they are
    // painted when first drawn instead.
    if (m_blitter.Target() == nullptr) m_sprites.StartBackgroundPainting();
}

bool SdlRenderer::NeedsDrawing(const std::vector<DrawItem>& items) const {
    return m_isInvalid || !DrawListCompare::IsSame(items, m_shown);
}

// Rounds both edges and subtracts, instead of rounding the width: edges at 10.4 and 20.6 give x 10
// and width 11, so the rectangle ends at the rounded right edge, 21.
SDL_Rect SdlRenderer::ViewportRect() const {
    const Rect vp = m_box.ViewportPixels();
    const int x0 = static_cast<int>(std::lround(vp.fMinX)), y0 = static_cast<int>(std::lround(vp.fMinY));
    return {x0, y0, static_cast<int>(std::lround(vp.fMaxX)) - x0, static_cast<int>(std::lround(vp.fMaxY)) - y0};
}

SDL_Rect SdlRenderer::ClipFor(const DrawItem& item) const {
    SDL_Rect clip = ViewportRect();
    if (!item.hasClip) return clip;
    // UI y grows upwards and pixel y downwards, so the clip's top-left pixel corner comes from
    // fMinX and fMaxY.
    const Vec2 a = m_box.ToPixels({item.clip.fMinX, item.clip.fMaxY});
    const Vec2 b = m_box.ToPixels({item.clip.fMaxX, item.clip.fMinY});
    const SDL_Rect own{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                       std::max(0, static_cast<int>(std::ceil(b.x - a.x))), std::max(0, static_cast<int>(std::ceil(b.y - a.y)))};
    SDL_Rect both{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clip, &own, &both)) return SDL_Rect{0, 0, 0, 0};
    return both;
}

// Skips the SDL call for a clip that is already set. Code that changes the renderer's clip by
// another route has to reset m_hasRendererClip, or the comparison would use a stale rectangle.
void SdlRenderer::SetRendererClip(const SDL_Rect& clip) {
    if (m_hasRendererClip && m_iRendererClip[0] == clip.x && m_iRendererClip[1] == clip.y && m_iRendererClip[2] == clip.w &&
        m_iRendererClip[3] == clip.h)
        return;
    SDL_RenderSetClipRect(m_renderer, &clip);
    m_hasRendererClip = true;
    m_iRendererClip[0] = clip.x;
    m_iRendererClip[1] = clip.y;
    m_iRendererClip[2] = clip.w;
    m_iRendererClip[3] = clip.h;
}

// Compares the bounding box of the four transformed corners with the clip, so a rotated sprite
// whose box merely overlaps is still drawn. Edges that only touch count as outside: a sprite
// ending at x 100 does not reach a clip starting at 100.
bool SdlRenderer::IsOutside(const DrawItem& item, const Affine& m, const SDL_Rect& clip) const {
    if (item.kind != DrawItem::Kind::Sprite) return false;  // a text's extent is known once it is set
    const float hw = item.fWidth / 2, hh = item.fHeight / 2;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2 corner : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}}) {
        const Vec2 p = m.Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return x1 <= static_cast<float>(clip.x) || y1 <= static_cast<float>(clip.y) ||
           x0 >= static_cast<float>(clip.x + clip.w) || y0 >= static_cast<float>(clip.y + clip.h);
}

void SdlRenderer::Draw(const std::vector<DrawItem>& items) {
    m_iFallbacks = 0;
    if (m_blitter.Target() != nullptr) {
        DrawOnSurface(items);
    } else {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        m_hasRendererClip = false;
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, LETTERBOX_BARS.r, LETTERBOX_BARS.g, LETTERBOX_BARS.b, LETTERBOX_BARS.a);
        SDL_RenderClear(m_renderer);
        const Rect vp = m_box.ViewportPixels();
        const SDL_FRect area{vp.fMinX, vp.fMinY, vp.Width(), vp.Height()};
        SDL_SetRenderDrawColor(m_renderer, UI_BACKGROUND.r, UI_BACKGROUND.g, UI_BACKGROUND.b, UI_BACKGROUND.a);
        SDL_RenderFillRectF(m_renderer, &area);
        const Affine toPixels = m_box.UiToPixels();
        // Sprites new to the cache are painted all at once on several threads.
        listNames.clear();
        for (const DrawItem& item : items)
            if (item.kind == DrawItem::Kind::Sprite && item.color.a > 0.002f) listNames.emplace_back(item.sprite);
        m_sprites.PaintAhead(listNames);
        for (const DrawItem& item : items) {
            // 0.002 of 255 is about 0.5, roughly half a step of an 8-bit alpha; the name list
            // above uses the same limit.
            if (item.color.a <= 0.002f) continue;
            const SDL_Rect clip = ClipFor(item);
            const Affine m = toPixels * item.transform;
            if (clip.w <= 0 || clip.h <= 0 || IsOutside(item, m, clip)) continue;
            SetRendererClip(clip);
            if (item.kind == DrawItem::Kind::Sprite) DrawSprite(item, toPixels);
            else DrawText(item, toPixels);
        }
        SDL_RenderSetClipRect(m_renderer, nullptr);
        m_hasRendererClip = false;
        m_sprites.Pump();
    }
    m_shown = items;
    m_isInvalid = false;
    m_texts.EndFrame();
    m_sprites.EndFrame(m_iFrame++);
    m_blitter.EndFrame();
}

namespace {
SDL_Rect ToRect(const int r[4]) { return {r[0], r[1], r[2], r[3]}; }
void FromRect(const SDL_Rect& s, int r[4]) { r[0] = s.x, r[1] = s.y, r[2] = s.w, r[3] = s.h; }
}  // namespace

// Works in passes: filter and paint ahead, place each item and record its clip and bounds, then
// draw the records in bands. The records hold pointers into the caller's list, so they are good
// for this call only.
void SdlRenderer::DrawOnSurface(const std::vector<DrawItem>& items) {
    const Affine toPixels = m_box.UiToPixels();
    const SDL_Rect area = ViewportRect();
    SDL_Surface* target = m_blitter.Target();
    // Later frames fill just the viewport, so the bars are painted once and again only after a new
    // size or target.
    if (!m_isBarsPainted) {
        m_blitter.Fill(SDL_Rect{0, 0, target->w, target->h}, LETTERBOX_BARS.r, LETTERBOX_BARS.g, LETTERBOX_BARS.b);
        m_isBarsPainted = true;
    }
    // First every visible item is prepared (painted, turned, tinted as needed) and placed;
    // sprites new to the cache are painted all at once on several threads.
    listVisible.clear();
    for (const DrawItem& item : items) {
        if (item.color.a <= 0.002f) continue;
        const SDL_Rect clip = ClipFor(item);
        const Affine m = toPixels * item.transform;
        if (clip.w <= 0 || clip.h <= 0 || IsOutside(item, m, clip)) continue;
        listVisible.emplace_back(&item, m);
    }
    m_blitter.PaintAhead(listVisible);
    listOps.clear();
    for (const auto& [itemPtr, m] : listVisible) {
        const DrawItem& item = *itemPtr;
        const SDL_Rect clip = ClipFor(item);
        SurfaceOp op;
        op.item = &item;
        FromRect(clip, op.iClip);
        const SoftwareBlitter::Outcome outcome = item.kind == DrawItem::Kind::Sprite
                                                     ? m_blitter.PrepareSprite(item, m, op.prepared)
                                                     : m_blitter.PrepareText(item, m, m_texts, op.prepared);
        if (outcome == SoftwareBlitter::Outcome::Invisible) continue;
        op.isFallback = outcome == SoftwareBlitter::Outcome::NotHandled;
        // For an item left to SDL's renderer no placed bounds are known, so its whole clip stands
        // in for them.
        SDL_Rect bounds = clip;
        if (!op.isFallback) {
            const SDL_Rect placed = op.prepared.Bounds();
            if (!SDL_IntersectRect(&placed, &clip, &bounds)) continue;
        }
        FromRect(bounds, op.iBounds);
        m_iFallbacks += op.isFallback ? 1 : 0;
        listOps.push_back(op);
    }
    // A full-screen opaque background makes clearing the viewport first a waste.
    const bool isCovered = !listOps.empty() && !listOps[0].isFallback && !listOps[0].item->hasClip &&
                           m_blitter.IsOpaqueOver(listOps[0].prepared, area);
    // Then band by band, so the rows being drawn stay in the CPU's cache from the clear to the
    // last item. SDL's renderer would redo its work in every band, so its items get one band.
    const int pitch = std::max(1, target->pitch);
    // Bands hold about 128 KiB: at a pitch of 7680 bytes that is 17 rows, at 10240 it is 12,
    // raised to 16. The inner max keeps the upper limit of std::clamp from falling below the lower
    // one, which would be undefined.
    const int bandRows = m_iFallbacks > 0 ? area.h : std::clamp((128 << 10) / pitch, 16, std::max(16, area.h));
    for (int y = area.y; y < area.y + area.h; y += bandRows) {
        const SDL_Rect band{area.x, y, area.w, std::min(bandRows, area.y + area.h - y)};
        if (!isCovered) m_blitter.Fill(band, UI_BACKGROUND.r, UI_BACKGROUND.g, UI_BACKGROUND.b);
        for (const SurfaceOp& op : listOps) {
            const SDL_Rect bounds = ToRect(op.iBounds), clip = ToRect(op.iClip);
            SDL_Rect inBand{0, 0, 0, 0};
            // The first test only asks whether the item reaches this band; the second overwrites
            // inBand with the part of the clip inside the band, which is what limits the drawing.
            if (!SDL_IntersectRect(&bounds, &band, &inBand)) continue;
            if (!SDL_IntersectRect(&clip, &band, &inBand)) continue;
            if (!op.isFallback) {
                m_blitter.Draw(op.prepared, inBand);
                continue;
            }
            m_hasRendererClip = false;  // our blits may have moved the surface's clip under it
            SetRendererClip(inBand);
            if (op.item->kind == DrawItem::Kind::Sprite) DrawSprite(*op.item, toPixels);
            else DrawText(*op.item, toPixels);
            // SDL queues render commands, so they are carried out now; otherwise later blits could
            // land before this item and break the order.
            SDL_RenderFlush(m_renderer);
        }
    }
    SDL_SetClipRect(target, nullptr);
}

void SdlRenderer::DrawSprite(const DrawItem& item, const Affine& toPixels) {
    const Affine m = toPixels * item.transform;
    // Paint at the scale the sprite is shown at: its on-screen pixels per unit of natural size.
    const Vec2 natural = engine::Resources::SpriteSize(item.sprite);
    // The larger of the two ratios wins, so neither axis is painted too small: a natural size of
    // 100 x 50 shown at 200 x 150 pixels gives 2 and 3, hence 3. The base scale remains for
    // sprites without a natural size.
    float wanted = m_box.Scale();
    if (natural.x > 0 && natural.y > 0)
        wanted = std::max(item.fWidth * m.ScaleX() / natural.x, item.fHeight * m.ScaleY() / natural.y);
    const SpriteTextures::Entry* entry = nullptr;
    const bool isAxisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    // An upright, unfilled sprite is asked for at its exact size in pixels, to spare the software
    // renderer a scaled copy. A null result falls through to Get and its scaled texture.
    if (m_isSoftware && isAxisAligned && item.fill == engine::FillMethod::None) {
        const int w = static_cast<int>(std::lround(item.fWidth * m.ScaleX()));
        const int h = static_cast<int>(std::lround(item.fHeight * m.ScaleY()));
        entry = m_sprites.GetExact(item.sprite, w, h, m_iFrame);
    }
    if (entry == nullptr) entry = m_sprites.Get(item.sprite, wanted);
    if (entry == nullptr) return;
    const float hw = item.fWidth / 2, hh = item.fHeight / 2;
    const float fill = std::clamp(item.fFill, 0.0f, 1.0f);
    switch (item.fill) {
        case engine::FillMethod::None:
            DrawQuad(entry->texture, entry->iWidth, entry->iHeight, m, {-hw, -hh, hw, hh}, {0, 0, 1, 1}, item.color, item.isFlipX);
            break;
        case engine::FillMethod::Horizontal:  // fills from the left edge
            if (fill <= 0) return;
            // Quad and texture range shrink by the same share, so the picture is cut and not
            // squeezed: width 200 at fill 0.25 covers x -100 to -50 and u 0 to 0.25.
            DrawQuad(entry->texture, entry->iWidth, entry->iHeight, m, {-hw, -hh, -hw + item.fWidth * fill, hh},
                     {0, 0, fill, 1}, item.color, item.isFlipX);
            break;
        case engine::FillMethod::Vertical:  // fills from the bottom edge
            if (fill <= 0) return;
            // Local y grows upwards but v runs down from the picture's top, so a fill of 0.25
            // takes v from 0.75 to 1.
            DrawQuad(entry->texture, entry->iWidth, entry->iHeight, m, {-hw, -hh, hw, -hh + item.fHeight * fill},
                     {0, 1 - fill, 1, 1}, item.color, item.isFlipX);
            break;
        case engine::FillMethod::Radial360:
            if (fill <= 0) return;
            if (fill >= 1) {
                DrawQuad(entry->texture, entry->iWidth, entry->iHeight, m, {-hw, -hh, hw, hh}, {0, 0, 1, 1}, item.color,
                         item.isFlipX);
            } else {
                DrawRadial(entry->texture, m, item.fWidth, item.fHeight, item);
            }
            break;
    }
}

void SdlRenderer::DrawText(const DrawItem& item, const Affine& toPixels) {
    const Affine m = toPixels * item.transform;
    // Texts are set at the size they are shown at, so scaled labels stay crisp.
    const float scale = std::max(0.05f, m.ScaleY());
    const TextTextures::Entry* entry = m_texts.Get(item, scale);
    if (entry == nullptr) return;
    // Dividing by scale turns the texture's pixels into local units, which the transform scales
    // back up. A 120-pixel texture at scale 2 is 60 units wide: x 0 to 60 when left-aligned, -30
    // to 30 centred, -60 to 0 right-aligned.
    const float w = static_cast<float>(entry->iWidth) / scale, h = static_cast<float>(entry->iHeight) / scale;
    float x0 = -w / 2;
    if (item.align == engine::TextAlign::Left) x0 = 0;
    if (item.align == engine::TextAlign::Right) x0 = -w;
    DrawQuad(entry->texture, entry->iWidth, entry->iHeight, m, {x0, -h / 2, x0 + w, h / 2}, {0, 0, 1, 1}, item.color,
             false);
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, int texW, int texH, const Affine& m, Rect local, Rect uv, Color color,
                           bool isFlipX) {
    if (isFlipX) std::swap(uv.fMinX, uv.fMaxX);
    const float sx = m.ScaleX(), sy = m.ScaleY();
    // Nothing would show, and the shear below divides by both scales.
    if (sx <= 1e-6f || sy <= 1e-6f) return;
    // Zero when the transformed axes are perpendicular; below 0.01, about half a degree off, the
    // quad is treated as a plain rectangle.
    const float shear = std::fabs(m.a * m.c + m.b * m.d) / (sx * sy);
    const bool isMirrored = m.a * m.d - m.b * m.c > 0;  // the UI-to-pixel map flips y; a second flip mirrors
    // SDL's software renderer rotates by building a rotated copy of the texture on every copy;
    // its triangle filler is several times cheaper, so rotated quads go that way there.
    const bool isRotated = std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f;
    if (shear < 0.01f && !(m_isSoftware && isRotated)) {
        const Vec2 centre = m.Apply({(local.fMinX + local.fMaxX) / 2, (local.fMinY + local.fMaxY) / 2});
        const float w = local.Width() * sx, h = local.Height() * sy;
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        float u0 = std::min(uv.fMinX, uv.fMaxX), u1 = std::max(uv.fMinX, uv.fMaxX);
        const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(texW))),
                           static_cast<int>(std::lround(uv.fMinY * static_cast<float>(texH))),
                           std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(texW)))),
                           std::max(1, static_cast<int>(std::lround((uv.fMaxY - uv.fMinY) * static_cast<float>(texH))))};
        // A mirrored transform is split into a rotation plus a horizontal flip. With a = -1, d =
        // -1 and no shear the determinant is 1, the negated atan2 gives 0 degrees and isFlip is
        // true; isFlipX on top cancels the flip.
        const bool isFlip = (uv.fMinX > uv.fMaxX) != isMirrored;
        const float angle = isMirrored ? std::atan2(-m.b, -m.a) * 180.0f / PI : std::atan2(m.b, m.a) * 180.0f / PI;
        Modulate(texture, color);
        const bool isWhole = src.x == 0 && src.y == 0 && src.w == texW && src.h == texH;
        if (std::fabs(angle) < 0.01f && !isFlip) {
            SDL_RenderCopyF(m_renderer, texture, isWhole ? nullptr : &src, &dst);
        } else {
            SDL_RenderCopyExF(m_renderer, texture, isWhole ? nullptr : &src, &dst, angle, nullptr,
                              isFlip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        return;
    }
    // Sheared by a non-uniform scale under a rotation (or rotated in software): two triangles.
    const SDL_Color c = ToSdl(color);
    // Top corners come first because local y grows upwards; index by index they match tex, where v
    // 0 is the top.
    const std::array<Vec2, 4> corners{Vec2{local.fMinX, local.fMaxY}, Vec2{local.fMaxX, local.fMaxY},
                                      Vec2{local.fMaxX, local.fMinY}, Vec2{local.fMinX, local.fMinY}};
    const std::array<Vec2, 4> tex{Vec2{uv.fMinX, uv.fMinY}, Vec2{uv.fMaxX, uv.fMinY}, Vec2{uv.fMaxX, uv.fMaxY},
                                  Vec2{uv.fMinX, uv.fMaxY}};
    std::array<SDL_Vertex, 4> vertices{};
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = m.Apply(corners[i]);
        vertices[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{tex[i].x, tex[i].y}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The tint travels in the vertex colours here, so any tint left on the texture by an earlier
    // copy is reset to white.
    Modulate(texture, Color::White());
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), 4, indices, 6);
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const Affine& m, float w, float h, const DrawItem& item) {
    // A fan from the centre: the visible part starts at the top and sweeps clockwise (or
    // counter-clockwise) through fill x 360 degrees; corners of the rectangle become vertices.
    const float hw = w / 2, hh = h / 2;
    const float sweep = std::clamp(item.fFill, 0.0f, 1.0f) * 2 * PI;
    const float dir = item.isFillClockwise ? 1.0f : -1.0f;
    // For a square this is 45 degrees, for 200 x 100 about 63.4. By symmetry the same four angles
    // serve both directions, as dir mirrors x afterwards.
    const float cornerAngle = std::atan2(hw, hh);  // from the top, clockwise, to the top-right corner
    std::vector<float> angles{0.0f};
    // Corners passed by the sweep become extra vertices. A square at fill 0.25 sweeps 90 degrees
    // and gets the angles 0, 45 and 90: top middle, corner and, when clockwise, right middle.
    for (float corner : {cornerAngle, PI - cornerAngle, PI + cornerAngle, 2 * PI - cornerAngle})
        if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);
    const SDL_Color c = ToSdl(item.color);
    // Texture coordinates follow from the local position, so the picture stays in place while the
    // fan grows; isFlipX mirrors the picture and not the sweep.
    auto vertexAt = [&](Vec2 local) {
        const Vec2 p = m.Apply(local);
        float u = (local.x + hw) / w, v = (hh - local.y) / h;
        if (item.isFlipX) u = 1 - u;
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
    };
    std::vector<SDL_Vertex> vertices{vertexAt({0, 0})};
    for (float a : angles) {
        const float dx = std::sin(a) * dir, dy = std::cos(a);
        // Length of the ray from the centre to the nearer edge: with half sizes of 50 at 45
        // degrees it is 50 / 0.7071 = 70.7, ending at the corner (50, 50). The 1e9 leaves out an
        // edge parallel to the ray.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        vertices.push_back(vertexAt({dx * t, dy * t}));
    }
    std::vector<int> indices;
    // Each neighbouring pair of rim points forms a triangle with vertex 0, the centre, so four
    // vertices give two triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    Modulate(texture, Color::White());
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace platform
