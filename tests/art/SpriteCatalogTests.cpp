/*
 * Checks the sprite catalogue as a whole and the rules that painting keeps for its sprites. Names
 * are compared with a fixed list, then each catalogue entry is painted and its size and coverage
 * measured. The remaining tests take single sprites to pin down scaling, straight alpha, the
 * placeholder for unknown names and repeatable output.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ArtTestUtil.h"
#include "art/Art.h"

using arttest::At;
using arttest::Paint;

TEST(SpriteCatalogTests, NamesTheGameUsesAreAllPainted) {
    const char* required[] = {
        "LudoBoard", "RedGotu", "GreenGotu", "YellowGotu", "BlueGotu", "RedHud", "GreenHud", "YellowHud",
        "BlueHud", "redGlow", "greenGlow", "yellowGlow", "blueGlow", "Dice_1", "Dice_2", "Dice_3", "Dice_4",
        "Dice_5", "Dice_6", "Dice_8", "Dice_Animation_1", "Dice_Animation_6", "WinnerText_1", "WinnerText_2",
        "WinnerText_3", "Color-Red", "Color-Green", "Color-Yellow", "Color-Blue", "OverLay-1", "SoundOnButton",
        "SoundOffButton", "MusicOnButton", "MusicOffButton", "RGBY_Bg", "level-1-icon", "level-2-icon",
        "UserIcon_01", "UserIcon_09", "UserIcon_10", "UserIcon_16", "SL_Board", "SL_Set_0", "SL_Set_1",
        "SL_Set_2", "SL_Bg_0", "SL_Bg_1", "Coin", "Crown", "PauseButton", "InfoButton", "BackButton",
        "CloseButton", "Panel_Bg", "Btn_Green", "Btn_Green_Pressed", "CheckBox_On", "CheckBox_Off",
        "StarBurst", "StarParticle", "TimerRing", "LifeHeart", "ArrowHint", "HighLighter", "SeatPanel_Bg",
        "LoadingSpinner", "Toast_Bg", "Key_Bg"};
    for (const char* name : required) EXPECT_TRUE(art::HasSprite(name)) << name;

    int emoji = 0, avatars = 0;
    std::set<std::string> seen;
    for (const art::SpriteInfo& info : art::SpriteCatalog()) {
        // The second member of the insert result is false when the name was already in the set.
        EXPECT_TRUE(seen.insert(info.name).second) << "duplicate " << info.name;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test; the result adds 0 or 1.
        emoji += info.name.rfind("Emoji_", 0) == 0;
        avatars += info.name.rfind("UserIcon_", 0) == 0;
    }
    EXPECT_GE(emoji, 16);
    EXPECT_GE(avatars, 16);
}

// Every sprite at half scale: the right pixel size and something visible on it.
TEST(SpriteCatalogTests, EverySpritePaintsVisiblyAtItsNaturalSize) {
    const float fScale = 0.5f;
    for (const art::SpriteInfo& info : art::SpriteCatalog()) {
        SCOPED_TRACE(info.name);
        const art::Image image = Paint(info.name, fScale);
        // A side is the natural size times the scale, rounded to the nearest pixel but at least 1.
        EXPECT_EQ(image.iWidth, std::max(1L, std::lround(info.fWidth * fScale)));
        EXPECT_EQ(image.iHeight, std::max(1L, std::lround(info.fHeight * fScale)));
        // Stops here on a wrong size, because the coverage count below relies on four bytes per
        // pixel.
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.iWidth) * image.iHeight * 4);
        size_t visible = 0;
        // Starts at byte 3 and steps by 4 to read the alpha values alone.
        for (size_t i = 3; i < image.rgba.size(); i += 4) visible += image.rgba[i] > 32;
        // Dividing by 4 gives the pixels and by 20 a twentieth of them. A 540 x 540 image has
        // 291600 pixels and needs more than 14580 visible.
        EXPECT_GT(visible, image.rgba.size() / 4 / 20) << "less than 5 % of the sprite is visible";
    }
}

TEST(SpriteCatalogTests, ScaleSetsThePixelSizeAndNeverGivesAnEmptyImage) {
    // The die is 120 units wide and the board 1080, hence 240 at double scale and 270 at a
    // quarter.
    EXPECT_EQ(Paint("Dice_3", 2.0f).iWidth, 240);
    EXPECT_EQ(Paint("LudoBoard", 0.25f).iWidth, 270);
    const art::Image tiny = Paint("Coin", 0.001f);
    EXPECT_EQ(tiny.iWidth, 1);
    EXPECT_EQ(tiny.iHeight, 1);
}

// Pixels are straight alpha: the anti-aliased edge of a white square is still white, only
// more transparent.
TEST(SpriteCatalogTests, EdgePixelsAreNotPremultiplied) {
    const art::Image tile = Paint("Tile", 3.3f);
    int checked = 0;
    for (int x = 0; x < tile.iWidth; ++x) {
        const arttest::Pixel p = At(tile, x, tile.iHeight / 2);
        // Keeps the partly transparent edge pixels of the middle row. Premultiplied white at alpha
        // 128 would read 128, 128, 128 and miss the tolerance of 3 by far.
        if (p.a > 20 && p.a < 235) {
            EXPECT_TRUE(arttest::IsNear(p, 255, 255, 255, 3)) << x << ": " << p.r << "," << p.g << "," << p.b << "," << p.a;
            ++checked;
        }
    }
    // If no edge pixel was partly transparent, the loop has proved nothing.
    EXPECT_GT(checked, 0);
}

TEST(SpriteCatalogTests, UnknownNameGivesMagentaPlaceholderLoggedOnce) {
    testing::internal::CaptureStderr();
    art::Image image;
    EXPECT_FALSE(art::PaintSprite("NoSuchSprite_Xyz", 1.0f, image));
    EXPECT_FALSE(art::PaintSprite("NoSuchSprite_Xyz", 0.5f, image));
    const std::string log = testing::internal::GetCapturedStderr();
    // First and last position agree when the name occurs once, but also when it is absent, so the
    // next line rules that out. The two calls use different scales, so the log must go by name
    // alone.
    EXPECT_EQ(log.find("NoSuchSprite_Xyz"), log.rfind("NoSuchSprite_Xyz"));
    EXPECT_NE(log.find("NoSuchSprite_Xyz"), std::string::npos);
    // The image is the one from the second call; it must be large enough for the samples below to
    // fall inside it.
    ASSERT_GT(image.iWidth, 8);
    const arttest::Pixel edge = At(image, image.iWidth / 2, 1);
    EXPECT_TRUE(arttest::IsNear(edge, 255, 0, 255, 10));
    EXPECT_EQ(edge.a, 255);
    const arttest::Pixel centre = At(image, image.iWidth / 2, image.iHeight / 2);
    EXPECT_LT(centre.r + centre.g + centre.b, 150);
    // Painting an unknown name must not add it to the catalogue.
    EXPECT_FALSE(art::HasSprite("NoSuchSprite_Xyz"));
}

TEST(SpriteCatalogTests, PaintingIsRepeatable) {
    EXPECT_EQ(Paint("UserIcon_05", 0.5f).rgba, Paint("UserIcon_05", 0.5f).rgba);
    EXPECT_EQ(Paint("SL_Bg_1", 0.25f).rgba, Paint("SL_Bg_1", 0.25f).rgba);
}
