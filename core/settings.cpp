/*
 * Fills the global Settings from a stored image's digits or with first-start values, and
 * separately brings a loaded record into range. Validation scales window places by NextGame's
 * field size, so that size must be set beforehand. It must run once per record, since a second
 * pass would scale the places again.
 */
#include "core/settings.h"

#include "core/numbers.h"
#include "core/settingsimage.h"
#include "game/state.h"

GameSettings Settings;

void ApplySettingDefaults(GameSettings& s) {
    s.ShiftKeyMode = 2;
    s.CtrlKeyMode = 2;
    s.ResultsOnInternet = 2;
}

void ApplySettings() {
    // An image that starts with the digit 0 is filler: nothing was stored.
    if (SettingsDigits.empty() || SettingsDigits[0] == 0) {
        ApplySettingDefaults(Settings);
    } else {
        DecodeSettings();
    }
}

namespace {

// An out-of-range value takes the fallback, not the nearer bound: a Speed of 11 becomes 0, not 10.
void Clamp(std::int32_t& value, std::int32_t low, std::int32_t high, std::int32_t fallback) {
    if (value < low || value > high) value = fallback;
}

// A stored place in fiftieths of the field becomes pixels.
void ToPixels(std::int32_t& place, float fiftieth) {
    place = place < 0 ? 0 : core::Nearest(place * static_cast<double>(fiftieth));
}

}  // namespace

void ValidateSettings() {
    GameSettings& s = Settings;
    Clamp(s.GameType, 0, 2, 0);
    Clamp(s.ShiftKeyMode, 0, 2, 2);
    Clamp(s.CtrlKeyMode, 0, 2, 2);
    Clamp(s.ResultsOnInternet, 0, 2, 2);
    Clamp(s.NextGameAuto, 0, 1, 0);
    Clamp(s.MyTankCount, 0, 3, 0);
    Clamp(s.EnemyTankCount, 0, 10, 0);
    Clamp(s.Speed, 0, 10, 0);
    Clamp(s.Landscape, 0, 10, 0);
    Clamp(s.TimeOrTanks, 0, 15, 0);
    Clamp(s.ShellCount, 0, 15, 0);

    // One fiftieth of the field: at a width of 1000, a stored left of 10 becomes 200 pixels.
    const float fw = static_cast<float>(NextGame.FieldWidth) * 0.02f;
    const float fh = static_cast<float>(NextGame.FieldHeight) * 0.02f;
    for (std::int32_t* left : {&s.OptionsLeft, &s.HelpLeft, &s.HelpWidth, &s.NetLeft}) ToPixels(*left, fw);
    for (std::int32_t* top : {&s.OptionsTop, &s.HelpTop, &s.HelpHeight, &s.NetTop}) ToPixels(*top, fh);

    for (std::int32_t* length :
         {&s.SpareTextLength, &s.LanguageFileLength, &s.PlayerNameLength, &s.LeagueLength})
        if (*length < 0) *length = 0;
}
