/*
 * Checks CustomCommandPlace::note, which warns when a pinned custom command will get no place on
 * the strip. The strip has six places, and custom commands fill them in list order for each app
 * they apply to. An app's own stored places can take a command out of that count and free a place.
 * The app name in the note comes from an optional lookup and is cleaned to one bounded line.
 */
#include "core/settings/CustomCommandPlace.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace vz::test {
namespace {

// The UUID is derived from the name, so AppSetItem::forAction(UUID::nameBased(name)) in an app set
// refers to this same command. With no bundle id the command applies to every app, and pinned
// false switches it off.
CustomAction command(const std::string& name, std::optional<std::string> bundleID = {},
                     bool pinned = true) {
    return CustomAction(UUID::nameBased(name), name, "link", CustomActionKind::url,
                        "https://example.com/" + name, std::move(bundleID), pinned);
}

TEST(CustomCommandPlace, OnlyACommandAfterTheSixthThatShowsInItsAppsSaysItWontShow) {
    const std::string editor = "com.example.editor";
    const std::string full =
        "Won't show: the strip's six places go to the 6 custom commands above.";
    // A–E apply everywhere, and "Here" and "Eighth" apply only to the editor. In the editor, A–E
    // plus "Here" fill all six places, so "Eighth" gets none anywhere. "Seventh" still gets a
    // place in apps other than the editor.
    std::vector<CustomAction> actions;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        actions.push_back(command(name));
    }
    actions.push_back(command("Off", std::nullopt, false));
    actions.push_back(command("Elsewhere", "com.example.viewer"));
    actions.push_back(command("Here", editor));
    actions.push_back(command("Eighth", editor));
    actions.push_back(command("Seventh"));
    // A global menu pin is present, yet the expected notes still give all six places to custom
    // commands.
    PinStore pins;
    pins.globalPins = {{"Edit", "Copy"}};

    struct Case {
        std::string name;
        std::optional<std::string> note;
    };
    const std::vector<Case> cases = {
        {"A", std::nullopt},    {"Off", std::nullopt},     {"Elsewhere", std::nullopt},
        {"Here", std::nullopt}, {"Seventh", std::nullopt}, {"Eighth", full},
    };
    // An unknown name returns a non-null string, so a misspelt case fails instead of passing as
    // "no note".
    const auto noteOf = [&](const std::string& name, const AppSetStore& sets) {
        for (const auto& action : actions) {
            if (action.name == name) {
                return CustomCommandPlace::note(action, actions, pins, sets);
            }
        }
        return std::optional<std::string>("no such command");
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noteOf(c.name, {}), c.note) << c.name;
    }

    // In the editor "Here" may stand among its own places: "Eighth" takes the place it leaves.
    AppSetStore sets;
    // The trailing true goes with the editor's own list holding "Here". Both notes clear, as the
    // comment above explains.
    sets.store(AppSet{editor, "Editor", {AppSetItem::forAction(UUID::nameBased("Here"))}, true});
    EXPECT_EQ(noteOf("Here", sets), std::nullopt);
    EXPECT_EQ(noteOf("Eighth", sets), std::nullopt);

    // One more for every app leaves "Seventh" none, but where an app's own places hold one of
    // those above, it shows.
    actions.insert(actions.begin(), command("First"));
    EXPECT_EQ(noteOf("Seventh", {}), full);
    AppSetStore holdsOne;
    // The other app's own places hold "B", which frees one of the six there. The note names that
    // app by its bundle id because no name lookup is given.
    holdsOne.store(
        AppSet{"com.example.other", "Other", {AppSetItem::forAction(UUID::nameBased("B"))}, true});
    EXPECT_EQ(noteOf("Seventh", holdsOne),
              "Shows only in com.example.other: elsewhere the strip's six places go to the 6 "
              "custom commands above.");
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [](const CustomAction& a) { return a.name == "Seventh"; });
    // The fifth argument maps a bundle id to the name shown in the note.
    EXPECT_EQ(CustomCommandPlace::note(*action, actions, pins, holdsOne,
                                       [](const std::string&) { return std::string("Other"); }),
              "Shows only in Other: elsewhere the strip's six places go to the 6 custom commands "
              "above.");
    // An app's name from its desktop entry, or the id its strip is stored under, is one clean line.
    EXPECT_EQ(CustomCommandPlace::note(*action, actions, pins, holdsOne,
                                       [](const std::string&) {
                                           // The override mark, bell and CR are dropped and the
                                           // newline becomes a space. The name is then cut to 100
                                           // characters with an ellipsis: "Other " (6) + 93 x's +
                                           // "…" (1) = 100.
                                           return "Oth\u202Eer\a\r\n" + std::string(1 << 20, 'x');
                                       }),
              "Shows only in Other " + std::string(93, 'x') +
                  "…: elsewhere the strip's six places go to the 6 custom commands above.");
}

}  // namespace
}  // namespace vz::test
