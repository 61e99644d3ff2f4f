// The desktop around the game: the user's names and the screen saver.
#pragma once

#include <cstdint>
#include <string>

extern std::int32_t SaverWasActive;  // the program switched screen saving off

// Switches screen saving off while the game's own saver is the active one;
// 1 when the own saver is installed.
std::int32_t SuspendOwnScreenSaver();
// Switches screen saving on again at exit when the program switched it off.
void RestoreScreenSaver();
// The login name of the user, and the account's full name (the machine's
// registered owner on other systems).
std::u16string GetWindowsUserName();
std::u16string GetRegisteredOwner();
// F9 and Alt+D: switches demo mode (the computer plays my tanks) on, when
// no network game is set up, or off.
void ToggleAutoPlay();
