/*
 * Checks SettingsProblemNotice, which turns a DefaultsProblem about the settings file into a
 * warning alert and, through take, lets each problem kind be shown once per notice object. The
 * three fixtures below, one per kind, feed both tests: alert shapes the text, and take adds the
 * once-only memory on top of it.
 */
#include "core/shell/SettingsProblemNotice.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Kind = DefaultsProblem::Kind;

// Only the set-aside problem carries keptAs, the path the unreadable file was moved to; the other
// two pass nullopt.
const DefaultsProblem setAside{Kind::setAside, "/home/u/.config/vuviduzo/app.json",
                               "it does not hold settings",
                               "/home/u/dotfiles/vuviduzo.json.unreadable-1"};
const DefaultsProblem notSaved{Kind::notSaved, "/home/u/.config/vuviduzo/app.json",
                               "cannot create a temporary file in /home/u/.config/vuviduzo: "
                               "No space left on device",
                               std::nullopt};
const DefaultsProblem sessionOnly{Kind::sessionOnly, "/ro/vuviduzo",
                                  "The settings folder cannot be made: Permission denied.",
                                  std::nullopt};

TEST(SettingsProblemNotice, SaysWhatHappenedAndWhereTheUnreadableFileIsKept) {
    const struct {
        DefaultsProblem problem;
        std::string message;
        std::string informative;
        // Defaults to no path, so only the set-aside case has to state one.
        std::optional<std::string> path = std::nullopt;
    } cases[] = {
        {setAside, "Vuviduzo could not read its settings",
         "Its settings file could not be read, so Vuviduzo started with default settings. The "
         "unreadable file is kept as:",
         "/home/u/dotfiles/vuviduzo.json.unreadable-1"},
        {notSaved, "Vuviduzo could not save its settings",
         "Your changes are kept while Vuviduzo runs, and saved as soon as the settings file can "
         "be written again.\n\nCannot create a temporary file in /home/u/.config/vuviduzo: No "
         "space left on device."},
        {sessionOnly, "Vuviduzo cannot save its settings",
         "Vuviduzo started with default settings, and the changes you make are kept only until "
         "it quits.\n\nThe settings folder cannot be made: Permission denied."},
    };
    // Each kind has its own headline. For notSaved and sessionOnly the reason follows a blank
    // line, with its first letter capitalised and a full stop added only when missing: "cannot …
    // device" becomes "Cannot … device.", while the sessionOnly reason keeps its single stop.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        const Alert alert = SettingsProblemNotice::alert(test.problem);
        EXPECT_EQ(alert.message, test.message);
        EXPECT_EQ(alert.informativeText, test.informative);
        // The kept path comes back on its own, not inside informativeText, which ends with "kept
        // as:".
        EXPECT_EQ(alert.path, test.path) << "the kept file, on a line of its own";
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(alert.style, Alert::Style::warning);
    }
}

TEST(SettingsProblemNotice, TellsEachKindOnceASession) {
    // The notice remembers the kinds it has already told, so a single instance is used through the
    // whole test.
    SettingsProblemNotice notice;
    const auto first = notice.take(setAside);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->path, setAside.keptAs);
    // A second take of the same problem returns nullopt.
    EXPECT_EQ(notice.take(setAside), std::nullopt);

    // Telling setAside did not use up notSaved, because each kind is tracked on its own.
    EXPECT_TRUE(notice.take(notSaved).has_value());
    // A save failing again and again, for another reason too, is not told again.
    for (int i = 0; i < 100; ++i) {
        DefaultsProblem again = notSaved;
        again.reason = "cannot write: Read-only file system";
        EXPECT_EQ(notice.take(again), std::nullopt);
    }
    EXPECT_TRUE(notice.take(sessionOnly).has_value());
    EXPECT_EQ(notice.take(sessionOnly), std::nullopt);
}

}  // namespace
}  // namespace vz
