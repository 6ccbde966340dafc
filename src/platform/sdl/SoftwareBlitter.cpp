/*
 * Draws sprites and labels onto a surface from pictures already scaled, turned and tinted to the
 * exact pixel size, so a draw is a plain copy of a rectangle. A prepare call works out where an
 * item lands, finds or makes its picture and returns an Outcome; Draw then copies the prepared
 * part under a clip. Pictures build on one another, size first, then turn, then tint, and share
 * one cache whose keys grow by a suffix at each step. The frame counter drives both the wait
 * before a changing size, angle or colour is cached and the eviction of old pictures. EndFrame
 * therefore has to run once per frame, after the last Draw, because a Prepared holds a bare
 * pointer into the cache.
 */
#include "platform/sdl/SoftwareBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "art/Art.h"
#include "engine/Resources.h"
#include "platform/sdl/ParallelFor.h"
#include "platform/sdl/TextTextures.h"

namespace platform {

using engine::Affine;
using engine::DrawItem;

namespace {

constexpr int MAX_SIDE_PIXELS = 4096;      // larger pictures go the general way
constexpr size_t MAX_ASKED_ENTRIES = 4096;  // sizes seen once (a tween) are forgotten past this

// Clamping comes first because a value outside 0 to 1 would wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Compares the rounded bytes, so 0.999 (254.7, rounded to 255) still counts as untinted white and
// needs no tinted copy.
bool IsWhole(const engine::Color& c) { return ToByte(c.r) == 255 && ToByte(c.g) == 255 && ToByte(c.b) == 255 && ToByte(c.a) == 255; }

// Colours that round to the same bytes share one picture. White at half alpha appends
// "|cffffff80", 10 characters and a terminator, which fits the buffer.
std::string TintKey(const std::string& base, engine::Color c) {
    char tint[16];
    std::snprintf(tint, sizeof tint, "|c%02x%02x%02x%02x", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return base + tint;
}

}  // namespace

SoftwareBlitter::~SoftwareBlitter() { Clear(); }

// Surfaces are raw pointers that borrow their picture's pixels, so they are freed before the map
// lets the pictures go. Every Prepared made earlier dangles after this. The frame counter keeps
// running.
void SoftwareBlitter::Clear() {
    for (auto& [key, picture] : mapPictures)
        if (picture->surface) SDL_FreeSurface(picture->surface);
    mapPictures.clear();
    mapAskedAt.clear();
    setDerivedFamilies.clear();
    setPaintedNames.clear();
    iBytes = 0;
}

// The masks describe the 32-bit value, not the byte order in memory. Alpha is not looked at, so
// formats with and without an alpha channel both pass. The surface must not be null.
bool SoftwareBlitter::IsXrgb32(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

void SoftwareBlitter::SetTarget(SDL_Surface* surface) {
    // SDL's run-length codes are made for one target format; a new target re-encodes on first blit.
    target = surface;
    // Decides how Fill and Draw work: direct 32-bit stores when true, SDL's own fill and blit
    // otherwise. Cached pictures do not depend on it and survive a change of target.
    isXrgbTarget = surface != nullptr && IsXrgb32(surface);
}

void SoftwareBlitter::Fill(const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b) {
    if (target == nullptr) return;
    // SDL_FillRect honours the surface's clip, so a leftover one would cut the fill short.
    SDL_SetClipRect(target, nullptr);
    const uint32_t colour = SDL_MapRGB(target->format, r, g, b);
    SDL_Rect inside{0, 0, 0, 0};
    const SDL_Rect whole{0, 0, target->w, target->h};
    // Direct stores need the known pixel layout, memory that needs no lock and a rectangle cut to
    // the surface. In the other cases SDL does the fill and clips by itself.
    if (!isXrgbTarget || !SDL_IntersectRect(&rect, &whole, &inside) || SDL_MUSTLOCK(target)) {
        SDL_FillRect(target, &rect, colour);
        return;
    }
    // Plain stores: SDL's fill streams past the cache, and the rows are blended into next.
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        // The pitch is in bytes and may be wider than the visible row, so the row start is
        // computed on a byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
        std::fill_n(row + inside.x, inside.w, colour);
    }
}

// iX and iY are where the whole picture's corner would land, so the part's offset is added. The
// lower 30 rows of a 100-row picture start at iY + 70.
SDL_Rect SoftwareBlitter::Prepared::Bounds() const { return {iX + iPart[0], iY + iPart[1], iPart[2], iPart[3]}; }

// Splits the transform into pixel size, whole-degree turn, mirroring and centre. False means the
// item cannot be shown as a turned copy; a size that rounds to 0 still returns true, so callers
// check for it.
bool SoftwareBlitter::Place(const DrawItem& item, const Affine& m, Placement& out) const {
    const float su = m.ScaleX(), sv = m.ScaleY();
    // Also keeps the shear test below from dividing by zero.
    if (su <= 1e-6f || sv <= 1e-6f) return false;
    // A non-uniform scale under a rotation shears the picture: not a turned copy.
    if (std::fabs(m.a * m.c + m.b * m.d) / (su * sv) > 0.01f) return false;
    out.iWidth = static_cast<int>(std::lround(item.fWidth * su));
    out.iHeight = static_cast<int>(std::lround(item.fHeight * sv));
    if (out.iWidth > MAX_SIDE_PIXELS || out.iHeight > MAX_SIDE_PIXELS) return false;
    // The picture's x axis lands along (a, b); the y-up local axis maps to (c, d), so a
    // picture drawn the right way round has a*d - b*c < 0 under the y-down target.
    int degrees = static_cast<int>(std::lround(std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f));
    // The remainder keeps its sign in C++, so -90 becomes 270 and 360 becomes 0. Equal turns thus
    // get equal cache keys.
    out.iDegrees = ((degrees % 360) + 360) % 360;
    out.isFlipX = item.isFlipX;
    out.isFlipY = m.a * m.d - m.b * m.c > 0;
    // The local origin is the sprite's centre; PrepareSprite places the picture around this point.
    out.centre = m.Apply({0, 0});
    return true;
}

SoftwareBlitter::Picture* SoftwareBlitter::Find(const std::string& key) {
    auto it = mapPictures.find(key);
    if (it == mapPictures.end()) return nullptr;
    // Marks the picture as used in this frame, which keeps EndFrame from evicting it.
    it->second->iLastUsed = iFrame;
    return it->second.get();
}

// Touches nothing in the cache, which is what lets PaintAhead call it from its parallel loop.
// Empty pictures get no runs, since Draw returns before reading them.
std::unique_ptr<SoftwareBlitter::Picture> SoftwareBlitter::MakePicture(PixelImage image) {
    auto picture = std::make_unique<Picture>();
    picture->image = std::move(image);
    picture->coverage = picture->image.Cover();
    if (picture->coverage != PixelImage::Coverage::Empty) picture->runs = RunLengthPicture(picture->image);
    return picture;
}

// Expects a key that is not cached yet, as each caller looks first; the byte count only adds. The
// returned pointer stays good while other entries come and go, because the map holds the pictures
// through unique_ptr.
SoftwareBlitter::Picture* SoftwareBlitter::Insert(std::string key, std::unique_ptr<Picture> picture) {
    picture->iLastUsed = iFrame;
    iBytes += picture->image.Bytes() + picture->runs.Bytes();
    auto it = mapPictures.insert_or_assign(std::move(key), std::move(picture)).first;
    return it->second.get();
}

SoftwareBlitter::Picture* SoftwareBlitter::Store(std::string key, PixelImage image) {
    return Insert(std::move(key), MakePicture(std::move(image)));
}

std::string SoftwareBlitter::BaseKey(const std::string& name, int width, int height) {
    return name + '|' + std::to_string(width) + 'x' + std::to_string(height);
}

// Without a natural size the requested one stands in, which makes the scale 1. For a natural
// 100x50 wanted at 200x150 the scales are 2 and 3, so it is painted at 3 and then narrowed to 200
// columns.
PixelImage SoftwareBlitter::PaintExact(const std::string& name, int width, int height) {
    const engine::Vec2 natural = engine::Resources::SpriteSize(name);
    const float nw = natural.x > 0 ? natural.x : static_cast<float>(width);
    const float nh = natural.y > 0 ? natural.y : static_cast<float>(height);
    // Painted at the larger of the two scales, then brought to the exact size: a sprite drawn
    // at another aspect than its natural one stays sharp along both axes.
    const float scale = std::max(static_cast<float>(width) / nw, static_cast<float>(height) / nh);
    art::Image painted;
    if (scale >= 4.0f && nw >= 8 && nh >= 8) {
        // A small sprite stretched far (a backdrop): when it is one flat colour at its own
        // size, it is that colour at any size, and painting it huge would be wasted.
        art::PaintSprite(name, 1.0f, painted);
        const auto* px = reinterpret_cast<const uint32_t*>(painted.rgba.data());
        const size_t count = painted.rgba.size() / 4;
        if (count > 0 && std::all_of(px, px + count, [px](uint32_t p) { return p == px[0]; })) {
            PixelImage flat;
            flat.iWidth = width;
            flat.iHeight = height;
            // The single pixel goes through FromRgba like a full picture, so the flat copy has the
            // same pixel layout.
            flat.listPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                                   PixelImage::FromRgba(painted.rgba.data(), 1, 1).listPixels[0]);
            return flat;
        }
    }
    art::PaintSprite(name, scale, painted);
    PixelImage image = PixelImage::FromRgba(painted.rgba.data(), painted.iWidth, painted.iHeight);
    // Covers both a differing aspect and a painted size that is off by a pixel through rounding.
    if (image.iWidth != width || image.iHeight != height) image = image.Resized(width, height);
    return image;
}

// Null means "not in this frame", and PrepareSprite then reports NotHandled. A sprite first
// painted at 64x64 and later asked for at 70x70 gets null once, and is painted if the next frame
// asks for 70x70 again. A size in motion therefore does not fill the cache.
SoftwareBlitter::Picture* SoftwareBlitter::BaseSprite(const std::string& name, int width, int height) {
    std::string key = BaseKey(name, width, height);
    if (Picture* found = Find(key)) return found;
    // A sprite seen before at another size waits for this size to hold for a second frame.
    if (setPaintedNames.count(name) != 0 && !IsSteady(key)) return nullptr;
    setPaintedNames.insert(name);
    return Store(std::move(key), PaintExact(name, width, height));
}

// Paints this frame's new sprites in parallel, and has to run before the PrepareSprite calls that
// would otherwise paint them one by one. It uses the same Place and BaseKey as they do, so they
// find the results under the same keys.
void SoftwareBlitter::PaintAhead(const std::vector<std::pair<const DrawItem*, Affine>>& items) {
    struct Job {
        std::string name, key;
        int iWidth = 0, iHeight = 0;
        std::unique_ptr<Picture> picture;
    };
    std::vector<Job> jobs;
    std::unordered_set<std::string> keys;
    for (const auto& [item, m] : items) {
        if (item->kind != DrawItem::Kind::Sprite || item->sprite.empty()) continue;
        Placement place;
        if (!Place(*item, m, place) || place.iWidth <= 0 || place.iHeight <= 0) continue;
        // Only what the frame would paint at once: sprites never painted before.
        if (setPaintedNames.count(item->sprite) != 0) continue;
        std::string key = BaseKey(item->sprite, place.iWidth, place.iHeight);
        // The second test drops repeats within the frame, so a sprite shown ten times at one size
        // is painted once.
        if (mapPictures.count(key) != 0 || !keys.insert(key).second) continue;
        jobs.push_back(Job{item->sprite, std::move(key), place.iWidth, place.iHeight, nullptr});
    }
    // A single sprite gains nothing from the parallel loop; BaseSprite paints it when it is asked
    // for.
    if (jobs.size() < 2) return;
    // Each call writes only its own job, and the list does not grow meanwhile. The shared maps are
    // changed only in the loop after this one.
    ParallelFor(jobs.size(), [&](size_t i) {
        jobs[i].picture = MakePicture(PaintExact(jobs[i].name, jobs[i].iWidth, jobs[i].iHeight));
    });
    for (Job& job : jobs) {
        setPaintedNames.insert(job.name);
        Insert(std::move(job.key), std::move(job.picture));
    }
}

// True when the same key was also asked for in the frame just before. Asked in frames 7 and 8 it
// holds in 8; asked in 7 and 9 the wait starts again at 9. A second ask within one frame does not
// count.
bool SoftwareBlitter::IsSteady(const std::string& key) {
    uint64_t& asked = mapAskedAt[key];
    if (asked + 1 == iFrame) {
        // The entry has served its purpose, as the caller now stores the picture. The reference
        // into the map is dead from here on.
        mapAskedAt.erase(key);
        return true;
    }
    asked = iFrame;
    return false;
}

// The first turn or tint of a picture is made at once, so a still item is cached right away. Later
// ones must hold for two frames, so a spinning or fading sprite does not leave a picture behind
// for each step.
bool SoftwareBlitter::MayDerive(const std::string& key, const std::string& family) {
    if (setDerivedFamilies.insert(family).second) return true;
    return IsSteady(key);
}

SoftwareBlitter::Picture* SoftwareBlitter::TurnedPicture(const std::string& fromKey, const Picture& from,
                                                         const Placement& place, std::string& key) {
    // Handed back to the caller, which builds the tint key on it; a quarter turn with a horizontal
    // flip adds "|t90x".
    key = fromKey + "|t" + std::to_string(place.iDegrees) + (place.isFlipX ? "x" : "") + (place.isFlipY ? "y" : "");
    if (Picture* found = Find(key)) return found;
    if (!MayDerive(key, fromKey + "|t")) return nullptr;
    return Store(key, from.image.Turned(static_cast<float>(place.iDegrees), place.isFlipX, place.isFlipY));
}

SoftwareBlitter::Picture* SoftwareBlitter::TintedPicture(const std::string& fromKey, const Picture& from,
                                                         engine::Color c) {
    const std::string key = TintKey(fromKey, c);
    if (Picture* found = Find(key)) return found;
    if (!MayDerive(key, fromKey + "|c")) return nullptr;
    // Tints always start from the untinted picture, so a changing colour does not pile rounding
    // errors on one another.
    return Store(key, from.image.Tinted(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
}

// Tinting comes last so that one turned picture serves all its colours. A null from any step is
// passed up.
SoftwareBlitter::Picture* SoftwareBlitter::SpritePicture(const DrawItem& item, const Placement& place) {
    Picture* picture = BaseSprite(item.sprite, place.iWidth, place.iHeight);
    if (picture == nullptr) return nullptr;
    std::string key = item.sprite + '|' + std::to_string(place.iWidth) + 'x' + std::to_string(place.iHeight);
    if (place.iDegrees != 0 || place.isFlipX || place.isFlipY) {
        std::string turnedKey;
        picture = TurnedPicture(key, *picture, place, turnedKey);
        if (picture == nullptr) return nullptr;
        key = std::move(turnedKey);
    }
    if (!IsWhole(item.color)) picture = TintedPicture(key, *picture, item.color);
    return picture;
}

void SoftwareBlitter::Draw(const Prepared& item, const SDL_Rect& clip) {
    // The const is dropped because the SDL surface below is created on first use.
    auto* picture = static_cast<Picture*>(const_cast<void*>(item.picture));
    if (target == nullptr || picture == nullptr || picture->coverage == PixelImage::Coverage::Empty) return;
    if (isXrgbTarget) {
        SDL_Rect inside{0, 0, 0, 0};
        const SDL_Rect whole{0, 0, target->w, target->h};
        // The run drawing writes straight into the target's memory, so the clip is first cut to
        // the surface. The window takes left, top, right and bottom, the last two exclusive.
        if (!SDL_IntersectRect(&clip, &whole, &inside)) return;
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
        const RunLengthPicture::Target window{static_cast<uint32_t*>(target->pixels), target->pitch, inside.x, inside.y,
                                              inside.x + inside.w, inside.y + inside.h};
        picture->runs.Draw(window, item.iX, item.iY,
                           RunLengthPicture::Part{item.iPart[0], item.iPart[1], item.iPart[2], item.iPart[3]});
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return;
    }
    if (picture->surface == nullptr) {
        // The surface borrows the pixels, so SDL's run-length coding keeps them (and the
        // picture can still be turned or tinted later).
        PixelImage& img = picture->image;
        picture->surface = SDL_CreateRGBSurfaceWithFormatFrom(img.listPixels.data(), img.iWidth, img.iHeight, 32,
                                                              img.iWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        if (picture->surface == nullptr) return;
        // Opaque pictures are copied without blending; for the others the run-length coding lets
        // SDL skip transparent stretches.
        if (picture->coverage == PixelImage::Coverage::Opaque) {
            SDL_SetSurfaceBlendMode(picture->surface, SDL_BLENDMODE_NONE);
        } else {
            SDL_SetSurfaceBlendMode(picture->surface, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(picture->surface, 1);
        }
    }
    SDL_SetClipRect(target, &clip);
    SDL_Rect src{item.iPart[0], item.iPart[1], item.iPart[2], item.iPart[3]};
    SDL_Rect dst = item.Bounds();
    SDL_BlitSurface(picture->surface, &src, target, &dst);
    SDL_SetClipRect(target, nullptr);
}

// NotHandled leaves the item to another path, Invisible means there is nothing to draw, and out is
// meaningful only with Drawn. The cheap refusals come before SpritePicture, so no picture is
// painted for an item that is then turned down.
SoftwareBlitter::Outcome SoftwareBlitter::PrepareSprite(const DrawItem& item, const Affine& m, Prepared& out) {
    if (target == nullptr || item.sprite.empty()) return Outcome::NotHandled;
    const float fill = std::clamp(item.fFill, 0.0f, 1.0f);
    if (item.fill != engine::FillMethod::None && fill <= 0) return Outcome::Invisible;
    // A full radial fill is simply the whole picture and carries on below.
    if (item.fill == engine::FillMethod::Radial360 && fill < 1) return Outcome::NotHandled;
    Placement place;
    if (!Place(item, m, place)) return Outcome::NotHandled;
    if (place.iWidth <= 0 || place.iHeight <= 0) return Outcome::Invisible;
    const bool isPartFill = (item.fill == engine::FillMethod::Horizontal || item.fill == engine::FillMethod::Vertical) && fill < 1;
    // A part fill is cut as a rectangle from the finished picture, so after a turn or a vertical
    // flip it would keep the wrong side.
    if (isPartFill && (place.iDegrees != 0 || place.isFlipY)) return Outcome::NotHandled;
    Picture* picture = SpritePicture(item, place);
    if (picture == nullptr) return Outcome::NotHandled;
    if (picture->coverage == PixelImage::Coverage::Empty) return Outcome::Invisible;
    // Read from the picture rather than the placement, because turning can change the size.
    // Centring with it keeps the middle in place.
    const int w = picture->image.iWidth, h = picture->image.iHeight;
    const int x = static_cast<int>(std::lround(place.centre.x - static_cast<float>(w) / 2));
    const int y = static_cast<int>(std::lround(place.centre.y - static_cast<float>(h) / 2));
    out = Prepared{picture, x, y, {0, 0, w, h}};
    if (isPartFill && item.fill == engine::FillMethod::Horizontal) {
        out.iPart[2] = static_cast<int>(std::lround(fill * static_cast<float>(w)));  // from the left edge
    } else if (isPartFill) {
        // Rows count from the top, so the part starts lower down: with 80 rows and a fill of 0.3,
        // 24 rows are kept, starting at row 56.
        out.iPart[3] = static_cast<int>(std::lround(fill * static_cast<float>(h)));  // from the bottom edge
        out.iPart[1] = h - out.iPart[3];
    }
    // A small fill can round to no pixels at all: 0.004 of 80 is 0.32, which gives 0.
    return out.iPart[2] > 0 && out.iPart[3] > 0 ? Outcome::Drawn : Outcome::Invisible;
}

// Unlike a sprite, a label at a new scale is rendered at once, without waiting for a second frame.
// Only a changing tint can make it report NotHandled after that.
SoftwareBlitter::Outcome SoftwareBlitter::PrepareText(const DrawItem& item, const Affine& m, const TextTextures& texts,
                                                      Prepared& out) {
    if (target == nullptr) return Outcome::NotHandled;
    if (item.text.empty()) return Outcome::Invisible;
    const float sx = m.ScaleX(), sy = m.ScaleY();
    // Only upright, unmirrored, evenly scaled text; anything else goes the general way.
    if (std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || m.a <= 0 || m.d >= 0) return Outcome::NotHandled;
    if (std::fabs(sx - sy) > 0.01f * sy) return Outcome::NotHandled;
    // The lower bound also keeps the divisions by scale further down well away from zero.
    const float scale = std::max(0.05f, sy);
    // The prefix marks label keys in the cache they share with sprites.
    const std::string baseKey = "T|" + TextTextures::Key(item, scale);
    Picture* picture = Find(baseKey);
    if (picture == nullptr) {
        SDL_Surface* block = texts.RenderBlock(item, scale);
        // Nothing is cached for a failed block, so the next frame tries again.
        if (block == nullptr) return Outcome::Invisible;
        PixelImage image;
        image.iWidth = block->w;
        image.iHeight = block->h;
        image.listPixels.resize(static_cast<size_t>(block->w) * static_cast<size_t>(block->h));
        // Copied row by row because the block's pitch may be wider than its pixels, while the
        // picture's rows are packed.
        for (int row = 0; row < block->h; ++row)
            SDL_memcpy(image.listPixels.data() + static_cast<size_t>(row) * static_cast<size_t>(block->w),
                       static_cast<const uint8_t*>(block->pixels) + static_cast<ptrdiff_t>(row) * block->pitch,
                       static_cast<size_t>(block->w) * 4);
        SDL_FreeSurface(block);
        picture = Store(baseKey, std::move(image));
    }
    if (!IsWhole(item.color)) picture = TintedPicture(baseKey, *picture, item.color);
    if (picture == nullptr) return Outcome::NotHandled;
    if (picture->coverage == PixelImage::Coverage::Empty) return Outcome::Invisible;
    // Pixels go back to local units because the transform scales them again. A block 200 pixels
    // wide at scale 2 is 100 units, so its left edge is at -50 when centred and at -100 when
    // right-aligned.
    const float w = static_cast<float>(picture->image.iWidth) / scale, h = static_cast<float>(picture->image.iHeight) / scale;
    float x0 = -w / 2;
    if (item.align == engine::TextAlign::Left) x0 = 0;
    if (item.align == engine::TextAlign::Right) x0 = -w;
    // Local y points up, so the top edge is at plus half the height.
    const engine::Vec2 topLeft = m.Apply({x0, h / 2});
    out = Prepared{picture, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                   {0, 0, picture->image.iWidth, picture->image.iHeight}};
    return Outcome::Drawn;
}

// True only if the item hides the whole area. Bounds covers just the drawn part, so a part-filled
// sprite counts for no more than it paints.
bool SoftwareBlitter::IsOpaqueOver(const Prepared& item, const SDL_Rect& area) const {
    const auto* picture = static_cast<const Picture*>(item.picture);
    if (picture == nullptr || picture->coverage != PixelImage::Coverage::Opaque) return false;
    const SDL_Rect b = item.Bounds();
    return b.x <= area.x && b.y <= area.y && b.x + b.w >= area.x + area.w && b.y + b.h >= area.y + area.h;
}

void SoftwareBlitter::EndFrame() {
    // Forgetting these loses no pictures; a size or angle being waited for just starts its wait
    // again.
    if (mapAskedAt.size() > MAX_ASKED_ENTRIES) mapAskedAt.clear();
    if (setDerivedFamilies.size() > MAX_ASKED_ENTRIES) setDerivedFamilies.clear();
    if (iBytes > iBudgetBytes) {
        // Least recently used first, down to three quarters of the budget; never this frame's.
        std::vector<std::pair<uint64_t, const std::string*>> byAge;
        byAge.reserve(mapPictures.size());
        // The list points at the map's own keys, which is fine as long as nothing is erased; the
        // names to drop are copied for that reason.
        for (const auto& [key, picture] : mapPictures)
            if (picture->iLastUsed != iFrame) byAge.emplace_back(picture->iLastUsed, &key);
        std::sort(byAge.begin(), byAge.end());
        std::vector<std::string> drop;
        size_t bytes = iBytes;
        for (const auto& [age, key] : byAge) {
            // Going well below the limit avoids evicting again on each following frame. With a
            // budget of 100 MB, 101 MB shrinks to 75 or less, unless this frame's pictures alone
            // need more.
            if (bytes <= iBudgetBytes / 4 * 3) break;
            const Picture& old = *mapPictures.at(*key);
            bytes -= old.image.Bytes() + old.runs.Bytes();
            drop.push_back(*key);
        }
        for (const std::string& key : drop) {
            auto it = mapPictures.find(key);
            if (it->second->surface) SDL_FreeSurface(it->second->surface);
            // Must subtract the same sum that Insert added, or the budget drifts.
            iBytes -= it->second->image.Bytes() + it->second->runs.Bytes();
            mapPictures.erase(it);
        }
    }
    // Comes last, since the age test above compares with the frame that is ending. IsSteady relies
    // on exactly one step per frame.
    ++iFrame;
}

}  // namespace platform
