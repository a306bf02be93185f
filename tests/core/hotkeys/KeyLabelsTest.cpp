/*
 * Tests how key labels are chosen and how hotkeys are rebound, restored, checked for conflicts and
 * read from the desktop's symbolic hotkey entries. KeyLabels combines a named-key table, an
 * ANSI-position table and a layout's text into one label. HotKeyRebind and HotKeyRecovery do their
 * work through the register, unregister and apply callbacks they are given, so the tests record
 * those calls to check their order. SystemHotKeys turns raw entries into HotKey values, which
 * HotKeyConflict::check compares against a candidate shortcut. The sim keyboard layout and sim
 * symbolic hotkey store let each test set what the platform reports.
 */
#include "core/hotkeys/KeyLabels.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/hotkeys/HotKeyRebind.hpp"
#include "core/hotkeys/HotKeyRecovery.hpp"
#include "core/hotkeys/SystemHotKeys.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "platform/sim/SimSymbolicHotKeys.hpp"

namespace vz {
namespace {

TEST(KeyLabels, TablesAndFallback) {
    int named = 0;
    int ansi = 0;
    std::set<std::string> ansiLabels;
    // Every code from 0 to 255 is scanned, so the two counts pin the exact size of each table.
    for (std::uint32_t code = 0; code < 256; ++code) {
        named += KeyLabels::namedKey(code).has_value();
        if (auto label = KeyLabels::ansiKey(code)) {
            ++ansi;
            ansiLabels.insert(*label);
        }
    }
    EXPECT_EQ(named, 53);
    EXPECT_EQ(ansi, 48);
    // With 48 ANSI codes yielding 48 distinct labels, no two positions share a label.
    EXPECT_EQ(ansiLabels.size(), 48u) << "every position has its own label";

    // The cases cover named keys (Space, F1, Keypad 9), ANSI positions (A, comma, §) and a code in
    // neither table, which becomes "Key " followed by the decimal code.
    EXPECT_EQ(KeyLabels::fallback(49), "Space");
    EXPECT_EQ(KeyLabels::fallback(122), "F1");
    EXPECT_EQ(KeyLabels::fallback(92), "Keypad 9");
    EXPECT_EQ(KeyLabels::fallback(0), "A");
    EXPECT_EQ(KeyLabels::fallback(43), ",");
    EXPECT_EQ(KeyLabels::fallback(10), "§");
    EXPECT_EQ(KeyLabels::fallback(102), "Key 102");
}

TEST(KeyLabels, LayoutTextIsUsedWhenItIsOneLatinCharacter) {
    using Text = std::optional<std::string>;
    // Each case gives a key code, the current layout's text, the ASCII-capable layout's text and
    // the label expected.
    struct Case {
        std::uint32_t code;
        Text layout;
        Text ascii;
        std::string label;
    };
    // The cases show the order. The layout text is used when it is a single non-control Latin
    // character, upper-cased in full. Otherwise the ASCII text is tried the same way. When neither
    // is usable, the fallback table answers, as code 40 does with "к" and "\x7F", giving "K".
    const std::vector<Case> cases = {
        {49, " ", " ", "Space"},  // named keys ignore the layout
        {102, std::nullopt, std::nullopt, "Key 102"},
        {12, "q", "q", "Q"},
        {14, "é", "e", "É"},
        {1, "ß", "s", "SS"},  // the full upper-case form
        {10, "§", std::nullopt, "§"},
        {40, "к", "k", "K"},        // Cyrillic: above U+024F
        {40, "ab", "k", "K"},       // two characters
        {40, "e\u0301", "k", "K"},  // one character of two scalars
        {40, "\x01", "k", "K"},     // a control character
        {40, "к", "\x7F", "K"},     // nothing usable: the fallback
        {0, "ƀ", "a", "Ƀ"},         // Latin Extended-B
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyLabels::label(c.code, c.layout, c.ascii), c.label) << c.code;
    }

    // This overload takes both texts from the layout object. With no current text set, code 40
    // already comes out as "K".
    SimKeyboardLayout keyboard;
    EXPECT_EQ(KeyLabels::label(40, keyboard), "K");
    keyboard.setCurrentText(40, "л");
    // "л" is not Latin, so the ASCII-capable layout's text for code 40 is used.
    EXPECT_EQ(KeyLabels::label(40, keyboard), "K") << "the ASCII-capable layout answers";
    keyboard.setCurrentText(41, "ö");
    EXPECT_EQ(KeyLabels::label(41, keyboard), "Ö");
    // When the layout cannot be read, only the fallback table is left, which gives ";" for code
    // 41.
    keyboard.setReadable(false);
    EXPECT_EQ(KeyLabels::label(41, keyboard), ";");
}

TEST(HotKeyRebind, RegistersTheNewKeyBeforeReleasingTheOld) {
    const HotKey oldKey{49, 0x1800, "Space"};
    const HotKey newKey{40, 0x1800, "K"};
    std::vector<std::string> calls;
    auto registerOK = [&](const HotKey& key) -> std::optional<int> {
        calls.push_back("register " + key.keyLabel);
        return 7;
    };
    auto refuse = [&](const HotKey& key) -> std::optional<int> {
        calls.push_back("register " + key.keyLabel);
        return std::nullopt;
    };
    auto unregister = [&](const int& handle) {
        calls.push_back("unregister " + std::to_string(handle));
    };

    // The new key is registered first, and old handle 3 is released only after a handle comes
    // back. A refused registration therefore never leaves the action unbound.
    auto moved = HotKeyRebind::apply<int>(oldKey, 3, newKey, registerOK, unregister);
    EXPECT_EQ(moved, (HotKeyRebind::Outcome<int>{newKey, 7, true}));
    EXPECT_EQ(calls, (std::vector<std::string>{"register K", "unregister 3"}));

    calls.clear();
    // On refusal the outcome keeps the old key and handle, reports false, and nothing is
    // unregistered.
    auto refused = HotKeyRebind::apply<int>(oldKey, 3, newKey, refuse, unregister);
    EXPECT_EQ(refused, (HotKeyRebind::Outcome<int>{oldKey, 3, false}));
    EXPECT_EQ(calls, (std::vector<std::string>{"register K"}));

    // With no old key and no handle, a refusal leaves every field of the outcome empty.
    auto none = HotKeyRebind::apply<int>(std::nullopt, std::nullopt, newKey, refuse, unregister);
    EXPECT_EQ(none, (HotKeyRebind::Outcome<int>{std::nullopt, std::nullopt, false}));

    calls.clear();
    // This key has the same code as the old one, with an extra modifier bit and another label.
    // apply keeps handle 3, reports success and makes no calls.
    const HotKey relabelled{49, 0x1800 | 0x400, "␣"};
    auto same = HotKeyRebind::apply<int>(oldKey, 3, relabelled, registerOK, unregister);
    EXPECT_EQ(same, (HotKeyRebind::Outcome<int>{relabelled, 3, true}));
    EXPECT_TRUE(calls.empty());
    // The key is unchanged but has no handle, so apply registers it again and adopts handle 7.
    auto lost = HotKeyRebind::apply<int>(oldKey, std::nullopt, oldKey, registerOK, unregister);
    EXPECT_EQ(lost, (HotKeyRebind::Outcome<int>{oldKey, 7, true}));
    EXPECT_EQ(calls, (std::vector<std::string>{"register Space"}));
}

TEST(HotKeyRecovery, RestoreDefaultsFreesTheToggleDefaultFirst) {
    enum class Slot { toggle, search };
    // The toggle default's label is "Space", as the failure text further down shows.
    const HotKey toggleDefault = HotKey::defaultHotKey();
    const HotKey searchDefault{40, 0x1800, "K"};
    std::vector<Slot> applied;
    auto apply = [&](const Slot& slot, const HotKey&) {
        applied.push_back(slot);
        return true;
    };
    auto failure = [](const Slot&, const HotKey& key) { return "refused " + key.keyLabel; };

    // The search slot holds the toggle default: toggle is checked first and refused.
    auto failures = HotKeyRecovery::restoreDefaults<Slot>(
        {{Slot::toggle, toggleDefault}, {Slot::search, searchDefault}},
        {{Slot::toggle, HotKey{1, 0x100, "S"}}, {Slot::search, toggleDefault}}, apply, failure);
    // Toggle comes first while search still holds the toggle default, so toggle gets the in-use
    // message and is never applied.
    EXPECT_EQ(failures.at(Slot::toggle),
              "⌃⌥Space is still used by the other shortcut, so it was not restored. Change that "
              "one first.");
    EXPECT_FALSE(failures.contains(Slot::search));
    // Search is applied even though toggle failed before it.
    EXPECT_EQ(applied, std::vector<Slot>{Slot::search});

    // Search first, as the settings page orders it then: both come back.
    applied.clear();
    // With search restored first, the toggle default is free by the time toggle is checked. The
    // defaults are therefore handled in the given order, each checked against keys already
    // restored.
    failures = HotKeyRecovery::restoreDefaults<Slot>(
        {{Slot::search, searchDefault}, {Slot::toggle, toggleDefault}},
        {{Slot::toggle, HotKey{1, 0x100, "S"}}, {Slot::search, toggleDefault}}, apply, failure);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(applied, (std::vector<Slot>{Slot::search, Slot::toggle}));

    // When apply returns false, the failure callback's text is stored for that slot.
    failures = HotKeyRecovery::restoreDefaults<Slot>(
        {{Slot::toggle, toggleDefault}}, {}, [](const Slot&, const HotKey&) { return false; },
        failure);
    EXPECT_EQ(failures.at(Slot::toggle), "refused Space");

    // A first run that succeeds is enough. In the next line the first run fails and one more run,
    // the second, succeeds.
    EXPECT_TRUE(HotKeyRecovery::retryOnce([] { return true; }));
    int runs = 0;
    EXPECT_TRUE(HotKeyRecovery::retryOnce([&] { return ++runs == 2; }));
}

TEST(HotKeyConflict, Messages) {
    const HotKey key{40, HotKey::control | HotKey::option, "K"};
    // Conflict messages start with the key's modifier symbols followed by its label, so this key
    // reads "⌃⌥K".
    EXPECT_EQ(HotKeyConflict(HotKeyConflict::noModifier).message(key),
              "Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing.");
    EXPECT_EQ(HotKeyConflict(HotKeyConflict::sameAsOther).message(key),
              "⌃⌥K is already Vuviduzo's other shortcut.");
    EXPECT_EQ(HotKeyConflict(HotKeyConflict::system).message(key),
              "⌃⌥K is a desktop shortcut (your desktop's keyboard shortcut settings). Pick "
              "another, or turn that one off first.");
}

TEST(SystemHotKeys, ParseKeepsEnabledReadableEntries) {
    auto entry = SimSymbolicHotKeys::entry;
    // entry takes a code, a modifier value and an enabled flag.
    SymbolicHotKeyEntry noModifiers = entry(3, 0, true);
    // Each of these three entries alters one field so that parse's handling of a missing or
    // differently typed value is checked.
    noModifiers.erase(SystemHotKeys::modifiersKey);
    SymbolicHotKeyEntry textCode = entry(3, 0x100, true);
    textCode[SystemHotKeys::codeKey] = std::string("49");
    SymbolicHotKeyEntry numericFlags = entry(126, 0x1000, true);
    numericFlags[SystemHotKeys::enabledKey] = std::int64_t{1};
    numericFlags[SystemHotKeys::codeKey] = 126.0;

    // Only three survive: the enabled (49, 0x100) entry, 65534 and the numeric-typed entry.
    // Disabled entries, code 65535, code -1, negative modifiers, a missing modifier field and a
    // text code are all dropped. Labels come from KeyLabels, which is why 126 shows "↑" and 65534
    // shows "Key 65534".
    const auto keys = SystemHotKeys::parse({
        entry(49, 0x100, true),
        entry(49, 0x1800, false),
        entry(65535, 0x100, true),
        entry(65534, 0x100, true),
        entry(-1, 0x100, true),
        entry(20, -512, true),
        noModifiers,
        textCode,
        numericFlags,
    });
    EXPECT_EQ(keys,
              (std::vector<HotKey>{HotKey{49, 0x100, "Space"}, HotKey{65534, 0x100, "Key 65534"},
                                   HotKey{126, 0x1000, "↑"}}));

    SimSymbolicHotKeys system;
    EXPECT_EQ(SystemHotKeys::read(system).size(), 7u) << "the sim's table has one entry off";
    // Turning on the entry at code 49 with 0x1800 makes the default hotkey clash with a desktop
    // shortcut.
    system.setEnabled(49, 0x1800, true);
    const auto withInputSources = SystemHotKeys::read(system);
    EXPECT_EQ(HotKeyConflict::check(HotKey::defaultHotKey(), std::nullopt, withInputSources),
              HotKeyConflict::system);
    // An unreadable store gives an empty list, not an error.
    system.setReadable(false);
    EXPECT_TRUE(SystemHotKeys::read(system).empty());
}

}  // namespace
}  // namespace vz
