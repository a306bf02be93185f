/*
 * Checks the status menu: MenuKeyEquivalent decides which hot keys can be shown as menu shortcuts,
 * and StatusMenu::entries builds the rows from a State snapshot. The describe helper flattens each
 * row into one string, so whole menus compare as string lists. trustedState is the baseline that
 * each case edits before menuFor renders it with a stub date formatter.
 */
#include "core/shell/StatusMenu.hpp"

#include <gtest/gtest.h>

#include "core/shell/MenuKeyEquivalent.hpp"

namespace vz {
namespace {

using Tag = StatusMenuEntry::Kind::Tag;

// Short names for the four modifier bits used to build hot keys and expected equivalents.
constexpr std::uint32_t cmd = Keys::Modifier::command;
constexpr std::uint32_t shift = Keys::Modifier::shift;
constexpr std::uint32_t opt = Keys::Modifier::option;
constexpr std::uint32_t ctrl = Keys::Modifier::control;

TEST(MenuKeyEquivalent, ComesFromASingleLetterDigitOrPunctuationWithAModifier) {
    struct Case {
        HotKey hotKey;
        std::optional<MenuKeyEquivalent> expected;
        const char* why;
    };
    // An equivalent needs at least one of the four modifiers, with any other bits dropped as in
    // shift | 0x1, and a single character whose first code point is ASCII. Letters are
    // lower-cased, the name Space (exact case) becomes a space, and = and ` are rejected although
    // , is allowed.
    const Case cases[] = {
        {{40, cmd | opt, "K"}, MenuKeyEquivalent{"k", cmd | opt}, "letter, lower-cased"},
        {{49, ctrl, "Space"}, MenuKeyEquivalent{" ", ctrl}, "Space is a space"},
        {{18, ctrl | shift, "1"}, MenuKeyEquivalent{"1", ctrl | shift}, "digit"},
        {{43, cmd, ","}, MenuKeyEquivalent{",", cmd}, "punctuation"},
        {{24, cmd, "="}, std::nullopt, "the equals sign is a symbol"},
        {{50, cmd, "`"}, std::nullopt, "the grave accent is a symbol"},
        {{96, cmd, "F5"}, std::nullopt, "more than one character"},
        {{40, 0, "K"}, std::nullopt, "no modifier"},
        {{40, shift | 0x1, "K"}, MenuKeyEquivalent{"k", shift}, "only the four modifiers count"},
        {{40, cmd, "é"}, std::nullopt, "not ASCII"},
        {{40, cmd, "e\u0301"}, MenuKeyEquivalent{"e\u0301", cmd}, "one character, ASCII first"},
        {{40, cmd, "space"}, std::nullopt, "Space is matched exactly"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuKeyEquivalent::from(c.hotKey), c.expected) << c.why;
    }
}

// One line per row: "# header", "---", "~ note", or the title with its key and symbol.
std::vector<std::string> describe(const std::vector<StatusMenuEntry>& entries) {
    // Indexed by the integer value of the item's command, so this order must match the order of
    // the command enumeration.
    static const char* names[] = {"showStrip", "searchMenus", "editStrip", "toggleApp",
                                  "snooze",    "resume",      "access",    "checkAccess",
                                  "settings",  "welcome",     "updates",   "quit"};
    std::vector<std::string> out;
    for (const auto& e : entries) {
        switch (e.kind.tag) {
            case Tag::header:
                out.push_back("# " + e.title);
                break;
            case Tag::separator:
                out.push_back("---");
                break;
            case Tag::note:
                out.push_back("~ " + e.title);
                break;
            case Tag::item: {
                // Only item rows are read through kind.command; header, separator and note rows
                // never dereference it.
                std::string line = e.title + " → " + names[static_cast<int>(*e.kind.command)];
                if (!e.key.empty()) {
                    // Modifier glyphs come before the key, as in ⌥⌘k for option plus command with
                    // K.
                    line += " [" + Keys::modifierGlyphs(e.modifiers) + e.key + "]";
                }
                if (e.symbol) {
                    line += " (" + *e.symbol + ")";
                }
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}

// The baseline is trusted, with a front app that has a bundle id, the clock at 10000 seconds, no
// snooze and updates left off.
StatusMenu::State trustedState() {
    StatusMenu::State state;
    state.hotKey = HotKey{40, cmd | opt, "K"};
    state.searchHotKey = HotKey{3, ctrl | opt, "F"};
    state.isTrusted = true;
    state.target = MenuTarget{501, "Editor", "com.example.editor"};
    state.now = Date{10'000};
    state.version = "1.4";
    return state;
}

std::vector<std::string> menuFor(const StatusMenu::State& state) {
    // Formats dates as "at" plus the raw seconds, so snooze rows can be matched exactly.
    return describe(StatusMenu::entries(state, [](Date d) {
        return "at " + std::to_string(static_cast<long>(d.secondsSince1970));
    }));
}

TEST(StatusMenu, TrustedWithUpdatesOffListsEveryCommandWithTheHotKeys) {
    // With updates off and no updater, the plain check row still appears, and a release version
    // such as 1.4 adds no version note.
    const std::vector<std::string> expected = {
        "# Vuviduzo",
        "Show Strip → showStrip [⌥⌘k]",
        "Find a Command… → searchMenus [⌃⌥f]",
        "Edit Strip… → editStrip",
        "---",
        "Turn Off for Editor → toggleApp",
        "Snooze for 1 Hour → snooze",
        "---",
        "Welcome and Tips… → welcome",
        "Check Accessibility Support… → checkAccess",
        "Settings… → settings [⌘,]",
        "Check for Updates… → updates",
        "---",
        "Quit Vuviduzo → quit [⌘q]",
    };
    EXPECT_EQ(menuFor(trustedState()), expected);
}

// Each case changes the trusted state and names the rows that differ from its menu.
TEST(StatusMenu, RowsFollowTheStateAtOpening) {
    struct Case {
        const char* why;
        std::function<void(StatusMenu::State&)> change;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Each entry changes one thing; an absent row checks only that the replaced row is gone, not
    // that the menu has no row for that command.
    const Case cases[] = {
        {"a hot key without an equivalent",
         [](auto& s) {
             // F5 has no equivalent, so Show Strip loses its key but stays in the menu.
             s.hotKey = HotKey{96, cmd, "F5"};
         },
         {"Show Strip → showStrip"},
         {"Show Strip → showStrip [⌥⌘k]"}},
        {"the front app switched off",
         [](auto& s) { s.pause.offApps = {"com.example.editor"}; },
         {"Turn On for Editor → toggleApp"},
         {"Turn Off for Editor → toggleApp"}},
        {"a target without a bundle id",
         [](auto& s) {
             // Without a bundle id there is no app to switch, so neither toggle row appears.
             s.target = MenuTarget{7, "Tool", std::nullopt};
         },
         {},
         {"Turn Off for Tool → toggleApp", "Turn On for Tool → toggleApp"}},
        {"no target", [](auto& s) { s.target.reset(); }, {}, {"Turn Off for Editor → toggleApp"}},
        {"snoozed",
         [](auto& s) { s.pause.snoozedUntil = Date{10'001}; },
         {"~ Snoozed until at 10001", "Resume → resume"},
         {"Snooze for 1 Hour → snooze"}},
        {"a snooze that ends now",
         [](auto& s) { s.pause.snoozedUntil = Date{10'000}; },
         {"Snooze for 1 Hour → snooze"},
         {"Resume → resume"}},
        {"not trusted",
         [](auto& s) { s.isTrusted = false; },
         {"Turn On Accessibility Support → access (exclamationmark.triangle)"},
         {"Check Accessibility Support… → checkAccess"}},
        {"an updater with a pending reminder",
         [](auto& s) {
             // The reminder row replaces the check row only when updates are on, an updater exists
             // and a reminder is pending; updates turned on with no updater drop the row
             // altogether.
             s.updatesEnabled = s.hasUpdater = true;
             s.reminder.isPending = true;
         },
         {"Update Available… → updates (arrow.down.circle)"},
         {"Check for Updates… → updates"}},
        {"an updater with nothing pending",
         [](auto& s) { s.updatesEnabled = s.hasUpdater = true; },
         {"Check for Updates… → updates"},
         {}},
        {"enabled, but no updater was made",
         [](auto& s) { s.updatesEnabled = true; },
         {},
         {"Check for Updates… → updates"}},
        {"a beta build",
         [](auto& s) { s.version = "2.1-Beta3"; },
         {"~ Version 2.1-Beta3 · Beta"},
         {}},
    };
    // Every case starts from a fresh baseline, so changes do not carry over between cases. A
    // snooze ending exactly now counts as over, and a version containing beta in either case adds
    // a note.
    for (const auto& c : cases) {
        auto state = trustedState();
        c.change(state);
        const auto menu = menuFor(state);
        for (const auto& row : c.present) {
            EXPECT_NE(std::find(menu.begin(), menu.end(), row), menu.end()) << c.why << ": " << row;
        }
        for (const auto& row : c.absent) {
            EXPECT_EQ(std::find(menu.begin(), menu.end(), row), menu.end()) << c.why << ": " << row;
        }
    }
}

TEST(StatusMenu, UntrustedSnoozedBetaMenuKeepsItsOrder) {
    // Combines several changes at once to pin down where each row goes: the snooze rows follow the
    // toggle row, the accessibility row gets a section of its own, and the version note sits just
    // before the updates row.
    auto state = trustedState();
    state.isTrusted = false;
    state.pause.snoozedUntil = Date{12'000};
    state.pause.offApps = {"com.example.editor"};
    state.version = "2.0beta";
    state.updatesEnabled = state.hasUpdater = true;
    state.reminder.isPending = true;
    const std::vector<std::string> expected = {
        "# Vuviduzo",
        "Show Strip → showStrip [⌥⌘k]",
        "Find a Command… → searchMenus [⌃⌥f]",
        "Edit Strip… → editStrip",
        "---",
        "Turn On for Editor → toggleApp",
        "~ Snoozed until at 12000",
        "Resume → resume",
        "---",
        "Turn On Accessibility Support → access (exclamationmark.triangle)",
        "---",
        "Welcome and Tips… → welcome",
        "Settings… → settings [⌘,]",
        "~ Version 2.0beta · Beta",
        "Update Available… → updates (arrow.down.circle)",
        "---",
        "Quit Vuviduzo → quit [⌘q]",
    };
    EXPECT_EQ(menuFor(state), expected);
}

}  // namespace
}  // namespace vz
