#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/RGB.hpp"

namespace vz {

// The pages of the settings window, in sidebar order, with what the sidebar and its search know
// of each: the title, the intro line under it, and the words a search finds the page by.
class SettingsTab {
  public:
    enum Value { general, theme, apps, shortcuts, pins, actions, features, about };

    // The arrow keys that move the selection in the sidebar.
    enum class Direction { up, down, left, right };

    // What the pages show on this desktop, which the search finds them by: the notch's words
    // only while a display has a notch, and keys named as this desktop writes them.
    struct DesktopWords {
        // Whether a display here has a notch.
        bool anyNotch = false;
        // A text that may name keys with the core's glyphs ("Hold ⌘"), as the pages show it
        // ("Hold Ctrl"); none: as the core writes it.
        std::function<std::string(std::string_view)> keys{};

        std::string keyText(std::string_view text) const {
            return keys ? keys(text) : std::string(text);
        }
    };

    constexpr SettingsTab(Value value = general) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 8> allCases() {
        return {general, theme, apps, shortcuts, pins, actions, features, about};
    }
    // The pages laid out as a two-column grid at the top of the sidebar.
    static const std::vector<SettingsTab>& gridTabs();
    // Every other page, in page order, as one column below the grid.
    static const std::vector<SettingsTab>& listTabs();
    bool isGridTab() const;

    std::string title() const;
    // The settings window's title on this page: the page and the program ("General —
    // Vuviduzo"), as the panel's task list shows it.
    std::string windowTitle() const;
    // The symbol of the page's tile and row.
    std::string symbol() const;
    // The colour of the small tile in front of the page's row: the same in light and dark.
    RGB tileColor() const;
    // The page's intro line; none for the Strip Editor.
    std::optional<std::string> subtitle() const;
    // The page's fixed words, then the titles of the options it offers, as the page shows them
    // on this desktop.
    std::vector<std::string> keywords(const DesktopWords& here) const;
    // The title, the subtitle when there is one, then the keywords.
    std::vector<std::string> searchTexts(const DesktopWords& here) const;

    // The pages a query finds, in page order: every page for a query that is blank once spaces
    // and tabs are trimmed, else those with a search text that contains the query, ignoring case.
    static std::vector<SettingsTab> matching(std::string_view query, const DesktopWords& here);
    // The keywords shown under this page for a query: none when the query is blank or the title
    // holds it, else the keywords that hold it, in order. The subtitle is never shown this way.
    std::vector<std::string> matchedKeywords(std::string_view query,
                                             const DesktopWords& here) const;

    // The page an arrow key selects in the shown list (grid pages first, in page order): the
    // first page when the current one is not shown, the current one when nothing is.
    static SettingsTab move(Direction direction, SettingsTab from,
                            const std::vector<SettingsTab>& in);

    // Whether `text` contains `query`, ignoring case (the comparison the search uses).
    static bool contains(std::string_view text, std::string_view query);

  private:
    Value value_;
};

}  // namespace vz
