/*
 * Checks the built-in menu presets and the rules that match a preset's menu paths to an app's real
 * menu items. MenuPreset::all joins three core presets with MorePresets in a fixed order. Each
 * preset has slots whose paths are alternatives for one button, and a slot can instead carry a
 * keys path that sends a recorded shortcut. toggleKey, sameSlot, matches and resolve reduce a
 * title to a lowercase key where a toggle word such as Show or Hide becomes one pair, so either
 * state of an item, or a localized title, finds the same slot.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/configuration/MorePresets.hpp"

namespace vz {
namespace {

using Path = MenuPreset::Path;

// A keys path is exactly two parts, the PresetKeys marker and then the slot's label, and the keys
// are later looked up by that label.
Path keysPath(const char* label) {
    return {std::string(PresetKeys::pathMarker), label};
}

// The counts fix the layout: 3 core presets plus 27 more make 30. The more presets hold 6 or 7
// slots each, 172 in total, and no bundle id appears twice. more() must return the very object
// MorePresets::all returns, not a copy.
TEST(MenuPreset, AllStartsWithTheCorePresetsThenTheMoreOnes) {
    const auto& all = MenuPreset::all();
    const auto& more = MorePresets::all();
    ASSERT_EQ(more.size(), 27u);
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(all[0], MenuPreset::safari());
    EXPECT_EQ(all[1], MenuPreset::finder());
    EXPECT_EQ(all[2], MenuPreset::preview());
    EXPECT_TRUE(std::equal(more.begin(), more.end(), all.begin() + 3));
    EXPECT_EQ(&MenuPreset::more(), &more);
    EXPECT_EQ(more.front().bundleID, "com.google.Chrome");
    EXPECT_EQ(more.back().bundleID, "com.postmanlabs.mac");

    std::set<std::string> ids;
    std::size_t moreSlots = 0;
    for (const auto& preset : more) {
        moreSlots += preset.slots.size();
        EXPECT_TRUE(preset.slots.size() == 6 || preset.slots.size() == 7) << preset.bundleID;
    }
    for (const auto& preset : all) {
        EXPECT_TRUE(ids.insert(preset.bundleID).second) << preset.bundleID;
    }
    EXPECT_EQ(moreSlots, 172u);
}

// Lookup is by exact bundle id, so a lowercased Safari id misses, and passing no id yields no
// preset.
TEST(MenuPreset, PresetForBundleID) {
    EXPECT_EQ(MenuPreset::preset(std::nullopt), std::nullopt);
    EXPECT_EQ(MenuPreset::preset("com.apple.safari"), std::nullopt);  // case-sensitive
    EXPECT_EQ(MenuPreset::preset("com.example.none"), std::nullopt);
    EXPECT_EQ(MenuPreset::preset("com.apple.Safari"), MenuPreset::safari());
    EXPECT_EQ(MenuPreset::preset("com.microsoft.Excel"), MorePresets::excel());
}

// Every more slot needs a label of at most 11 graphemes, a symbol, one to four paths, and fixed
// left unset. A keys-only slot holds only the marker path for its own label and must have keys.
// Every step of a keyed more slot goes through the event tap.
TEST(MorePresets, SlotsAreWellFormed) {
    std::size_t keyed = 0;
    for (const auto& preset : MorePresets::all()) {
        for (const auto& slot : preset.slots) {
            ASSERT_TRUE(slot.label) << preset.bundleID;
            EXPECT_LE(Text::graphemeCount(*slot.label), 11u) << *slot.label;
            EXPECT_FALSE(slot.symbol.empty());
            EXPECT_FALSE(slot.fixed);
            ASSERT_FALSE(slot.paths.empty()) << *slot.label;
            EXPECT_LE(slot.paths.size(), 4u);
            if (slot.isKeysOnly()) {
                EXPECT_EQ(slot.paths, std::vector<Path>{keysPath(slot.label->c_str())});
                EXPECT_TRUE(slot.keys) << *slot.label;
            }
            if (slot.keys) {
                ++keyed;
                for (const auto& step : slot.keys->steps) {
                    EXPECT_TRUE(step.viaEventTap()) << *slot.label;
                }
            }
        }
    }
    // Every chord text of the tables parsed: VS Code and Cursor six each, Figma six, Slack five.
    EXPECT_EQ(keyed, 23u);
    // VS Code and Cursor share one slot table but keep separate bundle ids.
    EXPECT_EQ(MorePresets::vsCode().slots, MorePresets::cursor().slots);
    EXPECT_NE(MorePresets::vsCode().bundleID, MorePresets::cursor().bundleID);

    // A chord's display text separates its strokes with a space, as in ⌘K Z.
    const auto& zen = MorePresets::vsCode().slots[3];
    EXPECT_EQ(zen.paths, (std::vector<Path>{{"View", "Appearance", "Zen Mode"}}));
    ASSERT_TRUE(zen.keys);
    EXPECT_TRUE(zen.keys->isChord());
    EXPECT_EQ(zen.keys->displayText(), "⌘K Z");

    // The alternatives cover both toggle states, as well as a menu that splits the title into a
    // submenu.
    const auto& unread = MorePresets::mail().slots[2];
    EXPECT_EQ(unread.paths, (std::vector<Path>{{"Message", "Mark as Unread"},
                                               {"Message", "Mark as Read"},
                                               {"Message", "Mark", "as Unread"},
                                               {"Message", "Mark", "as Read"}}));
    const auto& slackKeys = MorePresets::slack().slots;
    for (std::size_t i : {0u, 1u, 5u}) {
        EXPECT_TRUE(slackKeys[i].isKeysOnly()) << i;
        EXPECT_TRUE(MenuPreset::isKeysPath(slackKeys[i].paths[0]));
    }
}

// Unlike the more presets, keys in the core presets are sent to the app rather than through the
// event tap. Six of their slots have keys, and Finder's third slot is keys-only.
TEST(MenuPreset, CorePresetKeysAreSentToTheApp) {
    std::size_t keyed = 0;
    for (const auto* preset :
         {&MenuPreset::safari(), &MenuPreset::finder(), &MenuPreset::preview()}) {
        for (const auto& slot : preset->slots) {
            if (slot.keys) {
                ++keyed;
                EXPECT_FALSE(slot.keys->steps[0].viaEventTap());
            }
        }
    }
    EXPECT_EQ(keyed, 6u);
    EXPECT_EQ(MenuPreset::finder().slots[2].paths, std::vector<Path>{keysPath("Hidden Files")});
}

// The first word, or the pair Turn On or Turn Off, is replaced by its toggle pair only when it
// stands as a whole word, so Showcase, Turnip and Pinned are just lowercased. The rest is
// lowercased and a trailing ellipsis dropped. Only the one space after the word is consumed, so a
// double space leaves one behind. Non-English titles reach the same keys through the localization
// table.
TEST(MenuPreset, ToggleKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"Show", "show/hide"},
        {"Hide", "show/hide"},
        {"Showcase", "showcase"},
        {"Unpin Tab", "pin/unpin tab"},
        {"Pin Tab", "pin/unpin tab"},
        {"Exit Full Screen", "enter/exit full screen"},
        {"Enter Full Screen", "enter/exit full screen"},
        {"Hide Sidebar…", "show/hide sidebar"},
        {"Turn Off Wi-Fi", "turn on/turn off wi-fi"},
        {"Turn On", "turn on/turn off"},
        {"Turnip", "turnip"},
        {"Unmute", "mute/unmute"},
        {"Stop Recording", "start/stop recording"},
        {"Unfreeze Panes", "freeze/unfreeze panes"},
        {"Seitenleiste ausblenden", "show/hide sidebar"},  // through the localization table
        {"ตรึงแนว", "freeze/unfreeze panes"},
        {"Pinned", "pinned"},
        {"Show  Two", "show/hide  two"},  // only the first space belongs to the word
        {"", ""},
    };
    for (const auto& [title, key] : cases) {
        EXPECT_EQ(MenuPreset::toggleKey(title), key) << title;
    }
}

// Paths are compared part by part through their toggle keys, localized menu names included. A
// different depth or a different item is not the same slot, while two empty paths are.
TEST(MenuPreset, SameSlot) {
    EXPECT_TRUE(MenuPreset::sameSlot({"View", "Hide Sidebar"}, {"View", "Show Sidebar"}));
    EXPECT_TRUE(
        MenuPreset::sameSlot({"Darstellung", "Seitenleiste einblenden"}, {"View", "Hide Sidebar"}));
    EXPECT_FALSE(MenuPreset::sameSlot({"View", "Show Sidebar"}, {"Show Sidebar"}));
    EXPECT_FALSE(MenuPreset::sameSlot({"View", "Show Sidebar"}, {"View", "Show Ruler"}));
    EXPECT_TRUE(MenuPreset::sameSlot({}, {}));
}

// The depths must match, and the item's title must begin with the preset's key and either end
// there or go on with a non-word character. An ellipsis, a space or a hyphen passes; a letter, a
// digit, an accented letter or a combining mark fails. An empty preset key, as from a bare
// ellipsis, never matches, and neither do empty paths.
TEST(MenuPreset, MatchesAtAWordBoundary) {
    struct Case {
        Path item;
        Path preset;
        bool matches;
    };
    const Case cases[] = {
        {{"File", "Export as PDF…"}, {"File", "Export as PDF"}, true},
        {{"View", "Show Markup Toolbar (Beta)"}, {"View", "Show Markup Toolbar"}, true},
        {{"View", "Hide Sidebar"}, {"View", "Show Sidebar"}, true},
        {{"Darstellung", "Seitenleiste einblenden"}, {"View", "Show Sidebar"}, true},
        {{"File", "Export-PDF"}, {"File", "Export"}, true},
        {{"Tools", "Adjust Size2"}, {"Tools", "Adjust Size"}, false},
        {{"File", "Exports"}, {"File", "Export"}, false},
        {{"File", "Exporté"}, {"File", "Export"}, false},
        {{"View", "Zoom\u0301 In"}, {"View", "Zoom"}, false},  // ends inside a character
        {{"File", "Export"}, {"File", "Export as PDF"}, false},
        {{"Export"}, {"File", "Export"}, false},
        {{}, {}, false},
        {{"File", "Save"}, {"File", "…"}, false},  // the preset key is empty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuPreset::matches(c.item, c.preset), c.matches)
            << (c.item.empty() ? "" : c.item.back());
    }
}

// An exact title wins over an earlier toggle counterpart, so index 1 is returned. A counterpart or
// a localized title is accepted when it is the only candidate. A title may go on with a quoted
// argument, but not with a further word such as Images.
TEST(MenuPreset, Resolve) {
    const std::vector<std::string> sidebar = {"Hide Sidebar", "Show Sidebar"};
    EXPECT_EQ(MenuPreset::resolve("Show Sidebar", sidebar), 1u);  // exact beats an earlier toggle
    EXPECT_EQ(MenuPreset::resolve("Show Sidebar", {"Hide Sidebar"}), 0u);
    EXPECT_EQ(MenuPreset::resolve("Toggle Sidebar", sidebar), std::nullopt);
    EXPECT_EQ(MenuPreset::resolve("Show Sidebar", {"Seitenleiste einblenden"}), 0u);
    EXPECT_EQ(MenuPreset::resolve("Search With Google",
                                  {"Copy", "Search With Google \u201Cweather\u201D"}),
              1u);
    EXPECT_EQ(MenuPreset::resolve("Search With Google", {"Search With Google Images"}),
              std::nullopt);
    EXPECT_EQ(MenuPreset::resolve("Copy", {}), std::nullopt);
}

// Only the slot's key, its first path, is checked against the hidden list through sameSlot, so
// hiding the Thumbnails alternative leaves the slot visible. A slot with no paths is hidden only
// when the list holds an empty path.
TEST(MenuPreset, HiddenSlots) {
    const auto& sidebar = MenuPreset::preview().slots[4];  // View › Show Sidebar or Thumbnails
    EXPECT_FALSE(MenuPreset::isHidden(sidebar, {}));
    EXPECT_FALSE(MenuPreset::isHidden(PresetSlot(), {}));
    EXPECT_TRUE(MenuPreset::isHidden(PresetSlot(), {Path{}}));
    EXPECT_TRUE(MenuPreset::isHidden(sidebar, {{"File", "Save"}, {"View", "Hide Sidebar"}}));
    EXPECT_FALSE(MenuPreset::isHidden(sidebar, {{"View", "Thumbnails"}}));  // only the key counts
}

// An alternative path is replaced by its slot's key for the given app. A path already in the key's
// slot comes back unchanged, and with an unknown or missing app the path is returned as given.
TEST(MenuPreset, CurrentSlotKey) {
    EXPECT_EQ(MenuPreset::currentSlotKey({"View", "Thumbnails"}, "com.apple.Preview"),
              (Path{"View", "Show Sidebar"}));
    EXPECT_EQ(MenuPreset::currentSlotKey({"View", "Hide Sidebar"}, "com.apple.Preview"),
              (Path{"View", "Hide Sidebar"}));  // already the key's slot
    EXPECT_EQ(MenuPreset::currentSlotKey({"Tools", "Rotate Right"}, "com.apple.Preview"),
              (Path{"Tools", "Rotate Left"}));
    EXPECT_EQ(MenuPreset::currentSlotKey({"View", "Thumbnails"}, "com.example.none"),
              (Path{"View", "Thumbnails"}));
    EXPECT_EQ(MenuPreset::currentSlotKey({"View", "Thumbnails"}, std::nullopt),
              (Path{"View", "Thumbnails"}));
}

// The parts are joined with › and a trailing quoted argument is removed. A keys path shows its
// shortcut when the app is known and a generic phrase otherwise, and an empty path gives empty
// text.
TEST(MenuPreset, DisplayPath) {
    EXPECT_EQ(MenuPreset::displayPath({"View", "Translation", "Translate \u201CHola\u201D"},
                                      std::nullopt),
              "View › Translation › Translate");
    EXPECT_EQ(MenuPreset::displayPath(keysPath("Copy Link"), "com.apple.Safari"), "Shortcut ⌘L ⌘C");
    EXPECT_EQ(MenuPreset::displayPath(keysPath("Copy Link"), std::nullopt), "Keyboard shortcut");
    EXPECT_EQ(MenuPreset::displayPath({}, std::nullopt), "");
}

// The marker must be the whole first part, not just its start. Keys are found only for a known
// app: by a keys path's label, or by a menu path such as Hide Reader. A path whose slot has no
// keys gives none.
TEST(MenuPreset, KeysOfASlot) {
    EXPECT_FALSE(MenuPreset::isKeysPath({}));
    EXPECT_TRUE(MenuPreset::isKeysPath(keysPath("Copy Link")));
    EXPECT_FALSE(MenuPreset::isKeysPath({std::string(PresetKeys::pathMarker) + "x", "Copy Link"}));

    EXPECT_EQ(MenuPreset::keys(keysPath("Copy Link"), std::nullopt), std::nullopt);
    EXPECT_EQ(MenuPreset::keys(keysPath("Copy Link"), "com.apple.Safari"),
              PresetKeys::parse("⌘L ⌘C", false));
    EXPECT_EQ(MenuPreset::keys({"View", "Hide Reader"}, "com.apple.Safari"),
              PresetKeys::parse("⇧⌘R", false));
    EXPECT_EQ(MenuPreset::keys({"Window", "Pin Tab"}, "com.apple.Safari"), std::nullopt);
    EXPECT_EQ(MenuPreset::keys({"Terminal", "New Terminal"}, "com.todesktop.230313mzl4w4u92"),
              PresetKeys::parse("⌃`", true));
    EXPECT_EQ(MenuPreset::keys({"View", "Show Reader"}, "com.example.none"), std::nullopt);
}

// The constructor taking paths, symbol and label gives a plain slot. When the keys text does not
// parse, as with ⌘F13, the slot gets neither keys nor a label. A slot counts as keys-only when
// every path is a keys path, so a default slot with no paths qualifies, while an empty path or a
// mix with a menu path does not.
TEST(PresetSlot, Constructors) {
    PresetSlot plain({{"File", "Compress"}}, "doc.zipper", "Compress");
    EXPECT_EQ(plain.label, "Compress");
    EXPECT_FALSE(plain.keys || plain.fixed);
    EXPECT_FALSE(plain.isKeysOnly());

    PresetSlot broken({{"View", "Zen"}}, "⌘F13", true, "eye");
    EXPECT_EQ(broken.keys, std::nullopt);
    EXPECT_EQ(broken.label, std::nullopt);

    auto keysOnly = PresetSlot::keysOnly("⌥⌘C", false, "doc.on.clipboard", "Copy Path");
    EXPECT_EQ(keysOnly.paths, std::vector<Path>{keysPath("Copy Path")});
    EXPECT_EQ(keysOnly.label, "Copy Path");
    EXPECT_TRUE(keysOnly.isKeysOnly());

    EXPECT_TRUE(PresetSlot().isKeysOnly());
    EXPECT_FALSE(PresetSlot({Path{}}, "command").isKeysOnly());
    EXPECT_FALSE(PresetSlot({keysPath("A"), {"File", "A"}}, "command").isKeysOnly());
}

}  // namespace
}  // namespace vz
