/*
 * Checks the fixed allowlist of localized Chrome tab-menu commands. The list has a single entry
 * whose titles are stored as folded keys. contains matches a bundle and an exact menu-plus-item
 * path, and canonicalPath maps a folded path back to the listed spelling. covers only asks whether
 * a path lies in the listed menu. The folding tests define what counts as the same title: trimmed,
 * lower-cased, with the trailing ellipsis dropped, the curly apostrophe made straight and
 * decomposed accents composed.
 */
#include "core/accessibility/FixedCommandAllowlist.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Path = std::vector<std::string>;
constexpr std::string_view chromeBundle = "com.google.Chrome";

TEST(FixedCommandAllowlist, TheChromeTabMenu) {
    // The list holds exactly one entry, and the index below relies on that.
    ASSERT_EQ(FixedCommandAllowlist::entries().size(), 1u);
    const auto& entry = FixedCommandAllowlist::entries()[0];
    // The count is of folded keys, so a new title that folds like one already listed would not
    // raise it.
    EXPECT_EQ(entry.titles().size(), 134u) << "no two titles fold alike";
    EXPECT_EQ(entry.menuTitles().size(), 6u);
    // englishMenu is kept in folded form, hence lower case.
    EXPECT_EQ(entry.englishMenu(), "tab");
}

TEST(FixedCommandAllowlist, Contains) {
    EXPECT_TRUE(FixedCommandAllowlist::contains(chromeBundle, {"Tab", "Pin Tab"}));
    EXPECT_TRUE(FixedCommandAllowlist::contains(chromeBundle, {"Onglet", "Épingler l’onglet"}));
    EXPECT_TRUE(FixedCommandAllowlist::contains(chromeBundle, {"タブ", "タブを固定"}));
    EXPECT_TRUE(FixedCommandAllowlist::contains(chromeBundle, {"Tab", "Tab anpinnen"}));
    // A bundle ID that extends the Chrome one still matches, so matching is not plain equality.
    // Three dots also match the listed ellipsis.
    EXPECT_TRUE(FixedCommandAllowlist::contains("com.google.Chrome.canary",
                                                {"Pestaña", "Buscar pestañas..."}));
    // Decomposed accents fold to the listed form.
    EXPECT_TRUE(
        FixedCommandAllowlist::contains(chromeBundle, {"Onglet", "E\u0301pingler l'onglet"}));

    // The path must be exactly menu plus item. A bare title, an extra third level, another app, an
    // unlisted item (Close Tab) or the wrong menu all fail.
    EXPECT_FALSE(FixedCommandAllowlist::contains(chromeBundle, {"Pin Tab"}));
    EXPECT_FALSE(FixedCommandAllowlist::contains(chromeBundle, {"Tab", "Pin Tab", "More"}));
    EXPECT_FALSE(FixedCommandAllowlist::contains("com.apple.Safari", {"Tab", "Pin Tab"}));
    EXPECT_FALSE(FixedCommandAllowlist::contains(chromeBundle, {"Tab", "Close Tab"}));
    EXPECT_FALSE(FixedCommandAllowlist::contains(chromeBundle, {"File", "Pin Tab"}));
}

TEST(FixedCommandAllowlist, CanonicalPath) {
    // canonicalPath keeps the caller's menu title as given and replaces the item with the list's
    // spelling. That spelling uses "…" and a straight apostrophe, whatever case or punctuation
    // came in.
    EXPECT_EQ(FixedCommandAllowlist::canonicalPath(chromeBundle, {"TAB", "pin tab"}),
              (Path{"TAB", "Pin Tab"}));
    EXPECT_EQ(FixedCommandAllowlist::canonicalPath(chromeBundle, {"Tab", "search tabs..."}),
              (Path{"Tab", "Search Tabs…"}));
    EXPECT_EQ(FixedCommandAllowlist::canonicalPath(chromeBundle, {"Onglet", "Épingler l’onglet"}),
              (Path{"Onglet", "Épingler l'onglet"}));
    // An unlisted item gives nullopt rather than the input path.
    EXPECT_EQ(FixedCommandAllowlist::canonicalPath(chromeBundle, {"Tab", "Close Tab"}),
              std::nullopt);
}

TEST(FixedCommandAllowlist, Covers) {
    // covers accepts any item, even Close Tab, as long as the first element is a localized tab
    // menu. A one-element path naming that menu is enough.
    EXPECT_TRUE(FixedCommandAllowlist::covers(chromeBundle, {"Tab", "Close Tab"}));
    EXPECT_TRUE(FixedCommandAllowlist::covers(chromeBundle, {"แท็บ"}));
    // Menus other than the tab menu are not covered, even when their items mention tabs or
    // settings.
    EXPECT_FALSE(FixedCommandAllowlist::covers(chromeBundle, {"Ablage", "Neuer Tab"}));
    EXPECT_FALSE(FixedCommandAllowlist::covers(chromeBundle, {"Google Chrome", "Settings…"}));
    EXPECT_TRUE(FixedCommandAllowlist::covers(chromeBundle, {"Вкладка", "Закрепить"}));
    // An empty path is not covered.
    EXPECT_FALSE(FixedCommandAllowlist::covers(chromeBundle, {}));
    EXPECT_FALSE(FixedCommandAllowlist::covers("com.apple.Safari", {"Tab", "Pin Tab"}));
}

TEST(FixedMenuCommands, Folding) {
    // folded trims spaces, lower-cases across scripts and composes the decomposed E plus acute
    // into a single é.
    EXPECT_EQ(FixedMenuCommands::folded("  Search Tabs…  "), "search tabs");
    EXPECT_EQ(FixedMenuCommands::folded("Épingler l’onglet"), "épingler l'onglet");
    EXPECT_EQ(FixedMenuCommands::folded("E\u0301PINGLER"), "\u00E9pingler");
    // Both titles fold to "pin". canonical keeps the first spelling, and titles holds the key only
    // once.
    FixedMenuCommands twice({"a"}, {"M"}, "m", {}, "a", {"Pin…", "pin"});
    EXPECT_EQ(twice.canonical().at("pin"), "Pin…") << "the first title wins";
    EXPECT_EQ(twice.titles().size(), 1u);
}

}  // namespace
}  // namespace vz
