// What the game asks of the operating system: its folders, the user, the
// platform class and the single-instance lock.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The folder of the running executable (no trailing "/"), and the
// executable's name without folder.
std::string ProgramFolder();
std::string ExecutableName();

// A private per-user folder for temporary files: $XDG_RUNTIME_DIR/vendrak,
// else <system temp>/vendrak-<uid>; created with mode 0700 and used only
// when it is a real directory (not a link) owned by this user. Empty when no
// such folder can be had.
std::string TempFolder();
// The per-user data folder ($XDG_DATA_HOME or ~/.local/share), empty when it
// does not exist.
std::string AppDataFolder();

bool IsDirectory(const std::string& path);
// A directory this process may create files in.
bool IsWritableDirectory(const std::string& path);
bool FileExists(const std::string& path);
// Free bytes for this user on the file system of `path`; 0 when unknown.
std::int64_t FreeSpace(const std::string& path);

// The login name of the user running the program; the account's full name.
std::string UserName();
std::string UserFullName();

// The platform class the game knows: always 3, a current desktop.
int OsClass();

// Takes the per-user lock that marks a running instance. Returns false when
// another instance of the program holds it. The lock is kept until the
// process ends.
bool TakeInstanceLock();

}  // namespace platform
