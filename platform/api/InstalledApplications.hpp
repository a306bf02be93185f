#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vz {

// The apps installed on this computer: on this desktop its application entries, each named by
// its desktop entry id ("org.xfce.mousepad", "gnumeric"), which is the app's bundle id here.
// Callable from the main thread.
class InstalledApplications {
  public:
    struct App {
        std::string id{};
        // The name to show, as the entry gives it (text from outside: cleaned before it is
        // drawn); may be empty.
        std::string name{};
        // An icon-theme name or an absolute file path; empty when the app names none.
        std::string icon{};
        // Listed in the desktop's menus (false for entries that ask not to be).
        bool listed = true;

        bool operator==(const App&) const = default;
    };

    virtual ~InstalledApplications() = default;

    // Every installed app the desktop's menus list, in no particular order, as last read (the
    // desktop's entries are read again when their folders change).
    virtual std::vector<App> listed() const = 0;
    // The installed app with this id, listed or not; none when no app has it.
    virtual std::optional<App> app(const std::string& id) const = 0;
};

}  // namespace vz
