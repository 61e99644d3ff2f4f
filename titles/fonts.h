// The font table: the installed faces that sky titles and result counters
// may be drawn in, each with its per-style margins, and the two faces the
// status band prefers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bounded.h"

// Styles, as the metric arrays index them.
constexpr int RegularStyle = 1, ItalicStyle = 2, BoldStyle = 3, BoldItalicStyle = 4;

struct FontEntry {
    std::u16string Name;  // as the installed-font list spells it
    // Left margin per style: the x at which a title line is drawn into its
    // picture, so that glyph parts left of the pen stay inside.
    core::FixedArray<std::int32_t, 1, 4> MetricA;
    std::int32_t SelA = 0;  // MetricA of the style in use
    // Right margin per style, added to the advance width at up to 96 points
    // (an eighth of it at 12 points).
    core::FixedArray<std::int32_t, 1, 4> MetricB;
    std::int32_t SelB = 0;
    // A third value per style, carried with the entry and read by nothing.
    core::FixedArray<std::int32_t, 1, 4> MetricC;
    std::int32_t SelC = 0;
    // 1 = appended by AddFont: named by a language or quotation file, or with
    // "Unicode" in its name; the candidates for texts that need wide
    // characters.
    std::int32_t Added = 0;
    float Size = 0.0f;  // points in use (TitleFont)
};

// The table, Fonts(0..FontUpper); it has room for more entries than are
// used (Fonts.Upper() >= FontUpper).
extern core::DynArray<FontEntry> Fonts;
extern std::int32_t FontUpper;      // last entry in use; -1 while the table is built
extern std::int32_t FntsFontCount;  // FontUpper when the set-up ended; later additions lie above
// The installed screen fonts, in the system's order.
extern core::DynArray<std::u16string> InstalledFonts;
extern std::int16_t InstalledFontUpper;
extern FontEntry TitleFont;  // the current title line's font, style and size
extern FontEntry ScoreFont;  // the result counters' font of this game
// Verdana when installed, else entry 0's name; Bookman Old Style when
// installed, else PreferredFont2.
extern std::u16string PreferredFont1, PreferredFont2;

// Builds the table from the built-in font list and the installed fonts;
// once, at the play window's set-up.
void LoadFontTable();
// The same from a given installed-font list (in the system's order).
void BuildFontTable(const std::vector<std::u16string>& installedFonts);

// Appends an installed font not yet in the table (letter case aside) with
// Added = 1, inheriting the metrics of the entry before it (96 for every
// metric when it is the first).
void AddFont(const std::u16string& fontName);
