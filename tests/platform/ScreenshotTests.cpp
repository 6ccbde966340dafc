// The software renderer draws a small scene into a picture: not blank, the token's colour where
// the token is, text pixels where the label is, bars where the window is wider than the UI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfFonts.h"

namespace {

using platform::SoftwareCanvas;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node& root = harness.Engine().SceneRoot();
        auto* board = root.Add<engine::Sprite>("Board", "Panel_Bg", engine::Vec2{1000, 800});
        board->SetPosition(0, 300);
        token = root.Add<engine::Sprite>("Token", "RedGotu", engine::Vec2{240, 240});
        token->SetPosition(-250, 300);
        token->SetDepth(2);
        auto* timer = root.Add<engine::Sprite>("Timer", "Dice_6", engine::Vec2{200, 200});
        timer->SetPosition(250, 300);
        timer->SetFillMethod(engine::FillMethod::Radial360);
        timer->SetFillAmount(0.5f);
        timer->SetDepth(2);
        title = root.Add<engine::Label>("Title", "LUDO PARVEL", 96.0f, engine::Color::White());
        title->SetBold(true);
        title->SetPosition(0, -400);
        harness.Engine().SetTextMetrics(&fonts);
        harness.Frame();
    }

    // Draws the scene at the given window size; keeps the picture when LUDO_SHOT_DIR is set.
    std::unique_ptr<SoftwareCanvas> Render(int w, int h, const std::string& name) {
        auto canvas = std::make_unique<SoftwareCanvas>(w, h, fonts);
        std::vector<engine::DrawItem> items;
        harness.Engine().BuildDrawList(items);
        canvas->Draw(items);
        if (const char* dir = std::getenv("LUDO_SHOT_DIR")) canvas->SavePng(std::string(dir) + "/" + name + ".png");
        return canvas;
    }

    platform::Harness harness;
    platform::TtfFonts fonts;
    engine::Sprite* token = nullptr;
    engine::Label* title = nullptr;
};

TEST_F(ScreenshotTest, PictureShowsTheSpritesAndTheText) {
    auto canvas = Render(540, 960, "scene");
    ASSERT_TRUE(canvas->IsValid());
    std::set<uint32_t> colours;
    for (int y = 0; y < canvas->Height(); y += 4)
        for (int x = 0; x < canvas->Width(); x += 4) {
            const auto p = canvas->PixelAt(x, y);
            colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 50u) << "the picture is (nearly) blank";

    // The token sits at UI (-250, 300): pixel (270 - 125, 480 - 150) at half scale. Its disc
    // around the centre is red (#E53935 with shading).
    int red = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4) {
            const auto p = canvas->PixelAt(145 + dx, 330 + dy);
            if (p.r > 150 && p.g < 120 && p.b < 120) ++red;
        }
    EXPECT_GT(red, 60) << "no red token at its place";

    // Text: bright pixels inside the label's band at UI y -400 (pixel 680), none far below it.
    int inBand = 0, below = 0;
    for (int x = 60; x < 480; ++x) {
        for (int y = 660; y < 700; ++y) {
            const auto p = canvas->PixelAt(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++inBand;
        }
        for (int y = 800; y < 840; ++y) {
            const auto p = canvas->PixelAt(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++below;
        }
    }
    // The set-up installs DejaVu Sans; without a font no text can be drawn, and that is a fault.
    ASSERT_TRUE(fonts.IsAvailable()) << "no font found: install fonts-dejavu-core or set LUDO_FONT_DIR";
    EXPECT_GT(inBand, 500) << "no label text drawn";
    EXPECT_EQ(below, 0);
}

TEST_F(ScreenshotTest, RadialFillShowsHalfTheDie) {
    auto canvas = Render(540, 960, "radial");
    // Die centre at UI (250, 300) -> pixel (395, 330); clockwise from the top, the right half shows.
    const auto right = canvas->PixelAt(395 + 30, 330);
    const auto left = canvas->PixelAt(395 - 30, 330);
    EXPECT_GT(static_cast<int>(right.r) + right.g + right.b, 600) << "the right half of the die (white) is missing";
    EXPECT_LT(static_cast<int>(left.r) + left.g + left.b, 500) << "the left half should not be drawn";
}

TEST_F(ScreenshotTest, WideWindowIsLetterboxedAndPixelIdenticalRunToRun) {
    auto first = Render(800, 960, "wide");
    auto second = Render(800, 960, "wide2");
    // UI is 540 wide at this height: bars of 130 pixels on each side, nothing drawn there.
    const auto bar = first->PixelAt(60, 480);
    const auto inside = first->PixelAt(400, 900);
    EXPECT_LT(static_cast<int>(bar.r) + bar.g + bar.b, 40);
    EXPECT_NE(static_cast<int>(bar.r) + bar.g + bar.b, static_cast<int>(inside.r) + inside.g + inside.b);
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 800; x += 7) {
            const auto a = first->PixelAt(x, y), b = second->PixelAt(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
        }
}

}  // namespace
