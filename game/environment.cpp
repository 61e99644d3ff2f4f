/*
 * Supplies the user's names as UTF-16 and switches demo play, for which an AutoPlayTimer period of
 * 0 means off.
 */
#include "game/environment.h"

#include "battlefield/records.h"
#include "core/utf.h"
#include "game/mainloop.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/system.h"

std::int32_t SaverWasActive = 0;

std::int32_t SuspendOwnScreenSaver() { return 0; }  // will inhibit the desktop's saver
void RestoreScreenSaver() {}                        // will lift that inhibition

std::u16string GetWindowsUserName() { return core::Utf8ToUtf16(platform::UserName()); }
std::u16string GetRegisteredOwner() { return core::Utf8ToUtf16(platform::UserFullName()); }
// From Net.State 2 on, a call can only switch demo play off, and it clears tank 1's keys even when
// it was off.
void ToggleAutoPlay() {
    if (AutoPlayTimer.Period == 0 && Net.State < 2) {
        AutoPlayTimer.Period = 500;
        Game.ComputerPlayed = 500;
    } else {
        AutoPlayTimer.Period = 0;
        MoveKeys[0].Left = 0;
        MoveKeys[0].Right = 0;  // tank 1 stops
    }
}
