// Text in named faces: the installed-font list, measuring, drawing into a
// Surface, and the characters a face has glyphs for.
//
// Faces are named as the game's texts and tables name them, which are often
// Windows faces. A Windows face counts as installed when a look-alike family
// is, and is then drawn with that family. A face that is neither installed
// nor has an installed look-alike is drawn in DefaultFontFace (or, without
// it, in the system's default family): no call fails for want of a face.
//
// What a call reports about a face (its size, its glyph coverage) is always
// that of the family that actually draws it. A face draws only its own
// glyphs: a character it lacks shows as the face's missing-glyph mark, never
// in another family, so the coverage query tells the truth about the drawing.
//
// The first call starts the window system when the program has not (without
// a display it starts a headless one that still knows the fonts); a later
// InitApplication takes that instance over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace platform {

inline constexpr char16_t DefaultFontFace[] = u"DejaVu Sans";

// A face, style and size of text.
struct FontSpec {
    std::u16string face;  // any letter case
    // Points at 96 dots per inch (a point is 4/3 pixel); the em is rounded to
    // whole pixels, at least 1. A size that is not a finite number counts as 12.
    double points = 12.0;
    bool bold = false;
    bool italic = false;
    // Off: every pixel a text touches becomes exactly the text colour.
    bool antialias = true;
};

// What GetTextExtentPoint reported: the pen's advance over the text, and
// the height of the face's cell (ascent plus descent).
struct TextExtent {
    int width = 0;
    int height = 0;
};

// The codes first .. first + count - 1 (UTF-16 code units).
struct CodeRange {
    std::uint16_t first = 0;
    std::uint32_t count = 0;
};

// The screen font families, in the system's order (by name, ignoring
// letter case), each once: the scalable families of the font configuration,
// and the Windows faces whose look-alike is among them. Read once per run.
const std::vector<std::u16string>& InstalledFontFamilies();
// The face (any letter case) is in InstalledFontFamilies().
bool IsFontInstalled(std::u16string_view face);
// The family that draws the face: an installed family as the list spells
// it, a look-alike, or the default.
std::u16string DrawingFamily(std::u16string_view face);

TextExtent MeasureText(const FontSpec& font, std::u16string_view text);
// Draws the text with the top-left corner of its cell at (x, y): glyphs
// only, in `colour` (0x00BBGGRR), over whatever is there. Clipped to the
// surface; pixels outside the glyphs are left exactly as they were. Returns
// what MeasureText gives, so x + width is where the pen ends.
TextExtent DrawText(Surface& surface, int x, int y, std::u16string_view text,
                    const FontSpec& font, Colour colour);

// The codes of the Basic Multilingual Plane that the face, in the given FontSpec's
// style, has glyphs for: ascending, separate ranges (neither overlapping
// nor touching). Size and anti-aliasing play no part. Surrogate codes lie in
// no range.
std::vector<CodeRange> UnicodeRanges(const FontSpec& font);
// Every code unit of the text lies in one of UnicodeRanges(font); so a text
// with surrogate pairs is never covered. An empty text is.
bool CoversText(const FontSpec& font, std::u16string_view text);

}  // namespace platform
