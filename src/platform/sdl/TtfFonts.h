// DejaVu Sans (regular and bold) through SDL2_ttf: finds the font files at run time, opens
// each pixel size once, breaks text into lines and measures it for the engine's layout. With
// no font file on the machine it measures like the engine's default and draws no text.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class TtfFonts final : public engine::ITextMetrics {
public:
    TtfFonts();
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    bool IsAvailable() const { return !m_regularPath.empty(); }
    const std::string& RegularPath() const { return m_regularPath; }

    // The font at a pixel size (clamped to 4..400), or nullptr when no font was found.
    TTF_Font* Font(int pixelSize, bool isBold) const;
    // Lines of `text` set in `font`, broken at spaces (or inside a word too long for a line)
    // so that none is wider than maxWidthPixels when that is > 0; explicit '\n' breaks too.
    static std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, float maxWidthPixels);
    static int LineWidth(TTF_Font* font, const std::string& line);

    engine::Vec2 Measure(const std::string& text, float fontSize, bool isBold, float maxWidth) const override;

    // Candidate paths of a font file, in order of preference (fontconfig's usual folders).
    static std::string FindFontFile(const std::string& fileName);

private:
    std::string m_regularPath;
    std::string m_boldPath;
    bool m_isTtfStarted = false;
    mutable std::map<std::pair<int, bool>, TTF_Font*> mapFonts;
};

}  // namespace platform
