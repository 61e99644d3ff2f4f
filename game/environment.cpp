#include "game/environment.h"

#include "core/utf.h"
#include "platform/system.h"

std::int32_t SaverWasActive = 0;

std::int32_t SuspendOwnScreenSaver() { return 0; }  // will inhibit the desktop's saver
void RestoreScreenSaver() {}                        // will lift that inhibition

std::u16string GetWindowsUserName() { return core::Utf8ToUtf16(platform::UserName()); }
std::u16string GetRegisteredOwner() { return core::Utf8ToUtf16(platform::UserFullName()); }
