/*
 * Checks the rules and texts around strip intents: StripIntentRule refuses some intents while
 * snoozed and words the failures, SavedStripChoice lists or picks saved app sets from an
 * AppSetStore, and StripIntentCatalog holds the titles and spoken phrases. The storeOf and
 * choiceIDs helpers let the choice tests give a store as id and name pairs and compare results by
 * bundle id alone.
 */
#include "core/shell/StripIntentRule.hpp"

#include <gtest/gtest.h>

#include "core/shell/SavedStripChoice.hpp"
#include "core/shell/StripIntentCatalog.hpp"

namespace vz {
namespace {

TEST(StripIntentRule, WhileSnoozedOnlyShowingAndOpeningAreRefused) {
    const std::string snoozed = "The strip is snoozed. Run Resume Strip to bring it back.";
    // Only showStrip and openSavedStrip are refused while snoozed; snooze and resume pass, and
    // nothing is refused when not snoozed.
    EXPECT_EQ(StripIntentRule::refusal(StripIntentKind::showStrip, true), snoozed);
    EXPECT_EQ(StripIntentRule::refusal(StripIntentKind::openSavedStrip, true), snoozed);
    EXPECT_EQ(StripIntentRule::refusal(StripIntentKind::snooze, true), std::nullopt);
    EXPECT_EQ(StripIntentRule::refusal(StripIntentKind::resume, true), std::nullopt);
    for (auto kind : allStripIntentKinds) {
        EXPECT_EQ(StripIntentRule::refusal(kind, false), std::nullopt);
    }
}

TEST(StripIntentRule, FailureTextsCarryTheNameUnchanged) {
    // Names are inserted verbatim, spaces and empty names included, with no trimming and no
    // fallback.
    EXPECT_EQ(StripIntentRule::notFound(" Safari "), "Vuviduzo has no saved strip for  Safari .");
    EXPECT_EQ(StripIntentRule::notFound(""), "Vuviduzo has no saved strip for .");
    EXPECT_EQ(StripIntentRule::notInstalled("Pages"), "Pages isn't on this computer.");
    EXPECT_EQ(StripIntentRule::notInstalled(""), " isn't on this computer.");
}

AppSetStore storeOf(const std::vector<std::pair<std::string, std::string>>& sets) {
    std::map<std::string, AppSet> map;
    for (const auto& [id, name] : sets) {
        // Each set gets the given id and name, an empty list, and true for its last field; the map
        // is keyed by id, so for a repeated id emplace keeps the first name.
        map.emplace(id, AppSet{id, name, {}, true});
    }
    return AppSetStore(map);
}

std::vector<std::string> choiceIDs(const std::vector<SavedStripChoice>& choices) {
    std::vector<std::string> out;
    for (const auto& c : choices) {
        out.push_back(c.bundleID);
    }
    return out;
}

TEST(SavedStripChoice, OffersEverySetByNameIgnoringCaseThenByBundleID) {
    const auto store = storeOf({{"z.safari2", "safari"},
                                {"a.safari1", "Safari"},
                                {"m.zed", "Zed"},
                                {"q.apple", "  apple\t"},
                                {"b.blank", "   "}});
    // Names are trimmed of spaces and tabs and compared ignoring case, so safari and Safari tie
    // and fall back to bundle id order. A blank name is replaced by its bundle id, which then
    // sorts as b.blank between apple and safari.
    const auto all = SavedStripChoice::all(store);
    EXPECT_EQ(choiceIDs(all),
              (std::vector<std::string>{"q.apple", "b.blank", "a.safari1", "z.safari2", "m.zed"}));
    EXPECT_EQ(all[0].name, "apple");
    EXPECT_EQ(all[1].name, "b.blank") << "a blank name gives way to the bundle id";
    EXPECT_EQ(SavedStripChoice::all(storeOf({{"c", "\nline "}})).front().name, "\nline")
        << "line breaks are not trimmed";

    // An empty store gives no choices.
    EXPECT_TRUE(SavedStripChoice::all(AppSetStore()).empty());
}

TEST(SavedStripChoice, MatchingKeepsTheGivenOrderAndRepeats) {
    const auto store = storeOf({{"a", "Alpha"}, {"b", "Beta"}});
    // matching walks the requested ids in order, drops any that are not in the store, and keeps
    // repeats.
    EXPECT_EQ(choiceIDs(SavedStripChoice::matching({"b", "x", "a", "b"}, store)),
              (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_TRUE(SavedStripChoice::matching({}, store).empty());
    EXPECT_TRUE(SavedStripChoice::matching({"x"}, store).empty());
}

TEST(StripIntentCatalog, TitlesAndPhrasesAreTheProgramsOwn) {
    std::vector<std::string> titles;
    for (const auto& intent : StripIntentCatalog::intents()) {
        titles.push_back(intent.title);
    }
    // Four intents exist but only three get shortcuts: opening a saved strip has no phrase.
    EXPECT_EQ(titles, (std::vector<std::string>{"Show Strip", "Snooze Strip for 1 Hour",
                                                "Resume Strip", "Open Saved Strip"}));
    EXPECT_EQ(StripIntentCatalog::intent(StripIntentKind::openSavedStrip).parameterTitle,
              "Saved Strip");
    EXPECT_EQ(StripIntentCatalog::openSummary("Safari"), "Open Safari");

    std::vector<std::string> phrases;
    for (const auto& shortcut : StripIntentCatalog::shortcuts()) {
        // spokenPhrase takes the application name, and each line joins the phrase with the short
        // title and the image name.
        phrases.push_back(shortcut.spokenPhrase(StripIntentCatalog::applicationName) + " | " +
                          shortcut.shortTitle + " | " + shortcut.systemImage);
    }
    EXPECT_EQ(phrases, (std::vector<std::string>{
                           "Show Vuviduzo strip | Show Strip | rectangle.topthird.inset.filled",
                           "Snooze Vuviduzo | Snooze Strip | moon.zzz",
                           "Resume Vuviduzo | Resume Strip | play"}));
}

}  // namespace
}  // namespace vz
