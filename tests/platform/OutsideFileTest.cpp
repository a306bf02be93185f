/*
 * Tests OutsideFile::read against what another program could leave at a path: regular files up to
 * a byte bound, links, pipes, devices, folders, and looping or dangling links. Each table case
 * builds its thing at a fresh path in a temporary folder. The read then must match either the
 * expected contents or the expected failure kind.
 */
#include "platform/api/OutsideFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/TempDir.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

using Failure = OutsideFile::Failure;

// Whatever another program leaves at a path, reading it never waits, never takes in more than
// the bound, and tells what was there.
TEST(OutsideFile, ReadsSmallRegularFilesAndTellsWhatElseStoodThere) {
    testing::TempDir dir;
    // A bound of 64 lets the table check a file of exactly 64 bytes, which is read, against one of
    // 65, which fails as too large.
    constexpr std::size_t bound = 64;
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        Expected<std::string, Failure> read;
    } cases[] = {
        {"a small file", [](const auto& p) { testing::writeFile(p, "[Desktop Entry]\n"); },
         std::string("[Desktop Entry]\n")},
        {"an empty file", [](const auto& p) { testing::writeFile(p, ""); }, std::string()},
        {"a file of just the bound",
         [](const auto& p) { testing::writeFile(p, std::string(bound, 'x')); },
         std::string(bound, 'x')},
        {"a link to a small file",
         [&](const auto& p) {
             testing::writeFile(dir.file("target"), "linked");
             fs::create_symlink(dir.file("target"), p);
         },
         std::string("linked")},
        {"a file one byte over the bound",
         [](const auto& p) { testing::writeFile(p, std::string(bound + 1, 'x')); },
         unexpected(Failure::tooLarge)},
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         unexpected(Failure::notRegular)},
        {"a link to an endless device", [](const auto& p) { fs::create_symlink("/dev/zero", p); },
         unexpected(Failure::notRegular)},
        {"a folder", [](const auto& p) { fs::create_directories(p); },
         unexpected(Failure::notRegular)},
        {"a link to itself", [](const auto& p) { fs::create_symlink(p, p); },
         unexpected(Failure::unreadable)},
        {"a link that leads nowhere",
         [&](const auto& p) { fs::create_symlink(dir.file("nowhere"), p); },
         unexpected(Failure::missing)},
        {"nothing", [](const auto&) {}, unexpected(Failure::missing)},
    };
    // The counter gives each case its own file name, so no case sees what an earlier one left.
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = dir.file("case" + std::to_string(n++));
        c.make(path);
        const auto read = OutsideFile::read(path, bound);
        // The value or failure kind is compared only after both sides agree on success or failure.
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.what;
        if (read) {
            EXPECT_EQ(*read, *c.read) << c.what;
        } else {
            EXPECT_EQ(read.error().failure, c.read.error()) << c.what;
        }
    }

    // A file whose size the system does not tell (as under /proc) is read to its end, and no
    // further than the bound.
    EXPECT_TRUE(OutsideFile::read("/proc/self/stat", 4096).has_value());
    // The same file is longer than 2 bytes, so under that bound it fails as too large.
    EXPECT_EQ(OutsideFile::read("/proc/self/stat", 2).error().failure, Failure::tooLarge);
}

}  // namespace
}  // namespace vz
