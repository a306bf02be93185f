/*
 * Lifetime wraps callables with guard so that they reach their owner only until end() is called or
 * the Lifetime is destroyed. Afterwards a guarded call does nothing, or returns a default value if
 * the callable returns something; token() expires at the same moment.
 */
#include "core/base/Lifetime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vz {
namespace {

TEST(Lifetime, GuardedCallsReachTheOwnerOnlyWhileItLives) {
    int calls = 0;
    std::function<void(int)> count;
    std::function<std::optional<std::string>()> name;
    {
        Lifetime lifetime;
        count = lifetime.guard([&calls](int by) { calls += by; });
        name = lifetime.guard([]() -> std::optional<std::string> { return "strip"; });
        count(2);
        EXPECT_EQ(name(), "strip");

        lifetime.end();  // as a destructor does first
        count(5);
        EXPECT_EQ(name(), std::nullopt) << "a default answer once ended";
        EXPECT_TRUE(lifetime.token().expired());
    }
    count(7);  // the owner is gone
    // Only the call made before end() was counted.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace vz
