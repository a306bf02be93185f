/*
 * Tests both keychains through their common calls: the in-memory SimKeychain, whose public
 * available flag switches it off, and SecretServiceKeychain, run in a forked child that no session
 * bus can reach.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/posix/SecretServiceKeychain.hpp"
#include "platform/sim/SimKeychain.hpp"

namespace vz {
namespace {

TEST(SimKeychain, AddNeverReplacesAndAnUnavailableStoreAnswersNothing) {
    SimKeychain keychain;
    EXPECT_TRUE(keychain.addGenericPassword("s", "a", {1, 2}));
    // A second add under the same service and account fails and keeps the first bytes, as the read
    // below shows.
    EXPECT_FALSE(keychain.addGenericPassword("s", "a", {3}));
    EXPECT_EQ(keychain.readGenericPassword("s", "a"), (Keychain::Bytes{1, 2}));
    EXPECT_TRUE(keychain.isAvailable());
    // Once switched off, the stored item is no longer returned and new adds fail too.
    keychain.available = false;
    EXPECT_FALSE(keychain.isAvailable());
    EXPECT_EQ(keychain.readGenericPassword("s", "a"), std::nullopt);
    EXPECT_FALSE(keychain.addGenericPassword("t", "a", {1}));
}

TEST(SecretServiceKeychain, WithoutASecretServiceNothingIsReadOrStored) {
    // In a child whose session bus cannot be reached, so the test never touches a real keyring.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child can report only through its exit status, 0 when all three calls failed, because
    // its own assertions would not reach the parent's test run; _exit ends it without running exit
    // handlers copied from the parent.
    if (child == 0) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vuviduzo-test-bus", 1);
        ::unsetenv("DISPLAY");
        SecretServiceKeychain keychain;
        bool ok = !keychain.isAvailable() &&
                  !keychain.readGenericPassword("app.vuviduzo.test", "k").has_value() &&
                  !keychain.addGenericPassword("app.vuviduzo.test", "k", {1, 2, 3});
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vz
