// Drawing without a GPU: sprites and texts are blitted straight onto the target surface from
// pictures prepared once at the exact pixel size they are shown at, already turned (by whole
// degrees), mirrored and tinted, run-length encoded so that transparent pixels cost nothing
// and opaque ones are copied. SDL's software renderer would scale, rotate and tint on every
// draw, which costs several times more. Bounded by bytes, least recently used first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/RunLengthPicture.h"

struct SDL_Surface;
struct SDL_Rect;

namespace platform {

class TextTextures;

class SoftwareBlitter {
public:
    enum class Outcome { Drawn, Invisible, NotHandled };

    SoftwareBlitter() = default;
    ~SoftwareBlitter();
    SoftwareBlitter(const SoftwareBlitter&) = delete;
    SoftwareBlitter& operator=(const SoftwareBlitter&) = delete;

    void SetTarget(SDL_Surface* target);
    SDL_Surface* Target() const { return target; }
    void Fill(const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b);

    // One item ready to blit: its picture and where it lands.
    struct Prepared {
        const void* picture = nullptr;
        int iX = 0, iY = 0;             // the picture's top-left corner on the target, pixels
        int iPart[4] = {0, 0, 0, 0};     // x, y, w, h of the picture that shows (part-fills)
        SDL_Rect Bounds() const;        // on the target
    };
    // `toPixels` maps the item's local space to target pixels. NotHandled leaves the item to
    // the general renderer: a radial part-fill, a shear, a size first seen this frame (a
    // size that changes every frame, as in a tween, is not worth painting each time).
    Outcome PrepareSprite(const engine::DrawItem& item, const engine::Affine& toPixels, Prepared& out);
    Outcome PrepareText(const engine::DrawItem& item, const engine::Affine& toPixels, const TextTextures& texts,
                        Prepared& out);
    // Blits a prepared item inside `clip` (pixels). Prepared items stay valid until EndFrame.
    void Draw(const Prepared& item, const SDL_Rect& clip);
    // True when the prepared item paints every pixel of `area` opaquely.
    bool IsOpaqueOver(const Prepared& item, const SDL_Rect& area) const;

    // Paints, on several threads at once, the pictures these items (with their local-to-pixel
    // maps) would paint one after another: a new scene's first frame comes sooner.
    void PaintAhead(const std::vector<std::pair<const engine::DrawItem*, engine::Affine>>& items);

    // Once per drawn frame: keeps the pictures under the byte budget.
    void EndFrame();
    void Clear();
    size_t Count() const { return mapPictures.size(); }
    size_t Bytes() const { return iBytes; }
    void SetBudgetBytes(size_t bytes) { iBudgetBytes = bytes; }

    static constexpr size_t DEFAULT_BUDGET_BYTES = 128u << 20;

private:
    struct Picture {
        PixelImage image;                 // straight alpha; owns the pixels the surface points at
        RunLengthPicture runs;            // what 32-bit xRGB targets are drawn from
        SDL_Surface* surface = nullptr;   // for other targets, made on first use
        PixelImage::Coverage coverage = PixelImage::Coverage::Empty;
        uint64_t iLastUsed = 0;           // frame
    };
    // Where and how a sprite lands on the target.
    struct Placement {
        int iWidth = 0, iHeight = 0;   // drawn size before turning, pixels
        int iDegrees = 0;              // clockwise on screen, 0..359
        bool isFlipX = false, isFlipY = false;
        engine::Vec2 centre;           // pixels
    };

    bool Place(const engine::DrawItem& item, const engine::Affine& m, Placement& out) const;
    Picture* SpritePicture(const engine::DrawItem& item, const Placement& place);
    Picture* BaseSprite(const std::string& name, int width, int height);
    Picture* TurnedPicture(const std::string& fromKey, const Picture& from, const Placement& place, std::string& key);
    Picture* TintedPicture(const std::string& fromKey, const Picture& from, engine::Color color);
    // True when `key` was asked for on the frame before this one as well.
    bool IsSteady(const std::string& key);
    // A further variant of a picture (another angle, another tint) is made only once it holds
    // for two frames: a sprite spinning or fading goes the general way instead of filling the
    // cache with one picture per frame. The first variant is made at once.
    bool MayDerive(const std::string& key, const std::string& family);
    Picture* Find(const std::string& key);
    Picture* Store(std::string key, PixelImage image);
    Picture* Insert(std::string key, std::unique_ptr<Picture> picture);
    // These three touch no member: they run on painting threads.
    static std::unique_ptr<Picture> MakePicture(PixelImage image);
    static PixelImage PaintExact(const std::string& name, int width, int height);
    static std::string BaseKey(const std::string& name, int width, int height);
    static bool IsXrgb32(const SDL_Surface* surface);

    SDL_Surface* target = nullptr;
    bool isXrgbTarget = false;  // our own run-length blending, else SDL's blitter
    uint64_t iFrame = 1;
    size_t iBytes = 0;
    size_t iBudgetBytes = DEFAULT_BUDGET_BYTES;
    std::unordered_map<std::string, std::unique_ptr<Picture>> mapPictures;
    std::unordered_map<std::string, uint64_t> mapAskedAt;  // pictures not made yet: frame last asked
    std::unordered_set<std::string> setDerivedFamilies;    // pictures with a turned or tinted variant
    std::unordered_set<std::string> setPaintedNames;       // sprites painted at some size already
};

}  // namespace platform
