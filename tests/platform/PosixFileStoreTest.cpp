#include "platform/posix/PosixFileStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.hpp"

namespace vz {
namespace {

// A write that dies midway, in a child process, must leave the old file whole.
void crashWhileWriting(const std::string& path, PosixFileStore::WriteStage stage) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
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
    ASSERT_EQ(WEXITSTATUS(status), 42);
}

TEST(PosixFileStore, ACrashedWriteNeverLeavesAHalfWrittenFile) {
    testing::TempDir dir;
    const std::string path = dir.file("domain.json");
    PosixFileStore store;
    ASSERT_TRUE(store.writeAtomically(path, "old content", 0600));

    for (auto stage :
         {PosixFileStore::WriteStage::halfWritten, PosixFileStore::WriteStage::beforeRename}) {
        crashWhileWriting(path, stage);
        auto read = store.read(path);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(*read, "old content");
    }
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
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto refused = store.writeAtomically(dir.file("missing/x.json"), "{}", 0600);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("missing"), std::string::npos) << refused.error();
    auto missing = store.read(dir.file("nothing"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().missing());
    EXPECT_TRUE(store.remove(dir.file("nothing")));
    auto notAFolder = store.makeDirectories(path + "/d", 0700);
    ASSERT_FALSE(notAFolder);
    EXPECT_FALSE(notAFolder.error().empty());

    EXPECT_EQ(store.fileSize(path), std::optional<std::uint64_t>(2));
    EXPECT_EQ(store.fileSize(dir.file("nothing")), std::nullopt);
    EXPECT_EQ(store.fileSize(dir.file("a")), std::nullopt) << "a folder has no file size";
}

}  // namespace
}  // namespace vz
