// The running program's own settings window, reached as a person reaches it on a real X display:
// Openbox manages the windows, a tray (the test's own, see TrayHost) holds the program's status
// icon, Mousepad is the app in front. Through XTest only, the test clicks the icon, picks
// "Settings…" in its menu ("Edit Strip…" there edits the strip itself, not this window), goes to
// the Strip Editor page, and there moves Mousepad's commands by drag and by Alt with the arrows,
// takes one away with Backspace and puts it back with Control-Z, reading the program's settings
// file after each step; then adds a suggested custom command and reads the strip that opens over
// Mousepad. Over the menu test app, started for it, a command dragged from its commands window
// onto its auto-filled strip is undone and redone in that window. On the Custom Commands page it
// makes an Open App command for an app installed in the session's own data folder, whose desktop
// entry id has no dot, picked by name in the app chooser, and sees an id that no app has refused
// with the reason. On the Shortcuts page a key typed for the strip that is search's is refused
// under its row until Escape ends the recording. Where the program's widgets are comes from the
// accessibility bus, as a screen reader reads it. Runs inside tools/desktop-session.sh; waits on
// conditions, each with a bound, never on the clock alone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <zlib.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "tests/desktop/e2e/ProgramSession.hpp"
#include "tests/program/ProgramProcess.hpp"

namespace vz {
namespace {

// An app installed for this session's user only, named by a desktop entry id without a dot.
const std::string quokkaID = "quokka";
// Our own Qt program with a menu bar, as its desktop entry names it.
const std::string menuTestAppID = "app.vuviduzo.MenuTestApp";

// A drawing packed as gzip packs it: some kilobytes that unpack to hundreds of megabytes.
std::string packedSvgBomb() {
    const std::string head =
        "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' "
        "height='16'/><!--";
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out(1 << 20, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const std::string filler(1 << 20, 'a');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(head.data()));
    stream.avail_in = static_cast<uInt>(head.size());
    deflate(&stream, Z_NO_FLUSH);
    for (int i = 0; i < 250; ++i) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(filler.data()));
        stream.avail_in = static_cast<uInt>(filler.size());
        deflate(&stream, Z_NO_FLUSH);
    }
    const std::string tail = "--></svg>";
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tail.data()));
    stream.avail_in = static_cast<uInt>(tail.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The session: Openbox, the tray, Mousepad in front with three of its commands on its strip, two
// links for every app, an app installed for the user alone, the desktop entry of the menu test
// app, icon folders of the user's full of pipes, packed drawings and an oversized theme index, and
// the program, past its welcome flow.
class Session : public testing::ProgramDesktop {
  public:
    static inline std::unique_ptr<testing::Child> program;
    static inline std::string programData;
    static inline std::string programHome;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        ASSERT_NO_FATAL_FAILURE(
            writeSettings({AppSetItem::menu({"Edit", "Copy"}), AppSetItem::menu({"Edit", "Paste"}),
                           AppSetItem::menu({"Edit", "Select All"})}));

        const std::filesystem::path apps =
            std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "applications";
        std::filesystem::create_directories(apps);
        std::ofstream(apps / (menuTestAppID + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=Menu Test App\nExec=" << VZ_MENU_TEST_APP
            << "\n";
        std::ofstream(apps / (quokkaID + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=Quokka "
               "Notes\nIcon=accessories-text-editor\n"
               "Exec=mousepad\n";
        // What any program of the user can leave there that is no entry: a link to itself, a
        // pipe and a link to an endless device. The program starts past them.
        std::filesystem::create_symlink("loop.desktop", apps / "loop.desktop");
        ASSERT_EQ(::mkfifo((apps / "pipe.desktop").c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", apps / "zero.desktop");
        // And an icon theme whose index is a pipe.
        const std::filesystem::path data = std::getenv("XDG_DATA_HOME");
        std::filesystem::create_directories(data / "icons" / "hicolor");
        ASSERT_EQ(::mkfifo((data / "icons" / "hicolor" / "index.theme").c_str(), 0600), 0);
        // The program's own data and home folders (the same apps; Mousepad, which would wait on
        // them as any toolkit does, keeps the session's): icon folders where every icon Qt
        // draws for the program is a pipe (its own icon, the boxes' states, the edit menus' and
        // the file dialogs' commands and places), with a theme index that lists tens of
        // thousands of folders, packed symbols that unpack to hundreds of megabytes, and a
        // cursor theme's index that is a pipe.
        const std::string root = std::getenv("VUVIDUZO_DESKTOP_SESSION");
        programData = root + "/program-data";
        programHome = root + "/program-home";
        const std::filesystem::path icons = std::filesystem::path(programData) / "icons";
        std::filesystem::create_directories(icons);
        std::filesystem::create_symlink(data / "applications",
                                        std::filesystem::path(programData) / "applications");
        const auto pipeAt = [](const std::filesystem::path& path) {
            std::filesystem::create_directories(path.parent_path());
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        };
        pipeAt(icons / "hicolor" / "index.theme");
        pipeAt(icons / "hicolor" / "scalable" / "apps" / "app.vuviduzo.Vuviduzo.svg");
        for (const char* size : {"16", "22", "32", "48", "64"}) {
            const std::filesystem::path breeze = icons / "breeze";
            for (const char* state : {"dialog-warning", "dialog-information", "dialog-error"}) {
                pipeAt(breeze / "status" / size / (std::string(state) + ".svg"));
            }
            for (const char* command :
                 {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                  "edit-select-all", "folder-new", "go-previous", "go-next", "go-up",
                  "view-list-icons", "view-list-details"}) {
                pipeAt(breeze / "actions" / size / (std::string(command) + ".svg"));
            }
            for (const char* place : {"user-home", "folder", "user-desktop"}) {
                pipeAt(breeze / "places" / size / (std::string(place) + ".svg"));
            }
        }
        {
            std::string index = "[Icon Theme]\nName=Breeze\nDirectories=";
            std::string groups;
            for (int i = 0; index.size() + groups.size() < 1000000 - 64; ++i) {
                const std::string name = "s" + std::to_string(i);
                index += (i ? "," : "") + name;
                groups += "[" + name + "]\nSize=16\n";
            }
            std::ofstream(icons / "breeze" / "index.theme") << index << "\n" << groups;
        }
        for (const char* size : {"16", "22"}) {
            std::ofstream(icons / "breeze" / "actions" / size / "document-save.svg",
                          std::ios::binary)
                << packedSvgBomb();
        }
        pipeAt(std::filesystem::path(programHome) / ".icons" / "default" / "index.theme");

        ASSERT_NO_FATAL_FAILURE(startMousepad());

        ASSERT_NO_FATAL_FAILURE(
            startProgram(program, {"XDG_DATA_HOME=" + programData, "HOME=" + programHome}));
    }

    void TearDown() override {
        program.reset();
        ProgramDesktop::TearDown();
    }
};

class SettingsEditorEndToEnd : public testing::ProgramSessionTest {
  protected:
    X11Display& user = person.display();

    testing::Child& runningProgram() const override { return *Session::program; }

    // A home key with home modifiers, pressed and let go.
    void type(std::uint16_t keyCode, std::uint32_t modifiers = 0) {
        ASSERT_TRUE(person.type(keyCode, modifiers));
    }

    // Whether the left end of a row (its icon's place) shows something other than the row's
    // own background, as the screen shows it.
    bool drawnAtLeft(const QRect& row) {
        const QImage view =
            person.picture(QRect(row.topLeft(), QSize(std::min(row.height(), 28), row.height())));
        if (view.isNull()) {
            return false;
        }
        const QRgb background = view.pixel(0, 0);
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                const QRgb p = view.pixel(x, y);
                if (std::abs(qGray(p) - qGray(background)) > 60) {
                    return true;
                }
            }
        }
        return false;
    }

    // The names on the program's strip, left to right: the window that holds the app's chip,
    // read as a screen reader reads it.
    std::vector<QString> stripNames(const QString& appName = "Mousepad") {
        const auto app = application();
        if (!app) {
            return {};
        }
        const auto named = [](const QString& seen) { return !seen.isEmpty(); };
        for (const Object& window : reader.children(*app)) {
            if (!reader.showing(window) ||
                reader
                    .find(window,
                          [&](const QString& seen) { return seen == appName + " commands"; })
                    .empty()) {
                continue;
            }
            std::vector<std::pair<int, QString>> keys;
            for (const Object& object : reader.find(window, named)) {
                if (const auto box = reader.extents(object); box && !box->isEmpty()) {
                    keys.emplace_back(box->x(), reader.name(object));
                }
            }
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<QString> out;
            for (const auto& key : keys) {
                out.push_back(key.second);
            }
            return out;
        }
        return {};
    }

    // The custom commands in the program's settings file.
    static std::vector<CustomAction> storedActions() {
        return CustomActionStore::load(*Session::storedSettings());
    }
    // Mousepad's commands in the program's settings file, in order.
    static std::vector<std::string> storedTitles() {
        std::vector<std::string> out;
        if (const auto set =
                AppSetStore::load(*Session::storedSettings()).set(Session::mousepadID)) {
            for (const auto& item : set->items) {
                if (item.action) {
                    out.push_back(*item.action == Session::offeredLink.id
                                      ? Session::offeredLink.name
                                      : item.action->uuidString());
                } else {
                    out.push_back(item.paths.front().back());
                }
            }
        }
        return out;
    }
    ::testing::AssertionResult stored(const std::vector<std::string>& titles) {
        if (eventually([&] { return storedTitles() == titles; })) {
            return ::testing::AssertionSuccess();
        }
        std::string seen;
        for (const auto& title : storedTitles()) {
            seen += " [" + title + "]";
        }
        return ::testing::AssertionFailure() << "stored:" << seen << "\n"
                                             << Session::program->output();
    }
};

TEST_F(SettingsEditorEndToEnd, TheTrayMenuOpensTheEditorWhereDragsKeysAndUndoChangeTheStoredStrip) {
    using M = Keys::Modifier;
    ASSERT_TRUE(stored({"Copy", "Paste", "Select All"}));

    openSettingsFromTray();
    ASSERT_FALSE(HasFatalFailure());

    // The settings window, with the Strip Editor in its sidebar.
    std::optional<std::pair<Object, QRect>> page;
    ASSERT_TRUE(eventually([&] { return (page = shown("Strip Editor")).has_value(); }))
        << "the settings window did not open\n"
        << Session::program->output();
    ASSERT_TRUE(eventually([&] {
        const auto pid = user.activeProcess();
        return pid && *pid == Session::program->pid();
    })) << "the settings window did not take the keyboard from Mousepad";
    person.click(page->second.center());
    std::vector<std::pair<QString, QRect>> row;
    ASSERT_TRUE(eventually([&] { return (row = slots()).size() == 3; }))
        << "the Strip Editor shows no row of three for Mousepad (" << row.size() << ")\n"
        << Session::program->output();
    const QRect screen = person.screen();
    keepPicture(screen, "settings-strip-editor-on-x11.png");

    // The second slot dragged onto the first, slowly, then the same back, quickly.
    QRect first = slot(0);
    person.drag(slot(1).center(), first.center() - QPoint(first.width() / 4, 0), 12);
    ASSERT_TRUE(stored({"Paste", "Copy", "Select All"}));
    ASSERT_TRUE(eventually([&] {
        const auto now = slots();
        return now.size() == 3 && now[0].first.startsWith("Paste");
    }));
    first = slot(0);
    person.drag(slot(1).center(), first.center() - QPoint(first.width() / 4, 0), 3);
    ASSERT_TRUE(stored({"Copy", "Paste", "Select All"}));

    // A click selects a slot and gives it the keyboard; Alt with the arrows moves it.
    ASSERT_TRUE(eventually([&] {
        const auto now = slots();
        return now.size() == 3 && now[0].first.startsWith("Copy");
    }));
    person.click(slot(0).center());
    ASSERT_TRUE(eventually([&] { return focused("Copy"); })) << "the click gave no keyboard";
    type(Keys::Code::rightArrow, M::option);
    ASSERT_TRUE(stored({"Paste", "Copy", "Select All"}));
    type(Keys::Code::rightArrow, M::option);
    ASSERT_TRUE(stored({"Paste", "Select All", "Copy"}));
    type(Keys::Code::leftArrow, M::option);
    ASSERT_TRUE(stored({"Paste", "Copy", "Select All"}));

    // Backspace takes the focused command away; Control-Z puts it back; Shift-Control-Z does it
    // again.
    ASSERT_TRUE(eventually([&] { return focused("Copy"); }));
    type(Keys::Code::deleteKey);
    ASSERT_TRUE(stored({"Paste", "Select All"}));
    type(Keys::Code::z, M::command);
    ASSERT_TRUE(stored({"Paste", "Copy", "Select All"}));
    type(Keys::Code::z, M::command | M::shift);
    ASSERT_TRUE(stored({"Paste", "Select All"}));

    // "Make it yours" offers the link the strip does not show, never the one it shows first;
    // a click on the card adds it at the end of Mousepad's strip.
    std::optional<std::pair<Object, QRect>> card;
    ASSERT_TRUE(eventually([&] { return (card = shown("Debian Wiki")).has_value(); }))
        << "the link not on the strip is not offered\n"
        << Session::program->output();
    EXPECT_FALSE(shown("Debian Site")) << "the link the strip shows first is offered";
    person.click(card->second.center());
    ASSERT_TRUE(stored({"Paste", "Select All", "Debian Wiki"}));

    // Over Mousepad the strip shows what it showed before, the added link after it.
    bringMousepadForward();
    ASSERT_FALSE(HasFatalFailure());
    type(Keys::Code::space, M::control | M::option);
    std::vector<QString> strip;
    const auto expected = std::vector<QString>{"Debian Site", "Paste", "Select All", "Debian Wiki"};
    const auto holds = [&] {
        strip = stripNames();
        std::size_t next = 0;
        for (const QString& name : strip) {
            if (next < expected.size() && name == expected[next]) {
                ++next;
            }
        }
        return next == expected.size();
    };
    ASSERT_TRUE(eventually(holds)) << [&] {
        std::string seen;
        for (const auto& name : strip) {
            seen += " [" + name.toStdString() + "]";
        }
        return "the strip shows:" + seen + "\n" + Session::program->output();
    }();
    keepPicture(QRect(0, 0, screen.width(), 120), "settings-added-suggestion-strip.png");
}

// An app without a strip of its own (the menu test app), on its auto-fill: in the Strip Editor, a
// command dragged from "All of Menu Test App's Commands" is stored and shows on the strip over the
// app; Ctrl+Z pressed in that window takes the strip, the settings file and the editor back to
// the auto-fill, and Ctrl+Shift+Z there brings the command back to all three. Taken away again
// on the stage with Backspace, it comes back with Ctrl+Z.
TEST_F(SettingsEditorEndToEnd,
       AnUndoToTheStartTakesAnAppBackToItsOwnCommandsAndARedoBringsItsStripBack) {
    using M = Keys::Modifier;
    const QString renameTab = "Rename Tab";
    const auto storedSet = [&] {
        return AppSetStore::load(*Session::storedSettings()).set(menuTestAppID);
    };
    const auto typeText = [&](const std::string& text) {
        for (const char c : text) {
            type(*Keys::ansiCode(std::string(1, static_cast<char>(std::toupper(c)))));
        }
    };
    ASSERT_FALSE(storedSet());

    // The app runs for this test only.
    struct App : QProcess {
        ~App() override {
            kill();
            waitForFinished();
        }
    } testApp;
    // On the session's display, whatever this test's own windows use.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    testApp.setProcessEnvironment(environment);
    testApp.start(VZ_MENU_TEST_APP, {});
    ASSERT_TRUE(testApp.waitForStarted());
    const auto inFront = [&](qint64 pid) {
        return eventually([&] {
            const auto active = user.activeProcess();
            return active && *active == pid;
        });
    };
    ASSERT_TRUE(inFront(testApp.processId())) << "the app did not come forward";
    // However the test ends, the commands window goes, closed with its close button's request as
    // the window manager sends it, so that it stands over nothing the next tests click.
    const auto closeCommandsWindow = [&] {
        person.activateProcess(Session::program->pid());
        eventually([&] {
            const auto active = user.activeProcess();
            return active && *active == Session::program->pid();
        });
        auto* c = user.connection();
        const auto requestClose = [&] {
            for (const std::uint32_t window : user.clientList(false)) {
                if (person.title(window) != "All of Menu Test App’s Commands") {
                    continue;
                }
                xcb_client_message_event_t close{};
                close.response_type = XCB_CLIENT_MESSAGE;
                close.format = 32;
                close.window = window;
                close.type = testing::internAtom(c, "_NET_CLOSE_WINDOW");
                close.data.data32[1] = 2;  // from a pager or a task bar
                xcb_send_event(
                    c, 0, user.root(),
                    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                    reinterpret_cast<const char*>(&close));
                xcb_flush(c);
            }
        };
        // The window shows again once the program is active; it is asked until it has gone.
        EXPECT_TRUE(eventually([&] {
            requestClose();
            return !shown("Search").has_value();
        })) << "the commands window did not close";
    };
    struct Finally {
        std::function<void()> run;
        ~Finally() { run(); }
    } closing{closeCommandsWindow};

    // The strip over the app, opened with its hot key and read once it reads the same twice;
    // Escape closes it again.
    const auto stripOverApp = [&] {
        person.activateProcess(testApp.processId());
        EXPECT_TRUE(inFront(testApp.processId())) << "the app did not come forward";
        // A strip left open by an earlier step closes first: the hot key would close it.
        type(Keys::Code::escape);
        EXPECT_TRUE(eventually([&] { return stripNames("Menu Test App").empty(); }));
        type(Keys::Code::space, M::control | M::option);
        std::vector<QString> names;
        eventually([&] {
            auto now = stripNames("Menu Test App");
            const bool steady = !now.empty() && now == names;
            names = std::move(now);
            return steady;
        });
        type(Keys::Code::escape);
        EXPECT_TRUE(eventually([&] { return stripNames("Menu Test App").empty(); }));
        return names;
    };

    // The Strip Editor, switched to the app in its "Strip for" picker.
    openSettingsFromTray();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(inFront(Session::program->pid())) << "the settings window did not come forward";
    std::optional<QRect> sidebarItem;
    ASSERT_TRUE(eventually([&] {
        const auto app = application();
        if (!app) {
            return false;
        }
        // The sidebar's item, not the page of the same name.
        for (const Object& object :
             reader.find(*app, [](const QString& seen) { return seen == "Strip Editor"; })) {
            const auto box = reader.extents(object);
            if (box && !box->isEmpty() &&
                (!sidebarItem ||
                 box->width() * box->height() < sidebarItem->width() * sidebarItem->height())) {
                sidebarItem = box;
            }
        }
        return sidebarItem.has_value();
    })) << "the settings window shows no Strip Editor";
    person.click(sidebarItem->center());
    // The picker, which a screen reader names by the app it shows, stands just before "Other
    // App…".
    std::optional<std::pair<Object, QRect>> otherApp;
    ASSERT_TRUE(eventually([&] { return (otherApp = shown("Other App…")).has_value(); }));
    person.click(QPoint(otherApp->second.left() - 12, otherApp->second.center().y()));
    typeText("men");
    type(Keys::Code::returnKey);
    ASSERT_TRUE(eventually([&] { return shown("A little help for Menu Test App.").has_value(); }))
        << "the editor did not switch to the app\n"
        << Session::program->output();
    ASSERT_TRUE(slots().empty()) << "the app's strip is its auto-fill: no place of its own";

    // What the strip shows over the app, from its own menus.
    const std::vector<QString> filled = stripOverApp();
    ASSERT_FALSE(filled.empty()) << "no strip over the app\n" << Session::program->output();
    ASSERT_EQ(std::count(filled.begin(), filled.end(), renameTab), 0);

    // All of the app's commands, filtered; "Rename Tab" dragged onto the strip.
    person.activateProcess(Session::program->pid());
    ASSERT_TRUE(inFront(Session::program->pid())) << "the settings window did not come forward";
    std::optional<std::pair<Object, QRect>> browse;
    ASSERT_TRUE(eventually([&] {
        return (browse = shown(QString::fromUtf8("Browse all of Menu Test App’s commands")))
            .has_value();
    }));
    person.click(browse->second.center());
    std::optional<std::pair<Object, QRect>> field;
    ASSERT_TRUE(eventually([&] {
        const auto found = shown("Search");
        return found && reader.focused(found->first) && (field = found).has_value();
    })) << "the commands window did not open with its filter taking the keys\n"
        << Session::program->output();
    typeText("rename");
    std::optional<std::pair<Object, QRect>> row;
    ASSERT_TRUE(eventually([&] { return (row = shown(renameTab + ", in View")).has_value(); }))
        << "the app's menus list no Rename Tab";
    std::optional<std::pair<Object, QRect>> strip;
    ASSERT_TRUE(eventually([&] { return (strip = shown("Strip preview")).has_value(); }));
    person.drag(row->second.center(), strip->second.center(), 16);
    const auto storedTitles = [&]() -> std::optional<std::vector<std::string>> {
        const auto set = storedSet();
        if (!set) {
            return std::nullopt;
        }
        std::vector<std::string> out;
        for (const auto& item : set->items) {
            out.push_back(item.paths.empty() ? "" : item.paths.front().back());
        }
        return out;
    };
    ASSERT_TRUE(eventually([&] {
        return storedTitles() == std::vector<std::string>{renameTab.toStdString()};
    })) << "the dropped command was not stored\n"
        << Session::program->output();
    ASSERT_TRUE(eventually([&] { return slots().size() == 1; }));

    // Ctrl+Z where the command was picked: the app has no strip of its own again.
    type(Keys::Code::z, M::command);
    ASSERT_TRUE(eventually([&] { return !storedSet().has_value(); }))
        << "the undo did not reach the settings file\n"
        << Session::program->output();
    EXPECT_TRUE(eventually([&] { return slots().empty(); }));
    EXPECT_EQ(stripOverApp(), filled) << "the strip is not back on the app's own commands";

    // Back in the commands window, Ctrl+Shift+Z: stored, and on the strip again.
    person.activateProcess(Session::program->pid());
    ASSERT_TRUE(inFront(Session::program->pid()));
    ASSERT_TRUE(eventually([&] { return (field = shown("Search")).has_value(); }));
    person.click(field->second.center());
    ASSERT_TRUE(eventually([&] { return reader.focused(field->first); }));
    type(Keys::Code::z, M::command | M::shift);
    ASSERT_TRUE(eventually([&] {
        return storedTitles() == std::vector<std::string>{renameTab.toStdString()};
    })) << "the redo did not reach the settings file\n"
        << Session::program->output();
    const std::vector<QString> redone = stripOverApp();
    ASSERT_FALSE(redone.empty());
    EXPECT_EQ(std::count(redone.begin(), redone.end(), renameTab), 1)
        << "the strip does not show the command again";

    // On the stage, Backspace takes the only place away and leaves the keyboard in the row, where
    // Ctrl+Z puts it back.
    person.activateProcess(Session::program->pid());
    ASSERT_TRUE(inFront(Session::program->pid()));
    person.click(slot(0).center());
    ASSERT_TRUE(eventually([&] { return focused(renameTab); })) << "the click gave no keyboard";
    type(Keys::Code::deleteKey);
    ASSERT_TRUE(eventually([&] { return storedTitles() == std::vector<std::string>{}; }));
    ASSERT_TRUE(eventually([&] {
        const auto row = shown("Strip preview");
        return row && reader.focused(row->first);
    })) << "the keyboard left the row";
    type(Keys::Code::z, M::command);
    EXPECT_TRUE(eventually([&] {
        return storedTitles() == std::vector<std::string>{renameTab.toStdString()};
    })) << "Ctrl+Z did not put the place back";
}

// An Open App command for an app whose desktop entry id has no dot: on the Custom Commands page a
// new command is made to open an app, the app is picked by its name in the app chooser, and the
// command is added and stored under the app's id.
TEST_F(SettingsEditorEndToEnd, AnOpenAppCommandTakesTheAppChosenByNameThoughItsIdHasNoDot) {
    // The letters of the home keyboard typed besides Q.
    constexpr std::uint16_t keyU = 32;
    constexpr std::uint16_t keyO = 31;
    constexpr std::uint16_t keyX = 7;
    constexpr std::uint16_t keyA = 0;
    openPage("Custom Commands");
    ASSERT_FALSE(HasFatalFailure());
    std::optional<std::pair<Object, QRect>> found;
    const auto appear = [&](const QString& name) {
        return eventually([&] { return (found = shown(name)).has_value(); });
    };
    ASSERT_TRUE(appear(QString::fromUtf8("New Custom Command…")));
    person.click(found->second.center());

    // A new command opens a link, its name field taking the keys; Tab walks the sheet's
    // controls, each announced as it takes the focus, to the kind it runs (the picker is
    // announced by the kind it shows), where Down picks the next kind: opening an app.
    ASSERT_TRUE(appear("Runs")) << "the command's sheet did not open";
    const auto app = application();
    ASSERT_TRUE(app);
    reader.focusFrom = app->bus;
    ASSERT_TRUE(eventually([&] { return focusedName() == "Name"; }))
        << "the new command's name field did not take the keys";
    tabTo("Open Link");
    ASSERT_FALSE(HasFatalFailure());
    type(Keys::Code::downArrow);

    // The app's "Choose…" opens the chooser, its search field taking the keys.
    ASSERT_TRUE(appear(QString::fromUtf8("Choose…"))) << "no app field for Open App";
    person.click(found->second.center());
    ASSERT_TRUE(appear("Search apps")) << "the app chooser did not open";
    const QRect screen = person.screen();
    ASSERT_TRUE(eventually([&] {
        const auto apps = shown("Apps");
        return apps && !reader.children(apps->first).empty();
    })) << "the chooser lists no app";
    keepPicture(screen, "app-chooser-on-x11.png");
    for (const std::uint16_t key : {Keys::Code::q, keyU, keyO}) {
        type(key);
    }
    ASSERT_TRUE(eventually([&] {
        const auto apps = shown("Apps");
        const auto quokka = shown("Quokka Notes");
        return apps && quokka && apps->second.contains(quokka->second.center());
    })) << "the chooser did not list the app by its name";
    keepPicture(screen, "app-chooser-search-on-x11.png");
    type(Keys::Code::returnKey);

    // The sheet takes the app, named and all. An id typed that no installed app has is refused
    // with the reason; the app's own id is taken again.
    ASSERT_TRUE(eventually([&] { return !shown("Search apps").has_value(); }));
    keepPicture(screen, "open-app-command-on-x11.png");
    // The field, not its label of the same name: the wider of the two.
    std::optional<QRect> field;
    ASSERT_TRUE(eventually([&] {
        for (const Object& object :
             reader.find(*app, [](const QString& n) { return n == "App"; })) {
            const auto box = reader.extents(object);
            if (box && (!field || box->width() > field->width())) {
                field = box;
            }
        }
        return field.has_value();
    }));
    person.click(field->center());
    ASSERT_TRUE(eventually([&] { return focusedName() == "App"; }));
    type(Keys::Code::end);
    type(Keys::Code::deleteKey);
    type(keyX);
    ASSERT_TRUE(appear(QString::fromUtf8("No installed app has the desktop entry id “quokkx”.")))
        << "no reason given for an id no app has";
    keepPicture(screen, "open-app-refused-on-x11.png");
    type(Keys::Code::deleteKey);
    type(keyA);
    ASSERT_TRUE(eventually([&] {
        return !shown(QString::fromUtf8("No installed app has the desktop entry id “quokkx”."));
    }));
    // Shown in one app only, the app (Mousepad, in front) is named the same way; back to every
    // app.
    ASSERT_TRUE(appear("One app"));
    person.click(found->second.center());
    ASSERT_TRUE(appear("App to show in"));
    keepPicture(screen, "open-app-one-app-on-x11.png");
    ASSERT_TRUE(appear("Every app"));
    person.click(found->second.center());
    ASSERT_TRUE(appear("Add"));
    person.click(found->second.center());
    std::vector<CustomAction> opening;
    ASSERT_TRUE(eventually([&] {
        opening.clear();
        for (const CustomAction& action : storedActions()) {
            if (action.kind == CustomActionKind::app) {
                opening.push_back(action);
            }
        }
        return !opening.empty();
    })) << "nothing was stored: Add refused the app\n"
        << Session::program->output();
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening.front().payload, quokkaID);
    EXPECT_EQ(opening.front().name, "Quokka Notes");
}

// On the Shortcuts page, keys pressed on the X server while the strip's shortcut is recorded: the
// search key is refused with a warning under the row, which Escape takes away with the recording.
TEST_F(SettingsEditorEndToEnd, ARefusedShortcutIsToldUntilEscapeEndsItsRecording) {
    using M = Keys::Modifier;
    openPage("Shortcuts");
    ASSERT_FALSE(HasFatalFailure());
    std::optional<std::pair<Object, QRect>> found;
    const auto appear = [&](const QString& name) {
        return eventually([&] { return (found = shown(name)).has_value(); });
    };
    ASSERT_TRUE(appear("Shortcut Super+Alt+Space")) << "no Shortcuts page";
    person.click(found->second.center());
    ASSERT_TRUE(appear("Recording shortcut"));

    const QString refused = QString::fromUtf8("Super+Alt+K is already Vuviduzo's other shortcut.");
    type(Keys::Code::k, M::control | M::option);
    ASSERT_TRUE(appear(refused)) << "no warning under the row\n" << Session::program->output();
    EXPECT_TRUE(shown("Recording shortcut")) << "recording goes on";
    const QRect screen = person.screen();
    keepPicture(screen, "shortcut-refused-on-x11.png");

    type(Keys::Code::escape);
    EXPECT_TRUE(eventually([&] { return !shown(refused).has_value(); }))
        << "the warning stayed after Escape";
    EXPECT_TRUE(appear("Shortcut Super+Alt+Space")) << "the key changed";
    keepPicture(screen, "shortcut-escaped-on-x11.png");
}

// Over the icon folders of pipes, packed bombs and a huge index: the settings search field's
// edit menu opens, and so do the Strip Editor's Import Strip… dialog (its picture kept), each
// item named as a screen reader reads it, while the program keeps answering its bus.
TEST_F(SettingsEditorEndToEnd, PipesAndBombsInTheIconFoldersHoldNeitherTheEditMenuNorImport) {
    openSettingsFromTray();
    ASSERT_FALSE(HasFatalFailure());
    std::optional<std::pair<Object, QRect>> search;
    ASSERT_TRUE(eventually([&] { return (search = shown("Search settings")).has_value(); }))
        << "the settings window did not open\n"
        << Session::program->output();
    const auto app = application();
    ASSERT_TRUE(app);
    reader.focusFrom = app->bus;

    // The field's own menu: its items take the focus one by one as the arrows walk them. The
    // strip another case left open closes at the first click outside it.
    person.click(search->second.center());
    ASSERT_TRUE(eventually([&] { return stripNames().empty(); })) << "the strip stays open";
    person.click(search->second.center());
    // A letter typed, and in the field before the menu opens (a key the menu meets is no
    // letter of the field's): the menu's Undo and Select All are there to take the focus.
    type(Keys::Code::z);
    ASSERT_TRUE(eventually([&] { return reader.text(search->first) == "z"; }))
        << "the letter did not reach the search field";
    person.click(search->second.center(), 3);
    walkMenuTo([](const QString&) { return true; });
    ASSERT_FALSE(HasFatalFailure()) << "the search field's menu did not open";
    const QString item = reader.name(*reader.lastFocused);
    EXPECT_TRUE(item.contains("Paste") || item.contains("Select All") || item.contains("Undo") ||
                item.contains("Redo") || item.contains("Cut") || item.contains("Copy") ||
                item.contains("Delete"))
        << item.toStdString();
    type(Keys::Code::escape);
    std::optional<std::pair<Object, QRect>> clear;
    ASSERT_TRUE(eventually([&] { return (clear = shown("Clear search")).has_value(); }));
    person.click(clear->second.center());

    // The Strip Editor's ⋮ menu, then Import Strip….
    std::optional<std::pair<Object, QRect>> page;
    ASSERT_TRUE(eventually([&] { return (page = shown("Strip Editor")).has_value(); }));
    person.click(page->second.center());
    std::optional<std::pair<Object, QRect>> more;
    ASSERT_TRUE(eventually([&] {
        return (more = shown("More: Import, Export, Reset")).has_value();
    })) << "the Strip Editor shows no ⋮ button";
    person.click(more->second.center());
    walkMenuTo([](const QString& name) { return name == QString::fromUtf8("Import Strip…"); });
    ASSERT_FALSE(HasFatalFailure()) << "the ⋮ menu did not open or offers no Import Strip…";
    const auto importItem = reader.extents(*reader.lastFocused);
    ASSERT_TRUE(importItem);
    person.click(importItem->center());
    std::optional<std::pair<Object, QRect>> dialog;
    ASSERT_TRUE(eventually([&] { return (dialog = shown("Import Strip")).has_value(); }))
        << "Import Strip… did not open its file dialog\n"
        << Session::program->output();
    QProcess gdbus;
    gdbus.start("gdbus",
                {"call", "--session", "--dest", "app.vuviduzo.Vuviduzo", "--object-path",
                 "/app/vuviduzo/Vuviduzo", "--method", "app.vuviduzo.Vuviduzo.Intents.Intents"});
    ASSERT_TRUE(gdbus.waitForFinished(20000));
    EXPECT_EQ(gdbus.exitCode(), 0) << gdbus.readAllStandardError().toStdString();
    // The places' icons fill in once drawn off the main thread; then the picture is kept.
    std::optional<std::pair<Object, QRect>> computer;
    EXPECT_TRUE(eventually([&] {
        return (computer = shown("Computer")).has_value() && drawnAtLeft(computer->second);
    })) << "the Computer place shows no icon";
    keepPicture(dialog->second.adjusted(-8, -32, 8, 8), "import-strip-on-x11.png");
    type(Keys::Code::escape);
    EXPECT_TRUE(eventually([&] { return !shown("Import Strip").has_value(); }))
        << "the file dialog did not close";
}

// The session's applications folder holds a link to itself, a pipe and a link to an endless
// device beside its entries, and its icon theme's index is a pipe: the program started past them
// (the session waited for it), answers on the bus, and its strip names the app in front by its
// entry.
TEST_F(SettingsEditorEndToEnd, EntriesThatAreNoFilesLeaveTheProgramAnsweringAndNamingTheFrontApp) {
    bringMousepadForward();
    ASSERT_FALSE(HasFatalFailure());
    QProcess gdbus;
    gdbus.start("gdbus",
                {"call", "--session", "--dest", "app.vuviduzo.Vuviduzo", "--object-path",
                 "/app/vuviduzo/Vuviduzo", "--method", "app.vuviduzo.Vuviduzo.Intents.ShowStrip"});
    ASSERT_TRUE(gdbus.waitForFinished(20000)) << "the program did not answer on the bus";
    EXPECT_EQ(gdbus.exitCode(), 0) << gdbus.readAllStandardError().toStdString();
    ASSERT_TRUE(eventually([&] { return !stripNames().empty(); }))
        << "the strip did not show Mousepad's commands\n"
        << Session::program->output();
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::programSessionMain(argc, argv, new vz::Session);
}
