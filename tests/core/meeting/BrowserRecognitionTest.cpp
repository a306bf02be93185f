/*
 * Table-driven checks of three recognisers. MeetingBrowser maps an app id to a browser family and
 * display name. BrowserMeetingURL maps an address to a meeting service. BrowserCallLabels
 * normalises a control label into a key and matches it against each service's label table. Each
 * table sets accepted and rejected inputs side by side, so the edge of each rule is shown by a
 * neighbouring case.
 */
#include <gtest/gtest.h>

#include "core/meeting/BrowserCallLabels.hpp"
#include "core/meeting/BrowserMeetingURL.hpp"
#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingBrowser.hpp"

namespace vz {
namespace {

using Service = std::optional<BrowserMeetingService>;
using Match = BrowserCallLabels::Match;
using Control = BrowserCallLabels::Control;

// Ids match exactly and case-sensitively. The Chromium ids join the chrome family but keep the
// word "Chromium". The meeting app's name is "Meet · " followed by that word.
TEST(MeetingBrowser, BrowsersByIdAreNamedAsTheBrowserThatHoldsTheTab) {
    using Family = std::optional<MeetingBrowser::Value>;
    struct Case {
        std::optional<std::string> id;
        Family family;
        const char* word;
    };
    const Case cases[] = {
        {"com.google.Chrome", MeetingBrowser::chrome, "Chrome"},
        {"com.apple.Safari", MeetingBrowser::safari, "Safari"},
        // This desktop's ids of Google Chrome and Chromium, exactly.
        {"google-chrome", MeetingBrowser::chrome, "Chrome"},
        {"chromium", MeetingBrowser::chrome, "Chromium"},
        {"chromium-browser", MeetingBrowser::chrome, "Chromium"},
        {"org.chromium.Chromium", MeetingBrowser::chrome, "Chromium"},
        // Browsers it does not know, and known ids in other letter case: no browser to name.
        {"brave-browser", std::nullopt, nullptr},
        {"firefox", std::nullopt, nullptr},
        {"Chromium", std::nullopt, nullptr},
        {"com.google.chrome", std::nullopt, nullptr},
        {std::nullopt, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.value_or("(none)"));
        const auto browser = MeetingBrowser::browser(c.id);
        // A mismatch ends the test here, before `*browser` is dereferenced on an absent value.
        ASSERT_EQ(browser.has_value(), c.family.has_value());
        if (!browser) {
            continue;
        }
        EXPECT_EQ(MeetingBrowser::Value(*browser), *c.family);
        EXPECT_EQ(browser->displayName(), c.word);
        EXPECT_EQ(MeetingApp::browser(BrowserMeetingService::meet, *browser).displayName(),
                  std::string("Meet \u00B7 ") + c.word);
    }
}

TEST(BrowserMeetingURL, MeetingAddressesByServiceHostAndPath) {
    const auto meet = Service(BrowserMeetingService::meet);
    const auto teams = Service(BrowserMeetingService::teams);
    struct Case {
        std::optional<std::string> address;
        Service service;
    };
    // Meet needs https and the host meet.google.com in any letter case, and it allows port 443.
    // Query and fragment are ignored, and a percent-encoded dash counts as a dash. The path must
    // be exactly three, four and three lowercase letters with no trailing slash. Teams accepts
    // three hosts with any path, but not a subdomain or a longer host that begins with one of
    // them. A missing scheme, a space or an empty string gives no service.
    const Case cases[] = {
        {"https://meet.google.com/abc-defg-hij", meet},
        {"https://meet.google.com/abc-defg-hij?authuser=1", meet},
        {"https://meet.google.com/abc-defg-hij#chat", meet},
        {"HTTPS://MEET.GOOGLE.COM/abc-defg-hij", meet},
        {"https://meet.google.com:443/abc-defg-hij", meet},
        {"https://meet.google.com/abc%2Ddefg-hij", meet},
        {"https://meet.google.com/abc-defg-hij/", std::nullopt},
        {"https://meet.google.com/ABC-DEFG-HIJ", std::nullopt},
        {"https://meet.google.com/", std::nullopt},
        {"https://meet.google.com/landing", std::nullopt},
        {"https://meet.google.com/abc-defg-hi", std::nullopt},
        {"http://meet.google.com/abc-defg-hij", std::nullopt},
        {"https://www.meet.google.com/abc-defg-hij", std::nullopt},
        {"https://teams.microsoft.com/v2/", teams},
        {"https://teams.live.com/meet/9381234", teams},
        {"https://teams.cloud.microsoft", teams},
        {"https://Teams.Microsoft.com/l/meetup-join/x", teams},
        {"https://eu.teams.microsoft.com/v2/", std::nullopt},
        {"https://teams.microsoft.com.example.com/", std::nullopt},
        {"https://example.com/abc-defg-hij", std::nullopt},
        {"meet.google.com/abc-defg-hij", std::nullopt},
        {"https://meet.google.com/abc defg", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserMeetingURL::service(c.address), c.service) << c.address.value_or("(none)");
    }
    // True when any address in the list is a meeting, so an empty list is false.
    EXPECT_TRUE(BrowserMeetingURL::containsMeeting(
        {"https://example.com/", "https://meet.google.com/abc-defg-hij"}));
    EXPECT_FALSE(BrowserMeetingURL::containsMeeting({"https://example.com/"}));
    EXPECT_FALSE(BrowserMeetingURL::containsMeeting({}));
}

TEST(BrowserCallLabels, KeysDropShortcutHintsThatNameAModifier) {
    struct Case {
        const char* label;
        const char* key;
    };
    // Keys are trimmed and lowercased. A final parenthesised group is dropped only when it ends
    // the label and names a modifier. In the fourth case only the last group goes and "(opt)"
    // stays. Doubled parentheses or text after the group keep the hint, and whitespace alone
    // becomes an empty key.
    const Case cases[] = {
        {"  Turn off microphone (\u2318 + d)  ", "turn off microphone"},
        {"Mute (Ctrl+Shift+M)", "mute"},
        {"Leave (call)", "leave (call)"},
        {"Turn on camera (opt) (\u2318 e)", "turn on camera (opt)"},
        {"Raise hand (x (ctrl+h)", "raise hand (x"},
        {"Mute ((ctrl+m))", "mute ((ctrl+m))"},
        {"Mute (ctrl+m) now", "mute (ctrl+m) now"},
        {"\tHANG UP\n", "hang up"},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserCallLabels::key(c.label), c.key) << c.label;
    }
}

TEST(BrowserCallLabels, LabelsMatchOnlyTheirServicesTable) {
    const auto mic = [](std::optional<bool> on) {
        return Match::of(Control{MeetingCommand::toggleMic, on});
    };
    const auto leave = Match::of(Control{MeetingCommand::leave, std::nullopt});
    struct Case {
        const char* label;
        BrowserMeetingService service;
        std::optional<Match> match;
    };
    // Matching runs on the key, so shortcut hints and letter case do not matter, but extra words
    // do. Each label matches only its own service's table. A control match carries the command
    // and, where the label implies it, whether the device is on now: "Turn off microphone" means
    // it is on. A Teams "Microphone" carries no state.
    const Case cases[] = {
        {"Turn off microphone (\u2318 + d)", BrowserMeetingService::meet, mic(true)},
        {"Turn off microphone (\u2318 + d)", BrowserMeetingService::teams, std::nullopt},
        {"Turn on camera", BrowserMeetingService::meet,
         Match::of(Control{MeetingCommand::toggleCamera, false})},
        {"Leave call", BrowserMeetingService::meet, leave},
        {"Leave call now", BrowserMeetingService::meet, std::nullopt},
        {"Ask to join", BrowserMeetingService::meet, Match::lobby()},
        {"Join now", BrowserMeetingService::meet, Match::lobby()},
        {"Rejoin", BrowserMeetingService::meet, Match::ended()},
        {"Return to home screen", BrowserMeetingService::meet, Match::ended()},
        {"HANG UP", BrowserMeetingService::teams, leave},
        {"hang up", BrowserMeetingService::teams, leave},
        {"Unmute mic", BrowserMeetingService::teams, mic(false)},
        {"Turn camera off", BrowserMeetingService::teams,
         Match::of(Control{MeetingCommand::toggleCamera, true})},
        {"Microphone", BrowserMeetingService::teams, mic(std::nullopt)},
        {"MICROPHONE", BrowserMeetingService::teams, mic(std::nullopt)},
        {"Microphone", BrowserMeetingService::meet, std::nullopt},
        {"Leave (call)", BrowserMeetingService::teams, std::nullopt},
        {"  ", BrowserMeetingService::teams, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserCallLabels::match(c.label, c.service), c.match) << c.label;
    }
    // Each service's table holds nine labels.
    EXPECT_EQ(BrowserCallLabels::meetLabels().size(), 9u);
    EXPECT_EQ(BrowserCallLabels::teamsLabels().size(), 9u);
}

}  // namespace
}  // namespace vz
