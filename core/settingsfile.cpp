#include "core/settingsfile.h"

std::vector<std::uint8_t> SettingsBytes;

void OpenCommandLineFile() {}  // will read a settings file named on the command line
void LoadSettingsFile() {}     // will read the settings file next to the program
void SaveSettingsFile() {}     // will write the encoded image next to the program
void ApplySettingsChange() {}  // will redraw the next game's parameters after a change
void StoreSettings() {}        // will encode a new settings image
void Ekran_Resize() {}         // will take the settings image that was read
void P1_Resize() {}            // will turn it into digits
void Grad_Resize() {}          // will decode and apply the stored settings
