// OutputFile: a new file takes its name only once it is whole, never over a name that exists
// (not even one that appears while it is written) unless it is to replace it, and leaves
// nothing behind when it fails or is abandoned.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "TempDir.h"
#include "platform/OutputFile.h"

TEST(OutputFile, TakesItsNameOnlyWhenWhole) {
    TempDir dir;
    {
        OutputFile f(dir.Host("out.txt"));
        ASSERT_EQ(f.Create(), 0);
        ASSERT_EQ(f.Write("first "), 0);
        ASSERT_EQ(f.Write("second"), 0);
        EXPECT_FALSE(dir.Has("out.txt")) << "no part of it under its name";
        EXPECT_EQ(dir.Names().size(), 1u);
        EXPECT_EQ(f.Commit(false, true), 0);
    }
    EXPECT_EQ(dir.Read("out.txt"), "first second");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});

    // Abandoned: nothing stays.
    {
        OutputFile f(dir.Host("gone.txt"));
        ASSERT_EQ(f.Create(), 0);
        ASSERT_EQ(f.Write("half"), 0);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(OutputFile, ANameThatAppearsWhileItIsWrittenIsNotReplaced) {
    TempDir dir;
#ifdef _WIN32
    const bool withLinks[] = {false};  // no symbolic links there (see files_test)
#else
    const bool withLinks[] = {false, true};
#endif
    for (const bool link : withLinks) {
        OutputFile f(dir.Host("late.txt"));
        ASSERT_EQ(f.Create(), 0);
        ASSERT_EQ(f.Write("new"), 0);
        if (link) std::filesystem::create_symlink(dir.Host("nowhere"), dir.Host("late.txt"));
        else dir.Write("late.txt", "theirs");
        EXPECT_EQ(f.Commit(false, false), EEXIST);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"late.txt"}) << "the temporary file is gone";
        if (!link) EXPECT_EQ(dir.Read("late.txt"), "theirs");
        else EXPECT_TRUE(std::filesystem::is_symlink(dir.Host("late.txt")));
        std::filesystem::remove(dir.Host("late.txt"));
    }
}

// The permissions and the link are POSIX-only: Windows has no mode bits, and no symbolic links
// here (see files_test).
TEST(OutputFile, ReplacingKeepsAPlainFilesPermissionsAndNeverFollowsALink) {
    TempDir dir;
    dir.Write("old.txt", "old");
#ifdef _WIN32
    const char* const names[] = {"old.txt"};
#else
    ::chmod(dir.Host("old.txt").c_str(), 0600);
    dir.Write("target.txt", "target");
    std::filesystem::create_symlink(dir.Host("target.txt"), dir.Host("link.txt"));
    const char* const names[] = {"old.txt", "link.txt"};
#endif
    for (const char* name : names) {
        OutputFile f(dir.Host(name));
        ASSERT_EQ(f.Create(), 0);
        ASSERT_EQ(f.Write("new"), 0);
        EXPECT_EQ(f.Commit(true, true), 0);
        EXPECT_EQ(dir.Read(name), "new");
    }
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(dir.Host("old.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.Host("link.txt")));
    EXPECT_EQ(dir.Read("target.txt"), "target");
#endif

    // A folder under the name is not replaced, and nothing is left.
    std::filesystem::create_directory(dir.Host("folder"));
    OutputFile f(dir.Host("folder"));
    ASSERT_EQ(f.Create(), 0);
    EXPECT_NE(f.Commit(true, false), 0);
    std::vector<std::string> left = dir.Names();
    std::erase(left, "link.txt");
    std::erase(left, "target.txt");
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "old.txt"}));
}
