// The settings image: the settings as 512 base-62 digits over random filler.
#pragma once

#include <cstdint>
#include <vector>

// The image as digits 0..61 while it is built or read; 512 entries or none.
extern std::vector<std::int32_t> SettingsDigits;

// Reads Settings from the digits, or falls back to the defaults when no two
// copies in the image agree.
void DecodeSettings();
