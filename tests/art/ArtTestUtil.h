// Small helpers for reading pixels of painted sprites in the art tests.
#pragma once

#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "art/Art.h"

namespace arttest {

struct Pixel {
    int r, g, b, a;
};

inline Pixel At(const art::Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.iWidth) + static_cast<size_t>(x)) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
}

// The pixel at a point given in UI units of the sprite's natural size.
inline Pixel AtUnits(const art::Image& image, float fScale, double x, double y) {
    return At(image, static_cast<int>(x * fScale), static_cast<int>(y * fScale));
}

inline art::Image Paint(std::string_view name, float fScale) {
    art::Image image;
    EXPECT_TRUE(art::PaintSprite(name, fScale, image)) << name;
    return image;
}

inline bool IsNear(Pixel p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace arttest
