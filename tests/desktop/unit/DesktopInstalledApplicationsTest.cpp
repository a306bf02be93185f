/*
 * Checks the installed apps read from a test's own XDG data folders. The fixture writes a system
 * folder with ids with and without dots, a NoDisplay entry, a text file and an xterm entry that
 * the user's folder hides with Hidden=true. listed() gives only what menus show, while app() finds
 * every entry not hidden, NoDisplay ones included. The custom command sheet checks an Open App
 * payload against these same installed apps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/settings/ActionEditor.hpp"
#include "platform/desktop/DesktopEntries.hpp"
#include "platform/desktop/DesktopInstalledApplications.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first; no reading happens until the fixture is built.
void writeInstalled(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

std::string installedEntry(const std::string& name, const std::string& more = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + more;
}

// The installed apps of a test's own data folders, as XDG_DATA_HOME and XDG_DATA_DIRS name
// them: ids with and without dots, an entry kept out of menus, one hidden by the user's own.
struct DesktopInstalledApplicationsTest : ::testing::Test {
    testing::TempDir dir;
    std::unique_ptr<DesktopInstalledApplications> apps;

    DesktopInstalledApplicationsTest() {
        const std::string user = dir.file("home/.local/share/applications");
        const std::string system = dir.file("share/applications");
        writeInstalled(system + "/gnumeric.desktop", installedEntry("Gnumeric", "Icon=gnumeric\n"));
        writeInstalled(system + "/libreoffice-writer.desktop",
                       installedEntry("LibreOffice Writer"));
        writeInstalled(system + "/org.xfce.mousepad.desktop",
                       installedEntry("Mousepad", "Icon=org.xfce.mousepad\n"));
        writeInstalled(system + "/kde/org.kde.kate.desktop", installedEntry("Kate"));
        writeInstalled(system + "/nm-applet.desktop",
                       installedEntry("Network", "NoDisplay=true\n"));
        writeInstalled(system + "/xterm.desktop", installedEntry("XTerm"));
        // Hidden=true in the user's folder removes the system's xterm entirely, not just from
        // menus.
        writeInstalled(user + "/xterm.desktop", installedEntry("XTerm", "Hidden=true\n"));
        // Not a .desktop file, so it is never read as an entry.
        writeInstalled(system + "/readme.txt", "not an entry");
        // Only XDG_DATA_DIRS is given, so the user's folder comes from the home folder passed; the
        // hidden xterm shows it is included.
        const auto folders = DesktopEntries::standardFolders({{"XDG_DATA_DIRS", dir.file("share")}},
                                                             dir.file("home"));
        apps = std::make_unique<DesktopInstalledApplications>(
            std::make_shared<DesktopRunningApplications>(dir.file("proc"), folders, "C", 1));
    }
};

TEST_F(DesktopInstalledApplicationsTest, ListsTheAppsTheMenusShowAndFindsEveryInstalledOne) {
    // Sorted by id, because the listing order is not relied on.
    auto listed = apps->listed();
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    using App = InstalledApplications::App;
    // Third field is the Icon value, or empty without one; fourth is the listed flag read further
    // down.
    EXPECT_EQ(listed, (std::vector<App>{
                          {"gnumeric", "Gnumeric", "gnumeric", true},
                          {"kde-org.kde.kate", "Kate", "", true},
                          {"libreoffice-writer", "LibreOffice Writer", "", true},
                          {"org.xfce.mousepad", "Mousepad", "org.xfce.mousepad", true},
                      }))
        << "no NoDisplay entry, no entry the user hid";

    struct Case {
        const char* id;
        bool installed;
    };
    // nm-applet is found though not listed; an id is never written with .desktop, and a near miss
    // like gnumerix finds nothing.
    for (const Case& c :
         {Case{"gnumeric", true}, Case{"libreoffice-writer", true}, Case{"org.xfce.mousepad", true},
          Case{"kde-org.kde.kate", true}, Case{"nm-applet", true}, Case{"xterm", false},
          Case{"gnumerix", false}, Case{"gnumeric.desktop", false}, Case{"readme", false}}) {
        EXPECT_EQ(apps->app(c.id).has_value(), c.installed) << c.id;
    }
    EXPECT_FALSE(apps->app("nm-applet")->listed);
}

// The sheet of a custom command takes an Open App id, with a dot or without, when an installed
// entry has it, and says why it refuses one that none has.
TEST_F(DesktopInstalledApplicationsTest, OpenAppTakesTheIdOfAnInstalledEntry) {
    SimProcessEnvironment process;
    struct Case {
        const char* payload;
        std::optional<std::string> problem;
    };
    // Surrounding spaces are accepted; a payload with a space inside gets the message asking for a
    // choice, not the unknown-id one.
    const Case cases[] = {
        {"gnumeric", std::nullopt},
        {"libreoffice-writer", std::nullopt},
        {" org.xfce.mousepad ", std::nullopt},
        {"nm-applet", std::nullopt},
        {"gnumerix", "No installed app has the desktop entry id “gnumerix”."},
        {"com.example.App", "No installed app has the desktop entry id “com.example.App”."},
        {"xterm", "No installed app has the desktop entry id “xterm”."},
        {"Gnumeric Spreadsheet", "Choose an app, or type its desktop entry id."},
    };
    for (const Case& c : cases) {
        // The sheet is handed the fixture's installed apps to check the payload against.
        ActionEditor sheet(
            CustomAction(UUID::random(), "Open", std::nullopt, CustomActionKind::app, c.payload),
            true, {}, {}, apps.get());
        EXPECT_EQ(sheet.problem(process), c.problem) << c.payload;
    }
}

}  // namespace
}  // namespace vz
