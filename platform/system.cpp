/*
 * Answers questions about the Linux system from /proc, environment variables, the account database
 * and file-system calls. Lookups that fail mostly come back as an empty string, false or 0, while
 * the instance lock answers true when it can't be tried. The temporary folder and the lock both
 * rely on PrivateFolderIn, which creates a folder and then checks it before its path is used.
 */
#include "platform/system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

std::string ExecutablePath() {
    std::error_code ec;
    // With ec a failed read gives an empty path instead of throwing; ProgramFolder then answers
    // "." and ExecutableName an empty string.
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A folder is private when it is a real directory owned by us that no one
// else can write into.
bool IsPrivateDirectory(const std::string& path) {
    struct stat st {};
    // lstat doesn't follow a link, so a link to a directory fails the S_ISDIR test below.
    if (lstat(path.c_str(), &st) != 0) return false;
    // 0022 covers the write bits of group and others: mode 0755 passes, 0775 doesn't.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0022) == 0;
}

std::string PrivateFolderIn(const std::string& parent, const std::string& name) {
    if (parent.empty() || parent[0] != '/') return {};
    const std::string path = parent + "/" + name;
    // EEXIST is accepted so that a folder from an earlier run is reused, but it must still pass
    // the check below.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateDirectory(path) ? path : std::string();
}

// The entry lies in storage that a later lookup may overwrite, so callers copy its strings at
// once. Null when the user has no entry.
const passwd* Account() { return getpwuid(geteuid()); }

}  // namespace

std::string ProgramFolder() {
    const std::string exe = ExecutablePath();
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

std::string ExecutableName() {
    const std::string exe = ExecutablePath();
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

std::string TempFolder() {
    std::string folder = PrivateFolderIn(Env("XDG_RUNTIME_DIR"), "vendrak");
    if (folder.empty()) {
        std::string tmp = Env("TMPDIR");
        if (tmp.empty()) tmp = "/tmp";
        folder = PrivateFolderIn(tmp, "vendrak-" + std::to_string(geteuid()));
    }
    return folder;
}

std::string AppDataFolder() {
    std::string data = Env("XDG_DATA_HOME");
    if (data.empty() || data[0] != '/') {
        const std::string home = Env("HOME");
        if (home.empty()) return {};
        data = home + "/.local/share";
    }
    return IsDirectory(data) ? data : std::string();
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool IsWritableDirectory(const std::string& path) {
    return IsDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::int64_t FreeSpace(const std::string& path) {
    struct statvfs vfs {};
    if (path.empty() || statvfs(path.c_str(), &vfs) != 0) return 0;
    // Widened before multiplying: 1000 available blocks of 4096 bytes give 4096000.
    const unsigned long long bytes =
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    return bytes > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX
                                                              : static_cast<std::int64_t>(bytes);
}

std::string UserName() {
    if (const passwd* pw = Account(); pw && pw->pw_name) return pw->pw_name;
    return Env("USER");
}

std::string UserFullName() {
    const passwd* pw = Account();
    if (!pw || !pw->pw_gecos) return {};
    // The full name is the first comma-separated field of the account's
    // comment.
    std::string gecos = pw->pw_gecos;
    // Without a comma, find gives npos and substr keeps the whole text.
    return gecos.substr(0, gecos.find(','));
}

int OsClass() { return 3; }

bool TakeInstanceLock() {
    std::string folder = PrivateFolderIn(Env("XDG_RUNTIME_DIR"), "vendrak");
    if (folder.empty()) folder = TempFolder();
    if (folder.empty()) return true;  // nowhere to keep a lock: let it run
    const std::string path = folder + "/instance.lock";
    // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to a program started by
    // exec.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        close(fd);
        // Only EWOULDBLOCK means that the lock is held elsewhere; after other errors the program
        // may run.
        return err != EWOULDBLOCK;
    }
    return true;  // fd stays open: the lock lives as long as the process
}

}  // namespace platform
