// Die faces ("Dice_1" ... "Dice_6", and "Dice_8" for the variant) and the roll frames
// ("Dice_Animation_1" ...): a white rounded die tumbling through six angles and back.
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

constexpr int kRollFrames = 8;
constexpr double kDieUnits = 120.0;

// Pip centres for a face value, in face coordinates from -1 to 1.
std::vector<std::pair<double, double>> PipsOf(int value) {
    const double a = 0.5;
    switch (value) {
        case 1: return {{0, 0}};
        case 2: return {{-a, -a}, {a, a}};
        case 3: return {{-a, -a}, {0, 0}, {a, a}};
        case 4: return {{-a, -a}, {a, -a}, {-a, a}, {a, a}};
        case 5: return {{-a, -a}, {a, -a}, {0, 0}, {-a, a}, {a, a}};
        case 6: return {{-a, -a}, {a, -a}, {-a, 0}, {a, 0}, {-a, a}, {a, a}};
        case 8: return {{-a, -a}, {0, -a}, {a, -a}, {-a, 0}, {a, 0}, {-a, a}, {0, a}, {a, a}};
        default: return {};
    }
}

// A face centred on the origin spanning -1 .. 1, drawn in whatever transform is current.
void PaintFace(cairo_t* cr, int value, double shade) {
    RoundedRect(cr, -1, -1, 2, 2, 0.34);
    FillVertical(cr, Mix(Hex(0xE2E2E2), kWhite, shade), Mix(Hex(0xC8C8C8), Hex(0xF0F0F0), shade), -1, 1);
    const double pip = value == 1 ? 0.27 : (value == 8 ? 0.17 : 0.19);
    for (auto [x, y] : PipsOf(value)) {
        Circle(cr, x, y + 0.03, pip);
        SetColor(cr, Hex(0xFFFFFF, 0.8));
        cairo_fill(cr);
        Circle(cr, x, y, pip);
        FillRadial(cr, x - pip * 0.3, y - pip * 0.3, pip * 1.3, Hex(0x4A5068), kInk);
    }
}

void PaintDieFace(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, half = s * 0.4, c = s / 2;
    SoftShadow(cr, [&](cairo_t* x) { RoundedRect(x, c - half, c - half, 2 * half, 2 * half, half * 0.34); }, 0,
               s * 0.05, s * 0.05, Hex(0x000000, 0.4));
    // A slightly darker base under the face gives the die some thickness.
    RoundedRect(cr, c - half, c - half + s * 0.03, 2 * half, 2 * half, half * 0.34);
    SetColor(cr, Hex(0xB0B0B0));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, half, half);
    PaintFace(cr, def.iParam, 1.0);
    cairo_restore(cr);
}

struct Vec3 {
    double x, y, z;
};

Vec3 Rotate(Vec3 v, double ax, double ay) {
    const Vec3 r1{v.x, v.y * std::cos(ax) - v.z * std::sin(ax), v.y * std::sin(ax) + v.z * std::cos(ax)};
    return Vec3{r1.x * std::cos(ay) + r1.z * std::sin(ay), r1.y, -r1.x * std::sin(ay) + r1.z * std::cos(ay)};
}

// A roll frame: the die is turned about two axes by angles that step through six views and
// come back to a flat face on the last frame, so the face sprite follows without a jump.
void PaintRollFrame(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    const int frame = def.iParam;  // 0 .. kRollFrames - 1
    const double t = static_cast<double>(frame) / kRollFrames;
    const double ax = t * 2 * M_PI + 0.35;
    const double ay = t * 4 * M_PI * 0.75 + 0.5;
    const double half = s * 0.28 * (1.0 + 0.06 * std::sin(t * 2 * M_PI));
    struct FaceDef {
        Vec3 n, u, v;
        int value;
    };
    const std::array<FaceDef, 6> faces{{
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 1}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 6},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 3}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 4},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 2}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 5}}};
    const double bob = -s * 0.05 * std::sin(t * M_PI);
    cairo_save(cr);
    cairo_translate(cr, c, s * 0.9);
    cairo_scale(cr, s * 0.3, s * 0.06);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, Hex(0x000000, 0.22));
    cairo_fill(cr);
    for (const FaceDef& f : faces) {
        const Vec3 n = Rotate(f.n, ax, ay);
        if (n.z <= 0.02) continue;
        const Vec3 u = Rotate(f.u, ax, ay);
        const Vec3 v = Rotate(f.v, ax, ay);
        cairo_save(cr);
        cairo_matrix_t m;
        cairo_matrix_init(&m, u.x * half, u.y * half, v.x * half, v.y * half, c + n.x * half, c + bob + n.y * half);
        cairo_transform(cr, &m);
        cairo_scale(cr, 0.98, 0.98);
        PaintFace(cr, f.value, 0.55 + 0.45 * n.z);
        cairo_restore(cr);
    }
}

}  // namespace

void AddDiceSprites(SpriteList& list) {
    for (int value : {1, 2, 3, 4, 5, 6, 8}) {
        list.push_back({"Dice_" + std::to_string(value), kDieUnits, kDieUnits, PaintDieFace, value});
    }
    for (int frame = 0; frame < kRollFrames; ++frame) {
        list.push_back({"Dice_Animation_" + std::to_string(frame + 1), kDieUnits, kDieUnits, PaintRollFrame, frame});
    }
}

}  // namespace art
