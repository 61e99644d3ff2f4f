// The two big result counters at the upper left of the sky: a 48-point
// counter (BigCounter) and below it a 36-point one (SmallCounter).
//
//   Zorizud Erod   big: points      small: not set up, never drawn
//   Defense Tanks  big: game time   small: points
//   Attack         big: game time   small: gets the points text, never drawn
//
// A counter's text ends in "!" while none of my tanks is lost. It is drawn
// as extruded lettering in shades of yellow with a magenta face; where the
// sun stands behind it a 20-pixel band cross-fades into a second palette,
// and past Game.GlowLimitX the palette darkens. Slow mode (or OsClass below
// 2) draws only two layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "titles/textimage.h"

extern std::int32_t Points;      // points of the current game
extern std::int32_t ResultTime;  // the time result, ms; negative for a lost network game
extern TextImage BigCounter, SmallCounter;
// Earliest next redraw of each counter (ms); the sun frame keeps them.
extern std::int32_t BigCounterRedrawDue, SmallCounterRedrawDue;
// The strips of the cross-fade: 21 columns by the counter's height, one
// pixel each, indexed (x, y) as x + 21·y; A the second palette, B the first.
extern std::vector<platform::Pixel> BigStripA, BigStripB, SmallStripA, SmallStripB;

// The user's digit grouping and decimal signs.
struct NumberSigns {
    std::u16string group = u",";
    std::u16string decimal = u".";
};
// From the C library's locale; "," and "." where it has none (the C locale).
NumberSigns LocaleNumberSigns();
// The signs the counters and the status band print with; SetupCounterFonts
// reads them anew from the locale for every game.
extern NumberSigns UserNumberSigns;
// "###,###,##0": -1,234,567.
std::u16string GroupedNumber(std::int64_t value);
// ms / 1000 as "###,##0.000": 83,412 ms read 83.412.
std::u16string SecondsWithMs(std::int32_t ms);

// Formats ResultTime (computed here) into the big counter, then redraws the
// status band. Once a second while a Defense Tanks or Attack game plays, at
// its start and its decision, and when a network game's final time arrives.
void UpdateTimeCounter();
// Formats Points into the points counter (big in Zorizud Erod, else small).
void UpdatePointsCounter();
// The decided game's time for its result, where no time counter took it
// (the sunset of Zorizud Erod): ms from the game start, pauses excluded.
void RecordGameTime();
// A new game starts with empty counters and no result time.
void ResetCounters();
// The counters' font and style for the new game, and their boxes.
void SetupCounterFonts();
// Render the 48-pt and the 36-pt counter into the back buffer (the sun
// frame calls them, at most every 100 ms each).
void DrawBigCounter();
void DrawSmallCounter();
