/*
 * Collects the sprite definitions of the painter families into one table and turns a sprite name
 * into pixels. The table is built on the first call that needs it and is read-only afterwards, so
 * the catalogue, the name lookup and the painting share it without a lock. PaintSprite looks up
 * the definition, lets its paint function draw in UI units on a temporary cairo surface, then
 * converts the result to straight RGBA8. An unknown name takes the same path with a placeholder
 * painter.
 */
#include "art/Art.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <unordered_map>

#include "art/SpriteDef.h"

namespace art {

namespace {

struct Registry {
    SpriteList defs;
    std::vector<SpriteInfo> infos;
    // The keys are views of the names held in `defs`, so `defs` must not change once this is
    // filled. The value indexes both `defs` and `infos`.
    std::unordered_map<std::string_view, size_t> byName;
};

const Registry& GetRegistry() {
    static const Registry registry = [] {
        Registry r;
        AddBoardSprites(r.defs);
        AddSnakesSprites(r.defs);
        AddVariantSprites(r.defs);
        AddTokenSprites(r.defs);
        AddDiceSprites(r.defs);
        AddButtonSprites(r.defs);
        AddPanelSprites(r.defs);
        AddIconSprites(r.defs);
        AddEffectSprites(r.defs);
        AddAvatarSprites(r.defs);
        AddEmojiSprites(r.defs);
        r.infos.reserve(r.defs.size());
        // Runs after the last Add call because the keys point into `defs`. emplace keeps the first
        // entry of a duplicate name, so a later one would be listed but not found by name.
        for (size_t i = 0; i < r.defs.size(); ++i) {
            r.infos.push_back(SpriteInfo{r.defs[i].name, r.defs[i].fWidth, r.defs[i].fHeight});
            r.byName.emplace(r.defs[i].name, i);
        }
        return r;
    }();
    return registry;
}

// Copies cairo's premultiplied native-endian ARGB32 into straight RGBA8.
void CopyUnpremultiplied(cairo_surface_t* surface, Image& out) {
    // cairo may still hold drawing back; the flush must come before the pixels are read directly.
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out.rgba.resize(static_cast<size_t>(out.iWidth) * static_cast<size_t>(out.iHeight) * 4);
    uint8_t* dst = out.rgba.data();
    for (int y = 0; y < out.iHeight; ++y) {
        // Reading whole 32-bit words makes the shifts below right on either byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < out.iWidth; ++x, dst += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            if (a == 255) {
                dst[0] = static_cast<uint8_t>(p >> 16);
                dst[1] = static_cast<uint8_t>(p >> 8);
                dst[2] = static_cast<uint8_t>(p);
                dst[3] = 255;
                continue;
            }
            // Divides the alpha back out, rounding to nearest: c = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128.
            const auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            dst[0] = un((p >> 16) & 0xFF);
            dst[1] = un((p >> 8) & 0xFF);
            dst[2] = un(p & 0xFF);
            dst[3] = static_cast<uint8_t>(a);
        }
    }
}

int PixelSize(float fUnits, float fScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(fUnits) * fScale)));
}

// Placeholder for a name no painter knows: magenta with a dark cross, so a gap shows at once.
void PaintPlaceholder(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 1.0, 0.0, 1.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.15, 0.0, 0.15);
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) * 0.08));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_stroke(cr);
}

void LogUnknownOnce(std::string_view name) {
    static std::mutex mutex;
    // std::less<> lets find() take the view without building a string.
    static std::set<std::string, std::less<>> logged;
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.find(name) != logged.end()) return;
    logged.emplace(name);
    std::fprintf(stderr, "art: no painter for sprite \"%.*s\"; drawing a placeholder\n",
                 static_cast<int>(name.size()), name.data());
}

constexpr float kPlaceholderUnits = 64.0f;  // natural size of the placeholder, UI units

}  // namespace

const std::vector<SpriteInfo>& SpriteCatalog() { return GetRegistry().infos; }

bool HasSprite(std::string_view name) {
    const Registry& r = GetRegistry();
    return r.byName.find(name) != r.byName.end();
}

bool PaintSprite(std::string_view name, float fScale, Image& out) {
    const Registry& r = GetRegistry();
    const auto found = r.byName.find(name);
    const SpriteDef* def = found == r.byName.end() ? nullptr : &r.defs[found->second];
    // Written as a negation so that NaN also falls back to 1.
    if (!(fScale > 0) || !std::isfinite(fScale)) fScale = 1.0f;
    const float fWidth = def ? def->fWidth : kPlaceholderUnits;
    const float fHeight = def ? def->fHeight : kPlaceholderUnits;
    out.iWidth = PixelSize(fWidth, fScale);
    out.iHeight = PixelSize(fHeight, fScale);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.iWidth, out.iHeight);
    cairo_t* cr = cairo_create(surface);
    if (def) {
        // Scales by the rounded pixel size, not by fScale, so the drawing fills the image exactly:
        // 72 units at 0.33 become 24 pixels, a scale of 0.3333.
        cairo_scale(cr, out.iWidth / static_cast<double>(fWidth), out.iHeight / static_cast<double>(fHeight));
        def->paint(cr, *def);
    } else {
        PaintPlaceholder(cr, out.iWidth, out.iHeight);
        LogUnknownOnce(name);
    }
    cairo_destroy(cr);
    CopyUnpremultiplied(surface, out);
    cairo_surface_destroy(surface);
    return def != nullptr;
}

}  // namespace art
