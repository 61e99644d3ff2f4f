#include "core/settingsimage.h"

#include "core/settings.h"

std::vector<std::int32_t> SettingsDigits;

// Until the image's layout is read, every image counts as unreadable and
// gives the defaults.
void DecodeSettings() { ApplySettingDefaults(Settings); }
