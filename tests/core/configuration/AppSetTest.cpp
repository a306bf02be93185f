/*
 * Checks AppSet and AppSetItem: how labels and symbols are cleaned, when an item is valid, how
 * cleaning drops clashes and caps a set at 24 items, and how items are added, moved, removed and
 * renamed. It also covers stable seeding from a preset, turning a set into a preset's slots, and
 * reading JSON member by member. The last test checks that every symbol used by the presets, the
 * ButtonFace table and the command kinds is in the built-in symbol catalog.
 */
#include "core/configuration/AppSet.hpp"

#include <gtest/gtest.h>

#include "core/base/Json.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/AppSetItem.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/configuration/SymbolCheck.hpp"
#include "platform/posix/BuiltInSymbolCatalog.hpp"

namespace vz {
namespace {

using Path = AppSet::Path;

// An item with one menu path, a fresh random id, and no action, label or symbol.
AppSetItem menuItem(Path path) {
    return AppSetItem(UUID::random(), {std::move(path)}, {}, {}, {});
}

// Labels are trimmed, each run of line breaks becomes one space, and the result is cut to 24
// characters; blank input gives none. Symbols are trimmed and kept only as one line of at most 64
// characters. "a \n b" keeps its inner spaces around the new one, giving three spaces.
TEST(AppSetItem, LabelsAndSymbolsAreCleaned) {
    struct Case {
        std::optional<std::string> in, label, symbol;
    };
    const Case cases[] = {
        {"  Go\n", "Go", "Go"},
        {"Two\nlines", "Two lines", std::nullopt},
        {"a \n b", "a   b", std::nullopt},
        {"a\r\n\r\nb", "a b", std::nullopt},
        {" \n ", std::nullopt, std::nullopt},
        {std::string(30, 'x'), std::string(24, 'x'), std::string(30, 'x')},
        {std::string(64, 's'), std::string(24, 's'), std::string(64, 's')},
        {std::string(65, 's'), std::string(24, 's'), std::nullopt},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {" star.fill\n", "star.fill", "star.fill"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppSetItem::cleanLabel(c.in), c.label) << c.in.value_or("<none>");
        EXPECT_EQ(AppSetItem::cleanSymbol(c.in), c.symbol) << c.in.value_or("<none>");
    }
    // The cut counts graphemes, so multi-byte text still keeps 24 characters.
    EXPECT_EQ(Text::graphemeCount(*AppSetItem::cleanLabel("ไทยไทยไทยไทยไทยไทยไทยไทยไทยไทย")), 24u)
        << "24 characters, not 24 bytes";
}

// An item is valid with either menu paths or an action, not both and not neither. Every path
// element must be non-empty, though a title of spaces passes. mainPath strips quoted user text, so
// "Open “a.pdf”" becomes "Open".
TEST(AppSetItem, Validity) {
    EXPECT_FALSE(AppSetItem(UUID::random(), {{"File", "X"}}, UUID::random(), {}, {}).isValid());
    EXPECT_FALSE(AppSetItem(UUID::random(), {{"File", ""}}, {}, {}, {}).isValid());
    EXPECT_FALSE(AppSetItem(UUID::random(), {{}}, {}, {}, {}).isValid());
    EXPECT_FALSE(AppSetItem(UUID::random(), {}, {}, {}, {}).isValid());
    EXPECT_TRUE(AppSetItem(UUID::random(), {{"File", "  "}}, {}, {}, {}).isValid());
    EXPECT_TRUE(AppSetItem::forAction(UUID::random()).isValid());
    EXPECT_EQ(AppSetItem::menu({"File", "Open “a.pdf”"}).mainPath(), (Path{"File", "Open"}));
}

// cleaned keeps the first 24 of 30 items. Among clashes the first wins: an item reusing an id,
// Hide Sidebar clashing with Show Sidebar, and a second button for the same command are all
// dropped, leaving two items.
TEST(AppSet, CleaningKeepsTheFirstOfEachClashAndAtMost24) {
    AppSet set{"com.example", "Example", {}, true};
    for (int i = 0; i < 30; ++i) {
        set.items.push_back(menuItem({"Menu", "Item " + std::to_string(i)}));
    }
    EXPECT_EQ(set.cleaned().items.size(), 24u);

    const UUID command = UUID::random();
    AppSetItem first = menuItem({"View", "Show Sidebar"});
    AppSetItem sameId = menuItem({"File", "Other"});
    sameId.id = first.id;
    AppSet clashes{"com.example",
                   "Example",
                   {first, sameId, menuItem({"View", "Hide Sidebar"}),
                    AppSetItem::forAction(command), AppSetItem::forAction(command)},
                   true};
    auto cleaned = clashes.cleaned();
    ASSERT_EQ(cleaned.items.size(), 2u);
    EXPECT_EQ(cleaned.items[0], first);
    EXPECT_EQ(cleaned.items[1].action, command);
}

// add refuses an item sharing any path with one already present, alternative paths included, as
// well as a repeated action and anything past 24. contains ignores quoted user text in the title.
TEST(AppSet, AddingMovingAndRemoving) {
    AppSet set{"com.example", "Example", {}, true};
    AppSetItem translate(UUID::random(), {{"View", "Translate to English"}, {"View", "Translate"}},
                         {}, {}, {});
    EXPECT_TRUE(set.add(translate));
    EXPECT_FALSE(set.add(menuItem({"View", "Translate"}))) << "an alternative path counts";
    const UUID command = UUID::random();
    EXPECT_TRUE(set.add(AppSetItem::forAction(command)));
    EXPECT_FALSE(set.add(AppSetItem::forAction(command)));
    EXPECT_TRUE(set.contains({"View", "Translate “x”"}));
    for (int i = set.items.size(); i < 24; ++i) {
        ASSERT_TRUE(set.add(menuItem({"M", std::to_string(i)})));
    }
    EXPECT_FALSE(set.add(menuItem({"M", "one too many"})));
    EXPECT_EQ(set.items.size(), 24u);

    const auto a = set.items[0].id, b = set.items[1].id, c = set.items[2].id;
    // moveAt shifts one item by the offset and does nothing when that would pass either end.
    set.moveAt(0, -1);
    set.moveAt(23, 1);
    EXPECT_EQ(set.items[0].id, a);
    set.moveAt(2, -1);
    EXPECT_EQ(set.items[1].id, c);
    EXPECT_EQ(set.items[2].id, b);
    // The destination 4 is counted in the order before the moved items are taken out.
    set.move({0, 2}, 4);  // [a, c, b, d, …] becomes [c, d, a, b, …]
    EXPECT_EQ(set.items[0].id, c);
    EXPECT_EQ(set.items[2].id, a);
    EXPECT_EQ(set.items[3].id, b);

    // removeSlot matches any of an item's paths; removing the translate item leaves one action id.
    EXPECT_FALSE(set.removeSlot({"Nothing", "Here"}));
    EXPECT_TRUE(set.removeSlot({"View", "Translate to English"}));
    EXPECT_EQ(set.actionIDs().size(), 1u);
    // rename cleans the new label as cleanLabel does.
    set.rename(c, "  New\nname ");
    EXPECT_EQ(
        std::find_if(set.items.begin(), set.items.end(), [&](const auto& i) { return i.id == c; })
            ->label,
        "New name");
}

// Seed ids depend on the bundle id, the slot index and the path, so two seedings compare equal and
// a change in either gives a new id. The checked characters are the UUID version digit 5 and a
// variant digit of 8, 9, A or B. A missing preset or one with no slots seeds nothing.
TEST(AppSet, SeedingIsStable) {
    const auto& safari = MenuPreset::safari();
    auto one = AppSet::seeded(safari.bundleID, "Safari", safari);
    auto two = AppSet::seeded(safari.bundleID, "Safari", safari);
    ASSERT_FALSE(one.items.empty());
    EXPECT_EQ(one, two);
    EXPECT_TRUE(one.autoFill);
    EXPECT_NE(AppSet::seedID("a", 0, {"F", "X"}), AppSet::seedID("a", 1, {"F", "X"}));
    EXPECT_NE(AppSet::seedID("a", 0, {"F", "X"}), AppSet::seedID("b", 0, {"F", "X"}));
    for (const auto& item : one.items) {
        const std::string text = item.id.uuidString();
        EXPECT_EQ(text[14], '5');
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
    }
    EXPECT_TRUE(AppSet::seeded("x", "X", std::nullopt).items.empty());
    EXPECT_TRUE(AppSet::seeded("x", "X", MenuPreset{"x", {}}).items.empty());
}

// preset drops the item whose action is not among those passed. A symbol the catalog lacks is
// replaced by ButtonFace's symbol for the title, and a known action's slot is fixed with the
// action's symbol and a label cut to 12 by ButtonFace::label.
TEST(AppSet, PresetTurnsItemsIntoSlots) {
    const UUID known = UUID::random();
    const UUID gone = UUID::random();
    CustomAction action(known, "Deploy", "bolt", CustomActionKind::shell, "make");
    AppSetItem withSymbol = menuItem({"File", "Export…"});
    withSymbol.symbol = "no.such.symbol";
    AppSetItem labelled = AppSetItem::forAction(known);
    labelled.label = "Ship it now please";
    AppSet set{"com.example", "Example", {withSymbol, AppSetItem::forAction(gone), labelled}, true};
    auto exists = [](std::string_view n) { return BuiltInSymbolCatalog::shared().exists(n); };
    auto preset = set.preset({action}, exists);
    ASSERT_EQ(preset.slots.size(), 2u);
    EXPECT_EQ(preset.slots[0].symbol, ButtonFace::symbol("Export…"));
    ASSERT_TRUE(preset.slots[1].fixed.has_value());
    EXPECT_EQ(preset.slots[1].fixed->symbol, "bolt");
    EXPECT_EQ(preset.slots[1].fixed->label, ButtonFace::label("Ship it now please", 12));
}

// fromJson needs an items array and fills the rest with defaults: auto-fill on and an empty bundle
// id. An item with no id is dropped, a label is cleaned, a symbol with a space is dropped, and bad
// paths or action values become empty instead of failing the item. toJson then reads back equal.
TEST(AppSet, JsonIsReadFieldByField) {
    auto json = Json::parse(R"({"items": [
        {"paths": [["File", "Open"]]},
        {"id": "00000000-0000-4000-8000-000000000001", "paths": [["File", "Save"]],
         "label": " Save\n", "symbol": "bad symbol"},
        {"id": "00000000-0000-4000-8000-000000000002", "paths": "junk", "action": "nope"}
    ]})");
    auto set = AppSet::fromJson(*json);
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->autoFill);
    EXPECT_EQ(set->bundleID, "");
    ASSERT_EQ(set->items.size(), 2u);
    EXPECT_EQ(set->items[0].label, "Save");
    EXPECT_EQ(set->items[0].symbol, std::nullopt);
    EXPECT_TRUE(set->items[1].paths.empty());
    EXPECT_EQ(set->items[1].action, std::nullopt);
    EXPECT_FALSE(AppSet::fromJson(*Json::parse(R"({"bundleID": "x"})")));
    EXPECT_EQ(AppSet::fromJson(set->toJson()), set);
}

// Every symbol named by a preset slot, the ButtonFace word table, its fallback and each command
// kind's default must be in the catalog; an unknown name and the empty name are not.
TEST(SymbolCatalog, EverySymbolTheSystemUsesExists) {
    const auto& catalog = BuiltInSymbolCatalog::shared();
    for (const auto& preset : MenuPreset::all()) {
        for (const auto& slot : preset.slots) {
            EXPECT_TRUE(catalog.exists(slot.symbol)) << preset.bundleID << " " << slot.symbol;
        }
    }
    for (const auto& [word, symbol] : ButtonFace::symbolTable()) {
        EXPECT_TRUE(catalog.exists(symbol)) << word << " " << symbol;
    }
    EXPECT_TRUE(catalog.exists(ButtonFace::fallbackSymbol));
    for (auto kind : CustomActionKind::allCases()) {
        EXPECT_TRUE(catalog.exists(CustomActionKind(kind).defaultSymbol()));
    }
    EXPECT_FALSE(catalog.exists("no.such.symbol"));
    EXPECT_FALSE(SymbolCheck::exists("", catalog));
}

}  // namespace
}  // namespace vz
