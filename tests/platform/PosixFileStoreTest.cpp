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
        store.writeAtomically(path, std::string(100000, 'n'), 0600, nullptr);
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
    ASSERT_TRUE(store.writeAtomically(path, "old content", 0600, nullptr));

    for (auto stage :
         {PosixFileStore::WriteStage::halfWritten, PosixFileStore::WriteStage::beforeRename}) {
        crashWhileWriting(path, stage);
        auto read = store.read(path);
        ASSERT_EQ(read.status, FileStore::ReadStatus::ok);
        EXPECT_EQ(read.bytes, "old content");
    }
    ASSERT_TRUE(store.writeAtomically(path, "new content", 0600, nullptr));
    EXPECT_EQ(store.read(path).bytes, "new content");
}

TEST(PosixFileStore, WritesWithTheGivenModeAndReportsFailures) {
    testing::TempDir dir;
    PosixFileStore store;
    const std::string path = dir.file("a/b/c.json");
    ASSERT_TRUE(store.makeDirectories(dir.file("a/b"), 0700, nullptr));
    ASSERT_TRUE(store.writeAtomically(path, "{}", 0600, nullptr));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string error;
    EXPECT_FALSE(store.writeAtomically(dir.file("missing/x.json"), "{}", 0600, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.read(dir.file("nothing")).status, FileStore::ReadStatus::missing);
    EXPECT_TRUE(store.remove(dir.file("nothing"), nullptr));
}

}  // namespace
}  // namespace vz
