// The record of one game. `NextGame` holds what has been prepared for the
// next game; `Game` is the game being played. Every game start copies
// NextGame over Game, so whatever only a running game writes (never written
// in NextGame) starts again at 0 for each game.
#pragma once

#include <cstdint>
#include <string>

struct GameState {
    std::int32_t PeerAnnounceTime = 0;   // LAN search: the peer's time stamp, echoed back
    std::int32_t ScreenWidth = 0;        // size of the visible play field, px
    std::int32_t ScreenHeight = 0;
    std::int32_t FieldWidth = 0;         // the play field the game uses, px
    std::int32_t FieldHeight = 0;
    std::int32_t HalfWidth = 0;          // FieldWidth \ 2
    std::int32_t HalfHeight = 0;         // FieldHeight \ 2
    std::int32_t TenthWidth = 0;         // FieldWidth \ 10
    std::int32_t FifthWidth = 0;         // 2 × TenthWidth
    std::int32_t GlowSpan = 0;           // 2 × TenthWidth + 20
    std::int32_t GlowLimitX = 0;         // FieldWidth − GlowSpan
    std::int32_t BorderX = 0;            // the border line
    std::int32_t StopX = 0;              // where my tanks stop, right of the border line
    std::int32_t BorderZone = 0;         // FieldWidth − BorderX
    std::int32_t ForwardLineX = 0;       // 2 × BorderX − FieldWidth
    std::int32_t RushLineX = 0;          // ForwardLineX − 50 × EnemyTankCount
    std::int32_t PeerBorderX = 0;        // the peer's border line; 0 in single play
    std::int32_t SurfaceMaxY = 0;        // the deepest terrain surface y
    std::int32_t SkyPanelHeight = 0;     // ranking panel height during the end phase
    std::int32_t PanelStartX = 0;        // first command button, then the statistics slots
    std::int32_t ButtonTop = 0;          // the command-button row
    std::int32_t ButtonBottom = 0;
    std::int32_t CaptionY = 0;           // the button-caption strip
    std::int32_t StatusBandHeight = 0;
    std::int32_t StatusBandTop = 0;
    std::int32_t StatColumnStep = 0;
    std::int32_t MoodIconX = 0;
    std::int32_t SoundButtonX = 0;
    std::int32_t PauseButtonX = 0;
    std::int32_t HelpButtonX = 0;
    std::int32_t Landscape = 0;          // L, 1..10: terrain roughness
    std::int32_t GameType = 0;           // 0 Zorizud Erod, 1 Defense Tanks, 2 Attack
    std::int32_t StartTime = 0;          // game start, moved on by pauses during play
    std::int32_t ClockStart = 0;         // start of the displayed game clock
    std::int32_t TimeOrTanks = 0;        // D, 1..15: minutes, or my total of tanks
    std::int32_t LastMoveTime = 0;       // last time one of my tanks moved
    std::int32_t PauseStart = 0;         // when the pause began; 0 = running
    std::int32_t ResumeTime = 0;         // when the pause ended (the loop then clears both)
    std::int32_t Paused = 0;             // the player's own pause
    std::int32_t PausedBeforeTray = 0;   // PauseStart when hidden to the tray
    std::int32_t LoopRunning = 0;        // main-loop counter: above 0 while it runs
    std::int32_t HelpOpen = 0;           // dialogs loaded
    std::int32_t SettingsOpen = 0;
    std::int32_t NetDialogOpen = 0;
    std::int32_t FocusClosing = 0;       // 1 while the play field's focus handler runs
    std::int32_t ActiveCommand = 0;      // last command: 0 none, 1 New ... 8 network dialog
    std::int32_t MaxSpeed = 0;           // V, 1..10, scaled at the game start
    std::int32_t RampLimit = 0;          // limit of the held-move-key ramp
    std::int32_t MyTankCount = 0;        // M, 1..3
    std::int32_t EnemyTankCount = 0;     // E, 1..10
    std::int32_t ShellCount = 0;         // S, 1..15
    float ShellFactor = 0.0f;            // (15 − ShellCount × 0.5) / 15
    float HalfInverseWidth = 0.0f;       // 0.5 / FieldWidth
    std::int32_t ComputerPlayed = 0;     // the demo fire period when the computer played
    std::int32_t RescaleNeeded = 0;      // the play-field size changed
    std::int32_t ShiftKeyMode = 0;       // 0 Always, 1 Never, 2 As Is
    std::int32_t CtrlKeyMode = 0;
    std::int32_t ResultsOnInternet = 0;  // 0 Always, 1 Never, 2 If Better
    std::int32_t NextGameAuto = 0;
    std::int32_t StartMode = 0;          // next start: 0 New, 1 Next, −1 Same
    std::int32_t UserStart = 0;          // the player asked for the start
    std::int32_t ResultsPanelHeight = 0; // ranking panel height once the game is over
    std::int32_t Phase = 0;              // 0 playing, 1 decided, 2 over
    std::int32_t MyShots = 0;
    std::int32_t LastFiringTank = 0;
    std::int32_t MyTanksLost = 0;
    std::int32_t LastLostTank = 0;
    std::int32_t LastLostSlot = 0;
    std::int32_t EnemyShots = 0;
    std::int32_t EnemiesDestroyed = 0;
    std::int32_t InPumpFrame = 0;        // 1 while the short pass runs
    std::int32_t StatusDirty = 0;        // the status band's numbers need a redraw
    std::int32_t BackdropWidth = 0;      // the last resampled dialog backdrop
    std::int32_t BackdropHeight = 0;
    float LastEfficiency = 0.0f;         // overall efficiency shown last, %
    std::int32_t HiddenInTray = 0;
    std::u16string GameCode;             // the game variant's code
    std::u16string LanguageName;         // display name of the chosen language
    std::int32_t NetEndFollower = 0;     // 1 waiting for the leader's final message, 2 arrived
    std::int32_t NetEndLeader = 0;       // the leader has decided the network game
    std::int32_t NetWon = 0;
    std::int32_t NetLost = 0;
    std::int32_t ResultRecorded = 0;
};

// Phases of a game.
constexpr std::int32_t PhasePlaying = 0;
constexpr std::int32_t PhaseDecided = 1;
constexpr std::int32_t PhaseOver = 2;

extern GameState Game;
extern GameState NextGame;

// The copy at each game start: all of `next` over `game`, except that the
// loop counter and the network-dialog flag keep the values `game` had (the
// loop keeps running, and the network dialog may stay open).
void CopyGameState(GameState& game, const GameState& next);

