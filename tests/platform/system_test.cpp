/*
 * Checks the platform layer's folders, instance lock and system queries against the real file
 * system. The RuntimeDir fixture points XDG_RUNTIME_DIR and TMPDIR into a fresh directory for the
 * length of a test, so the folders TempFolder makes land there and vanish with it. The plain
 * System test runs in the caller's own environment.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

class RuntimeDir : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vendrak-test-XXXXXX";
        root_ = mkdtemp(pattern);
        // Unset and empty are both saved as an empty string, and TearDown turns both back into
        // unset.
        saved_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        savedTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
        fs::create_directory(root_ + "/tmp");
        setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
    }
    void TearDown() override {
        saved_.empty() ? unsetenv("XDG_RUNTIME_DIR") : setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        savedTmp_.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", savedTmp_.c_str(), 1);
        fs::remove_all(root_);
    }
    std::string root_, saved_, savedTmp_;
};

TEST_F(RuntimeDir, TempFolderIsPrivate) {
    const std::string temp = platform::TempFolder();
    EXPECT_EQ(temp, root_ + "/vendrak");
    struct stat st {};
    ASSERT_EQ(stat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RuntimeDir, TempFolderRefusesALinkOrAShared) {
    // A link planted where the folder should be is not followed.
    fs::create_directory(root_ + "/elsewhere");
    fs::create_directory_symlink(root_ + "/elsewhere", root_ + "/vendrak");
    std::string temp = platform::TempFolder();
    EXPECT_NE(temp, root_ + "/vendrak");
    EXPECT_EQ(temp.rfind(root_ + "/tmp/vendrak-", 0), 0u) << temp;

    // Nor is a folder that others may write into.
    const std::string shared = root_ + "/tmp/vendrak-" + std::to_string(geteuid());
    // The call above made this fallback folder, named after the effective user id. With the link
    // still in place and the fallback now open to others, no candidate is left and the result is
    // empty.
    chmod(shared.c_str(), 0777);
    EXPECT_EQ(platform::TempFolder(), "");
}

TEST_F(RuntimeDir, SecondInstanceLockIsRefused) {
    EXPECT_TRUE(platform::TakeInstanceLock());
    // A second open of the lock, as another process would make, fails.
    EXPECT_FALSE(platform::TakeInstanceLock());
}

TEST(System, FoldersAndNames) {
    EXPECT_TRUE(platform::IsDirectory(platform::ProgramFolder()));
    // This is the test binary's own name, so renaming its build target breaks the check.
    EXPECT_EQ(platform::ExecutableName(), "platform_tests");
    EXPECT_FALSE(platform::UserName().empty());
    EXPECT_EQ(platform::OsClass(), 3);
    EXPECT_GT(platform::FreeSpace("/tmp"), 0);
    EXPECT_EQ(platform::FreeSpace("/no/such/folder"), 0);
}

}  // namespace
