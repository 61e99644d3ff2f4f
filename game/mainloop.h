// The main loop: one thread, one clock reading a pass, the timed tasks in a
// fixed order, the frame presented when something was drawn, and then the
// window's events.
#pragma once

#include <cstdint>

// A timer of the main loop. Period 0 = off; Due 0 = at the next pass. A
// timer is due when Period ≠ 0 and Now ≥ Due.
struct TimerPair {
    std::int32_t Period = 0;
    std::int32_t Due = 0;
};

extern std::int32_t Now;               // the clock, read once a pass
extern std::int32_t FrameDirty;        // the back buffer was drawn into
extern std::int32_t StatusRefreshTime; // last full redraw of the status band
extern std::int32_t ClockTick;         // the game clock's once-a-second mark
extern std::int32_t LoopDepth;         // active RunMainLoop calls
extern std::int32_t HelpResizeTime;    // above 0: the help window wants a repaint
extern std::int32_t HelpRepaintDue;
extern float AutoFireFactor;           // the demo player's share of the enemy's fire period
extern std::int32_t AutoFireRush;      // growing shortening of the demo fire period in Attack

// The main window's timers.
extern TimerPair SunStepTimer, SunRayTimer, TankStepTimer, PointerKeysTimer, TankEntryTimer,
    MoveRampTimer, EnemySpawnTimer, EnemySpeedTimer, ShellTimer, RefillTimer, EnemyFireTimer,
    CounterattackTimer, AutoPlayTimer, DebrisTimer, ReinforcementTimer, MusicTimer,
    PanelSlideTimer, TitleTimer;
// The module's timers.
extern TimerPair SettingsChangedTimer, SaveSettingsTimer, TitleLightTimer, TitleShimmerTimer;

// Runs passes while Game.LoopRunning > 0.
void RunMainLoop();
// One pass of the loop (without handing the processor back).
void RunPass();
// The short pass that long operations call to keep the sun, shells and
// debris moving.
void PumpFrame();
// Copies the back buffer to the screen.
void PresentFrame();
// The play field got the keyboard focus.
void Ekran_GotFocus();

// The enemy's next fire period, and the demo player's (both draw random
// numbers as they compute).
std::int32_t EnemyFirePeriod();
std::int32_t DemoFirePeriod();

// Milliseconds from Now until the loop has something to do (0 = at once).
// The loop hands the processor back for that long, waking early for window
// events.
std::int32_t IdleTime();
