#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "platform/api/Expected.hpp"

#include "platform/sim/SimApp.hpp"

namespace vz {

// One press that reached a simulated app.
struct SimPress {
    std::int32_t pid = 0;
    // The titles of the menu-bar item and menu items down to the pressed element.
    std::vector<std::string> path;
    std::uint64_t token = 0;
    // False when the caller's time limit ran out first; the press still took effect.
    bool answered = true;
    // The simulated time of the press.
    double time = 0;

    bool operator==(const SimPress&) const = default;
};

// A whole desktop in memory: the running apps with their interface trees, this program's own
// process id, the accessibility trust switch, a simulated clock that every message advances by
// its delay (never by sleeping), and a record of the presses that reached the apps. The services
// over it (SimAccessibility, SimRunningApplications) share one desktop; every access takes its
// lock, so they may be used from any thread.
//
// A desktop can be described in JSON:
//   {"trusted": true, "self": {"pid": 100},
//    "apps": [{"pid": 501, "bundleID": "com.apple.Safari", "name": "Safari", "delay": 0,
//              "windows": ["Example Domain", WINDOW, ...],
//              "settable": {"AXManualAccessibility": false},
//              "menus": [{"title": "Safari", "items": [ITEM, ...]}, ...]}]}
// where an ITEM is a title, "-" for a separator, or an object with "title", "description",
// "enabled", "key", "modifiers", "glyph", "virtualKey", "mark", "identifier", "delay",
// "actionDelay", "refuses", "failsReads", "toggle" (the title a press switches to, and back) and
// "items" (a submenu). Every app's bar starts with the system menu ("Apple"); "menus" lists the
// app's own menu and those after it. A window is a title or {"title", "elements": [ELEMENT]},
// an ELEMENT {"role", "title", "description", "help", "value", "url", "enabled", "owner",
// "delay", "actionDelay", "refuses", "failsReads", "toggle": {"description": ..., "value": ...},
// "children": [ELEMENT]} (buttons, check boxes and toggles can be pressed). "settable" gives
// Boolean attributes of the application element that clients may write.
class SimDesktop {
  public:
    // The limit that applies to a message when the caller set none, in seconds.
    static constexpr float defaultMessagingTimeout = 6.0f;

    // An empty desktop, trusted, whose own process id is this process's.
    SimDesktop();
    ~SimDesktop();
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    // A desktop made from its JSON description; a message naming the fault otherwise.
    static Expected<std::shared_ptr<SimDesktop>, std::string> fromJSON(std::string_view text);
    // The demo desktop: a browser, a file manager and a viewer with built-in strips, a text
    // editor and a calculator without one, a meeting app in a call and a second browser with a
    // call in a tab. `demoJSON()` is its description.
    static std::shared_ptr<SimDesktop> demo();
    static std::string_view demoJSON();

    // Starts an app whose menu bar holds the system menu; fails (none) when the pid is taken.
    SimApp* launch(std::int32_t pid, std::optional<std::string> bundleID, std::string name);
    // Ends an app: its elements become invalid.
    void terminate(std::int32_t pid);
    SimApp* app(std::int32_t pid) const;
    SimApp* appWithBundleID(std::string_view bundleID) const;
    std::vector<SimApp*> apps() const;

    std::int32_t ownPid() const;
    void setOwnPid(std::int32_t pid);

    bool isTrusted() const;
    void setTrusted(bool trusted);
    // How often the system asked the user to grant access.
    int promptCount() const;
    void notePrompt();

    // Simulated seconds since the desktop was made.
    double time() const;
    void advance(double seconds);

    std::vector<SimPress> presses() const;
    void clearPresses();
    void recordPress(const SimElement& element, bool answered);

    // The element with that token, while its app runs.
    SimElement* element(std::uint64_t token) const;

    std::recursive_mutex& mutex() const { return mutex_; }

  private:
    friend class SimApp;
    std::uint64_t registerElement(SimElement* element);

    mutable std::recursive_mutex mutex_;
    std::map<std::int32_t, std::unique_ptr<SimApp>> apps_;
    std::unordered_map<std::uint64_t, SimElement*> elements_;
    std::uint64_t nextToken_ = 1;
    std::int32_t ownPid_;
    bool trusted_ = true;
    int prompts_ = 0;
    double time_ = 0;
    std::vector<SimPress> presses_;
};

}  // namespace vz
