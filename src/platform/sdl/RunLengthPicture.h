// A picture prepared for fast blending onto 32-bit xRGB pixels: each row is cut into runs of
// transparent pixels (skipped), opaque ones (copied) and translucent ones (blended,
// premultiplied, two channels per multiply). Drawing costs nothing for the empty parts of a
// sprite and a copy for its body. Plain pixels: no SDL.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/PixelImage.h"

namespace platform {

class RunLengthPicture {
public:
    // A window of a 32-bit target: (a << 24 | r << 16 | g << 8 | b) per pixel.
    struct Target {
        uint32_t* pixels = nullptr;
        int iPitch = 0;  // bytes per row
        int iClipX0 = 0, iClipY0 = 0, iClipX1 = 0, iClipY1 = 0;  // drawable area, x1/y1 exclusive
    };
    // The part of the picture to draw, in its own pixels.
    struct Part {
        int iX = 0, iY = 0, iWidth = 0, iHeight = 0;
    };

    RunLengthPicture() = default;
    explicit RunLengthPicture(const PixelImage& image);

    int Width() const { return iWidth; }
    int Height() const { return iHeight; }
    size_t Bytes() const { return listPremul.size() * 4 + listRuns.size() * sizeof(Run) + listRowStart.size() * 4; }
    // Blends `part` with its top-left corner at (x + part.iX, y + part.iY) of the target.
    void Draw(const Target& target, int x, int y, const Part& part) const;

private:
    enum class Kind : uint8_t { Opaque, Translucent };
    struct Run {
        uint16_t iX = 0;       // first pixel of the run in its row
        uint16_t iLength = 0;  // pixels
        Kind kind = Kind::Opaque;
    };

    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint32_t> listPremul;   // premultiplied pixels, row-major
    std::vector<Run> listRuns;          // visible runs, row after row
    std::vector<uint32_t> listRowStart;  // per row, its first run; one extra at the end
};

}  // namespace platform
