/*
 * Moves a sun across the field from left to right and animates its face and rays. InitSunRays must
 * fill SunRays before ResetSun picks ray targets and puts the sun at the left edge. After that
 * AdvanceSun shifts SunX and FlickerSunRays changes the ray lengths. DrawSun builds each frame in
 * PbS, refreshes the title and counters on the back buffer, then lays the sun over them. SunMood,
 * also set by the shell code on hits, picks the face and runs back to 0 while playing.
 */
#include "battlefield/sun.h"

#include <algorithm>
#include <tuple>

#include "battlefield/records.h"
#include "battlefield/tanks.h"
#include "core/numbers.h"
#include "displays/counters.h"
#include "game/mainloop.h"
#include "game/mainwindow.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "sound/music.h"
#include "titles/lighting.h"

using core::Floor;
using core::Nearest;
using platform::RasterOp;
using platform::Rnd;

std::int32_t SunX = 0, SunY = 21;
// Fixed offsets from SunX, kept in step by SetSunX. The face fills columns 25 to 45 of the sun
// picture, so the first is its left edge and the second its middle.
std::int32_t SunXPlus25 = 25, SunXPlus35 = 35, SunRightX = 45;
std::int32_t SunFrame = 0;
std::int32_t SunMood = 0;
std::int32_t LitSunX = 0;
float MsPerPixel = 0.0f;
core::FixedArray<SunRay, 1, 8> SunRays;

namespace {

constexpr int kSunWidth = 70, kSunHeight = 63;

// The length a ray can be shortened by before nothing of it is left: its
// shortened side.
std::int32_t ShortenedSide(int ray) {
    // The diagonal rays 5 to 8 are 14 by 14, so their width stands for both sides.
    const SunRay& s = SunRays[ray];
    return ray <= 2 ? s.Height : s.Width;
}

// A new target for a ray and its pair, never beyond what the ray can give.
void SetPairTarget(int ray, std::int32_t target) {
    // ResetSun can draw 19 for ray 1, which is 18 px high; it is cut to 18, where the ray
    // vanishes.
    target = std::min(target, ShortenedSide(ray));
    SunRays[ray].Target = SunRays[ray + 1].Target = target;
}

// The ray's rectangle, shortened by its length, drawn into the sun picture.
void DrawRay(int ray) {
    const SunRay& s = SunRays[ray];
    const std::int32_t l = s.Length;
    std::int32_t sx = s.SrcX, w = s.Width, h = s.Height, dx = s.DestX, dy = s.DestY;
    // Length is how far the outer tip is drawn in, so 0 is a full ray and the end at the face
    // stays put. Ray 1 with Length 5 is 13 px high from y 5, and its lower edge stays at 18. Rays
    // 7 and 8 keep the source's top-right corner, the others its top-left.
    switch (ray) {
    case 1: h -= l; dy += l; break;
    case 2: h -= l; break;
    case 3: w -= l; dx += l; break;
    case 4: w -= l; break;
    case 5: w -= l; h -= l; dx += l; dy += l; break;
    case 6: w -= l; h -= l; break;
    case 7: w -= l; h -= l; dy += l; sx += l; break;
    default: w -= l; h -= l; dx += l; sx += l; break;
    }
    if (w <= 0 || h <= 0) return;
    if (s.MaskY >= 1) {
        PbS.Blit(dx, dy, w, h, bmpSunce, sx, s.MaskY, RasterOp::And);
        PbS.Blit(dx, dy, w, h, bmpSunce, sx, s.SrcY, RasterOp::Paint);
    } else {
        PbS.Blit(dx, dy, w, h, bmpSunce, sx, s.SrcY);
    }
}

bool InkReaches(const TextImage& t) { return t.InkRight >= TankRect.X && t.InkBottom >= TankRect.Y; }

// The lit title and the counters reach the screen with the sun frame.
void PushTitleAndCounters() {
    const bool defense = Game.GameType == 1;
    bool titleUploaded = false;
    if (SlowComputer >= 0) {
        if (TitleLightFromX <= SunX && SunX <= TitleLightToX && TitleLight > 0 && TitleHeight > 0) {
            GlowTitleNearSun();
            UpdateTitleLight();
        }
        if (OsClass > 1) {
            if (SunXPlus35 < BigCounter.InkRight) BigCounter.Dirty = 1;
            if (defense && SunXPlus35 < SmallCounter.InkRight) SmallCounter.Dirty = 1;
            if (SunRightX > Game.GlowLimitX) BigCounter.Dirty = SmallCounter.Dirty = 1;
        }
    }
    if (TitleDirty > 0 && TitleWidth > 0 && TitleHeight > 0) {
        Wall.WriteDib(TitleX, TitleY, TitleWidth, TitleHeight, platform::DibOrder::TopDown, TitleWorkPixels);
        EkranB.Blit(TitleX, TitleY, TitleWidth, TitleHeight, Wall, TitleX, TitleY);
        // Tanks stay in front of the title.
        if (TankRect.Y < TitleBottom && TankRect.Width > 0 && TankRect.Height > 0)
            EkranB.Blit(TankRect.X, TankRect.Y, TankRect.Width, TankRect.Height, P1, 0, 0);
        titleUploaded = true;
    }
    // A counter that was just painted over must come back at once: a due time of 0 gets past the
    // 100 ms limit below.
    for (auto [counter, due, active] : {std::tuple{&BigCounter, &BigCounterRedrawDue, true},
                                        std::tuple{&SmallCounter, &SmallCounterRedrawDue, defense}}) {
        if (!active) continue;
        if ((titleUploaded && counter->InkRight > TitleX && TitleBottom >= counter->Top) ||
            (FrameDirty > 0 && InkReaches(*counter))) {
            counter->Dirty = 1;
            *due = 0;
        }
    }
    // Drawn at Now 5000, the counter may be drawn again from 5101. Dirty is left set while it
    // waits, so a change is delayed, not lost.
    if (BigCounter.Dirty && BigCounterRedrawDue < Now) {
        BigCounterRedrawDue = Now + 100;
        DrawBigCounter();
    }
    if (defense && SmallCounter.Dirty && SmallCounterRedrawDue < Now) {
        SmallCounterRedrawDue = Now + 100;
        DrawSmallCounter();
    }
}

void SetSunX(std::int32_t x) {
    SunX = x;
    SunXPlus25 = x + 25;
    SunXPlus35 = x + 35;
    SunRightX = x + 45;
}

}  // namespace

void InitSunRays() {
    // SrcX, SrcY, Width, Height, DestX, DestY, MaskY, MaxLength; rays come
    // in pairs (1-2 vertical, 3-4 horizontal, 5-8 diagonal).
    static constexpr std::int32_t kRays[8][8] = {
        {37, 0, 3, 18, 34, 0, 21, 19},  {37, 0, 3, 18, 34, 45, 0, 19},
        {28, 9, 18, 3, 4, 30, 0, 19},   {28, 9, 18, 3, 49, 30, 0, 19},
        {0, 0, 14, 14, 12, 8, 21, 15},  {0, 0, 14, 14, 45, 41, 21, 15},
        {14, 0, 14, 14, 44, 8, 21, 15}, {14, 0, 14, 14, 12, 40, 21, 15},
    };
    for (int i = 1; i <= 8; ++i) {
        const std::int32_t* r = kRays[i - 1];
        SunRays[i] = SunRay{r[0], r[1], r[2], r[3], r[4], r[5], r[6], 0, r[7], 0};
    }
}

void ResetSun() {
    SetSunX(0);
    SunY = 21;
    SunFrame = 0;
    SunMood = Game.Phase;
    for (int ray : {1, 3, 5, 7}) {
        // Targets start at 1 or more and lengths at 0, so the rays begin full and shrink first.
        SetPairTarget(ray, Nearest(Floor(Rnd() * SunRays[ray].MaxLength) + 1));
        SunRays[ray].Length = SunRays[ray + 1].Length = 0;
    }
    LitSunX = 0;
    DrawSun();
    if (Game.GameType >= 1) {
        UpdateTimeCounter();
        if (Game.GameType == 1 && Points != 0) UpdatePointsCounter();
    }
}

void FlickerSunRays() {
    for (int ray : {1, 3, 5, 7}) {
        SunRay& s = SunRays[ray];
        // A ray with no room to flicker (before the set-up) stays as it is.
        if (std::min(s.MaxLength, ShortenedSide(ray)) <= 0) continue;
        while (s.Length == s.Target) SetPairTarget(ray, Floor(Rnd() * s.MaxLength));
        // The redraw above guarantees a target other than Length. With both at 0 this step would
        // give -1, a ray larger than its source.
        s.Length += s.Target > s.Length ? 1 : -1;
        SunRays[ray + 1].Length = s.Length;
    }
    DrawSun();
}

void AdvanceSun() {
    // The sun stops with 45 px of its picture on the field: at FieldWidth 600 the last SunX is
    // 555.
    if (SunRightX < Game.FieldWidth) {
        SetSunX(SunX + 1);
    } else if (Game.Phase == PhasePlaying) {
        if (Game.GameType >= 1) {
            // The sun starts again from the left.
            EkranB.Blit(SunX, SunY, 45, kSunHeight, Wall, SunX, SunY);
            // The old place has to be erased before this call, which sets SunX to 0.
            ResetSun();
        } else {
            // Sunset decides the game.
            if (Net.State >= 16) {
                // A score of exactly 0 counts as won.
                if (Points < 0) {
                    Game.NetLost = 1;
                } else {
                    Game.NetWon = 1;
                }
                if (Net.IsLeader > 0) {
                    Game.NetEndLeader = 1;
                    Net.FinalState = -1;
                    Net.SendStateNow = 1;
                    PollNetwork();
                } else {
                    Game.NetEndFollower = 1;
                }
            }
            RecordGameTime();  // the result time is this game's own
            DecideGame(false);
            SunStepTimer.Period = 0;  // the sun stays
            SunMood = 1;
        }
    }
    SunRayTimer.Due = 0;
    FrameDirty = 1;
}

void DrawSun() {
    // The leftmost ray starts at column 4, so after a 1 px move the fresh background also wipes
    // the previous frame.
    const std::int32_t width = std::min(Game.FieldWidth - SunX, kSunWidth);
    PbS.Blit(0, 0, width, kSunHeight, Wall, SunX, SunY);

    std::int32_t faceX = 0, faceY = 21, mouthRows = 0;
    if (Game.Phase != PhasePlaying) {
        SunFrame += 1;
        // Faces are 21 px wide and last five frames each: SunFrame 7 gives 7 / 5 = 1 and faceX 70.
        faceX = 21 * ((SunFrame / 5) % 3) + 49;
    } else if (SunMood > 0) {
        // Taken before SunMood drops: moods 4 down to 1 give 1 to 4 rows, higher ones none.
        mouthRows = 5 - SunMood;
        SunMood -= 1;
        faceX = 21 * ((SunMood / 5) % 3) + 49;
    } else if (SunMood < 0) {
        SunMood += 1;
        faceX = 21 * ((SunMood / -5) % 3) + 112;
    } else {
        SunFrame += 1;
        faceX = 21 * ((SunFrame / 5) % 7) + 28;
        faceY = 0;
    }
    PbS.Blit(25, 21, 21, 21, bmpSunce, 28, 21, RasterOp::And);
    PbS.Blit(25, 21, 21, 21, bmpSunce, faceX, faceY, RasterOp::Paint);

    if (SunMood > 0) {
        // Now and then the happy face blinks: one eye, the other, or both.
        const double r = Rnd();
        // The limits are cumulative, so about one happy frame in a hundred blinks, mostly with
        // both eyes.
        if (r < 0.00125) {
            PbS.Blit(37, 26, 4, 3, bmpSunce, 35, 9);
        } else if (r < 0.00375) {
            PbS.Blit(29, 26, 4, 3, bmpSunce, 35, 9);
        } else if (r < 0.01) {
            PbS.Blit(29, 26, 13, 3, bmpSunce, 35, 9);
        }
    }
    // The smile grows as a happy spell ends.
    if (mouthRows > 0) PbS.Blit(28, 31, 16, mouthRows, bmpSunce, 32, 7);
    for (int ray = 1; ray <= 8; ++ray) DrawRay(ray);

    // This has to come before the sun's own blit, or the title and counters would cover it.
    if (Game.InPumpFrame != 1) PushTitleAndCounters();
    TitleDirty = 0;
    EkranB.Blit(SunX, SunY, width, kSunHeight, PbS, 0, 0);
    FrameDirty = 1;
}
