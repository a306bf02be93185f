#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/PinScope.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

// Which menu items may become strip buttons, and which of them fill an app's row: static tests
// and word tables over menu items and their titles. Never instantiated. A strip button presses
// another app's command with one click and no confirmation, so nothing destructive, nothing
// that is the user's own content and no text the user typed is ever offered. Every table is
// built once, on first use, and never changes; everything here is pure and may run on any
// thread.
struct MenuPicker {
    MenuPicker() = delete;

    using Path = std::vector<std::string>;
    struct PathHash {
        std::size_t operator()(const Path& path) const noexcept;
    };
    using PathSet = std::unordered_set<Path, PathHash>;
    using TextSet = MenuLocalization::TextSet;
    // The path and title of a button already on the row.
    using Taken = std::pair<Path, std::string>;

    // The most buttons a row holds.
    static constexpr int defaultCap = 6;
    // The title of the system menu, the first of every menu bar.
    static constexpr std::string_view systemMenuTitle = "Apple";

    // ---- Key equivalents and destructive words -----------------------------------------------

    // The display text of a key equivalent: "⌃", "⌥", "⇧" for the Accessibility modifier bits 4, 2
    // and 1, "⌘" unless bit 8 (no Command key) is set, then the character upper-cased. None
    // without a character or when it is blank.
    static std::optional<std::string> shortcutText(std::optional<std::string_view> cmdChar,
                                                   int modifiers);

    // English verbs that name a destructive command.
    static const std::unordered_set<std::string>& destructiveVerbs();
    // Runs of English words that name a destructive command.
    static const std::vector<std::vector<std::string>>& destructivePhrases();

    // ---- Quoted text ---------------------------------------------------------------------------

    // The opening and closing quotation marks around text the user typed, in the order tried.
    static const std::vector<std::pair<std::string, std::string>>& quotePairs();
    // Where the first quoted span starts: the earliest opening mark, over all pairs, that its
    // closing partner follows somewhere later. None without such a span.
    static std::optional<std::size_t> quotedSpan(std::string_view text);
    static bool hasQuotedText(std::string_view text);
    // The text before its first quoted span, trimmed of spaces and tabs; the text unchanged when
    // it holds no quoted span.
    static std::string unquotedPrefix(std::string_view text);
    // Every component through unquotedPrefix, order and count kept.
    static std::vector<std::string> unquotedPath(const std::vector<std::string>& path);

    // ---- Screening tables ----------------------------------------------------------------------

    // Key equivalents never offered: quit, close, delete.
    static const TextSet& riskyShortcuts();
    // Key equivalents refused in the application's own menu: hide, hide others, quit and keep
    // windows.
    static const TextSet& appMenuShortcuts();
    // Key equivalents every user knows, too ordinary to choose automatically.
    static const TextSet& commonShortcuts();
    // English keys of menus that list personal content or other apps.
    static const TextSet& personalListTitles();
    // "Recent" in English, German, French, Spanish, Italian and Portuguese.
    static const TextSet& recentWords();
    // Words that name a history, bookmark or favourites list.
    static const TextSet& contentWords();
    // The content words with the words that manage such a list.
    static const TextSet& contentListWords();
    // The AI chat apps, whose menus list the user's chats.
    static const TextSet& aiAppBundleIDs();
    // English keys of the menus whose items in those apps are commands, not chats.
    static const TextSet& aiAppMenus();
    // English keys of items in those apps that walk through the user's chats or sessions.
    static const TextSet& aiAppPersonalTitles();
    // Menu paths offered although the word tests would refuse them.
    static const std::vector<Path>& curatedExceptions();
    // Words that end a same-command key.
    static const TextSet& stopWords();

    // ---- Screening -----------------------------------------------------------------------------
    // The word and title tests (safe, user content, allowed, routine, eligible) are those of a
    // MenuScreening pass; these are the tests that need no pass.

    // Whether the item's identifier is one of a menu of the user's own content.
    static bool isUserContentIdentifier(const MenuItemInfo& item);
    // One of the curated exceptions, and otherwise harmless.
    static bool isCuratedException(const MenuItemInfo& item);
    // Whether, in an AI chat app, the item is part of the user's chats.
    static bool isAIAppPersonal(const MenuItemInfo& item, std::optional<std::string_view> bundleID);
    // The items without the AI-app personal ones; unchanged for any other app.
    static std::vector<MenuItemInfo> screened(std::vector<MenuItemInfo> items,
                                              std::optional<std::string_view> bundleID);

    // ---- Automatic row choice ------------------------------------------------------------------

    class ScanScreening;

    // What a row is made from.
    struct RowRequest {
        // One scan of the app's menus, in walk order.
        std::vector<MenuItemInfo> items{};
        // The paths pinned for this app and for every app, in pin order.
        std::vector<Path> appPins{};
        std::vector<Path> globalPins{};
        // The app's built-in preset.
        std::optional<MenuPreset> preset{};
        // The preset slots the user removed, each by its main path.
        std::vector<Path> hiddenPresets{};
        // The most buttons the caller can show.
        int cap = defaultCap;
        // Paths the automatic choice must not pick.
        PathSet notAutomatic{};
        // Whether to top the row up with automatic picks.
        bool autoFill = true;
        std::optional<std::string> bundleID{};
        // What the caller learned of the app's state items over the app's run (some apps report
        // a check item as plain until it is first checked). The automatic picks pass over
        // `stateItems` as over items that hold a state, whatever the scan says of them now, and
        // take `commandItems` as commands although they hold a state now.
        PathSet stateItems{};
        PathSet commandItems{};
        // What earlier rows over the same `items` learned of them, kept by a caller that builds
        // many rows over one scan; none: the row screens the scan itself. It must have been made
        // for these very items (the same vector, unchanged).
        std::shared_ptr<ScanScreening> screened{};
    };

    // The row of buttons for one scan: the pins (this app's, then every app's), the preset's
    // slots, then, when asked, automatic picks up to the cap (never more than 6).
    static std::vector<StripButton> row(const RowRequest& request);
    // The automatic choice alone: eligible items not like a taken button or an earlier pick,
    // preferring submenu items and two-modifier shortcuts, spread across the menus.
    // It passes over items that change a setting rather than run a command (isSetting) and the
    // entries of numbered lists of documents, templates or windows: a title of a number, a space
    // and more text, in a menu that numbers its entries from 1 without a gap up to it
    // ("1 calendar.gnumeric").
    static std::vector<MenuItemInfo> pick(const std::vector<MenuItemInfo>& items, int cap,
                                          const std::vector<Taken>& taken);
    // Whether the item changes a setting: it holds a state (a check item or one value of a radio
    // group, marked or not), it shows a mark (only an item that holds a state is marked), or it
    // sits in a submenu that shows toolbars or sets view options. (A row's request can say
    // otherwise of an item's state: RowRequest::stateItems and commandItems.)
    // A button chosen for the user never silently changes one; the user may still pin it.
    static bool isSetting(const MenuItemInfo& item);

    // A button for a scanned item: its title, menu and path without quoted text.
    static StripButton button(const MenuItemInfo& item, std::optional<PinScope> pin);
    // The button of a preset slot that sends keystrokes.
    static StripButton keysButton(const PresetSlot& slot, const PresetKeys& keys);
    // Among candidates that all match a preset path, the first whose path equals it under the
    // toggle keys, else the first enabled one, else the first.
    static std::optional<MenuItemInfo> bestMatch(const std::vector<MenuItemInfo>& candidates,
                                                 const Path& path);
    // The English key of the top-level menu, U+001F, and the title's core words: two commands of
    // one menu whose titles begin alike ("Export…", "Export as PDF…") share it.
    static std::string sameCommandKey(const Path& path, std::string_view title);
    // The first word of the title's toggle key, and the second unless it is a stop word.
    static std::string coreWords(std::string_view title);
    // The key equivalent as "S#1" (character upper-cased, "#", the modifiers); none without one.
    static std::optional<std::string> shortcutKey(const MenuItemInfo& item);
    // The number of modifier keys of the item's key equivalent, Command included.
    static int modifierCount(const MenuItemInfo& item);
};

class MenuScreening;

// What the rows of one scan learn of it: the screening pass, and each item's verdicts and keys,
// found when a row first needs them. The items are known by their place in the scan.
class MenuPicker::ScanScreening {
  public:
    explicit ScanScreening(std::size_t items);
    ~ScanScreening();
    ScanScreening(const ScanScreening&) = delete;
    ScanScreening& operator=(const ScanScreening&) = delete;

    MenuScreening& screening() { return *screening_; }

    // Per item: -1 not yet known, else 0 or 1.
    std::vector<std::int8_t> allowed;
    std::vector<std::int8_t> eligible;
    // Per item: the English key and the core words of its own title, once found.
    std::vector<std::optional<std::string>> titleKeys;
    std::vector<std::optional<std::string>> coreWords;

  private:
    std::unique_ptr<MenuScreening> screening_;
};

}  // namespace vz
