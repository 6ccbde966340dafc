// A straight-alpha ARGB8888 picture in memory and the one-off changes the software renderer
// caches instead of doing on every draw: resampling to an exact size, turning and mirroring,
// tinting. Plain pixels: no SDL, no cairo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PixelImage {
    enum class Coverage { Empty, Opaque, Translucent };

    int iWidth = 0;                   // pixels
    int iHeight = 0;                  // pixels
    std::vector<uint32_t> listPixels;  // (a << 24 | r << 16 | g << 8 | b), rows top first, no padding

    // From straight RGBA8 bytes (the art module's order).
    static PixelImage FromRgba(const uint8_t* rgba, int width, int height);
    // Area-weighted resampling to exactly width x height (premultiplied, so edges keep no halo).
    PixelImage Resized(int width, int height) const;
    // Mirrored first (isFlipX about the vertical axis, isFlipY about the horizontal one), then
    // turned clockwise on screen by `degrees`, bilinear, into its bounding box; the centre of
    // the result is the centre of the picture.
    PixelImage Turned(float degrees, bool isFlipX, bool isFlipY) const;
    // Every pixel multiplied by the colour (straight channels, 0..255).
    PixelImage Tinted(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const;
    Coverage Cover() const;
    size_t Bytes() const { return listPixels.size() * sizeof(uint32_t); }
};

}  // namespace platform
