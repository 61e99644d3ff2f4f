// The player's settings: everything that survives a restart.
#pragma once

#include <cstdint>
#include <string>

struct GameSettings {
    std::int32_t Landscape = 0;       // L, 0..10; 0 = drawn for each game
    std::int32_t TimeOrTanks = 0;     // D, 0..15
    std::int32_t Speed = 0;           // V, 0..10
    std::int32_t MyTankCount = 0;     // M, 0..3
    std::int32_t EnemyTankCount = 0;  // E, 0..10
    std::int32_t ShellCount = 0;      // S, 0..15
    std::int32_t GameType = 0;        // 0 Zorizud Erod, 1 Defense Tanks, 2 Attack
    // Window places in pixels (the settings file holds fiftieths of the play
    // field's width or height).
    std::int32_t OptionsTop = 0, OptionsLeft = 0, OptionsHeight = 0, OptionsWidth = 0;
    std::int32_t HelpTop = 0, HelpLeft = 0, HelpHeight = 0, HelpWidth = 0;
    std::int32_t NetTop = 0, NetLeft = 0, NetHeight = 0, NetWidth = 0;
    std::int32_t ShiftKeyMode = 0;       // 0 Always, 1 Never, 2 As Is
    std::int32_t CtrlKeyMode = 0;
    std::int32_t ResultsOnInternet = 0;  // 0 Always, 1 Never, 2 If Better
    std::int32_t NextGameAuto = 0;
    std::int32_t SpareTextLength = 0;
    std::int32_t LanguageFileLength = 0;  // at most 18: longer names don't fit the image
    std::int32_t PlayerNameLength = 0;    // at most 50
    std::int32_t LeagueLength = 0;        // at most 50
    std::int32_t NumberSum = 0;           // check values, set when the image is written
    std::int32_t TextSum = 0;
    std::u16string SpareText;     // stored and reloaded, never set or shown
    std::u16string LanguageFile;  // bare name of the language file; empty = the default
    std::u16string PlayerName;
    std::u16string League;
};

extern GameSettings Settings;

// The settings of a first start: key modes "As Is", results "If Better",
// everything else 0 or empty.
void ApplySettingDefaults(GameSettings& s);
// Turns the decoded settings image into Settings: the defaults for an image
// of filler, otherwise the decoded record.
void ApplySettings();
// Clamps a loaded record's bad values to their defaults and turns its window
// places from fiftieths of NextGame's play field into pixels.
void ValidateSettings();
