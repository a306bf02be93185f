/*
 * Tests that desktop entry text is parsed, that entries are found across a list of folders, that
 * running processes are matched to entries, that processes are named from a fake proc tree, and
 * that backends are picked from an environment map and a fake bus. Each filesystem test writes its
 * files under a `TempDir` with `write`, then points `DesktopEntries::read`,
 * `DesktopRunningApplications` or `DesktopFileDisplayNames` at those folders. Process matching is
 * checked by command line, launcher record, `FLATPAK_ID` and window classes. The backend tests
 * read only the given environment map, never the real one, so `DISPLAY` and `VUVIDUZO_DESKTOP` are
 * set per call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AccessibilityBackend.hpp"
#include "app/DesktopBackend.hpp"
#include "platform/desktop/DesktopEntries.hpp"
#include "platform/desktop/DesktopFileDisplayNames.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "support/TempDir.hpp"
#include "unit/FakeAtspiBus.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

// The parent folders are made first because `std::ofstream` does not create them; the text is
// written as it stands, embedded NUL bytes included when the string was built with an explicit
// length.
void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// Holds a German `Name[de]` and a desktop action section with its own `Name` and `Exec`; only the
// `[Desktop Entry]` group may feed the parsed entry.
const char* mousepadEntry =
    "[Desktop Entry]\nType=Application\nName=Mousepad\nName[de]=Mausblock\n"
    "Icon=org.xfce.mousepad\nExec=mousepad %U\n\n[Desktop Action preferences]\nName=Preferences\n"
    "Exec=mousepad --preferences\n";
// Runs the same program as mousepadEntry but with `--preferences`, so a plain `mousepad` process
// must be matched by its arguments to decide between the two.
const char* settingsEntry =
    "[Desktop Entry]\nType=Application\nName=Text Editor Settings\nExec=mousepad --preferences\n";

TEST(DesktopEntries, ReadsApplicationEntriesAndTheirNamesInTheLocale) {
    // With the locale `de_DE.UTF-8` the `Name[de]` value is taken; the `C` locale at the end of
    // this block falls back to the plain `Name`.
    auto entry = DesktopEntries::parse("org.xfce.mousepad", mousepadEntry, "de_DE.UTF-8");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Mausblock");
    EXPECT_EQ(entry->program, "mousepad");
    EXPECT_EQ(entry->icon, "org.xfce.mousepad");
    EXPECT_TRUE(entry->arguments.empty());  // field codes and desktop actions are not the entry's
    EXPECT_EQ(DesktopEntries::parse("x", mousepadEntry, "C")->name, "Mousepad");

    // The `env` prefix and its `VAR=value` words are skipped, so the program is the quoted path
    // with its space kept, and the `%f` field code is dropped from the arguments.
    auto quoted = DesktopEntries::parse(
        "tool",
        "[Desktop Entry]\nType=Application\nName=Tool\n"
        "Exec=env LANG=C GDK_BACKEND=x11 \"/opt/My Tool/tool\" --new-window %f\n",
        "");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->program, "/opt/My Tool/tool");
    EXPECT_EQ(quoted->arguments, std::vector<std::string>{"--new-window"});

    // An entry whose `Type` is not `Application`, or that sets `Hidden=true`, yields no entry at
    // all.
    EXPECT_FALSE(DesktopEntries::parse("link", "[Desktop Entry]\nType=Link\nName=L\n", ""));
    EXPECT_FALSE(DesktopEntries::parse(
        "gone", "[Desktop Entry]\nType=Application\nName=G\nExec=g\nHidden=true\n", ""));
}

// String values are read with the format's escapes undone, before an Exec value's quoting; the
// name is cut to a bound, controls and all, for whoever shows it to clean.
TEST(DesktopEntries, UndoesTheEscapesOfValuesAndBoundsTheName) {
    // The third case shows that a doubled backslash before `s` becomes one backslash and not a
    // space, an unknown escape such as `\q` is kept, and a lone trailing backslash survives.
    const struct {
        const char* name;
        const char* read;
    } cases[] = {
        {R"(My\sApp)", "My App"},
        {R"(Two\nLines\tand\ra\\backslash)", "Two\nLines\tand\ra\\backslash"},
        {R"(\\s is not a space, \q stays, an end \)", R"(\s is not a space, \q stays, an end \)"},
    };
    for (const auto& c : cases) {
        const auto entry = DesktopEntries::parse(
            "x", std::string("[Desktop Entry]\nType=Application\nName=") + c.name + "\n", "");
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->name, c.read) << c.name;
    }

    // The C++ literal puts four backslashes into the file; the string unescape makes two, and the
    // Exec quoting makes one, giving `/opt/a\b/tool`. `--x\sy` unescapes to `--x y`, which splits
    // into two arguments.
    const auto quoted = DesktopEntries::parse(
        "x", "[Desktop Entry]\nType=Application\nName=X\nExec=\"/opt/a\\\\\\\\b/tool\" --x\\sy\n",
        "");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->program, "/opt/a\\b/tool");
    EXPECT_EQ(quoted->arguments, (std::vector<std::string>{"--x", "y"}));

    // A megabyte of name is cut before a character, never inside one.
    std::string huge = "a";
    // One `a` and then 2^19 two-byte characters, about a megabyte; the leading byte shifts the
    // character boundaries, so a cut by byte count alone could fall inside a character.
    for (int i = 0; i < (1 << 19); ++i) {
        huge += "\u00E9";
    }
    const auto cut =
        DesktopEntries::parse("x", "[Desktop Entry]\nType=Application\nName=" + huge + "\n", "");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->name, huge.substr(0, DesktopEntries::Entry::longestName - 1));
}

TEST(DesktopEntries, FindsTheEntryAProcessWasStartedFrom) {
    testing::TempDir dir;
    const std::string user = dir.file("user/applications");
    const std::string system = dir.file("system/applications");
    write(system + "/org.xfce.mousepad.desktop", mousepadEntry);
    write(system + "/org.xfce.mousepad-settings.desktop", settingsEntry);
    write(system + "/kde/org.kde.kate.desktop",
          "[Desktop Entry]\nType=Application\nName=Kate\nExec=kate -b %U\n");
    // The user's folder comes first and hides the system's entry of the same id.
    write(user + "/org.kde.kate.desktop",
          "[Desktop Entry]\nType=Application\nName=My Kate\nExec=kate\n");
    // The folders are given in order, and the user's folder comes first, so its `org.kde.kate`
    // shadows the system's one.
    auto entries = DesktopEntries::read({user, system}, "");
    EXPECT_EQ(entries.find("org.kde.kate")->name, "My Kate");
    // An entry in the `kde` subfolder gets the subfolder prefixed to its id with a dash, so the
    // system's copy stays reachable under its own id.
    EXPECT_TRUE(entries.find("kde-org.kde.kate"));

    // The lambda maps a miss to `none` so each expectation compares a single string.
    auto idOf = [&](DesktopEntries::Process process) {
        auto found = entries.forProcess(process);
        return found ? found->id : std::string("none");
    };
    // The entry that runs the program as it was run wins over one that passes other arguments.
    EXPECT_EQ(idOf({.pid = 10, .executable = "/usr/bin/mousepad", .commandLine = {"mousepad"}}),
              "org.xfce.mousepad");
    // The launcher's record counts only for the process it launched.
    EXPECT_EQ(idOf({.pid = 11,
                    .executable = "/usr/bin/mousepad",
                    .commandLine = {"mousepad"},
                    .environment = {{"GIO_LAUNCHED_DESKTOP_FILE",
                                     "/usr/share/applications/org.xfce.mousepad-settings.desktop"},
                                    {"GIO_LAUNCHED_DESKTOP_FILE_PID", "11"}}}),
              "org.xfce.mousepad-settings");
    // The launcher record names another entry and a PID of 5, not this process's 12, so it is
    // ignored and the program match decides.
    EXPECT_EQ(idOf({.pid = 12,
                    .executable = "/usr/bin/mousepad",
                    .commandLine = {"mousepad"},
                    .environment = {{"GIO_LAUNCHED_DESKTOP_FILE",
                                     "/usr/share/applications/org.xfce.terminal.desktop"},
                                    {"GIO_LAUNCHED_DESKTOP_FILE_PID", "5"}}}),
              "org.xfce.mousepad");
    // Only `FLATPAK_ID` is set, and its value is taken as the id even though no entry file of that
    // id was written.
    EXPECT_EQ(idOf({.pid = 13, .environment = {{"FLATPAK_ID", "org.gnome.Builder"}}}),
              "org.gnome.Builder");
    EXPECT_EQ(idOf({.pid = 14, .executable = "/usr/bin/unknown", .commandLine = {"unknown"}}),
              "none");
}

TEST(DesktopEntries, WindowClassesNameProcessesThatRunThroughAnotherProgram) {
    testing::TempDir dir;
    const std::string apps = dir.file("applications");
    write(apps + "/org.example.Notes.desktop",
          "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes-launcher\n"
          "StartupWMClass=Notes-window\n");
    // Both entries declare the same window class; the helper is `NoDisplay=true`, so the shown
    // entry must win the match below.
    write(apps + "/org.example.Notes-helper.desktop",
          "[Desktop Entry]\nType=Application\nName=Notes helper\nExec=python3 notes.py\n"
          "NoDisplay=true\nStartupWMClass=Notes-window\n");
    write(apps + "/org.xfce.mousepad.desktop", mousepadEntry);
    auto entries = DesktopEntries::read({apps}, "");
    // `path` is the full path of the file the entry was read from.
    EXPECT_EQ(entries.find("org.example.Notes")->path, apps + "/org.example.Notes.desktop");
    EXPECT_EQ(entries.find("org.example.Notes")->startupWMClass, "Notes-window");

    auto idOf = [&](DesktopEntries::Process process) {
        auto found = entries.forProcess(process);
        return found ? found->id : std::string("none");
    };
    // A script under an interpreter: the class its entry declares names it, preferring the
    // entry that is shown.
    EXPECT_EQ(idOf({.pid = 20,
                    .executable = "/usr/bin/python3.11",
                    .commandLine = {"python3", "notes.py"},
                    .windowClasses = {"notes", "Notes-window"}}),
              "org.example.Notes");
    // Without a declared class, the program decides; failing that, an id ending in the class.
    EXPECT_EQ(idOf({.pid = 21,
                    .executable = "/usr/bin/mousepad",
                    .commandLine = {"mousepad"},
                    .windowClasses = {"other", "Other"}}),
              "org.xfce.mousepad");
    // Neither the class nor the program `/opt/bundle/bin/run` matches a declared class or an
    // `Exec`, so the id that ends in the class `mousepad` is chosen.
    EXPECT_EQ(idOf({.pid = 22,
                    .executable = "/opt/bundle/bin/run",
                    .commandLine = {"run"},
                    .windowClasses = {"mousepad", "Mousepad"}}),
              "org.xfce.mousepad");
    // No entry declares `x`, none runs `/opt/x`, and no id ends in `x`, so nothing matches.
    EXPECT_EQ(idOf({.pid = 23, .executable = "/opt/x", .windowClasses = {"x", "X"}}), "none");
}

TEST(DesktopRunningApplications, NamesProcessesByTheirDesktopEntries) {
    testing::TempDir dir;
    const std::string proc = dir.file("proc");
    const std::string apps = dir.file("apps");
    write(apps + "/org.xfce.mousepad.desktop", mousepadEntry);
    write(apps + "/org.example.Tool.desktop",
          "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool-wrapper\n"
          "StartupWMClass=Tool\n");
    // Each fake process folder gets `stat`, `cmdline`, `environ` and an `exe` symlink, laid out as
    // the kernel's proc tree is; the symlink target need not exist.
    auto process = [&](int pid, const std::string& comm, const std::string& exe,
                       const std::string& cmdline) {
        const std::string folder = proc + "/" + std::to_string(pid);
        // The command name sits in parentheses and may itself hold spaces and parentheses, as
        // process 301's `my (odd) tool` does.
        write(folder + "/stat", std::to_string(pid) + " (" + comm +
                                    ") S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 4242 0 0");
        write(folder + "/cmdline", cmdline);
        // The explicit length of 18 keeps both NUL separators; `HOME=/root\0` is 11 bytes and
        // `LANG=C\0` is 7.
        write(folder + "/environ", std::string("HOME=/root\0LANG=C\0", 18));
        fs::create_symlink(exe, folder + "/exe");
    };
    process(300, "mousepad", "/usr/bin/mousepad", std::string("mousepad\0", 9));
    process(301, "my (odd) tool", "/opt/tool", std::string("/opt/tool\0", 10));
    // The last argument, 99, is what `currentProcessIdentifier` reports at the end of this block.
    DesktopRunningApplications running(proc, {apps}, "", 99);

    auto mousepad = running.application(300);
    ASSERT_TRUE(mousepad);
    EXPECT_EQ(mousepad->bundleIdentifier, "org.xfce.mousepad");
    EXPECT_EQ(mousepad->localizedName, "Mousepad");
    auto tool = running.application(301);
    ASSERT_TRUE(tool);
    // With no matching entry there is no bundle id, and the name is the full command name,
    // parentheses and all.
    EXPECT_FALSE(tool->bundleIdentifier);
    EXPECT_EQ(tool->localizedName, "my (odd) tool");
    // PID 302 has no folder under the fake proc, and 0 is refused outright.
    EXPECT_FALSE(running.application(302));
    EXPECT_FALSE(running.application(0));
    EXPECT_EQ(running.currentProcessIdentifier(), 99);

    // The window system tells the class of the tool's windows: it is named afresh.
    running.setWindowClasses(301, {"tool", "Tool"});
    // Setting the window classes makes the next lookup match the `StartupWMClass=Tool` entry,
    // though `/opt/tool` matches no `Exec`.
    tool = running.application(301);
    EXPECT_EQ(tool->bundleIdentifier, "org.example.Tool");
    EXPECT_EQ(tool->localizedName, "Tool");

    EXPECT_EQ(running.installed("org.xfce.mousepad")->path, apps + "/org.xfce.mousepad.desktop");
    EXPECT_EQ(running.installedAt(apps + "/org.example.Tool.desktop")->id, "org.example.Tool");
    EXPECT_FALSE(running.installed("org.example.Missing"));
    // A path with `..` is refused even though it leads to the same file, as is an empty path.
    EXPECT_FALSE(running.installedAt(apps + "/../apps/org.example.Tool.desktop"));
    EXPECT_FALSE(running.installedAt(""));
}

// The settings pages name an installed app as the file manager does: by its entry's name.
TEST(DesktopFileDisplayNames, AnEntryByItsNameAndOtherPathsByTheirLastPart) {
    testing::TempDir dir;
    const std::string apps = dir.file("apps");
    write(apps + "/org.xfce.mousepad.desktop", mousepadEntry);
    // The proc folder is never created here; only the entries folder matters for names.
    DesktopFileDisplayNames names(
        std::make_shared<DesktopRunningApplications>(dir.file("proc"), std::vector{apps}, "", 99));
    EXPECT_EQ(names.displayName(apps + "/org.xfce.mousepad.desktop"), "Mousepad");
    // Paths that are not a known entry fall back to their last part: a trailing slash is ignored,
    // the root stays `/`, and a null source names every path this way.
    EXPECT_EQ(names.displayName(apps + "/missing.desktop"), "missing.desktop");
    EXPECT_EQ(names.displayName("/opt/Tool.app/"), "Tool.app");
    EXPECT_EQ(names.displayName("/"), "/");
    EXPECT_EQ(DesktopFileDisplayNames(nullptr).displayName("/opt/Tool"), "Tool");
}

TEST(AccessibilityBackend, TheDesktopsBusWhenItAnswersElseTheSimulatedDesktop) {
    // The fake bus answers by default, so the desktop backend is chosen with the process trusted.
    auto bus = std::make_shared<test::FakeAtspiBus>();
    auto chosen = AccessibilityBackend::choose({}, bus);
    EXPECT_EQ(chosen.kind, AccessibilityBackend::Kind::desktop);
    EXPECT_FALSE(chosen.simulated);
    EXPECT_TRUE(chosen.accessibility->isProcessTrusted());

    bus->reachable = false;
    chosen = AccessibilityBackend::choose({}, bus);
    EXPECT_EQ(chosen.kind, AccessibilityBackend::Kind::simulated);
    ASSERT_TRUE(chosen.simulated);
    EXPECT_TRUE(chosen.applications);

    // Asked for, the simulated desktop is used without trying the bus.
    bus->reachable = true;
    // The counter is reset so the check below proves the environment setting skipped the bus
    // entirely.
    bus->reachabilityChecks = 0;
    chosen = AccessibilityBackend::choose({{"VUVIDUZO_DESKTOP", "simulated"}}, bus);
    EXPECT_EQ(chosen.kind, AccessibilityBackend::Kind::simulated);
    EXPECT_EQ(bus->reachabilityChecks, 0);
    EXPECT_NE(chosen.reason.find("VUVIDUZO_DESKTOP=simulated"), std::string::npos);
}

TEST(DesktopBackend, TheServicesAreChosenTogether) {
    auto bus = std::make_shared<test::FakeAtspiBus>();
    // The bus answers but no X display is set: the whole desktop is simulated, the demo's
    // apps running in its workspace and answering focus reads.
    auto chosen = DesktopBackend::choose({}, bus);
    // The bus answers but the map has no `DISPLAY`, so the whole desktop is simulated anyway.
    EXPECT_EQ(chosen.kind(), AccessibilityBackend::Kind::simulated);
    ASSERT_TRUE(chosen.accessibility.simulated);
    EXPECT_NE(chosen.reason.find("No X display is set (DISPLAY)"), std::string::npos);
    const auto running = chosen.workspaceEvents->runningApplications();
    EXPECT_EQ(running.size(), chosen.accessibility.simulated->apps().size());
    ASSERT_FALSE(running.empty());
    const auto focus =
        chosen.focusedElement->copyFocusedElement(running.front().processIdentifier, 0.25f);
    // The error code is printed only when the read fails; `0` fills the success branch of the
    // message.
    EXPECT_TRUE(focus) << "the read succeeds: " << (focus ? 0 : focus.error());
    EXPECT_FALSE(chosen.secureInput->isSecureEventInputEnabled());
    EXPECT_TRUE(chosen.keyEvents->postsToBackgroundProcesses());
    ASSERT_TRUE(chosen.windowList);
    EXPECT_EQ(chosen.windowList->onScreenWindows(), std::vector<WindowList::Entry>{});
    // No windows are shown (no QGuiApplication): the input and displays are simulated too, a
    // notched laptop with the pointer at its centre.
    EXPECT_EQ(chosen.input, DesktopBackend::Input::simulated);
    EXPECT_NE(chosen.reason.find("The program shows no windows: hot keys, displays, the pointer "
                                 "and mouse clicks are simulated."),
              std::string::npos)
        << chosen.reason;
    ASSERT_TRUE(chosen.hotKeys && chosen.screens && chosen.pointer && chosen.mouseEvents &&
                chosen.compositor && chosen.activeSpace);
    const auto screens = chosen.screens->screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_GT(screens.front().safeAreaTop, 0);
    // The pointer sits at the centre of the single simulated screen, each coordinate being the
    // frame's size halved by integer division.
    EXPECT_EQ(chosen.pointer->location(),
              (ScreenPoint{screens.front().frame.width / 2, screens.front().frame.height / 2}));

    // Asking for the simulated desktop wins over a set `DISPLAY`.
    chosen = DesktopBackend::choose({{"VUVIDUZO_DESKTOP", "simulated"}, {"DISPLAY", ":0"}}, bus);
    EXPECT_EQ(chosen.kind(), AccessibilityBackend::Kind::simulated);
    EXPECT_NE(chosen.reason.find("VUVIDUZO_DESKTOP=simulated"), std::string::npos);

    // A display that does not answer.
    chosen = DesktopBackend::choose({{"DISPLAY", ":4242"}}, bus);
    EXPECT_EQ(chosen.kind(), AccessibilityBackend::Kind::simulated);
    EXPECT_NE(chosen.reason.find("The X display :4242 does not answer"), std::string::npos);
}

}  // namespace
}  // namespace vz
