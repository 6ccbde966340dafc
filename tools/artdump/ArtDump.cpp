// ludo-artdump OUTDIR [--scale S] [--sounds]: paints every sprite of the catalogue into
// OUTDIR/<name>.png and lays them all out on OUTDIR/contact_sheet.png; with --sounds it also
// writes every synthesized clip as a WAV file, to listen to. A review tool; the game never runs it.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "art/Art.h"

namespace {

// Back to cairo's premultiplied ARGB32 so cairo can write the PNG.
cairo_surface_t* ToSurface(const art::Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.iWidth, image.iHeight);
    // Cairo requires a flush before its pixels are touched directly, and the matching mark_dirty
    // after the loop so that it sees the new contents.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.iHeight; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row offset is added to the byte
        // pointer before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.iWidth; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.iWidth + x) * 4];
            const uint32_t a = p[3];
            // Adding 127 rounds the division to nearest: c = 255 with a = 128 gives 32767 / 255 =
            // 128. Alpha 255 leaves a colour unchanged and alpha 0 turns it to 0, as premultiplied
            // pixels need.
            const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            // The source bytes are in R, G, B, A order, while ARGB32 is one native-endian word
            // with alpha in the top byte, hence shifts instead of a byte copy.
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    // The caller owns the surface and must destroy it.
    return surface;
}

// Writes a 44-byte header and then the raw 16-bit samples. Numbers go out in the host's byte
// order, so a valid file relies on a little-endian host, as RIFF is little-endian.
void WriteWav(const std::filesystem::path& file, const art::SoundClip& clip) {
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes before its end: 4 for "WAVE", 24 for the fmt chunk with
    // its header and 8 for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The body of the fmt chunk is 16 bytes, and the format tag 1 after it means uncompressed PCM.
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(clip.iChannels));
    u32(static_cast<uint32_t>(clip.iSampleRate));
    // Bytes per second: a mono clip at 44100 Hz gives 88200. The next field is the size of one
    // sample frame across all channels, 2 for mono.
    u32(static_cast<uint32_t>(clip.iSampleRate * clip.iChannels * 2));
    u16(static_cast<uint16_t>(clip.iChannels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
}

// Sprites side by side on a checkerboard (so transparency shows), each with its name below.
void WriteContactSheet(const std::filesystem::path& file, float fScale) {
    const auto& catalog = art::SpriteCatalog();
    const double cellW = 220, cellH = 250, thumb = 200;
    const int columns = 10;
    // Rounds up so that a partly filled last row still gets its space: 90 sprites take 9 rows, 91
    // take 10.
    const int rows = static_cast<int>((catalog.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cellW * columns),
                                                        static_cast<int>(cellH * rows));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    for (size_t i = 0; i < catalog.size(); ++i) {
        // i / columns is an integer division made before the cast. Sprite 23 lands in column 3 of
        // row 2, at x = 660, y = 500.
        const double x = static_cast<double>(i % columns) * cellW, y = static_cast<double>(i / columns) * cellH;
        for (int cy = 0; cy < 10; ++cy) {
            for (int cx = 0; cx < 10; ++cx) {
                // Ten squares of 20 cover exactly the 200-unit thumbnail area, inset by 10 from
                // the cell's corner.
                cairo_rectangle(cr, x + 10 + cx * 20, y + 10 + cy * 20, 20, 20);
                const bool dark = (cx + cy) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.86, dark ? 0.8 : 0.88, dark ? 0.84 : 0.9);
                cairo_fill(cr);
            }
        }
        art::Image image;
        art::PaintSprite(catalog[i].name, fScale, image);
        cairo_surface_t* s = ToSurface(image);
        // The smaller ratio keeps the proportions and fits both sides: a 400 x 200 sprite gets
        // 0.5, is drawn 200 x 100 and sits 50 below the top of the area. Sprites smaller than the
        // area are enlarged.
        const double fit = std::min(thumb / image.iWidth, thumb / image.iHeight);
        // Save and restore confine the translation and scale to this sprite; otherwise they would
        // pile up and displace its name and the following cells.
        cairo_save(cr);
        cairo_translate(cr, x + 10 + (thumb - image.iWidth * fit) / 2, y + 10 + (thumb - image.iHeight * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        // The text baseline lies in the strip between the thumbnail's end at 210 and the cell's
        // end at 250.
        cairo_move_to(cr, x + 10, y + 232);
        cairo_show_text(cr, catalog[i].name.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(sheet, file.string().c_str());
    cairo_surface_destroy(sheet);
}

}  // namespace

// Returns 2 for bad arguments and 1 when the output directory cannot be created. Arguments are
// checked in full before anything is written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ludo-artdump OUTDIR [--scale S] [--sounds]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    float fScale = 1.0f;
    bool isWritingSounds = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A --scale with no value after it fails this test and ends in the unknown-argument
        // branch.
        if (arg == "--scale" && i + 1 < argc) {
            fScale = std::strtof(argv[++i], nullptr);
        } else if (arg == "--sounds") {
            isWritingSounds = true;
        } else {
            std::fprintf(stderr, "ludo-artdump: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    // Written as a negated range so that NaN is refused too. Text that is not a number becomes 0
    // in strtof and is refused here as well.
    if (!(fScale > 0.01f && fScale <= 8.0f)) {
        std::fprintf(stderr, "ludo-artdump: scale must be between 0.01 and 8\n");
        return 2;
    }
    std::error_code error;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "ludo-artdump: cannot create %s: %s\n", outDir.string().c_str(), error.message().c_str());
        return 1;
    }
    for (const art::SpriteInfo& info : art::SpriteCatalog()) {
        art::Image image;
        art::PaintSprite(info.name, fScale, image);
        cairo_surface_t* s = ToSurface(image);
        cairo_surface_write_to_png(s, (outDir / (info.name + ".png")).string().c_str());
        cairo_surface_destroy(s);
    }
    WriteContactSheet(outDir / "contact_sheet.png", fScale);
    std::printf("wrote %zu sprites and contact_sheet.png to %s\n", art::SpriteCatalog().size(), outDir.string().c_str());
    if (isWritingSounds) {
        for (const art::ClipInfo& clip : art::ClipCatalog()) {
            art::SoundClip sound;
            art::SynthesizeClip(clip.path, sound);
            std::string name = clip.path;
            // Slashes in a clip's path would name subdirectories that were not created, so "a/b"
            // is written as a_b.wav.
            std::replace(name.begin(), name.end(), '/', '_');
            WriteWav(outDir / (name + ".wav"), sound);
        }
        std::printf("wrote %zu clips\n", art::ClipCatalog().size());
    }
    return 0;
}
