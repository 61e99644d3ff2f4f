/*
 * Prepares everything the play window needs before the first game: addresses, field size, lookup
 * tables, timer periods and start-up switches. InitPlayWindow drives it and takes the field size
 * from Ekran, which must have its final size by then. ComputeScale turns that size into constants
 * in NextGame, and the glow tables and the browser's place are built from them, so it has to run
 * first.
 */
#include "game/playwindow.h"

#include <cmath>

#include "battlefield/explosions.h"
#include "battlefield/records.h"
#include "battlefield/sun.h"
#include "battlefield/terrain.h"
#include "core/numbers.h"
#include "core/settingsfile.h"
#include "displays/panel.h"
#include "displays/statusband.h"
#include "game/environment.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "network/poll.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "settings/sliders.h"
#include "titles/fonts.h"
#include "titles/lighting.h"

std::int32_t OsClass = 0;
std::int32_t SlowComputer = 0;
std::int32_t FadePace = 0;
std::int32_t FadeSteps = 0;
float WidthScale = 0.0f;
float MinShellSpeed = 0.0f;
float ShellSpeedRange = 0.0f;
std::int32_t ScaledSecond = 0;
std::string SiteUrl, LobbyUrl, RankingUrl;
std::u16string UserName, RegisteredOwner;
core::DynArray<float> GlowSin, GlowCos;
core::DynArray<std::int32_t> GlowLevelA, GlowLevelB, GlowLevelC;
core::FixedArray<float, 0, 20> FadeRamp;
platform::Browser Wb;

namespace {
// The game's web server: lobby, ranking list and address probe.
constexpr const char* kServerHost = "vendrak.example.org";
}  // namespace

void ComputeScale() {
    const std::int32_t w = NextGame.FieldWidth;
    const std::int32_t h = NextGame.FieldHeight;
    // Without a width the divisions below would fail, so the constants keep their former values.
    if (w <= 0) return;
    NextGame.HalfWidth = w / 2;
    NextGame.HalfHeight = h / 2;
    // At a width of 1024 this gives TenthWidth 102, FifthWidth 204, GlowSpan 224 and GlowLimitX
    // 800. WidthScale is then 1.28, shell speeds run from 12.8 to 160, and ScaledSecond is 781.
    NextGame.TenthWidth = w / 10;
    NextGame.FifthWidth = 2 * NextGame.TenthWidth;
    NextGame.GlowSpan = 2 * NextGame.TenthWidth + 20;
    NextGame.GlowLimitX = w - NextGame.GlowSpan;
    WidthScale = static_cast<float>(w) / 800.0f;
    MinShellSpeed = 10.0f * WidthScale;
    ShellSpeedRange = 125.0f * WidthScale - MinShellSpeed;
    NextGame.HalfInverseWidth = 0.5f / static_cast<float>(w);
    ScaledSecond = core::Nearest(1000.0 / WidthScale);
}

void RunStartupSpeedTest(std::int32_t now) {
    // The start has 1024 ms to finish: one that took 300 ms leaves a margin of 724, one that took
    // 1500 ms gives -476.
    SlowComputer = LoadTime + 1024 - now;
    switch (OsClass) {
    case 3:
        // A current desktop is never slow and always cross-fades.
        if (SlowComputer < 0) SlowComputer = 0;
        FadePace = 20;
        FadeSteps = 250;
        break;
    case 2:
        // A start within the margin turns the cross-fade pace on; a late one leaves FadePace at 0
        // and mutes sound and music.
        if (SlowComputer >= 0) {
            FadePace = 20;
        } else {
            SoundMuted = 1;
            MusicMuted = 1;
        }
        break;
    default:
        SoundMuted = 1;
        MusicMuted = 1;
        break;
    }
}

void InitPlayWindow() {
    SiteUrl = std::string("http://") + kServerHost;
    LobbyUrl = SiteUrl + "/ip.aspx";
    RankingUrl = SiteUrl + "/Vendrak" + "/RangList.aspx";

    InitNetworkBuffers();
    OsClass = platform::OsClass();
    UserName = GetWindowsUserName();
    RegisteredOwner = GetRegisteredOwner();

    NextGame.ScreenWidth = Ekran.Width();
    NextGame.ScreenHeight = Ekran.Height();
    NextGame.FieldWidth = NextGame.ScreenWidth;
    NextGame.FieldHeight = NextGame.ScreenHeight;
    ComputeScale();
    NextGame.ResultsPanelHeight = core::Nearest(NextGame.FieldHeight * 0.8);

    // The terrain reaches 30 columns past both edges, so code may index slightly outside the
    // field.
    Terrain.Redim(-30, NextGame.ScreenWidth + 30);

    const std::int32_t span = NextGame.GlowSpan;
    for (auto* table : {&GlowSin, &GlowCos}) table->Redim(0, span);
    for (auto* table : {&GlowLevelA, &GlowLevelB, &GlowLevelC}) table->Redim(0, span);
    for (std::int32_t i = 0; i <= span; ++i) {
        // GlowSin rises from 0.25 at the ends to 1 in the middle, while GlowCos falls from 1 to
        // about -1.
        GlowSin[i] = static_cast<float>(std::sin(i * 3.14159 / span) * 0.75 + 0.25);
        GlowCos[i] = static_cast<float>(std::cos(i * 3.14159 / span));
    }
    // The 20 steps cover a quarter turn, from 1 down to nearly 0; step 10 is about 0.71.
    for (int i = 0; i <= 20; ++i) FadeRamp[i] = static_cast<float>(std::cos(i * 0.07853975));

    // Taking two tenths off the width leaves equal margins left and right.
    Wb.Left = NextGame.TenthWidth;
    Wb.Width = NextGame.FieldWidth - NextGame.FifthWidth;
    Wb.Top = core::Nearest(NextGame.FieldHeight * 0.1);
    Wb.Height = core::Nearest(NextGame.FieldHeight * 0.1);
    Wb.Visible = false;

    InitBattlefieldTables();
    InitSunRays();
    SunRayTimer.Period = 50;
    TankStepTimer.Period = 100;
    TitleTimer.Period = 1000;
    InitPanelIcons();
    // The size is read once, so Expl must already be decoded here.
    ExplWidth = Expl.Width();
    ExplHeight = Expl.Height();
    InitTerrainPalettes();
    static constexpr std::int32_t kShimmer[6] = {100, 30, 50, -35, 30, -50};
    for (int i = 0; i < 6; ++i) ShimmerRange[i] = kShimmer[i];
    LoadFontTable();

    Grad.Resize(512, 512);
    Grad_Resize();
    PaintGradientSquare();

    InitSliderTables();
    CtrlDown = 0;
    ShiftDown = 0;
    // This comes last because it measures the whole set-up, and it needs the OsClass read above.
    RunStartupSpeedTest(platform::ClockMs());
}
