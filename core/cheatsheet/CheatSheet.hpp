#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Point.hpp"
#include "core/cheatsheet/CheatSheetEvent.hpp"
#include "core/cheatsheet/CheatSheetSection.hpp"
#include "core/search/PinOutcome.hpp"

namespace vz {

// The rules of the cheat sheet's content: which menu items are listed and how their shortcuts
// read, how they are grouped, filtered and spread over columns, how the selection moves, how a
// shortcut is spoken, when the pointer counts as moved, and the sentences after an add or a pin.
// Pure functions.
struct CheatSheet {
    CheatSheet() = delete;

    // The most columns the sheet uses, the rows of content each column is worth, and how far
    // the pointer travels (points) before it counts as moved.
    static constexpr int maxColumns = 3;
    static constexpr int minRowsPerColumn = 8;
    static constexpr double pointerSlop = 3;

    using Columns = std::vector<std::vector<CheatSheetSection>>;

    enum class Move : std::uint8_t { up, down, left, right };

    // What adding or pinning a command from the sheet did.
    struct AddOutcome {
        enum class Kind : std::uint8_t {
            // Pinned for every app, with the pin store's outcome.
            pin,
            // Pinned for the app (adding fell back to an app pin), with the pin store's outcome.
            appPin,
            // The app's strip is full at `limit` commands.
            setFull,
            // Added to the app's strip.
            added,
            // Already on the app's strip.
            alreadyThere,
        };

        Kind kind = Kind::added;
        // For `pin` and `appPin`.
        std::optional<PinOutcome> pinOutcome;
        // For `setFull`.
        int limit = 0;

        static AddOutcome pinned(PinOutcome outcome) { return {Kind::pin, outcome, 0}; }
        static AddOutcome appPinned(PinOutcome outcome) { return {Kind::appPin, outcome, 0}; }
        static AddOutcome full(int limit) { return {Kind::setFull, std::nullopt, limit}; }
        static AddOutcome addedToStrip() { return {Kind::added, std::nullopt, 0}; }
        static AddOutcome already() { return {Kind::alreadyThere, std::nullopt, 0}; }

        // A full strip, full pins, or no app to pin for.
        bool isError() const;

        bool operator==(const AddOutcome&) const = default;
    };

    // The sheet's sentence when there is no app to pin for: Shift-Return pins everywhere here
    // (Command-Return runs the command).
    static constexpr const char* noAppMessage =
        "This app cannot have its own pins. Use \u21E7Return to pin everywhere.";

    // The key of an item's shortcut without its modifiers (↩, F5, N); none when it has no key.
    static std::optional<std::string> keyText(const MenuItemInfo& item);
    // The modifier symbols (⌃ ⌥ ⇧ ⌘) followed by the key text; none without a key.
    static std::optional<std::string> shortcutText(const MenuItemInfo& item);

    // The search candidates of the items that have a title and a shortcut, in order.
    static std::vector<CheatSheetEntry> entries(const std::vector<MenuItemInfo>& items);
    // The entries grouped by top-level menu in menu-bar order, keeping only those whose title or
    // menu matches the query (a blank query keeps all).
    static std::vector<CheatSheetSection> sections(const std::vector<MenuItemInfo>& items,
                                                   const std::string& query);
    // The same over entries made already.
    static std::vector<CheatSheetSection> sections(const std::vector<CheatSheetEntry>& entries,
                                                   const std::string& query);
    // The sections spread over at most `maxColumns` balanced columns, never splitting one.
    static Columns columns(const std::vector<CheatSheetSection>& sections, int maxColumns);
    // Every entry, column by column, top to bottom.
    static std::vector<CheatSheetEntry> flatten(const Columns& columns);
    // The selection (an entry id) after a move: up and down run through the columns in reading
    // order and stop at the ends; left and right keep the row in the next column.
    static std::optional<std::string> move(const std::optional<std::string>& selection, Move move,
                                           const Columns& columns);

    // A shortcut read aloud: ⇧⌘N is "Shift Command N".
    static std::string spokenShortcut(const std::string& text);

    // A sheet that holding Command opened closes on its release unless it was used.
    static bool closesOnCommandRelease(bool interacted) { return !interacted; }
    // Whether the pointer moved more than the slop since `from` (always, without a `from`).
    static bool pointerMoved(const std::optional<Point>& from, Point to);

    // The sentence shown after adding or pinning the command titled `title` of `appName`.
    static std::string addMessage(const AddOutcome& outcome, const std::string& title,
                                  const std::string& appName);

    // Whether the event gives up an opening that is still reading the menus: a key or a click.
    static bool abortsPendingOpen(const CheatSheetEvent& event);
};

}  // namespace vz
