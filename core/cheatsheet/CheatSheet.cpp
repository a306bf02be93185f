/*
 * Turns menu items into cheat sheet content. keyText and shortcutText render an item's shortcut,
 * entries keeps the items that have a title and a shortcut, sections filters and groups those
 * entries by top-level menu, and columns spreads the sections over a few columns. move walks the
 * selection by entry id over that same layout, leaving out empty columns. The other functions are
 * independent rules for spoken shortcuts, pointer movement, the sentence after adding or pinning,
 * and which events abort an opening. The lookup tables are function-local statics built once on
 * first use.
 */
#include "core/cheatsheet/CheatSheet.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"
#include "core/design/WindowText.hpp"
#include "core/search/MenuSearch.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

// Menu glyph codes as the menus report them, and what they show.
const std::unordered_map<int, std::string>& glyphTable() {
    // Built by a lambda so the loop can add to the literal entries: codes 111 to 122 become F1 to
    // F12.
    static const std::unordered_map<int, std::string> table = [] {
        std::unordered_map<int, std::string> t = {
            {2, "⇥"},     {3, "⇤"},   {4, "⌤"},   {5, "⇧"},   {6, "⌃"},   {7, "⌥"},
            {9, "Space"}, {10, "⌦"},  {11, "↩"},  {12, "↩"},  {16, "↓"},  {23, "⌫"},
            {27, "⎋"},    {28, "⌧"},  {98, "⇞"},  {100, "←"}, {101, "→"}, {102, "↖"},
            {104, "↑"},   {105, "↘"}, {106, "↓"}, {107, "⇟"},
        };
        for (int n = 1; n <= 12; ++n) {
            std::string name = "F";
            name += std::to_string(n);
            t.emplace(110 + n, std::move(name));
        }
        return t;
    }();
    return table;
}

// Virtual key codes of keys without a character of their own, and what they show.
const std::unordered_map<int, std::string>& keyCodeTable() {
    static const std::unordered_map<int, std::string> table = {
        {36, "↩"},    {48, "⇥"},    {49, "Space"}, {51, "⌫"},   {53, "⎋"},   {76, "⌤"},
        {117, "⌦"},   {115, "↖"},   {119, "↘"},    {116, "⇞"},  {121, "⇟"},  {123, "←"},
        {124, "→"},   {125, "↓"},   {126, "↑"},    {122, "F1"}, {120, "F2"}, {99, "F3"},
        {118, "F4"},  {96, "F5"},   {97, "F6"},    {98, "F7"},  {100, "F8"}, {101, "F9"},
        {109, "F10"}, {103, "F11"}, {111, "F12"},
    };
    return table;
}

// The key text of a key-equivalent character that is one scalar of its own meaning; none for
// one that goes on to the general rule.
enum class Scalar : std::uint8_t { named, control, plain };

// For the characters in the switch, and for 0xF704 to 0xF70F (0xF704 minus 0xF703 gives F1), this
// writes a key name into out and returns named. A character Text::isControl accepts returns
// control, and keyText then shows no key. Everything else returns plain, and out is left
// untouched.
Scalar scalarText(char32_t c, std::string& out) {
    switch (c) {
        case 0x03:
        case 0x0D:
            out = "↩";
            return Scalar::named;
        case 0x08:
        case 0x7F:
            out = "⌫";
            return Scalar::named;
        case 0x09:
            out = "⇥";
            return Scalar::named;
        case 0x1B:
            out = "⎋";
            return Scalar::named;
        case 0x20:
            out = "Space";
            return Scalar::named;
        case 0xF700:
            out = "↑";
            return Scalar::named;
        case 0xF701:
            out = "↓";
            return Scalar::named;
        case 0xF702:
            out = "←";
            return Scalar::named;
        case 0xF703:
            out = "→";
            return Scalar::named;
        case 0xF728:
            out = "⌦";
            return Scalar::named;
        case 0xF729:
            out = "↖";
            return Scalar::named;
        case 0xF72B:
            out = "↘";
            return Scalar::named;
        case 0xF72C:
            out = "⇞";
            return Scalar::named;
        case 0xF72D:
            out = "⇟";
            return Scalar::named;
        default:
            break;
    }
    if (c >= 0xF704 && c <= 0xF70F) {
        out = "F" + std::to_string(c - 0xF703);
        return Scalar::named;
    }
    return Text::isControl(c) ? Scalar::control : Scalar::plain;
}

const std::unordered_map<std::string, std::string>& spokenSymbols() {
    static const std::unordered_map<std::string, std::string> words = {
        {"⌃", "Control"},   {"⌥", "Option"},     {"⇧", "Shift"},
        {"⌘", "Command"},   {"⌫", "Delete"},     {"⌦", "Forward Delete"},
        {"↩", "Return"},    {"⌤", "Enter"},      {"⇥", "Tab"},
        {"⎋", "Escape"},    {"←", "Left Arrow"}, {"→", "Right Arrow"},
        {"↑", "Up Arrow"},  {"↓", "Down Arrow"}, {"⇞", "Page Up"},
        {"⇟", "Page Down"}, {"↖", "Home"},       {"↘", "End"},
    };
    return words;
}

// The ids of the entries of each column that has any, column by column.
std::vector<std::vector<std::string>> columnIDs(const CheatSheet::Columns& columns) {
    std::vector<std::vector<std::string>> out;
    for (const auto& column : columns) {
        std::vector<std::string> ids;
        for (const auto& section : column) {
            for (const auto& entry : section.entries) {
                ids.push_back(entry.id());
            }
        }
        // Empty columns are dropped, so the flat indices and column numbers in move count only
        // columns that have entries.
        if (!ids.empty()) {
            out.push_back(std::move(ids));
        }
    }
    return out;
}

}  // namespace

// A pin kind is an error only when a store outcome is present and is itself an error. The final
// return covers a kind value outside the enumerators.
bool CheatSheet::AddOutcome::isError() const {
    switch (kind) {
        case Kind::setFull:
            return true;
        case Kind::pin:
        case Kind::appPin:
            return pinOutcome && pinOutcome->isError();
        case Kind::added:
        case Kind::alreadyThere:
            return false;
    }
    return false;
}

// Tries the menu glyph code first, then the virtual key code, then the key character, so a table
// match wins even when a character is also set.
std::optional<std::string> CheatSheet::keyText(const MenuItemInfo& item) {
    if (item.cmdGlyph) {
        const auto& glyphs = glyphTable();
        if (auto found = glyphs.find(*item.cmdGlyph); found != glyphs.end()) {
            return found->second;
        }
    }
    if (item.cmdVirtualKey) {
        const auto& codes = keyCodeTable();
        if (auto found = codes.find(*item.cmdVirtualKey); found != codes.end()) {
            return found->second;
        }
    }
    if (!item.cmdChar || item.cmdChar->empty()) {
        return std::nullopt;
    }
    const std::vector<char32_t> scalars = Text::codePoints(*item.cmdChar);
    // Only a character of exactly one scalar gets the named lookup: a control scalar means no
    // shortcut, and a plain one falls through to the general rule below.
    if (scalars.size() == 1) {
        std::string named;
        switch (scalarText(scalars.front(), named)) {
            case Scalar::named:
                return named;
            case Scalar::control:
                return std::nullopt;
            case Scalar::plain:
                break;
        }
    }
    // Characters of several scalars, and plain ones, are trimmed and upper-cased; text that trims
    // to nothing gives none.
    const std::string trimmed = Text::trimmingWhitespace(*item.cmdChar);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return Text::uppercased(trimmed);
}

std::optional<std::string> CheatSheet::shortcutText(const MenuItemInfo& item) {
    auto key = keyText(item);
    if (!key) {
        return std::nullopt;
    }
    // Only an item with a key gets the modifier prefix, so modifiers without a key give no
    // shortcut.
    return Keys::modifierGlyphs(Keys::modifiersOfMenuItem(item.modifiers)) + *key;
}

std::vector<CheatSheetEntry> CheatSheet::entries(const std::vector<MenuItemInfo>& items) {
    std::vector<CheatSheetEntry> out;
    for (auto& candidate : MenuSearch::candidates(items)) {
        if (Text::trimmingWhitespace(candidate.title).empty()) {
            continue;
        }
        auto shortcut = shortcutText(candidate);
        if (!shortcut) {
            continue;
        }
        out.push_back(CheatSheetEntry{std::move(candidate), std::move(*shortcut)});
    }
    return out;
}

std::vector<CheatSheetSection> CheatSheet::sections(const std::vector<MenuItemInfo>& items,
                                                    const std::string& query) {
    return sections(entries(items), query);
}

std::vector<CheatSheetSection> CheatSheet::sections(const std::vector<CheatSheetEntry>& entries,
                                                    const std::string& query) {
    // A query of only whitespace and newlines counts as blank and keeps every entry.
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(query);
    struct Group {
        CheatSheetSection section;
        int order = 0;
        std::size_t first = 0;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> byMenu;
    for (const auto& entry : entries) {
        // An entry stays when MenuSearch::score gives a result for its title or for its menu's
        // name, so a query matching a menu name keeps that whole menu.
        if (!trimmed.empty() && !MenuSearch::score(trimmed, entry.title()) &&
            !MenuSearch::score(trimmed, entry.item.menu)) {
            continue;
        }
        // Groups are keyed by menu name and created in order of first appearance. Later entries of
        // the same menu join that group wherever they occur in the input.
        auto [found, added] = byMenu.try_emplace(entry.item.menu, groups.size());
        if (added) {
            groups.push_back(
                Group{CheatSheetSection{entry.item.menu, {}}, entry.item.menuIndex, groups.size()});
        }
        groups[found->second].section.entries.push_back(entry);
    }
    // Each group sorts by the menuIndex of its first entry; the stable sort keeps first-appearance
    // order among equal indices.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.order < b.order;  // ties keep their first appearance
    });
    std::vector<CheatSheetSection> out;
    out.reserve(groups.size());
    for (auto& group : groups) {
        out.push_back(std::move(group.section));
    }
    return out;
}

CheatSheet::Columns CheatSheet::columns(const std::vector<CheatSheetSection>& sections,
                                        int maxColumns) {
    if (sections.empty()) {
        return {};
    }
    std::vector<int> heights;
    int total = 0;
    int tallest = 0;
    for (const auto& section : sections) {
        // A section with 5 entries is 6 rows high.
        const int height = static_cast<int>(section.entries.size()) + 1;  // the heading's row
        heights.push_back(height);
        total += height;
        tallest = std::max(tallest, height);
    }
    const int count = static_cast<int>(sections.size());
    // k is the row total divided by minRowsPerColumn, rounded up and capped by maxColumns; for
    // example, 18 rows gives 3. With k below 2, or fewer than two sections, every section goes in
    // one column.
    int k = std::min(maxColumns, (total + minRowsPerColumn - 1) / minRowsPerColumn);
    if (k < 1 || std::min(k, count) < 2) {
        return {sections};
    }
    k = std::min(k, count);

    // Fills the columns in order, starting a new one whenever the next section would pass the
    // limit; a section alone may pass it.
    auto fill = [&](int limit) {
        // Greedy filling starts a new column only when the next section would pass the limit and
        // the current column already holds something. So no section is split, and a section taller
        // than the limit gets a column to itself.
        std::vector<std::vector<std::size_t>> placed(1);
        int height = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (height + heights[i] > limit && !placed.back().empty()) {
                placed.emplace_back();
                height = 0;
            }
            placed.back().push_back(i);
            height += heights[i];
        }
        return placed;
    };
    // The limit starts at the larger of an even share and the tallest section and rises one row at
    // a time, so the first limit whose fill needs at most k columns is the lowest one. For
    // example, heights 10, 3, 3 with k = 2 start at 10 and fill [10] and [3, 3].
    for (int limit = std::max((total + k - 1) / k, tallest); limit <= total; ++limit) {
        const auto placed = fill(limit);
        if (static_cast<int>(placed.size()) <= k) {
            Columns out;
            for (const auto& column : placed) {
                auto& target = out.emplace_back();
                for (std::size_t index : column) {
                    target.push_back(sections[index]);
                }
            }
            return out;
        }
    }
    return {sections};
}

std::vector<CheatSheetEntry> CheatSheet::flatten(const Columns& columns) {
    std::vector<CheatSheetEntry> out;
    for (const auto& column : columns) {
        for (const auto& section : column) {
            out.insert(out.end(), section.entries.begin(), section.entries.end());
        }
    }
    return out;
}

std::optional<std::string> CheatSheet::move(const std::optional<std::string>& selection, Move move,
                                            const Columns& columns) {
    const auto ids = columnIDs(columns);
    std::vector<std::string> all;
    for (const auto& column : ids) {
        all.insert(all.end(), column.begin(), column.end());
    }
    if (all.empty()) {
        return std::nullopt;
    }
    // A missing or unknown selection enters at the first entry on down or right, and at the last
    // entry on up or left.
    const auto at = selection ? std::find(all.begin(), all.end(), *selection) : all.end();
    if (at == all.end()) {
        return (move == Move::down || move == Move::right) ? all.front() : all.back();
    }
    const auto index = static_cast<std::size_t>(at - all.begin());
    switch (move) {
        case Move::down:
            // Up and down step through the flattened reading order and stay put at either end.
            return all[std::min(index + 1, all.size() - 1)];
        case Move::up:
            return all[index == 0 ? 0 : index - 1];
        case Move::left:
        case Move::right:
            break;
    }
    // The column and row of the selection, among the columns that have entries.
    std::size_t column = 0;
    // Subtracting each column's size from the flat index gives the column and row: with sizes 4
    // and 2, index 5 is column 1, row 1.
    std::size_t row = index;
    while (row >= ids[column].size()) {
        row -= ids[column].size();
        ++column;
    }
    // At the leftmost or rightmost column, the selection comes back unchanged.
    if (move == Move::left ? column == 0 : column + 1 >= ids.size()) {
        return selection;
    }
    const auto& target = ids[move == Move::left ? column - 1 : column + 1];
    // The row is clamped to the target column's last entry, so moving from row 6 into a column of
    // 3 lands on its third entry.
    return target[std::min(row, target.size() - 1)];
}

std::string CheatSheet::spokenShortcut(const std::string& text) {
    const auto& symbols = spokenSymbols();
    std::vector<std::string> words;
    std::string run;
    // Graphemes that are not symbols gather into one word until the next symbol, so "⌘F12" reads
    // "Command F12".
    for (const std::string& character : Text::graphemes(text)) {
        auto found = symbols.find(character);
        if (found == symbols.end()) {
            run += character;
            continue;
        }
        if (!run.empty()) {
            words.push_back(std::move(run));
            run.clear();
        }
        words.push_back(found->second);
    }
    if (!run.empty()) {
        words.push_back(std::move(run));
    }
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) {
            out += ' ';
        }
        out += word;
    }
    return out;
}

bool CheatSheet::pointerMoved(const std::optional<Point>& from, Point to) {
    if (!from) {
        return true;
    }
    // The straight-line distance must be strictly more than pointerSlop: a move of (2, 2) is about
    // 2.83 points and does not count.
    return std::hypot(to.x - from->x, to.y - from->y) > pointerSlop;
}

std::string CheatSheet::addMessage(const AddOutcome& outcome, const std::string& title,
                                   const std::string& appName) {
    const std::string apps = WindowText::possessive(appName);
    const std::string quoted = "\u201C" + title + "\u201D";
    switch (outcome.kind) {
        case AddOutcome::Kind::setFull:
            return apps + " strip is full (" + std::to_string(outcome.limit) +
                   "). Remove a command in Settings, then try again.";
        case AddOutcome::Kind::added:
            return "Added " + quoted + " to " + apps + " strip.";
        case AddOutcome::Kind::alreadyThere:
            return quoted + " is already on " + apps + " strip.";
        case AddOutcome::Kind::pin:
        case AddOutcome::Kind::appPin:
            break;
    }
    // A pin kind without a store outcome is treated as noApp.
    const PinOutcome pin = outcome.pinOutcome.value_or(PinOutcome{PinOutcome::noApp});
    if (pin.kind == PinOutcome::noApp) {
        // The search panel's sentence names its own key for pinning everywhere; here that key
        // runs the command.
        return noAppMessage;
    }
    // Any other pin outcome writes its own sentence, with global scope for pin and app scope for
    // appPin.
    return pin.message(
        title, outcome.kind == AddOutcome::Kind::pin ? PinScope::global : PinScope::app, appName);
}

bool CheatSheet::abortsPendingOpen(const CheatSheetEvent& event) {
    return event.kind == CheatSheetEvent::Kind::keyDown ||
           event.kind == CheatSheetEvent::Kind::mouseDown;
}

}  // namespace vz
