#include "core/settingsfile.h"

#include "core/language.h"
#include "core/settings.h"
#include "core/settingsimage.h"
#include "game/state.h"

std::vector<std::uint8_t> SettingsBytes;

void OpenCommandLineFile() {}  // will read a settings file named on the command line
void LoadSettingsFile() {}     // will read the settings file next to the program
void SaveSettingsFile() {}     // will write the encoded image next to the program
void ApplySettingsChange() {}  // will redraw the next game's parameters after a change
void StoreSettings() {}        // will encode a new settings image
void Ekran_Resize() {}         // will take the settings image that was read
void P1_Resize() {}            // will turn it into digits
// The stored settings are decoded and applied, the language included. Until
// the settings file is read, no image ever arrives and the settings are
// those of a first start (as from an image of filler).
void Grad_Resize() {
    ApplySettings();
    SettingsDigits.clear();
    SetLanguage(Settings.LanguageFile);
    NextGame.LanguageName = Game.LanguageName;
}
