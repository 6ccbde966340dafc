/*
 * Builds new pictures from old ones and leaves the source untouched. Resampling and turning mix
 * neighbouring pixels, so they convert to premultiplied floats, take weighted sums and convert
 * back to straight alpha at the end. Tinting and the coverage test look at one pixel at a time and
 * stay in packed integers. Resizing runs in two passes, across and then down, both driven by
 * weight tables that are worked out once per axis.
 */
#include "platform/sdl/PixelImage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

using Premul = std::array<float, 4>;  // r, g, b, a, colour channels already times alpha, 0..255

// Alpha itself stays 0..255 and only the colours are scaled, so a transparent pixel adds no colour
// to a sum.
Premul ToPremul(uint32_t p) {
    const float a = static_cast<float>(p >> 24);
    const float k = a / 255.0f;
    return {static_cast<float>((p >> 16) & 0xFF) * k, static_cast<float>((p >> 8) & 0xFF) * k,
            static_cast<float>(p & 0xFF) * k, a};
}

uint32_t FromPremul(const Premul& c) {
    const float a = std::clamp(c[3], 0.0f, 255.0f);
    // Such an alpha would round to 0 anyway, and leaving here keeps the division below away from
    // zero.
    if (a < 0.5f) return 0;
    // Undoes the premultiplication: a channel of 64 at alpha 128 becomes 127.5, stored as 128.
    const float k = 255.0f / a;
    // Values are never negative here, so adding a half and truncating rounds.
    auto channel = [&](float v) { return static_cast<uint32_t>(std::clamp(v * k, 0.0f, 255.0f) + 0.5f); };
    return static_cast<uint32_t>(a + 0.5f) << 24 | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
}

// For each output cell along one axis: the source cells it covers and how much of each.
struct Tap {
    // Index of the first source cell; the weights belong to this cell and the ones right after it.
    int iFirst = 0;
    std::vector<float> listWeights;
};

// Weights in a tap add up to 1, apart from rounding. Going from 3 cells to 2, step is 1.5: output
// 0 spans 0 to 1.5 and takes 0.667 of cell 0 and 0.333 of cell 1, and output 1 takes 0.333 of cell
// 1 and 0.667 of cell 2. Both sizes must be positive.
std::vector<Tap> AreaTaps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step, end = (i + 1) * step;
        Tap& tap = taps[static_cast<size_t>(i)];
        tap.iFirst = static_cast<int>(std::floor(start));
        // Taking ceil minus 1 leaves out a cell that the span only touches at its end, and the min
        // keeps rounding from reaching past the last source cell.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = tap.iFirst; s <= last; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(start, s);
            tap.listWeights.push_back(static_cast<float>(covered / step));
        }
    }
    return taps;
}

}  // namespace

// The caller must supply width x height x 4 readable bytes, with no padding between rows.
PixelImage PixelImage::FromRgba(const uint8_t* rgba, int width, int height) {
    PixelImage out;
    out.iWidth = width;
    out.iHeight = height;
    out.listPixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < out.listPixels.size(); ++i, rgba += 4)
        out.listPixels[i] = static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
                            static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
    return out;
}

PixelImage PixelImage::Resized(int width, int height) const {
    if (width == iWidth && height == iHeight) return *this;
    PixelImage out;
    out.iWidth = width;
    out.iHeight = height;
    out.listPixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // AreaTaps cannot divide by a zero size. An empty source therefore yields a fully transparent
    // picture of the requested size.
    if (iWidth <= 0 || iHeight <= 0 || width <= 0 || height <= 0) return out;
    // Row by row, premultiplied; an axis already at its size is passed through. Only the rows
    // resampled across (iHeight x width cells) are kept whole, for the pass down.
    const std::vector<Tap> across = AreaTaps(iWidth, width), down = AreaTaps(iHeight, height);
    std::vector<Premul> rows(static_cast<size_t>(iHeight) * static_cast<size_t>(width));
    std::vector<Premul> line(static_cast<size_t>(iWidth));
    for (int y = 0; y < iHeight; ++y) {
        const uint32_t* src = listPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(iWidth);
        Premul* dst = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (width == iWidth) {
            std::transform(src, src + iWidth, dst, ToPremul);
            continue;
        }
        // The whole source row is converted once, since neighbouring taps can share a cell when
        // the sizes do not divide evenly.
        std::transform(src, src + iWidth, line.begin(), ToPremul);
        for (int x = 0; x < width; ++x) {
            const Tap& tap = across[static_cast<size_t>(x)];
            Premul sum{};
            for (size_t k = 0; k < tap.listWeights.size(); ++k) {
                const Premul& c = line[static_cast<size_t>(tap.iFirst) + k];
                for (size_t ch = 0; ch < 4; ++ch) sum[ch] += c[ch] * tap.listWeights[k];
            }
            dst[x] = sum;
        }
    }
    std::vector<Premul> sum(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        uint32_t* dst = out.listPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (height == iHeight) {
            std::transform(rows.begin() + static_cast<ptrdiff_t>(y) * width, rows.begin() + static_cast<ptrdiff_t>(y + 1) * width,
                           dst, FromPremul);
            continue;
        }
        // The accumulator is reused for every output row, so it has to start from zero each time.
        std::fill(sum.begin(), sum.end(), Premul{});
        const Tap& tap = down[static_cast<size_t>(y)];
        for (size_t k = 0; k < tap.listWeights.size(); ++k) {
            // Works through whole source rows, adding each one times its weight, so memory is read
            // in order rather than column by column.
            const Premul* src = rows.data() + (static_cast<size_t>(tap.iFirst) + k) * static_cast<size_t>(width);
            const float weight = tap.listWeights[k];
            for (int x = 0; x < width; ++x)
                for (size_t ch = 0; ch < 4; ++ch) sum[static_cast<size_t>(x)][ch] += src[x][ch] * weight;
        }
        std::transform(sum.begin(), sum.end(), dst, FromPremul);
    }
    return out;
}

PixelImage PixelImage::Turned(float degrees, bool isFlipX, bool isFlipY) const {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float w = static_cast<float>(iWidth), h = static_cast<float>(iHeight);
    PixelImage out;
    // One spare pixel on each side keeps the filtered edge whole; the parity of the turned
    // extent is kept, so that at right angles pixel centres land on pixel centres.
    const float extentX = std::fabs(w * cs) + std::fabs(h * sn), extentY = std::fabs(w * sn) + std::fabs(h * cs);
    // The small subtraction absorbs float noise: at 90 degrees the cosine is not quite 0, and an
    // extent of 4.0000005 would otherwise round up to 5.
    out.iWidth = static_cast<int>(std::ceil(extentX - 1e-3f)) + 2;
    out.iHeight = static_cast<int>(std::ceil(extentY - 1e-3f)) + 2;
    // A 10 x 10 picture at 45 degrees has an extent of 14.14: ceil gives 15, plus 2 is 17, and as
    // 17 - 14 is odd the width becomes 18.
    if ((out.iWidth - static_cast<int>(std::lround(extentX))) % 2 != 0) ++out.iWidth;
    if ((out.iHeight - static_cast<int>(std::lround(extentY))) % 2 != 0) ++out.iHeight;
    out.listPixels.assign(static_cast<size_t>(out.iWidth) * static_cast<size_t>(out.iHeight), 0);
    std::vector<Premul> src(listPixels.size());
    std::transform(listPixels.begin(), listPixels.end(), src.begin(), ToPremul);
    // Outside the picture everything reads as transparent, so border pixels fade out instead of
    // repeating.
    auto at = [&](int x, int y) -> Premul {
        if (x < 0 || y < 0 || x >= iWidth || y >= iHeight) return Premul{};
        return src[static_cast<size_t>(y) * static_cast<size_t>(iWidth) + static_cast<size_t>(x)];
    };
    const float ocx = static_cast<float>(out.iWidth) / 2, ocy = static_cast<float>(out.iHeight) / 2;
    // Goes through the output and looks up the source point for each pixel, so the turned picture
    // gets no holes.
    for (int y = 0; y < out.iHeight; ++y) {
        for (int x = 0; x < out.iWidth; ++x) {
            // Back from the screen: undo the turn (y down, so clockwise is +), then the mirror.
            const float dx = static_cast<float>(x) + 0.5f - ocx, dy = static_cast<float>(y) + 0.5f - ocy;
            float sx = dx * cs + dy * sn, sy = -dx * sn + dy * cs;
            if (isFlipX) sx = -sx;
            if (isFlipY) sy = -sy;
            // From an offset about the centre to an index: pixel i has its centre at i + 0.5,
            // hence the half taken off.
            sx += w / 2 - 0.5f;
            sy += h / 2 - 0.5f;
            // From here outward none of the four neighbours can contribute, and the output pixel
            // keeps its initial 0.
            if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) continue;
            // A plain cast would turn -0.5 into 0; floor gives -1, which keeps the fractions
            // within 0..1 along the left and top edges.
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            const Premul c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
            Premul c{};
            for (size_t ch = 0; ch < 4; ++ch)
                c[ch] = (c00[ch] * (1 - fx) + c10[ch] * fx) * (1 - fy) + (c01[ch] * (1 - fx) + c11[ch] * fx) * fy;
            out.listPixels[static_cast<size_t>(y) * static_cast<size_t>(out.iWidth) + static_cast<size_t>(x)] = FromPremul(c);
        }
    }
    return out;
}

PixelImage PixelImage::Tinted(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const {
    PixelImage out;
    out.iWidth = iWidth;
    out.iHeight = iHeight;
    out.listPixels.resize(listPixels.size());
    // Rounds to nearest: 101 x 128 / 255 is 50.7 and gives 51. A factor of 255 leaves the value
    // unchanged.
    auto mul = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
    for (size_t i = 0; i < listPixels.size(); ++i) {
        const uint32_t p = listPixels[i];
        out.listPixels[i] = mul(p >> 24, a) << 24 | mul((p >> 16) & 0xFF, r) << 16 | mul((p >> 8) & 0xFF, g) << 8 |
                            mul(p & 0xFF, b);
    }
    return out;
}

PixelImage::Coverage PixelImage::Cover() const {
    bool isAnyVisible = false, isAllOpaque = true;
    for (uint32_t p : listPixels) {
        const uint32_t a = p >> 24;
        isAnyVisible = isAnyVisible || a != 0;
        isAllOpaque = isAllOpaque && a == 255;
    }
    // Has to come before the opaque test, because a picture without pixels still has isAllOpaque
    // set.
    if (!isAnyVisible) return Coverage::Empty;
    return isAllOpaque ? Coverage::Opaque : Coverage::Translucent;
}

}  // namespace platform
