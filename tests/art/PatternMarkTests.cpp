// The Patterns pictures: each colour's token, badge, marker and home squares carry a shape mark
// that tells the four colours apart in a greyscale copy, by shape, without any hue.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "art/Art.h"
#include "ArtTestUtil.h"

namespace {

using arttest::At;
using arttest::Paint;

constexpr std::array<const char*, 4> COLOURS{"Red", "Green", "Yellow", "Blue"};
constexpr float SCALE = 1.0f;

int Luma(arttest::Pixel p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

struct Area {
    int x = 0, y = 0, w = 0, h = 0;  // pixels; w == 0 for the whole picture
};

// The pixels of `area` where the marked picture is much darker than the plain one, in grey:
// the mark.
std::vector<bool> MarkMask(const art::Image& before, const art::Image& after, Area area) {
    EXPECT_EQ(before.iWidth, after.iWidth);
    EXPECT_EQ(before.iHeight, after.iHeight);
    if (area.w == 0) area = {0, 0, before.iWidth, before.iHeight};
    std::vector<bool> mask(static_cast<size_t>(area.w * area.h), false);
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            const int iDarker = Luma(At(before, area.x + x, area.y + y)) - Luma(At(after, area.x + x, area.y + y));
            mask[static_cast<size_t>(y * area.w + x)] = iDarker > 40;
        }
    }
    return mask;
}

std::vector<bool> MarkMask(const std::string& plain) {
    return MarkMask(Paint(plain, SCALE), Paint(plain + "_Pattern", SCALE), {});
}

int Count(const std::vector<bool>& mask) {
    int n = 0;
    for (bool isSet : mask) n += isSet ? 1 : 0;
    return n;
}

// Every mark readable (at least 2% of its picture) and every two colours' marks of one family
// different shapes: they differ in at least a fifth of the pixels either covers.
void ExpectFourDistinctMarks(const std::vector<std::vector<bool>>& masks) {
    for (size_t a = 0; a < masks.size(); ++a) {
        SCOPED_TRACE(COLOURS[a]);
        EXPECT_GT(Count(masks[a]), static_cast<int>(masks[a].size() * 2 / 100));
        for (size_t b = a + 1; b < masks.size(); ++b) {
            SCOPED_TRACE(COLOURS[b]);
            int iDiffer = 0, iUnion = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                iDiffer += masks[a][i] != masks[b][i] ? 1 : 0;
                iUnion += masks[a][i] || masks[b][i] ? 1 : 0;
            }
            EXPECT_GT(iDiffer * 5, iUnion);
        }
    }
}

TEST(PatternMarkTests, TokensBadgesMarkersAndHomeSquaresTellTheColoursApartByShapeInGrey) {
    struct Family { const char* prefix; const char* suffix; };
    for (Family family : {Family{"", "Gotu"}, Family{"", "Hud"}, Family{"Color-", ""}, Family{"Orvin_HomeTile-", ""}}) {
        SCOPED_TRACE(std::string(family.prefix) + family.suffix);
        std::vector<std::vector<bool>> masks;
        for (const char* colour : COLOURS) {
            const std::string plain = std::string(family.prefix) + colour + family.suffix;
            ASSERT_TRUE(art::HasSprite(plain + "_Pattern")) << plain;
            masks.push_back(MarkMask(plain));
        }
        ExpectFourDistinctMarks(masks);
    }
}

// The classic board: the middle square of each home column (square k is 72 x 72 at row
// (k-1)/15, column (k-1)%15), and nothing marked outside the home columns' rows and columns.
TEST(PatternMarkTests, ClassicBoardMarksEachHomeColumnWithItsColoursShape) {
    const art::Image plain = Paint("LudoBoard", SCALE);
    const art::Image marked = Paint("LudoBoard_Pattern", SCALE);
    std::vector<std::vector<bool>> masks;
    for (int k : {109, 53, 117, 173}) {  // red, green, yellow, blue
        masks.push_back(MarkMask(plain, marked, {(k - 1) % 15 * 72, (k - 1) / 15 * 72, 72, 72}));
    }
    ExpectFourDistinctMarks(masks);
    EXPECT_EQ(Count(MarkMask(plain, marked, {0, 0, 6 * 72, 6 * 72})), 0) << "the red yard stays as it was";
    EXPECT_EQ(Count(MarkMask(plain, marked, {9 * 72, 0, 6 * 72, 6 * 72})), 0) << "the green yard stays as it was";
}

TEST(PatternMarkTests, SwitchButtonsDifferAsTheSoundSwitchesDo) {
    const art::Image on = Paint("PatternsOnButton", SCALE);
    const art::Image off = Paint("PatternsOffButton", SCALE);
    const arttest::Pixel onBody = At(on, on.iWidth / 2, on.iHeight * 5 / 6);
    const arttest::Pixel offBody = At(off, off.iWidth / 2, off.iHeight * 5 / 6);
    EXPECT_GT(onBody.g, onBody.r + 40) << "on is green";
    EXPECT_LT(std::abs(offBody.r - offBody.b), 40) << "off is grey";
}

}  // namespace
