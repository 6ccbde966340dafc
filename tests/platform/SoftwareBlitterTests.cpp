// The blitting path of the software renderer: it must give the picture SDL's own renderer
// gives (placement, turning, mirroring, tint, part-fills, clips, text), blend like the
// textbook formula, skip unchanged frames, and keep its cache inside its budget.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "art/Art.h"
#include "engine/DrawList.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/RunLengthPicture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfFonts.h"

namespace {

using engine::Affine;
using engine::Color;
using engine::DrawItem;

DrawItem SpriteItem(const char* name, float x, float y, float w, float h, float degrees = 0) {
    DrawItem item;
    item.sprite = name;
    item.transform = Affine::Compose({x, y}, degrees, {1, 1});
    item.fWidth = w;
    item.fHeight = h;
    return item;
}

// A little of everything the game draws, in UI units (540 x 960 pixels is half scale).
std::vector<DrawItem> MixedScene() {
    std::vector<DrawItem> items;
    items.push_back(SpriteItem("Panel_Bg", 0, 0, 1000, 1700));
    items.push_back(SpriteItem("RedGotu", -300, 600, 180, 180));
    items.push_back(SpriteItem("Dice_4", 0, 600, 200, 200, 37));
    DrawItem flipped = SpriteItem("UserIcon_03", 300, 600, 200, 160);
    flipped.isFlipX = true;
    items.push_back(flipped);
    DrawItem faded = SpriteItem("BlueGotu", -300, 250, 200, 200);
    faded.color = Color{1.0f, 0.6f, 0.3f, 0.5f};
    items.push_back(faded);
    DrawItem bar = SpriteItem("Dice_6", 0, 250, 240, 240);
    bar.fill = engine::FillMethod::Horizontal;
    bar.fFill = 0.4f;
    items.push_back(bar);
    DrawItem column = SpriteItem("Dice_2", 300, 250, 240, 240);
    column.fill = engine::FillMethod::Vertical;
    column.fFill = 0.7f;
    items.push_back(column);
    DrawItem clipped = SpriteItem("GreenGotu", -200, -200, 300, 300);
    clipped.hasClip = true;
    clipped.clip = {-400, -250, 0, 0};  // a scroll view showing the token's lower right quarter... and more
    items.push_back(clipped);
    DrawItem mirrored = SpriteItem("YellowGotu", 250, -200, 200, 200, 200);
    mirrored.transform = mirrored.transform * Affine{1, 0, 0, -1, 0, 0};
    items.push_back(mirrored);
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Player 2 wins 700 coins";
    text.fFontSize = 60;
    text.isBold = true;
    text.color = Color::Hex(0xFFD54F);
    text.transform = Affine::Compose({0, -600}, 0, {1, 1});
    items.push_back(text);
    return items;
}

// SDL's own software renderer on a surface: the picture the blitting path must reproduce.
struct ReferencePicture {
    ReferencePicture(int w, int h, const platform::TtfFonts& fonts) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        backend = std::make_unique<platform::SdlRenderer>(sdl, fonts);
    }
    ~ReferencePicture() {
        backend.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void Draw(const std::vector<DrawItem>& items) {
        backend->Draw(items);
        SDL_RenderPresent(sdl);
    }
    SDL_Color At(int x, int y) const {
        uint32_t p = 0;
        SDL_memcpy(&p, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::SdlRenderer> backend;
};

class SoftwareBlitterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::RegisterArtResources(); }
    platform::TtfFonts fonts;
};

TEST_F(SoftwareBlitterTest, GivesThePictureOfSdlsRenderer) {
    const std::vector<DrawItem> items = MixedScene();
    platform::SoftwareCanvas canvas(540, 960, fonts);
    ReferencePicture reference(540, 960, fonts);
    // Twice: the reference paints exact sizes on the second frame it sees them.
    for (int frame = 0; frame < 2; ++frame) {
        reference.Draw(items);
        canvas.Renderer().Invalidate();
        canvas.Draw(items);
    }
    EXPECT_LE(canvas.Renderer().FallbackCount(), 0u) << "every item of the scene has a blitting path";
    if (const char* dir = std::getenv("LUDO_SHOT_DIR")) canvas.SavePng(std::string(dir) + "/blitted.png");
    std::vector<int> differences;
    double total = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const auto a = canvas.PixelAt(x, y);
            const SDL_Color b = reference.At(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            differences.push_back(d);
            total += d;
        }
    std::sort(differences.begin(), differences.end());
    // Edges of turned sprites are filtered differently; anything misplaced, mirrored the wrong
    // way or tinted wrongly shows as a large difference over many pixels.
    EXPECT_LT(total / static_cast<double>(differences.size()), 1.5);
    EXPECT_LE(differences[differences.size() * 99 / 100], 40);
}

// A sprite sliding in from beyond the UI's edge must not show on the bars of a wide window,
// with either path.
TEST_F(SoftwareBlitterTest, NothingIsDrawnOnTheLetterboxBars) {
    // 800 x 960: the UI is 540 pixels wide, bars of 130 on each side.
    const std::vector<DrawItem> items{SpriteItem("RedGotu", -560, 0, 300, 300), SpriteItem("Dice_6", 600, 300, 300, 300)};
    platform::SoftwareCanvas canvas(800, 960, fonts);
    ReferencePicture reference(800, 960, fonts);
    for (int frame = 0; frame < 2; ++frame) {
        canvas.Renderer().Invalidate();
        canvas.Draw(items);
        reference.Draw(items);
    }
    const auto bar = canvas.PixelAt(5, 5);
    int blittedOnBars = 0, renderedOnBars = 0, blittedInside = 0;
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 800; x += 2) {
            const auto a = canvas.PixelAt(x, y);
            const SDL_Color b = reference.At(x, y);
            const bool isBar = x < 130 || x >= 670;
            const bool isBarColour = a.r == bar.r && a.g == bar.g && a.b == bar.b;
            if (isBar && !isBarColour) ++blittedOnBars;
            if (isBar && (b.r != bar.r || b.g != bar.g || b.b != bar.b)) ++renderedOnBars;
            if (!isBar && a.r > 150 && a.g < 120) ++blittedInside;
        }
    EXPECT_EQ(blittedOnBars, 0);
    EXPECT_EQ(renderedOnBars, 0);
    EXPECT_GT(blittedInside, 100) << "the part of the token inside the UI is drawn";
}

// A scene's first frame paints everything it shows (on several threads): nothing is left to a
// later frame, so nothing pops in.
TEST_F(SoftwareBlitterTest, FirstFrameIsComplete) {
    const std::vector<DrawItem> items = MixedScene();
    platform::SoftwareCanvas canvas(540, 960, fonts);
    canvas.Draw(items);
    EXPECT_EQ(canvas.Renderer().FallbackCount(), 0u);
    std::vector<uint32_t> first;
    for (int y = 0; y < 960; y += 3)
        for (int x = 0; x < 540; x += 3) {
            const auto p = canvas.PixelAt(x, y);
            first.push_back(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
    canvas.Renderer().Invalidate();
    canvas.Draw(items);
    size_t i = 0;
    for (int y = 0; y < 960; y += 3)
        for (int x = 0; x < 540; x += 3, ++i) {
            const auto p = canvas.PixelAt(x, y);
            ASSERT_EQ(first[i], static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b) << x << "," << y;
        }
}

// With a GPU renderer the first frame paints its own sprites; the rest of the catalogue
// follows in the background and is uploaded a few a frame.
TEST_F(SoftwareBlitterTest, RestOfTheCatalogueIsPaintedInTheBackground) {
    ReferencePicture gpuLike(270, 480, fonts);
    std::vector<DrawItem> items = MixedScene();
    gpuLike.Draw(items);
    platform::SpriteTextures& sprites = gpuLike.backend->Sprites();
    const size_t shown = sprites.Count();
    const size_t catalogue = art::SpriteCatalog().size();
    EXPECT_LT(shown, 20u) << "only the frame's own sprites are painted before it is shown";
    gpuLike.backend->StartBackgroundPainting();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sprites.Count() < catalogue && std::chrono::steady_clock::now() < deadline) {
        items[1].color.a = items[1].color.a > 0.5f ? 0.4f : 0.9f;  // a changing frame
        gpuLike.Draw(items);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(sprites.Count(), catalogue);
}

TEST_F(SoftwareBlitterTest, UnchangedFramesAreNotDrawnAgain) {
    std::vector<DrawItem> items = MixedScene();
    platform::SoftwareCanvas canvas(270, 480, fonts);
    EXPECT_TRUE(canvas.Draw(items));
    EXPECT_FALSE(canvas.Draw(items));
    items[1].color.a = 0.9f;
    EXPECT_TRUE(canvas.Draw(items));
    EXPECT_FALSE(canvas.Draw(items));
    canvas.Renderer().Invalidate();
    EXPECT_TRUE(canvas.Draw(items));
    items.pop_back();
    EXPECT_TRUE(canvas.Draw(items));
}

TEST_F(SoftwareBlitterTest, CacheStaysInsideItsBudget) {
    platform::SoftwareCanvas canvas(1080, 1920, fonts);
    constexpr size_t BUDGET = 4u << 20;
    platform::SoftwareBlitter& blitter = canvas.Renderer().Blitter();
    blitter.SetBudgetBytes(BUDGET);
    std::vector<DrawItem> items{SpriteItem("LudoBoard", 0, 0, 300, 300), SpriteItem("Dice_1", 0, 0, 300, 300)};
    for (int frame = 0; frame < 72; ++frame) {
        // The board holds each angle for two frames (so each is worth a picture); the die
        // grows every frame, as in a tween: drawn each time, never painted each time.
        items[0].transform = Affine::Compose({0, 0}, static_cast<float>(frame / 2 * 10), {1, 1});
        items[1].fWidth = items[1].fHeight = 300.0f + static_cast<float>(frame);
        canvas.Draw(items);
        // A frame may add a turned board (about 1.5 MB) before the sweep that follows it.
        ASSERT_LE(blitter.Bytes(), BUDGET + (3u << 20)) << "frame " << frame;
        const auto centre = canvas.PixelAt(540, 960);
        ASSERT_GT(centre.r + centre.g + centre.b, 0) << "the growing die was not drawn on frame " << frame;
    }
    EXPECT_LT(blitter.Count(), 12u);
}

TEST_F(SoftwareBlitterTest, SpinningSpriteIsNotCachedAtEveryAngle) {
    platform::SoftwareCanvas canvas(540, 960, fonts);
    std::vector<DrawItem> items{SpriteItem("Dice_2", 0, 0, 300, 300)};  // white in the middle
    for (int degrees = 0; degrees < 90; degrees += 3) {
        items[0].transform = Affine::Compose({0, 0}, static_cast<float>(degrees), {1, 1});
        canvas.Draw(items);
        const auto centre = canvas.PixelAt(270, 480);
        ASSERT_GT(centre.r + centre.g + centre.b, 600) << "the spinning die was not drawn at " << degrees;
    }
    // The upright picture and the first turned one; the other angles were drawn directly.
    EXPECT_LE(canvas.Renderer().Blitter().Count(), 3u);
}

// Blending against a floating-point "over", for every run kind and for the four-at-a-time path.
TEST(RunLengthPictureTest, BlendsLikePremultipliedOver) {
    std::mt19937 rng(7);
    platform::PixelImage image;
    image.iWidth = 67;
    image.iHeight = 9;
    for (int i = 0; i < image.iWidth * image.iHeight; ++i) {
        // Rows mix transparent gaps, opaque stretches and translucent pixels.
        const int x = i % image.iWidth;
        uint32_t a = x < 5 ? 0 : x < 30 ? 255 : static_cast<uint32_t>(rng() % 256);
        if (x > 50 && x < 55) a = 0;
        image.listPixels.push_back(a << 24 | (rng() & 0xFFFFFF));
    }
    std::vector<uint32_t> target(80 * 12);
    for (uint32_t& p : target) p = 0xFF000000u | (rng() & 0xFFFFFF);
    const std::vector<uint32_t> before = target;
    const platform::RunLengthPicture picture(image);
    picture.Draw({target.data(), 80 * 4, 0, 0, 80, 12}, 3, 2, {0, 0, image.iWidth, image.iHeight});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 80; ++x) {
            const uint32_t d = before[static_cast<size_t>(y * 80 + x)];
            uint32_t want = d;
            const int sx = x - 3, sy = y - 2;
            if (sx >= 0 && sy >= 0 && sx < image.iWidth && sy < image.iHeight) {
                const uint32_t s = image.listPixels[static_cast<size_t>(sy * image.iWidth + sx)];
                const double a = static_cast<double>(s >> 24) / 255.0;
                want = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const double c = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (1 - a);
                    want |= static_cast<uint32_t>(std::lround(c)) << shift;
                }
            }
            const uint32_t got = target[static_cast<size_t>(y * 80 + x)];
            for (int shift = 0; shift < 24; shift += 8)
                ASSERT_LE(std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)), 1)
                    << "pixel " << x << "," << y;
        }
}

TEST(PixelImageTest, TurnsClockwiseAndMirrorsAboutTheCentre) {
    // 3 x 2: a red top-left corner pixel, the rest opaque grey.
    platform::PixelImage image;
    image.iWidth = 3;
    image.iHeight = 2;
    image.listPixels.assign(6, 0xFF808080u);
    image.listPixels[0] = 0xFFFF0000u;
    auto redAt = [](const platform::PixelImage& img) {
        for (int y = 0; y < img.iHeight; ++y)
            for (int x = 0; x < img.iWidth; ++x)
                if (img.listPixels[static_cast<size_t>(y * img.iWidth + x)] == 0xFFFF0000u) return std::pair{x, y};
        return std::pair{-1, -1};
    };
    struct Case {
        float fDegrees;
        bool isFlipX, isFlipY;
        int iCornerX, iCornerY;  // which corner of the picture's box the red pixel ends in: 0 left/top, 1 right/bottom
    };
    const Case cases[] = {{90, false, false, 1, 0}, {180, false, false, 1, 1}, {270, false, false, 0, 1},
                          {0, true, false, 1, 0},   {0, false, true, 0, 1},    {90, true, false, 1, 1}};
    for (const Case& c : cases) {
        const platform::PixelImage turned = image.Turned(c.fDegrees, c.isFlipX, c.isFlipY);
        const auto [x, y] = redAt(turned);
        ASSERT_GE(x, 0) << c.fDegrees << " degrees: the corner pixel was blurred or lost";
        EXPECT_EQ(x * 2 + 1 > turned.iWidth, c.iCornerX == 1) << c.fDegrees << " degrees, flips " << c.isFlipX << c.isFlipY;
        EXPECT_EQ(y * 2 + 1 > turned.iHeight, c.iCornerY == 1) << c.fDegrees << " degrees, flips " << c.isFlipX << c.isFlipY;
    }
}

}  // namespace
