/*
 * Tests PosixFileStore's atomic writes, reads, folder making, removal, and size and link queries
 * inside a temporary folder. For crash safety, a forked child's stage hook ends it at a chosen
 * point of writeAtomically, and then the parent reads the file. The link cases check that a write
 * replaces the file at the end of a chain of symbolic links. They also check that every link stays
 * as it was and that no temporary is left behind.
 */
#include "platform/posix/PosixFileStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "support/TempDir.hpp"

namespace vz {
namespace {

// A write that dies midway, in a child process, must leave the old file whole.
void crashWhileWriting(const std::string& path, PosixFileStore::WriteStage stage) {
    // The forked copy can die abruptly without taking the test run with it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The store calls this hook as its write reaches each stage, and exiting at the chosen
        // stage stops the write there.
        PosixFileStore store([stage](PosixFileStore::WriteStage reached) {
            if (reached == stage) {
                ::_exit(42);  // the process dies here, with nothing cleaned up
            }
        });
        (void)store.writeAtomically(path, std::string(100000, 'n'), 0600);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 42 rather than 0 shows that the write was really cut at that stage and did not finish
    // first.
    ASSERT_EQ(WEXITSTATUS(status), 42);
}

TEST(PosixFileStore, ACrashedWriteNeverLeavesAHalfWrittenFile) {
    testing::TempDir dir;
    const std::string path = dir.file("domain.json");
    PosixFileStore store;
    ASSERT_TRUE(store.writeAtomically(path, "old content", 0600));

    // Both stages are tried: one partway through the data and one just before the rename.
    for (auto stage :
         {PosixFileStore::WriteStage::halfWritten, PosixFileStore::WriteStage::beforeRename}) {
        crashWhileWriting(path, stage);
        auto read = store.read(path);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(*read, "old content");
    }
    // A whole write still succeeds after the crashes, so whatever they left behind does not block
    // it.
    ASSERT_TRUE(store.writeAtomically(path, "new content", 0600));
    EXPECT_EQ(store.read(path).value_or(""), "new content");
}

TEST(PosixFileStore, WritesWithTheGivenModeAndReportsFailures) {
    testing::TempDir dir;
    PosixFileStore store;
    const std::string path = dir.file("a/b/c.json");
    ASSERT_TRUE(store.makeDirectories(dir.file("a/b"), 0700));
    ASSERT_TRUE(store.writeAtomically(path, "{}", 0600));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only the permission bits are compared, with the file-type bits of st_mode masked off.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto refused = store.writeAtomically(dir.file("missing/x.json"), "{}", 0600);
    ASSERT_FALSE(refused);
    // The message carries the path, so it names the missing folder.
    EXPECT_NE(refused.error().find("missing"), std::string::npos) << refused.error();
    auto missing = store.read(dir.file("nothing"));
    ASSERT_FALSE(missing);
    // A read of an absent file fails with an error that marks it as missing.
    EXPECT_TRUE(missing.error().missing());
    // Removing a file that is not there counts as success.
    EXPECT_TRUE(store.remove(dir.file("nothing")));
    // A folder cannot be made beneath a regular file, and the failure carries a message.
    auto notAFolder = store.makeDirectories(path + "/d", 0700);
    ASSERT_FALSE(notAFolder);
    EXPECT_FALSE(notAFolder.error().empty());

    // "{}" is two bytes, while absent paths and folders give no size.
    EXPECT_EQ(store.fileSize(path), std::optional<std::uint64_t>(2));
    EXPECT_EQ(store.fileSize(dir.file("nothing")), std::nullopt);
    EXPECT_EQ(store.fileSize(dir.file("a")), std::nullopt) << "a folder has no file size";
}

// Settings kept in another folder and linked into place: a write replaces the file at the end of
// the links, atomically and beside it, and every link stays as it was.
TEST(PosixFileStore, WritesThroughSymbolicLinksAndKeepsThem) {
    namespace fs = std::filesystem;
    struct Case {
        // Makes the links from "config/settings.json"; answers the file they lead to.
        std::function<std::string(const testing::TempDir&)> make;
        // False where the write must fail and leave the original file as it was.
        bool writes = true;
    };
    const auto link = [](const std::string& to, const std::string& at) {
        EXPECT_EQ(::symlink(to.c_str(), at.c_str()), 0) << at;
    };
    const std::map<std::string, Case> cases{
        {"absolute link", {[&](const testing::TempDir& dir) {
             link(dir.file("dotfiles/settings.json"), dir.file("config/settings.json"));
             return dir.file("dotfiles/settings.json");
         }}},
        {"relative link", {[&](const testing::TempDir& dir) {
             link("../dotfiles/settings.json", dir.file("config/settings.json"));
             return dir.file("dotfiles/settings.json");
         }}},
        {"chain of links, relative then absolute", {[&](const testing::TempDir& dir) {
             link("../shared/settings.json", dir.file("config/settings.json"));
             link(dir.file("dotfiles/settings.json"), dir.file("shared/settings.json"));
             return dir.file("dotfiles/settings.json");
         }}},
        {"link to a file not made yet, in a folder that exists", {[&](const testing::TempDir& dir) {
             // The link's target does not exist yet, so the write creates it inside dotfiles.
             link("../dotfiles/new.json", dir.file("config/settings.json"));
             return dir.file("dotfiles/new.json");
         }}},
        {"link into a folder that does not exist",
         {[&](const testing::TempDir& dir) {
              // The target's folder does not exist, and the write must fail rather than make it.
              link("../nowhere/settings.json", dir.file("config/settings.json"));
              return dir.file("nowhere/settings.json");
          },
          false}},
        {"loop of links",
         {[&](const testing::TempDir& dir) {
              // config and shared link to each other, so resolving never reaches a file.
              link("../shared/settings.json", dir.file("config/settings.json"));
              link("../config/settings.json", dir.file("shared/settings.json"));
              return dir.file("config/settings.json");
          },
          false}},
    };
    for (const auto& [name, test] : cases) {
        SCOPED_TRACE(name);
        testing::TempDir dir;
        for (const char* folder : {"config", "dotfiles", "shared"}) {
            fs::create_directory(dir.file(folder));
        }
        // Each case gets a fresh tree with the real file in dotfiles at mode 0644, so a change to
        // 0600 shows that the file was replaced with the given mode.
        std::ofstream(dir.file("dotfiles/settings.json")) << "old";
        ::chmod(dir.file("dotfiles/settings.json").c_str(), 0644);
        const std::string target = test.make(dir);
        const std::string path = dir.file("config/settings.json");
        // The link text is taken before writing so it can be compared exactly afterwards.
        const std::string linkText = fs::read_symlink(path).string();

        PosixFileStore store;
        const auto written = store.writeAtomically(path, "new", 0600);
        EXPECT_EQ(written.has_value(), test.writes);
        EXPECT_TRUE(fs::is_symlink(path)) << "the link stays";
        EXPECT_EQ(fs::read_symlink(path).string(), linkText);
        if (test.writes) {
            EXPECT_EQ(testing::readFile(target), "new");
            EXPECT_EQ(store.read(path).value_or(""), "new");
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            // linkTarget answers the resolved end of the chain, here the absolute path of the file
            // written.
            EXPECT_EQ(store.linkTarget(path).value_or(""), target);
        } else {
            EXPECT_FALSE(written.error().empty());
            // A failed write leaves the file in dotfiles unchanged.
            EXPECT_EQ(testing::readFile(dir.file("dotfiles/settings.json")), "old");
        }
        // No folder the links pass through or end in may keep a file whose name holds ".tmp-".
        for (const char* folder : {"config", "dotfiles", "shared"}) {
            for (const auto& entry : fs::directory_iterator(dir.file(folder))) {
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                    << entry.path();
            }
        }
    }
}

TEST(PosixFileStore, LeftoversOfWritesThroughALinkAreRemovedBesideItsTarget) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.file("config"));
    std::filesystem::create_directory(dir.file("dotfiles"));
    ASSERT_EQ(::symlink("../dotfiles/settings.json", dir.file("config/settings.json").c_str()), 0);
    // The leftover sits in dotfiles beside the link's target, not beside the link in config.
    const std::string leftover = dir.file("dotfiles/.settings.json.tmp-a1B2c3");
    std::ofstream(leftover) << "{\"half";
    // Given only the link path, the cleanup has to follow the link to find the folder it must
    // clear.
    PosixFileStore().removeLeftoverTemporaries(dir.file("config/settings.json"));
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
}  // namespace vz
