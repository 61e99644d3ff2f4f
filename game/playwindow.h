// The one-time set-up of the play window and the scale constants that
// follow from the play field's size.
#pragma once

#include <cstdint>
#include <string>

#include "core/bounded.h"
#include "platform/browser.h"

extern std::int32_t OsClass;       // 3: a current desktop
extern std::int32_t SlowComputer;  // start-up margin in ms; negative = slow mode
extern std::int32_t FadePace;      // ms per cross-fade step; 0 = no cross-fades
extern std::int32_t FadeSteps;     // the cross-fade's final alpha

extern float WidthScale;        // field width / 800
extern float MinShellSpeed;     // slowest horizontal launch speed of my shells
extern float ShellSpeedRange;   // fastest minus slowest
extern std::int32_t ScaledSecond;  // 1000 / WidthScale, ms

extern std::string SiteUrl, LobbyUrl, RankingUrl;
extern std::u16string UserName, RegisteredOwner;

// The sun-glow tables (0..GlowSpan) and the quarter-cosine fade ramp (0..20).
extern core::DynArray<float> GlowSin, GlowCos;
extern core::DynArray<std::int32_t> GlowLevelA, GlowLevelB, GlowLevelC;
extern core::FixedArray<float, 0, 20> FadeRamp;

// The ranking browser over the sky.
extern platform::Browser Wb;

// Runs once, from the first resize of the main window.
void InitPlayWindow();
// Derives the layout and physics constants of NextGame's play field.
void ComputeScale();
// Decides slow mode, cross-fades and muting from how long the start took;
// `now` is the clock at the end of the set-up.
void RunStartupSpeedTest(std::int32_t now);
