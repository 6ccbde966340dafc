#include "platform/sdl/RunLengthPicture.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define LUDO_HAS_AVX2_PATH 1
#endif

namespace platform {

namespace {

uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
}

// Premultiplied "over": d = s + d * (255 - sa) / 255 on all four channels, two at a time.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t inv = 255 - (s >> 24);
    uint32_t rb = (d & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return s + (rb | ag);
}

// Gaps of transparent pixels shorter than this inside a row are blended over (a no-op) rather
// than ending the run, and opaque stretches shorter than this are blended rather than copied:
// fewer, longer runs cost less than the pixels they save.
constexpr int SHORT_PIXELS = 16;

#if defined(LUDO_HAS_AVX2_PATH)
// The same as the four-pixel loop below, eight at a time (each 128-bit half on its own), for
// processors that have AVX2; returns how many pixels it did.
__attribute__((target("avx2"))) int BlendRowAvx2(const uint32_t* src, uint32_t* dst, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i half = _mm256_set1_epi16(128);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i inv32 = _mm256_sub_epi32(full, _mm256_srli_epi32(s, 24));
        const __m256i inv16 = _mm256_packs_epi32(inv32, inv32);
        const __m256i pairs = _mm256_unpacklo_epi16(inv16, inv16);
        const __m256i invLo = _mm256_unpacklo_epi32(pairs, pairs), invHi = _mm256_unpackhi_epi32(pairs, pairs);
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), invLo), half);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), invHi), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}

const bool IS_AVX2 = __builtin_cpu_supports("avx2");
#endif

void BlendRow(const uint32_t* src, uint32_t* dst, int count) {
    int i = 0;
#if defined(LUDO_HAS_AVX2_PATH)
    if (IS_AVX2 && count >= 8) i = BlendRowAvx2(src, dst, count);
#endif
#if defined(__SSE2__)
    // Four pixels at a time: each channel widened to 16 bits, times (255 - alpha), / 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i inv32 = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        const __m128i inv16 = _mm_packs_epi32(inv32, inv32);  // i0 i1 i2 i3 i0 i1 i2 i3
        const __m128i pairs = _mm_unpacklo_epi16(inv16, inv16);  // i0 i0 i1 i1 i2 i2 i3 i3
        const __m128i invLo = _mm_unpacklo_epi32(pairs, pairs), invHi = _mm_unpackhi_epi32(pairs, pairs);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < count; ++i) dst[i] = Over(src[i], dst[i]);
}

}  // namespace

RunLengthPicture::RunLengthPicture(const PixelImage& image) : iWidth(image.iWidth), iHeight(image.iHeight) {
    listPremul.resize(image.listPixels.size());
    std::transform(image.listPixels.begin(), image.listPixels.end(), listPremul.begin(), Premultiply);
    listRowStart.reserve(static_cast<size_t>(iHeight) + 1);
    for (int y = 0; y < iHeight; ++y) {
        listRowStart.push_back(static_cast<uint32_t>(listRuns.size()));
        const uint32_t* row = listPremul.data() + static_cast<size_t>(y) * static_cast<size_t>(iWidth);
        auto alpha = [row](int x) { return row[x] >> 24; };
        int x = 0;
        while (x < iWidth) {
            if (alpha(x) == 0) {
                ++x;
                continue;
            }
            // A visible span: up to a gap of SHORT_PIXELS transparent pixels or the row's end.
            int end = x + 1, gap = 0;
            for (int i = x + 1; i < iWidth && gap < SHORT_PIXELS; ++i) {
                if (alpha(i) == 0) {
                    ++gap;
                } else {
                    gap = 0;
                    end = i + 1;
                }
            }
            // Inside it, long opaque stretches are copied and the rest is blended.
            int blendFrom = x;
            for (int i = x; i < end;) {
                if (alpha(i) != 255) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < end && alpha(j) == 255) ++j;
                if (j - i >= SHORT_PIXELS) {
                    if (i > blendFrom)
                        listRuns.push_back(Run{static_cast<uint16_t>(blendFrom), static_cast<uint16_t>(i - blendFrom), Kind::Translucent});
                    listRuns.push_back(Run{static_cast<uint16_t>(i), static_cast<uint16_t>(j - i), Kind::Opaque});
                    blendFrom = j;
                }
                i = j;
            }
            if (end > blendFrom)
                listRuns.push_back(Run{static_cast<uint16_t>(blendFrom), static_cast<uint16_t>(end - blendFrom), Kind::Translucent});
            x = end;
        }
    }
    listRowStart.push_back(static_cast<uint32_t>(listRuns.size()));
}

void RunLengthPicture::Draw(const Target& target, int x, int y, const Part& part) const {
    // The visible window, in the picture's own pixels.
    const int px0 = std::max({part.iX, 0, target.iClipX0 - x});
    const int px1 = std::min({part.iX + part.iWidth, iWidth, target.iClipX1 - x});
    const int py0 = std::max({part.iY, 0, target.iClipY0 - y});
    const int py1 = std::min({part.iY + part.iHeight, iHeight, target.iClipY1 - y});
    if (px0 >= px1 || py0 >= py1) return;
    for (int row = py0; row < py1; ++row) {
        uint32_t* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                     static_cast<ptrdiff_t>(y + row) * target.iPitch);
        uint32_t* dst = line + x;  // x + from stays inside the clip, so inside the row
        const uint32_t* src = listPremul.data() + static_cast<size_t>(row) * static_cast<size_t>(iWidth);
        for (uint32_t r = listRowStart[static_cast<size_t>(row)]; r < listRowStart[static_cast<size_t>(row) + 1]; ++r) {
            const Run& run = listRuns[r];
            const int from = std::max<int>(run.iX, px0), to = std::min<int>(run.iX + run.iLength, px1);
            if (from >= to) continue;
            if (run.kind == Kind::Opaque) {
                std::memcpy(dst + from, src + from, static_cast<size_t>(to - from) * 4);
            } else {
                BlendRow(src + from, dst + from, to - from);
            }
        }
    }
}

}  // namespace platform
