/*
 * Tests for the single-instance lock. It covers where the lock file goes given the environment and
 * the settings folder. It checks that only one lock holds the file at a time, that a moved lock
 * keeps the hold, and that a file left behind blocks nothing. It also checks that acquiring
 * creates missing folders readable only by the owner and ends unavailable on a symbolic link.
 */
#include "app/InstanceLock.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.hpp"

namespace vz {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InstanceLock, LivesInTheRuntimeFolderOrElseTheSettingsFolder) {
    EXPECT_EQ(InstanceLock::pathFor({{"XDG_RUNTIME_DIR", "/run/user/1000"}}, "/home/u/.config/v"),
              "/run/user/1000/vuviduzo.lock");
    // A relative XDG_RUNTIME_DIR such as "run" is not used. The lock falls back to the settings
    // folder, as when the variable is absent.
    EXPECT_EQ(InstanceLock::pathFor({{"XDG_RUNTIME_DIR", "run"}}, "/home/u/.config/v"),
              "/home/u/.config/v/vuviduzo.lock");
    EXPECT_EQ(InstanceLock::pathFor({}, "/home/u/.config/v"), "/home/u/.config/v/vuviduzo.lock");
}

TEST(InstanceLock, OneHolderAtATimeAndALeftoverFileBlocksNothing) {
    testing::TempDir dir;
    const std::string path = dir.file("vuviduzo.lock");
    {
        std::ofstream(path) << "99999\n";  // left by a copy that crashed
    }
    {
        auto first = InstanceLock::acquire(path);
        ASSERT_EQ(first.state(), InstanceLock::State::held) << first.error();
        // The new holder replaces whatever the file held with its own process id and a newline.
        EXPECT_EQ(contents(path), std::to_string(::getpid()) + "\n");

        auto second = InstanceLock::acquire(path);
        EXPECT_EQ(second.state(), InstanceLock::State::heldElsewhere);
        // The refused lock reports who holds the file: here this very process, since both locks
        // live in it.
        EXPECT_EQ(second.holder(), ::getpid());
        EXPECT_EQ(second.alreadyRunningMessage(),
                  "Vuviduzo is already running (process " + std::to_string(::getpid()) +
                      "); this copy stops without changing anything.");

        // The hold passes to moved, so another acquire is still refused until moved is destroyed
        // at the closing brace.
        auto moved = std::move(first);
        EXPECT_EQ(InstanceLock::acquire(path).state(), InstanceLock::State::heldElsewhere);
    }
    // With every holder destroyed the file is free again, although it still exists on disk.
    EXPECT_EQ(InstanceLock::acquire(path).state(), InstanceLock::State::held);
}

TEST(InstanceLock, MakesMissingFoldersButNeverFollowsALink) {
    testing::TempDir dir;
    // A new account: neither the configuration folder nor the settings folder exists yet.
    const std::string config = dir.file(".config");
    const std::string folder = config + "/vuviduzo";
    auto lock = InstanceLock::acquire(folder + "/vuviduzo.lock");
    EXPECT_EQ(lock.state(), InstanceLock::State::held) << lock.error();
    for (const std::string& made : {config, folder}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        // Both the configuration folder and the settings folder inside it get mode 0700.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }

    const std::string target = dir.file("target");
    { std::ofstream(target) << "keep"; }
    // The lock path is a link to an existing file. Acquiring must end unavailable with an error
    // text and leave the target's contents untouched.
    ASSERT_EQ(::symlink(target.c_str(), dir.file("linked.lock").c_str()), 0);
    auto linked = InstanceLock::acquire(dir.file("linked.lock"));
    EXPECT_EQ(linked.state(), InstanceLock::State::unavailable);
    EXPECT_FALSE(linked.error().empty());
    EXPECT_EQ(contents(target), "keep");
}

}  // namespace
}  // namespace vz
