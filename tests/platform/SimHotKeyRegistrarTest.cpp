/*
 * Tests `SimHotKeyRegistrar` (registration, refusal, unregistering and handler chaining) and
 * `SimKeyboardLayout` (US key text with per-key and layout overrides).
 */
#include "platform/sim/SimHotKeyRegistrar.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimKeyboardLayout.hpp"

namespace vz {
namespace {

TEST(SimHotKeyRegistrar, RefusesTakenAndHeldCombinations) {
    SimHotKeyRegistrar registrar;
    // `take` occupies a combination as if another program held it. The refusal on the next line
    // shows that the extra 0x400 bit does not set a request apart from the taken one; `press(19,
    // 0x400)` below likewise reaches the hot key registered with 0.
    registrar.take(49, 0x100);
    const auto refused = registrar.registerHotKey(49, 0x100 | 0x400, HotKeyID{1, 1});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), HotKeyRegistrar::hotKeyExistsError);

    const auto held = registrar.registerHotKey(49, 0x1800, HotKeyID{1, 2});
    ASSERT_TRUE(held);
    EXPECT_EQ(registrar.registerHotKey(49, 0x1800, HotKeyID{1, 3}).error(),
              HotKeyRegistrar::hotKeyExistsError);
    // Unregistering succeeds once. A second try on the same reference gives `hotKeyInvalidError`,
    // and the freed combination can then be registered again.
    EXPECT_TRUE(registrar.unregisterHotKey(*held));
    EXPECT_EQ(registrar.unregisterHotKey(*held).error(), HotKeyRegistrar::hotKeyInvalidError);
    EXPECT_TRUE(registrar.registerHotKey(49, 0x1800, HotKeyID{1, 3}));
    // Every call to `registerHotKey` is counted, the two refused ones included.
    EXPECT_EQ(registrar.registerCalls(), 4);
}

// Handlers are asked newest first. The newer one passes on id 8 with `eventNotHandledError`, so id
// 8 reaches the older one as well. A press with no registered key (20) returns false and reaches
// no handler.
TEST(SimHotKeyRegistrar, PressesReachTheNewestHandlerThatTakesThem) {
    SimHotKeyRegistrar registrar;
    std::vector<std::string> seen;
    (void)registrar.installHandler([&](const std::optional<HotKeyID>& id) {
        seen.push_back("old " + std::to_string(id ? id->id : 0));
        return HotKeyRegistrar::noError;
    });
    (void)registrar.installHandler([&](const std::optional<HotKeyID>& id) {
        seen.push_back("new " + std::to_string(id ? id->id : 0));
        return id && id->id == 7 ? HotKeyRegistrar::noError : HotKeyRegistrar::eventNotHandledError;
    });
    ASSERT_TRUE(registrar.registerHotKey(18, 0, HotKeyID{1, 7}));
    ASSERT_TRUE(registrar.registerHotKey(19, 0, HotKeyID{1, 8}));
    EXPECT_TRUE(registrar.press(18, 0));
    EXPECT_TRUE(registrar.press(19, 0x400));
    EXPECT_FALSE(registrar.press(20, 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"new 7", "new 8", "old 8"}));

    // With handler refusal switched on, installing any handler fails with `paramError`.
    registrar.setRefusesHandlers(true);
    auto refused = registrar.installHandler([](const std::optional<HotKeyID>&) { return 0; });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), HotKeyRegistrar::paramError);
}

// Key code 0 types "a" and 22 types "6", while 122 types nothing. An override changes only the
// current layout's text; the ASCII-capable layout still gives "a". `resetToUS` restores both the
// layout ID and the text.
TEST(SimKeyboardLayout, USLayoutWithOverrides) {
    SimKeyboardLayout keyboard;
    EXPECT_EQ(keyboard.currentLayoutID(), "com.apple.keylayout.US");
    EXPECT_EQ(keyboard.currentLayoutText(0), "a");
    EXPECT_EQ(keyboard.currentLayoutText(22), "6");
    EXPECT_EQ(keyboard.currentLayoutText(122), std::nullopt) << "F1 types nothing";
    keyboard.setCurrentLayoutID("com.apple.keylayout.Russian");
    keyboard.setCurrentText(0, "ф");
    EXPECT_EQ(keyboard.currentLayoutText(0), "ф");
    EXPECT_EQ(keyboard.asciiCapableLayoutText(0), "a");
    keyboard.resetToUS();
    EXPECT_EQ(keyboard.currentLayoutText(0), "a");
    EXPECT_EQ(keyboard.currentLayoutID(), "com.apple.keylayout.US");
}

}  // namespace
}  // namespace vz
