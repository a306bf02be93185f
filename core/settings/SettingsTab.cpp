/*
 * Gives each settings page its fixed data (title, symbol, tile colour, intro line) and the words
 * the sidebar's search looks through. A page's search texts are its title, its subtitle if any,
 * then its keywords. Keywords are rebuilt on each call from the DesktopWords, so the notch words
 * and key names follow the desktop. matching filters allCases by a case-insensitive substring
 * test, and matchedKeywords picks the words listed under a page. move turns an arrow key into the
 * next page of a shown list whose grid pages come first, two per row.
 */
#include "core/settings/SettingsTab.hpp"

#include <algorithm>

#include "core/base/Text.hpp"
#include "core/cheatsheet/CheatSheetTriggerMode.hpp"
#include "core/configuration/CustomActionKind.hpp"
#include "core/design/StripTheme.hpp"
#include "core/design/WindowPalette.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
#include "core/shell/UpdateChannel.hpp"

namespace vz {

namespace {

// Appends the titles of every case of an enumeration with titles.
template <class Enumeration>
void appendTitles(std::vector<std::string>& words) {
    // Each case is wrapped in Enumeration before title() is called. Titles land in allCases order,
    // after the words already in the list.
    for (const auto value : Enumeration::allCases()) {
        words.push_back(Enumeration(value).title());
    }
}

}  // namespace

const std::vector<SettingsTab>& SettingsTab::gridTabs() {
    // Built once on first use and returned by reference. These four are also the first four of
    // allCases, so in any page-ordered list the grid pages come first, which move depends on.
    static const std::vector<SettingsTab> tabs = {general, theme, apps, shortcuts};
    return tabs;
}

const std::vector<SettingsTab>& SettingsTab::listTabs() {
    // Derived from allCases rather than listed, so a page that is not in gridTabs lands here in
    // page order. The lambda runs once, on the first call.
    static const std::vector<SettingsTab> tabs = [] {
        std::vector<SettingsTab> out;
        for (const auto value : allCases()) {
            if (!SettingsTab(value).isGridTab()) {
                out.emplace_back(value);
            }
        }
        return out;
    }();
    return tabs;
}

// A linear search of the four grid pages. It is called once per page by listTabs,
// SettingsSidebarList::of and move.
bool SettingsTab::isGridTab() const {
    const auto& grid = gridTabs();
    return std::find(grid.begin(), grid.end(), *this) != grid.end();
}

std::string SettingsTab::title() const {
    switch (value_) {
        case general:
            return "General";
        case theme:
            return "Theme";
        case apps:
            return "Strip Editor";
        case shortcuts:
            return "Shortcuts";
        case pins:
            return "Pins";
        case actions:
            return "Custom Commands";
        case features:
            return "Features & Access";
        case about:
            return "About";
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer; every
    // named case returns inside the switch.
    return "General";
}

std::string SettingsTab::windowTitle() const {
    // The page title followed by " — Vuviduzo", for example "Theme — Vuviduzo".
    return title() + " — Vuviduzo";
}

std::string SettingsTab::symbol() const {
    switch (value_) {
        case general:
            return "gearshape";
        case theme:
            return "circle.lefthalf.filled";
        case apps:
            return "rectangle.3.group";
        case shortcuts:
            return "keyboard";
        case pins:
            return "pin";
        case actions:
            return "bolt";
        case features:
            return "switch.2";
        case about:
            return "info.circle";
    }
    // As in title, the trailing return covers only values outside the enumeration.
    return "gearshape";
}

// Every page but about takes a colour from a light palette, and about takes the dark palette's
// selection colour. The result never depends on the current appearance. general, theme, apps and
// shortcuts all fall to default and share the light ink colour.
RGB SettingsTab::tileColor() const {
    using Colors = DesignTokens::ZezizIdu::Colors;
    switch (value_) {
        case pins:
            return Colors::light().accent;
        case actions:
            return WindowPalette::light().warning;
        case features:
            return WindowPalette::light().success;
        case about:
            return Colors::dark().selection;
        default:
            return Colors::light().ink;
    }
}

std::optional<std::string> SettingsTab::subtitle() const {
    switch (value_) {
        case general:
            return "When the strip opens, where, and when it hides.";
        case theme:
            return "How the strip, the Undo pill and menu search look over your screen.";
        case apps:
            // With no subtitle, searchTexts holds only the title and keywords for the Strip
            // Editor.
            return std::nullopt;
        case shortcuts:
            return "Keys that open the strip, search menus, or run one command.";
        case pins:
            return "Menu commands you keep on the strip, in their order.";
        case actions:
            return "Your own commands: keys, a link, an app or a script.";
        case features:
            return "What Vuviduzo may read, and the extras it adds to the strip.";
        case about:
            return "The version you run, updates, and the welcome tour.";
    }
    return std::nullopt;
}

// Builds the page's word list, then passes every word through here.keyText, so searched key names
// match what the page shows on this desktop.
std::vector<std::string> SettingsTab::keywords(const DesktopWords& here) const {
    std::vector<std::string> words;
    switch (value_) {
        case general:
            words = {"Startup", "Open Vuviduzo at login", "Autostart",     "Turn Off", "Why?",
                     "Opening", "Show strip on",          "Strip position"};
            // The hover switch shows only where a display has a notch to rest the pointer on.
            if (here.anyNotch) {
                // Without a notch these three words are left out, so General is not found through
                // them.
                words.insert(words.end(),
                             {"Open from the notch (rest the pointer or click)", "Hover", "Notch"});
            }
            words.insert(words.end(), {"Display", "Screen", "Hiding", "After the pointer leaves",
                                       "When opened by shortcut, unused for", "Delay", "Turned off",
                                       "Off for these apps", "Turn On", "Snooze", "Resume",
                                       "Exclude", "Ignore", "Updates", "Update channel"});
            // The screen choices as the picker names them here.
            for (const auto choice : StripScreenChoice::allCases()) {
                // The title takes anyNotch, so the names searched are the ones the picker shows on
                // this desktop.
                words.push_back(StripScreenChoice(choice).title(here.anyNotch));
            }
            // Option titles follow the fixed words, in each enumeration's case order.
            appendTitles<StripPosition>(words);
            appendTitles<UpdateChannel>(words);
            break;
        // Both "Selection colour" and "Selection color" are listed, so either spelling finds
        // Theme.
        case theme:
            // No "Accessibility…": windows here draw no glass, so the page offers no link to
            // the display settings that would change it.
            words = {"Style",      "Preview",          "Appearance",
                     "Glass tint", "Selection colour", "Selection color",
                     "Reset",      "Show on Screen"};
            appendTitles<StripTheme::Style>(words);
            appendTitles<StripTheme::Appearance>(words);
            appendTitles<StripTheme::GlassTint>(words);
            appendTitles<StripTheme::SelectionColor>(words);
            break;
        case apps:
            // The Strip Editor has no subtitle, so these words and its title are all the search
            // knows of it.
            words = {"Your strip",
                     "Strip for",
                     "Every App",
                     "Other App…",
                     "Undo",
                     "Redo",
                     "Import Strip…",
                     "Export",
                     "Make it yours",
                     "Browse all commands",
                     "Also available",
                     "Create a custom command…",
                     "Fill empty places with the app's menu commands",
                     "Selected command",
                     "Show in",
                     "Symbol",
                     "Shortcut",
                     "Drag to arrange",
                     "Move Left",
                     "Move Right"};
            break;
        case shortcuts:
            // "Hot keys" as well as "Hotkey": a person writes the word either way.
            words = {"Strip and search",  "Restore Defaults", "Show or hide the strip",
                     "Search the menus",  "Cheat sheet",      "Show the app’s shortcuts",
                     "Command shortcuts", "Hotkey",           "Hot keys",
                     "Keyboard"};
            // These titles are added as they are; the keyText pass after the switch rewrites any
            // key glyphs they hold.
            appendTitles<CheatSheetTriggerMode>(words);
            break;
        case pins:
            // "Search the menus" is also a Shortcuts word, so that query finds both pages.
            words = {"Pins for every app",
                     "Pins for",
                     "Removed default commands",
                     "Restore",
                     "Move Up",
                     "Move Down",
                     "Remove pin",
                     "Search the menus"};
            break;
        case actions:
            words = {"Your custom commands",
                     "New Custom Command…",
                     "Edit Strip…",
                     "Show in strip",
                     "Edit…",
                     "Delete",
                     "Script",
                     "Link",
                     "Keys"};
            // Only the kinds a command can have here (no Shortcuts app, no AppleScript).
            for (const auto kind : CustomActionKind::allCases()) {
                // Kinds for which runsHere is false add no title.
                if (CustomActionKind(kind).runsHere()) {
                    words.push_back(CustomActionKind(kind).title());
                }
            }
            break;
        case features:
            // "Permission" as well: a person may look for access by that word.
            words = {"Accessibility",
                     "Accessibility support",
                     "Permission",
                     "Turn On Accessibility Support",
                     "Strip",
                     "Commands for what is selected",
                     "Live controls",
                     "Suggestions",
                     "Suggest commands for the strip",
                     "Add suggestions automatically",
                     "Usage data",
                     "Clear Usage Data…",
                     "Meetings",
                     "Meeting mode",
                     "Browser meetings (Chrome, Chromium)",
                     "How detection works",
                     "Privacy"};
            break;
        case about:
            // "Privacy" and "Updates" also appear on other pages, so those queries list more than
            // one page.
            words = {"Version",
                     "Updates",
                     "Welcome",
                     "Show Welcome…",
                     "Check for Updates…",
                     "Automatically check for updates",
                     "Privacy"};
            break;
    }
    // A word that names keys ("Hold ⌘" of the cheat sheet's picker) reads as the page shows it.
    for (auto& word : words) {
        // keyText returns the word unchanged when here.keys is empty, so a default DesktopWords
        // leaves every word as written.
        word = here.keyText(word);
    }
    return words;
}

std::vector<std::string> SettingsTab::searchTexts(const DesktopWords& here) const {
    // The title always comes first, followed by the subtitle when there is one.
    std::vector<std::string> texts = {title()};
    if (auto line = subtitle()) {
        texts.push_back(std::move(*line));
    }
    auto words = keywords(here);
    texts.insert(texts.end(), std::make_move_iterator(words.begin()),
                 std::make_move_iterator(words.end()));
    return texts;
}

bool SettingsTab::contains(std::string_view text, std::string_view query) {
    // Both sides are lowercased and then searched as a plain substring. An empty query would match
    // any text, but neither caller passes one, because both return or branch on a blank trimmed
    // query first.
    return Text::lowercased(text).find(Text::lowercased(query)) != std::string::npos;
}

std::vector<SettingsTab> SettingsTab::matching(std::string_view query, const DesktopWords& here) {
    // Trimming first means " theme " finds Theme, and a query of only whitespace lists every page.
    const std::string trimmed = Text::trimmingWhitespace(query);
    std::vector<SettingsTab> found;
    for (const auto value : allCases()) {
        const SettingsTab tab(value);
        // The blank case is checked inside the loop so the pages still come in allCases order;
        // searchTexts is never built for it.
        if (trimmed.empty()) {
            found.push_back(tab);
            continue;
        }
        // Keywords, with their keyText pass, are rebuilt for each page on each call.
        const auto texts = tab.searchTexts(here);
        if (std::any_of(texts.begin(), texts.end(),
                        [&](const std::string& text) { return contains(text, trimmed); })) {
            found.push_back(tab);
        }
    }
    return found;
}

std::vector<std::string> SettingsTab::matchedKeywords(std::string_view query,
                                                      const DesktopWords& here) const {
    const std::string trimmed = Text::trimmingWhitespace(query);
    // When the title matches, no keywords are listed. For example, "gen" under General gives none,
    // while "snooze" under General gives {"Snooze"}.
    if (trimmed.empty() || contains(title(), trimmed)) {
        return {};
    }
    std::vector<std::string> shown;
    // Words are moved out of the temporary list that keywords returns.
    for (auto& word : keywords(here)) {
        if (contains(word, trimmed)) {
            shown.push_back(std::move(word));
        }
    }
    return shown;
}

SettingsTab SettingsTab::move(Direction direction, SettingsTab from,
                              const std::vector<SettingsTab>& in) {
    if (in.empty()) {
        return from;
    }
    // A page that the search filtered out gives the first shown page.
    const auto at = std::find(in.begin(), in.end(), from);
    if (at == in.end()) {
        return in.front();
    }
    const auto i = static_cast<long>(at - in.begin());
    // grid counts the grid pages in `in`. The index arithmetic below treats them as the first
    // `grid` entries, which holds for lists in page order.
    const auto grid = static_cast<long>(
        std::count_if(in.begin(), in.end(), [](SettingsTab tab) { return tab.isGridTab(); }));
    long target = i;
    switch (direction) {
        // Up in the grid goes to the same column one row up (i - 2). From the first list row it
        // goes to the first cell of the grid's last row: grid 4, i 4 gives (3 / 2) * 2 = 2, and
        // grid 3, i 3 gives 2. Further down the list it is the row above. With no grid pages, i 0
        // gives 0.
        case Direction::up:
            if (i < grid) {
                target = i - 2;
            } else if (i == grid) {
                // The first cell of the grid's last row.
                target = i - 1 < 0 ? 0 : ((i - 1) / 2) * 2;
            } else {
                target = i - 1;
            }
            break;
        case Direction::down:
            // Down in the grid moves two on while a row follows. From the grid's last row it jumps
            // to the first list row: with grid 3, i 1 has no cell below and goes to 3. In the list
            // it is the next row.
            if (i < grid - 2) {
                target = i + 2;
            } else if (i + 1 < grid) {
                target = grid;
            } else {
                target = i + 1;
            }
            break;
        case Direction::left:
            // Left and right step through page order, so right from a grid row's second cell lands
            // on the next row's first cell.
            target = i - 1;
            break;
        case Direction::right:
            target = i + 1;
            break;
    }
    // Clamping keeps the result inside the list: up from the top row (0 - 2) stays at 0, and down
    // or right from the last page stays there. `in` is non-empty here, so size - 1 is at least 0.
    target = std::clamp(target, 0L, static_cast<long>(in.size()) - 1);
    return in[static_cast<std::size_t>(target)];
}

}  // namespace vz
