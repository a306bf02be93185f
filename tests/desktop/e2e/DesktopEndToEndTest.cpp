// Reads and presses the menus of real apps through the desktop's accessibility bus: our own Qt
// test program and Mousepad, a GTK app. Runs inside tools/desktop-session.sh (a private X server
// and session bus); waits on conditions, each with a bound, never on the clock alone.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/AccessibilityBackend.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/ManualLoop.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"
#include "platform/desktop/QtDBusAtspiTrustWatch.hpp"
#include "tests/support/Eventually.hpp"

namespace vz {
namespace {

// Waits as long as this test's events take at most.
template <class Condition>
bool eventually(Condition condition, double seconds = 20.0) {
    // Every wait in this file goes through here, so each has the same 20-second bound unless a
    // caller passes another. The 20 ms interval is handed to the shared helper along with that
    // bound.
    return testing::eventually(condition, seconds, std::chrono::milliseconds(20));
}

using namespace std::chrono_literals;

// Builds the " > " form used by the expected tables and by the test app's record file, e.g.
// {"File", "Export", "PNG"} gives "File > Export > PNG". An empty path gives an empty string.
std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const auto& part : path) {
        out += (out.empty() ? "" : " > ") + part;
    }
    return out;
}

// A flat copy of a menu item that the expected tables can compare with the defaulted ==. The whole
// path is one joined string, and a missing section is stored as -1 so that it can sit in a brace
// list.
struct Record {
    std::string path;
    bool enabled;
    std::optional<std::string> cmdChar;
    int modifiers;
    std::optional<int> glyph;
    int menuIndex;
    int section;
    bool hasMark;

    bool operator==(const Record&) const = default;
};

// Prints a record in the same layout as the entries of the expected tables, with absent optionals
// shown as {}. A failed EXPECT_EQ then shows lines that read like the table.
std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "{\"" << r.path << "\", " << (r.enabled ? "true" : "false") << ", "
               << (r.cmdChar ? "\"" + *r.cmdChar + "\"" : "{}") << ", " << r.modifiers << ", "
               << (r.glyph ? std::to_string(*r.glyph) : "{}") << ", " << r.menuIndex << ", "
               << r.section << ", " << (r.hasMark ? "true" : "false") << "}";
}

// The fields are in the same order as the Record members. A section of -1 matches items that have
// no section.
Record record(const MenuItemInfo& item) {
    return {joined(item.path),
            item.enabled,
            item.cmdChar,
            item.modifiers,
            item.cmdGlyph,
            item.menuIndex,
            item.section.value_or(-1),
            item.hasMark};
}

// The desktop's transport, keeping the target of every press it sends, so that a test can ask
// the app which of its elements a press reached.
class PressWatchingTransport final : public AtspiTransport {
  public:
    // Wraps a transport and forwards every call to it. Only doAction calls are also noted, so the
    // test can later ask which element a press reached.
    explicit PressWatchingTransport(std::shared_ptr<AtspiTransport> inner)
        : inner_(std::move(inner)) {}

    // Reachability, enabled state and enabling are passed straight through, so the wrapped
    // transport behaves like the inner one.
    bool isReachable() override { return inner_->isReachable(); }
    std::optional<bool> isEnabled() override { return inner_->isEnabled(); }
    bool enable() override { return inner_->enable(); }
    // Each doAction target in the batch is recorded under the lock before the batch is forwarded.
    // A press that fails or times out inside the inner call is therefore still counted.
    std::vector<AtspiReply> call(std::span<const AtspiCall> calls, float timeout) override {
        for (const AtspiCall& call : calls) {
            if (call.kind == AtspiCall::Kind::doAction) {
                std::lock_guard lock(mutex_);
                pressed_.push_back(call.target);
            }
        }
        return inner_->call(calls, timeout);
    }

    // The name the app gives the element the last press reached, trimmed; none without a press.
    std::optional<std::string> lastPressedName() {
        // Only the last target is copied while the lock is held. The name query that follows can
        // take up to 2 seconds on the bus, and it runs after the lock is released.
        std::optional<AtspiRef> target;
        {
            std::lock_guard lock(mutex_);
            if (pressed_.empty()) {
                return std::nullopt;
            }
            target = pressed_.back();
        }
        const AtspiCall name{AtspiCall::Kind::name, *target};
        // A single call is sent, so the first reply belongs to it. Any reply that is not a string
        // counts as having no name.
        auto answer = inner_->call({&name, 1}, 2.0f);
        const auto* text = std::get_if<std::string>(&answer.front());
        if (!text) {
            return std::nullopt;
        }
        // Only spaces and tabs are trimmed, e.g. "  Find\t" gives "Find". A name made only of
        // blanks gives an empty string rather than none.
        const auto first = text->find_first_not_of(" \t");
        const auto last = text->find_last_not_of(" \t");
        return first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
    }
    // Callers compare this count before and after a press to prove that exactly one press was
    // sent.
    std::size_t presses() {
        std::lock_guard lock(mutex_);
        return pressed_.size();
    }

  private:
    std::shared_ptr<AtspiTransport> inner_;
    std::mutex mutex_;
    // Grows for the whole run and is never cleared, which is why callers look at the difference in
    // the count rather than at the count itself.
    std::vector<AtspiRef> pressed_;
};

// One session for every test: the accessibility bus, switched on, and the apps under test.
class Desktop : public ::testing::Environment {
  public:
    // Shared by every test. Two accessibility objects use the same running-applications list and
    // the same trust watch: accessibility uses the plain transport, and watched uses the wrapper
    // that records presses.
    static inline std::shared_ptr<QtDBusAtspiTransport> transport;
    static inline std::shared_ptr<PressWatchingTransport> watching;
    static inline std::shared_ptr<AtspiAccessibility> watched;
    static inline std::shared_ptr<QtDBusAtspiTrustWatch> trust;
    static inline std::shared_ptr<AtspiAccessibility> accessibility;
    static inline std::shared_ptr<DesktopRunningApplications> applications;
    static inline std::unique_ptr<QProcess> testApp;
    static inline std::unique_ptr<QProcess> mousepad;
    static inline std::unique_ptr<QProcess> gnumeric;
    // The file that the Qt test app is started with via --record; pressedLines reads it back.
    static inline std::string recordPath;
    // Starts as true, so if the setup never measures it, the test that expects false fails.
    static inline bool trustedBefore = true;
    static inline bool promptTrusted = false;

    // Writes the desktop entry before anything starts. The Qt test later expects the entry's file
    // name and its Name as the app's bundle identifier and localized name.
    void SetUp() override {
        const std::string data = std::getenv("XDG_DATA_HOME");
        std::filesystem::create_directories(data + "/applications");
        std::ofstream(data + "/applications/app.vuviduzo.MenuTestApp.desktop")
            << "[Desktop Entry]\nType=Application\nName=Menu Test App\nExec=" << VZ_MENU_TEST_APP
            << " --record %f\n";
        recordPath = std::string(std::getenv("VUVIDUZO_DESKTOP_SESSION")) + "/pressed.txt";

        transport = std::make_shared<QtDBusAtspiTransport>();
        applications = std::make_shared<DesktopRunningApplications>();
        accessibility = std::make_shared<AtspiAccessibility>(transport, applications);
        // Whether AT_SPI_BUS_ADDRESS is set is handed to the trust watch as it is constructed.
        trust = std::make_shared<QtDBusAtspiTrustWatch>(
            !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"));
        accessibility->watchTrust(trust);
        // The wrapper sits on the same Qt D-Bus transport, so presses through watched go to the
        // same bus as those through accessibility.
        watching = std::make_shared<PressWatchingTransport>(transport);
        watched = std::make_shared<AtspiAccessibility>(watching, applications);
        watched->watchTrust(trust);
        // The session starts with accessibility off; the prompt turns it on, and the watch
        // learns it on its own thread. Qt apps look at the switch when they start, so the apps
        // start after it.
        eventually([] { return trust->status().known; });
        trustedBefore = accessibility->isProcessTrusted();
        // The prompt is asked for here. promptTrusted records whether trust then arrived within
        // the bound.
        accessibility->isProcessTrustedWithOptions(true);
        promptTrusted = eventually([] { return accessibility->isProcessTrusted(); });

        // The apps start only after the switch, and waitForStarted only waits for the process to
        // launch. Tests therefore wait again for the menus to appear on the bus.
        testApp = std::make_unique<QProcess>();
        testApp->start(VZ_MENU_TEST_APP, {"--record", QString::fromStdString(recordPath)});
        testApp->waitForStarted();
        mousepad = startIfInstalled("mousepad");
        gnumeric = startIfInstalled("gnumeric");
    }

    // Returns null when the program is not on PATH. The Mousepad and Gnumeric tests check for null
    // and skip.
    static std::unique_ptr<QProcess> startIfInstalled(const QString& program) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) {
            return nullptr;
        }
        auto process = std::make_unique<QProcess>();
        process->start(path, {});
        process->waitForStarted();
        return process;
    }

    // Each started app is killed and reaped first. The objects are then dropped, with the wrappers
    // and accessibility objects going before the transport they use.
    void TearDown() override {
        for (auto* process : {testApp.get(), mousepad.get(), gnumeric.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished();
            }
        }
        testApp.reset();
        mousepad.reset();
        gnumeric.reset();
        watched.reset();
        watching.reset();
        accessibility.reset();
        trust.reset();
        transport.reset();
    }
};

class DesktopEndToEnd : public ::testing::Test {
  protected:
    // Each test has its own loop, and the readers post their answers to it. scan and press
    // therefore have to turn the loop themselves until a callback arrives.
    ManualLoop loop;
    // The reads go to real apps, so their time limits are on the system's clock.
    TreeMenuReader<LiveAXSource> reader{Desktop::accessibility, Desktop::applications, loop,
                                        SystemClock::shared()};
    TreeMenuReader<LiveAXSource> watchedReader{Desktop::watched, Desktop::applications, loop,
                                               SystemClock::shared()};

    // The outer optional says whether the reader answered, and the inner one says whether it read
    // anything. Both "no answer before the loop ran out" and "scan failed" come back as none.
    std::optional<std::vector<MenuItemInfo>> scan(std::int32_t pid) {
        std::optional<std::optional<std::vector<MenuItemInfo>>> result;
        reader.scan(pid, [&](auto items) { result = std::move(items); });
        while (!result && loop.waitForPosted()) {
        }
        return result.value_or(std::nullopt);
    }

    // If the loop runs out with no answer, the result is failed, so a caller can never mistake
    // silence for a press.
    PressResult press(std::int32_t pid, std::vector<std::string> path) {
        std::optional<PressResult> result;
        reader.press(pid, std::move(path), [&](PressResult r) { result = r; });
        while (!result && loop.waitForPosted()) {
        }
        return result.value_or(PressResult::failed);
    }

    // The app's menus once it has put them on the bus.
    std::vector<MenuItemInfo> menusOf(std::int32_t pid, std::size_t atLeast) {
        std::vector<MenuItemInfo> items;
        eventually([&] {
            auto scanned = scan(pid);
            items = scanned.value_or(std::vector<MenuItemInfo>{});
            return items.size() >= atLeast;
        });
        return items;
    }

    // A press through the transport that records which elements presses reach.
    PressResult pressWatched(std::int32_t pid, std::vector<std::string> path) {
        // The same as press, but through the reader built on watched, so the wrapper records the
        // target.
        std::optional<PressResult> result;
        watchedReader.press(pid, std::move(path), [&](PressResult r) { result = r; });
        while (!result && loop.waitForPosted()) {
        }
        return result.value_or(PressResult::failed);
    }

    // One case: the path to press and the trimmed name that the pressed element must report.
    struct LookAlike {
        std::vector<std::string> path;
        std::string reached;
    };
    // Presses each path through the bus, watching which element the press reaches: exactly the
    // one named, whatever items beside it begin alike.
    void expectPressesReachExactly(std::int32_t pid, const std::vector<LookAlike>& cases) {
        // Pressed and unconfirmed are both accepted, but each path must send exactly one press.
        // The ASSERT stops the remaining cases once a press goes missing or doubles.
        for (const LookAlike& c : cases) {
            SCOPED_TRACE(joined(c.path));
            const std::size_t before = Desktop::watching->presses();
            const PressResult result = pressWatched(pid, c.path);
            EXPECT_TRUE(result == PressResult::pressed || result == PressResult::unconfirmed);
            ASSERT_EQ(Desktop::watching->presses(), before + 1);
            EXPECT_EQ(Desktop::watching->lastPressedName(), c.reached);
        }
    }

    // Returns an empty string until the test app has written the file, so any find on it fails
    // rather than throws.
    static std::string pressedLines() {
        QFile file(QString::fromStdString(Desktop::recordPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

// The session starts with accessibility off, and the prompt turns it on. With no variables the
// real desktop backend is chosen, and VUVIDUZO_DESKTOP=simulated switches to the simulated one.
TEST_F(DesktopEndToEnd, TheAccessibilityBusIsChosenAndThePromptSwitchesItOn) {
    EXPECT_FALSE(Desktop::trustedBefore);
    EXPECT_TRUE(Desktop::promptTrusted);
    EXPECT_TRUE(Desktop::accessibility->isProcessTrusted());
    std::map<std::string, std::string> env;
    EXPECT_EQ(AccessibilityBackend::choose(env).kind, AccessibilityBackend::Kind::desktop);
    env["VUVIDUZO_DESKTOP"] = "simulated";
    auto simulated = AccessibilityBackend::choose(env);
    EXPECT_EQ(simulated.kind, AccessibilityBackend::Kind::simulated);
    EXPECT_TRUE(simulated.simulated);
}

TEST_F(DesktopEndToEnd, TheQtTestAppsMenusAreReadAsTheHomePlatformShowsThem) {
    const auto pid = static_cast<std::int32_t>(Desktop::testApp->processId());
    // Fields in order: path, enabled, command character, modifiers, glyph, menu index, section,
    // mark. Numbers in the modifiers and glyph columns are compared as read from the bus.
    const std::vector<Record> expected = {
        {"File > New", true, "N", 0, {}, 2, 0, false},
        {"File > Open…", true, "O", 0, {}, 2, 0, false},
        {"File > Open Recent > Notes.txt", true, {}, 0, {}, 2, 0, false},
        {"File > Open Recent > Todo.txt", true, {}, 0, {}, 2, 0, false},
        {"File > Export > As PDF…", true, "E", 1, {}, 2, 0, false},
        {"File > Export > As Image > PNG", true, {}, 0, {}, 2, 0, false},
        {"File > Export > As Image > JPEG", true, {}, 0, {}, 2, 0, false},
        {"File > Print…", true, "P", 0, {}, 2, 2, false},
        {"File > Close Window", true, "W", 0, {}, 2, 2, false},
        {"Edit > Undo", true, "Z", 0, {}, 3, 0, false},
        {"Edit > Redo", true, "Z", 1, {}, 3, 0, false},
        {"Edit > Cut", true, "X", 0, {}, 3, 1, false},
        {"Edit > Copy", true, "C", 0, {}, 3, 1, false},
        {"Edit > Paste", true, "V", 0, {}, 3, 1, false},
        {"Edit > Paste and Match Style", false, "V", 3, {}, 3, 1, false},
        {"Edit > Find > Find…", true, "F", 0, {}, 3, 0, false},
        {"Edit > Find > Find Next", true, {}, 8, 113, 3, 0, false},
        {"Edit > Find > Use Selection for Find", true, "E", 12, {}, 3, 0, false},
        {"Edit > Preferences…", true, ",", 0, {}, 3, 3, false},
        {"View > Show Sidebar", true, "S", 2, {}, 4, 0, true},
        {"View > Show Status Bar", true, {}, 0, {}, 4, 0, false},
        {"View > Small", true, {}, 0, {}, 4, 1, false},
        {"View > Medium", true, {}, 0, {}, 4, 1, true},
        {"View > Large", true, {}, 0, {}, 4, 1, false},
        {"View > Zoom In", true, "+", 0, {}, 4, 2, false},
        {"View > Zoom Out", true, "-", 0, {}, 4, 2, false},
        {"View > Enter Full Screen", true, {}, 8, 121, 4, 2, false},
        {"View > Go to Line", true, {}, 0, {}, 4, 2, false},
        {"View > Rename Tab", true, {}, 0, {}, 4, 2, false},
        {"Help > About Menu Test App", true, {}, 0, {}, 5, 0, false},
    };
    // Waits for at least as many items as expected. The comparison then covers the whole list,
    // including its order and any extra items.
    std::vector<Record> got;
    for (const MenuItemInfo& item : menusOf(pid, expected.size())) {
        got.push_back(record(item));
    }
    EXPECT_EQ(got, expected);

    auto app = Desktop::applications->application(pid);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->bundleIdentifier, "app.vuviduzo.MenuTestApp");
    EXPECT_EQ(app->localizedName, "Menu Test App");
}

TEST_F(DesktopEndToEnd, PressingAPathRunsTheQtTestAppsCommand) {
    const auto pid = static_cast<std::int32_t>(Desktop::testApp->processId());
    // Waits for the menus to appear on the bus before pressing.
    ASSERT_FALSE(menusOf(pid, 20).empty());
    EXPECT_EQ(press(pid, {"File", "Export", "As Image", "PNG"}), PressResult::pressed);
    EXPECT_TRUE(eventually([] {
        return pressedLines().find("File > Export > As Image > PNG\n") != std::string::npos;
    }));
    // A disabled item reports disabled. "Edit > Find" heads a submenu in the table above and is
    // not itself a command, so it is notFound, just like a title that does not exist.
    EXPECT_EQ(press(pid, {"Edit", "Paste and Match Style"}), PressResult::disabled);
    EXPECT_EQ(press(pid, {"Edit", "Find"}), PressResult::notFound);
    EXPECT_EQ(press(pid, {"Edit", "No Such Command"}), PressResult::notFound);

    // A check item's mark follows the app's state.
    EXPECT_EQ(press(pid, {"View", "Show Sidebar"}), PressResult::pressed);
    // Show Sidebar starts marked in the table above, so one press must clear the mark. If the item
    // is missing from a scan, the check counts as not yet passed.
    EXPECT_TRUE(eventually([&] {
        for (const MenuItemInfo& item : scan(pid).value_or(std::vector<MenuItemInfo>{})) {
            if (item.path == std::vector<std::string>{"View", "Show Sidebar"}) {
                return !item.hasMark;
            }
        }
        return false;
    }));
    // Checked only after the sidebar's mark has changed, by which time the app has already handled
    // the later press. The disabled item must never reach the record.
    EXPECT_EQ(pressedLines().find("Paste and Match Style"), std::string::npos);
}

class MousepadEndToEnd : public DesktopEndToEnd {
  protected:
    void SetUp() override {
        // Skipping here marks every Mousepad test as skipped instead of failed when the app is
        // absent.
        if (!Desktop::mousepad) {
            GTEST_SKIP() << "Mousepad is not installed (Debian package mousepad): the GTK app "
                            "is not tested.";
        }
    }
};

// Only a sample of paths is checked, looked up by path. emplace keeps the first item when two
// items share a joined path.
TEST_F(MousepadEndToEnd, AGtkAppsMenusAreReadWithTheirShortcuts) {
    const auto pid = static_cast<std::int32_t>(Desktop::mousepad->processId());
    const std::vector<Record> expected = {
        {"File > New", true, "N", 0, {}, 2, 0, false},
        {"File > Save As...", true, "S", 1, {}, 2, 2, false},
        {"File > Reload", false, {}, 0, {}, 2, 2, false},
        {"Edit > Move > Line Up", true, {}, 10, 104, 3, 0, false},
        {"Edit > Delete Line", true, {}, 1, 10, 3, 1, false},
        {"View > Fullscreen", true, {}, 8, 121, 5, 3, false},
        {"Document > Next Tab", false, {}, 0, 107, 6, 3, false},
    };
    // A busy app exports its menus a while after its window shows: read until every path is there.
    std::map<std::string, Record> byPath;
    // The result is ignored; a path that is still missing is reported one by one by the ASSERT
    // below.
    eventually([&] {
        byPath.clear();
        for (const MenuItemInfo& item : scan(pid).value_or(std::vector<MenuItemInfo>{})) {
            byPath.emplace(joined(item.path), record(item));
        }
        return std::all_of(expected.begin(), expected.end(),
                           [&](const Record& want) { return byPath.contains(want.path); });
    });
    for (const Record& want : expected) {
        auto found = byPath.find(want.path);
        ASSERT_NE(found, byPath.end()) << want.path;
        EXPECT_EQ(found->second, want);
    }
    auto app = Desktop::applications->application(pid);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->bundleIdentifier, "org.xfce.mousepad");
    EXPECT_EQ(app->localizedName, "Mousepad");
}

TEST_F(MousepadEndToEnd, PressingAPathRunsAGtkAppsCommand) {
    const auto pid = static_cast<std::int32_t>(Desktop::mousepad->processId());
    ASSERT_FALSE(menusOf(pid, 50).empty());
    // Reads the window titles again through a fresh source on every call, so each poll sees the
    // current windows.
    auto windowTitles = [&] {
        LiveAXSource source(Desktop::accessibility, 0, 1.0f);
        return MenuTree::windowTitles(source, pid);
    };
    // Only the first title from before the press is printed if the new document never appears.
    const auto before = windowTitles();
    EXPECT_EQ(press(pid, {"File", "New"}), PressResult::pressed);
    // A new document opens in a tab and names the window.
    EXPECT_TRUE(eventually([&] {
        for (const std::string& title : windowTitles()) {
            if (title.find("Untitled 2") != std::string::npos) {
                return true;
            }
        }
        return false;
    })) << "windows before: "
        << (before.empty() ? "" : *before.begin());
    // Reload is disabled while the document has no file, as the table above shows it.
    EXPECT_EQ(press(pid, {"File", "Reload"}), PressResult::disabled);
}

// Commands whose titles begin alike: a press reaches the element with exactly the title asked
// for, a title that only begins like one reaches nothing, and the strip's faces for the app never
// read as another of its commands.
TEST_F(MousepadEndToEnd, APressReachesExactlyTheNamedItemAmongLookAlikes) {
    const auto pid = static_cast<std::int32_t>(Desktop::mousepad->processId());
    // Read once and used both to wait for the menus and to choose the strip's row below.
    const std::vector<MenuItemInfo> items = menusOf(pid, 50);
    // Each beside items whose titles begin with its own: Find Next, Find Previous, Find and
    // Replace…; New Window, New from Template. (Paste, beside Paste from History, is disabled while
    // the clipboard is empty, so a press cannot be seen there.)
    expectPressesReachExactly(pid, {
                                       {{"Search", "Find Previous"}, "Find Previous"},
                                       {{"Search", "Find"}, "Find"},
                                       {{"File", "New"}, "New"},
                                   });
    // "Find Prev" only begins like "Find Previous", so it must be notFound with no press sent at
    // all.
    const std::size_t before = Desktop::watching->presses();
    EXPECT_EQ(pressWatched(pid, {"Search", "Find Prev"}), PressResult::notFound);
    EXPECT_EQ(Desktop::watching->presses(), before) << "a look-alike is never pressed";

    // The row chosen for the app: no face reads as another of its commands.
    const auto row = MenuPicker::row({.items = items, .bundleID = "org.xfce.mousepad"});
    ASSERT_FALSE(row.empty());
    std::string faces;
    for (const StripButton& button : row) {
        faces += (faces.empty() ? "" : "; ") + button.label + " = " + joined(button.path);
    }
    // Puts the chosen row into the test report, so the faces can be seen even when the test
    // passes.
    RecordProperty("row", faces);
    for (const StripButton& button : row) {
        for (const MenuItemInfo& item : items) {
            if (MenuPicker::unquotedPath(item.path) != button.path) {
                EXPECT_NE(normalizedTitle(item.title), normalizedTitle(button.label))
                    << "the face of " << joined(button.path) << " reads as " << joined(item.path);
            }
        }
    }
}

// Gnumeric (GTK 3, menus of its own): Paste beside Paste Special…, New beside New From Template
// and Insert › Object › New….
TEST_F(DesktopEndToEnd, APressReachesExactlyTheNamedItemOfGnumeric) {
    // Skips when Gnumeric was not found on PATH at setup.
    if (!Desktop::gnumeric) {
        GTEST_SKIP() << "Gnumeric is not installed (Debian package gnumeric).";
    }
    const auto pid = static_cast<std::int32_t>(Desktop::gnumeric->processId());
    // Waits for at least 100 items, so the menus are on the bus before pressing.
    ASSERT_FALSE(menusOf(pid, 100).empty());
    expectPressesReachExactly(pid, {
                                       {{"Edit", "Paste"}, "Paste"},
                                       {{"File", "New"}, "New"},
                                   });
}

}  // namespace
}  // namespace vz

// The Desktop environment is passed in as a new object, and its SetUp and TearDown wrap the whole
// run.
int main(int argc, char** argv) {
    return vz::testing::desktopSessionMain<QCoreApplication>(argc, argv, new vz::Desktop, false);
}
