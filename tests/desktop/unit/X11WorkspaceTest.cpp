#include "platform/desktop/X11Workspace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vz {
namespace {

using Notice = X11Workspace::Notice;
using WorkspaceEvent = WorkspaceEvents::Event;
using State = X11Workspace::State;

RunningApplication app(std::int32_t pid, std::string bundle, std::string name) {
    return RunningApplication{pid, std::move(bundle), std::move(name)};
}

TEST(X11WorkspaceState, ChangesBecomeLaunchesTerminationsThenTheActivation) {
    const auto editor = app(300, "org.xfce.mousepad", "Mousepad");
    const auto browser = app(301, "firefox-esr", "Firefox ESR");
    const auto files = app(302, "thunar", "Thunar");
    const State before{{{300, editor}, {301, browser}}, {300, 301}, 300};

    // Nothing changed, or only which of the front app's windows is active.
    EXPECT_TRUE(State::changes(before, before).empty());
    // Another app came to the front.
    EXPECT_EQ(State::changes(before, State{before.running, before.order, 301}),
              (std::vector<Notice>{{WorkspaceEvent::activated, browser}}));
    // A new app opened its first window, in front; the editor quit.
    EXPECT_EQ(State::changes(before, State{{{301, browser}, {302, files}}, {301, 302}, 302}),
              (std::vector<Notice>{{WorkspaceEvent::launched, files},
                                   {WorkspaceEvent::terminated, editor},
                                   {WorkspaceEvent::activated, files}}));
    // No window is active: nothing comes to the front.
    EXPECT_TRUE(State::changes(before, State{before.running, before.order, std::nullopt}).empty());
    // A process id that now names another app is a new process.
    const auto reused = app(300, "thunar", "Thunar");
    EXPECT_EQ(State::changes(before, State{{{300, reused}, {301, browser}}, {300, 301}, 300}),
              (std::vector<Notice>{{WorkspaceEvent::terminated, editor},
                                   {WorkspaceEvent::launched, reused},
                                   {WorkspaceEvent::activated, reused}}));
}

TEST(X11Workspace, HandsOnlyAbsoluteLinksOfThisDesktopToTheOpener) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://vuviduzo.app/help", true},
        {"file:///home/me/notes.txt", true},
        {"mailto:someone@example.org", true},
        // The home platform's settings panes: this desktop's opener would hand them to a browser.
        {"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility", false},
        {"X-Apple.SystemPreferences:com.apple.preference.keyboard", false},
        {"notes/today.txt", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        EXPECT_EQ(X11Workspace::opensHere(url), opens) << url;
    }
}

}  // namespace
}  // namespace vz
