// Small value types of the engine: 2D vectors, colours, rectangles and affine transforms in
// UI units (the root is 1080 x 1920 units, origin at the centre, +y up). No dependencies.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}

    // Operations return new values, so an expression such as a + b * s leaves its operands alone;
    // += and -= change the left side in place.
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, with no tolerance, so two results of different arithmetic can differ in
    // the last bit and count as unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    // Tinting by channel: white leaves a colour as it is, and alphas multiply too, so 0.5 on 0.5
    // gives 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        // For 0xFF8000 this gives r = 255/255 = 1, g = 128/255 = about 0.5 and b = 0; bits above
        // the lowest 24 are masked off.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // White rather than black at zero alpha: a Lerp between White and Clear changes just the alpha
    // and does not darken on the way.
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

// Axis-aligned rectangle by its min and max corners.
struct Rect {
    float fMinX = 0, fMinY = 0, fMaxX = 0, fMaxY = 0;

    static Rect Centered(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
    }
    // Edges count as inside, so a point on a border shared by two rectangles lies in both.
    bool Contains(Vec2 p) const { return p.x >= fMinX && p.x <= fMaxX && p.y >= fMinY && p.y <= fMaxY; }
    bool IsEmpty() const { return fMaxX <= fMinX || fMaxY <= fMinY; }
    float Width() const { return fMaxX - fMinX; }
    float Height() const { return fMaxY - fMinY; }
    // Rectangles that do not meet give a min above the max, which IsEmpty reports: 0..10 with
    // 20..30 becomes 20..10.
    Rect Intersect(const Rect& o) const {
        return {std::fmax(fMinX, o.fMinX), std::fmax(fMinY, o.fMinY), std::fmin(fMaxX, o.fMaxX),
                std::fmin(fMaxY, o.fMaxY)};
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then turns counterclockwise, then moves. With 90 degrees and scale (2, 1), the
    // point (1, 0) lands at position + (0, 2).
    static Affine Compose(Vec2 position, float fRotationDeg, Vec2 scale) {
        const float rad = fRotationDeg * 3.14159265358979f / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Inverse() const {
        const float det = a * d - b * c;
        // A transform squashed to zero scale has no inverse; identity is returned so that callers
        // do not divide by zero.
        if (std::fabs(det) < 1e-12f) return {};
        const float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // A length, hence not negative: a mirrored axis loses its sign here and shows up in
    // RotationDeg instead.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float RotationDeg() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
};

// t is not clamped: Lerp(0, 10, 1.2) gives 12.
inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}; }
inline Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace engine
