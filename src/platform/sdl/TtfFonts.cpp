/*
 * Locates the font files, opens them on demand and answers the layout's questions about text size.
 * The constructor starts SDL_ttf and settles the two paths; an empty regular path means no font,
 * which makes Font return nullptr and Measure fall back on an estimate. Font caches each opened
 * size and weight, and the cache owns the handles, so callers must not close them. Measure and the
 * text renderer share BreakLines, which keeps measured and drawn lines in step.
 */
#include "platform/sdl/TtfFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FontFolders() {
    std::vector<fs::path> folders;
    // Empty variables are skipped like unset ones; an empty base would turn "fonts" into a path
    // relative to the working directory.
    if (const char* dir = std::getenv("LUDO_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/TTF");
    folders.emplace_back("/usr/share/fonts/dejavu");
    folders.emplace_back("/usr/local/share/fonts");
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) folders.emplace_back(fs::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(fs::path(home) / ".local/share/fonts");
        folders.emplace_back(fs::path(home) / ".fonts");
    }
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

// The approximate widths the engine uses without a font; keeps layout sane on a bare machine.
engine::Vec2 ApproximateSize(const std::string& text, float fontSize, bool isBold, float maxWidth) {
    int chars = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    const float width = static_cast<float>(chars) * fontSize * (isBold ? 0.62f : 0.56f);
    if (maxWidth <= 0 || width <= maxWidth) return {width, fontSize * 1.2f};
    // Ten regular characters at size 40 are 224 wide; with maxWidth 100 that makes three lines,
    // 144 high.
    return {maxWidth, fontSize * 1.2f * std::ceil(width / maxWidth)};
}

size_t Utf8Next(const std::string& s, size_t i) {
    // From the last character this gives size(), and from size() it gives size() + 1, which ends
    // the cutting loop in BreakLines.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

std::string TtfFonts::FindFontFile(const std::string& fileName) {
    std::error_code ec;
    // Direct hits in all folders are tried first, so the slower tree walk runs only when none has
    // the file.
    for (const fs::path& folder : FontFolders()) {
        const fs::path direct = folder / fileName;
        if (fs::is_regular_file(direct, ec)) return direct.string();
    }
    // Distributions file DejaVu under different subfolders; look one level down as fontconfig would.
    for (const fs::path& folder : FontFolders()) {
        if (!fs::is_directory(folder, ec)) continue;
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             it != end && !ec; it.increment(ec)) {
            // Entries of the folder itself have depth 0, so files up to four subfolders down are
            // still found.
            if (it.depth() > 3) it.disable_recursion_pending();
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return {};
}

TtfFonts::TtfFonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "ludo-parvel: text: SDL_ttf failed to start (%s); texts are not drawn\n", TTF_GetError());
        return;
    }
    m_isTtfStarted = true;
    m_regularPath = FindFontFile("DejaVuSans.ttf");
    m_boldPath = FindFontFile("DejaVuSans-Bold.ttf");
    // Bold falls back on regular but not the reverse: without the regular file no text is drawn.
    if (m_boldPath.empty()) m_boldPath = m_regularPath;
    if (m_regularPath.empty())
        std::fprintf(stderr, "ludo-parvel: text: DejaVu Sans not found (install fonts-dejavu-core); texts are not drawn\n");
}

TtfFonts::~TtfFonts() {
    // Fonts must be closed before TTF_Quit shuts down the library they depend on.
    for (auto& [key, font] : mapFonts)
        if (font) TTF_CloseFont(font);
    mapFonts.clear();
    if (m_isTtfStarted) TTF_Quit();
}

TTF_Font* TtfFonts::Font(int pixelSize, bool isBold) const {
    if (m_regularPath.empty()) return nullptr;
    // Clamping comes before the key is made, so sizes 2 and 4 share one font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    const auto key = std::make_pair(pixelSize, isBold);
    if (auto it = mapFonts.find(key); it != mapFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((isBold ? m_boldPath : m_regularPath).c_str(), pixelSize);
    if (font == nullptr) std::fprintf(stderr, "ludo-parvel: text: cannot open font: %s\n", TTF_GetError());
    // A failed open is cached as nullptr, so it is reported once per size and weight.
    mapFonts[key] = font;
    return font;
}

int TtfFonts::LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    // A failed measurement counts as width 0, which BreakLines takes as fitting, so its loops
    // still end.
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> TtfFonts::BreakLines(TTF_Font* font, const std::string& text, float maxWidthPixels) {
    std::vector<std::string> lines;
    size_t start = 0;
    // With <=, an empty text yields one empty line and "a\n" yields "a" and an empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        if (maxWidthPixels <= 0 || LineWidth(font, paragraph) <= maxWidthPixels) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t wordEnd = paragraph.find(' ', i);
                if (wordEnd == std::string::npos) wordEnd = paragraph.size();
                std::string word = paragraph.substr(i, wordEnd - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (LineWidth(font, candidate) <= maxWidthPixels) {
                    line = std::move(candidate);
                } else {
                    if (!line.empty()) lines.push_back(std::move(line));
                    // A moved-from string has unspecified content, so it is emptied explicitly.
                    line.clear();
                    // A word wider than the line is cut between characters.
                    while (LineWidth(font, word) > maxWidthPixels) {
                        // At least one whole character is taken even if it is too wide, so the
                        // word shrinks on every pass. With 10-pixel characters and a limit of 35,
                        // "abcdefgh" gives "abc" and "def", and "gh" starts the next line, where
                        // further words may join it.
                        size_t cut = Utf8Next(word, 0);
                        for (size_t next = Utf8Next(word, cut); next <= word.size(); next = Utf8Next(word, next)) {
                            if (LineWidth(font, word.substr(0, next)) > maxWidthPixels) break;
                            cut = next;
                            if (next == word.size()) break;
                        }
                        lines.push_back(word.substr(0, cut));
                        word = word.substr(cut);
                    }
                    line = std::move(word);
                }
                i = wordEnd + 1;
            }
            if (!line.empty()) lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

engine::Vec2 TtfFonts::Measure(const std::string& text, float fontSize, bool isBold, float maxWidth) const {
    // Layout happens in UI units: measure with the font opened at the UI size itself.
    TTF_Font* font = Font(static_cast<int>(std::lround(fontSize)), isBold);
    if (font == nullptr) return ApproximateSize(text, fontSize, isBold, maxWidth);
    // Corrects for rounding and clamping of the size. Size 2 is measured with the font at 4, so
    // the ratio is 0.5: a maxWidth of 100 becomes 200 font pixels, and the results are halved
    // again.
    const float ratio = fontSize / static_cast<float>(std::clamp(static_cast<int>(std::lround(fontSize)), 4, 400));
    const std::vector<std::string> lines = BreakLines(font, text, maxWidth > 0 ? maxWidth / ratio : 0);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, LineWidth(font, line));
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * ratio;
    return {static_cast<float>(widest) * ratio, lineHeight * static_cast<float>(std::max<size_t>(1, lines.size()))};
}

}  // namespace platform
