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
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <zlib.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/FileDefaults.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/base/UUID.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "core/configuration/SettingsStore.hpp"
#include "core/panel/HideTiming.hpp"
#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11KeyMap.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "tests/program/ProgramProcess.hpp"
#include "tests/support/Eventually.hpp"

namespace vz {
namespace {

// Waits as long as this test's events take at most, on a busy machine.
template <class Condition>
bool eventually(Condition condition, double seconds = 15.0) {
    return testing::eventually(condition, seconds, std::chrono::milliseconds(10));
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const auto reply = ownReply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A system tray as a panel offers one: it owns the screen's tray selection, says so to the
// clients, and embeds the icon windows that ask to dock (XEmbed) side by side in a window of its
// own in the top right corner. It serves its own connection on a thread of its own.
class TrayHost {
  public:
    static constexpr int iconSide = 24;

    TrayHost() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) || ::pipe(stop_) != 0) {
            return;
        }
        auto* c = connection_;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        root_ = screen->root;
        const xcb_atom_t selection = internAtom(c, "_NET_SYSTEM_TRAY_S0");
        opcode_ = internAtom(c, "_NET_SYSTEM_TRAY_OPCODE");
        xembed_ = internAtom(c, "_XEMBED");
        host_ = xcb_generate_id(c);
        const std::uint32_t values[] = {screen->white_pixel, 1, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, host_, root_,
                          static_cast<std::int16_t>(screen->width_in_pixels - 4 * iconSide), 0,
                          4 * iconSide, iconSide, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(c, host_);
        xcb_set_selection_owner(c, host_, selection, XCB_CURRENT_TIME);
        const auto owner = ownReply(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
        if (!owner || owner->owner != host_) {
            return;
        }
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root_;
        manager.type = internAtom(c, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = host_;
        xcb_send_event(c, 0, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        xcb_flush(c);
        owned_ = true;
        thread_ = std::thread([this] { serve(); });
    }
    ~TrayHost() {
        if (thread_.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const auto written = ::write(stop_[1], &byte, 1);
            thread_.join();
        }
        for (int fd : stop_) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        xcb_disconnect(connection_);
    }
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    bool owned() const { return owned_; }
    // The first icon docked; 0 before one asked.
    xcb_window_t icon() const { return icon_.load(); }

  private:
    void serve() {
        pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    handle(*reinterpret_cast<xcb_client_message_event_t*>(event));
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection_)) {
                return;
            }
            if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) {
                return;
            }
        }
    }

    void handle(const xcb_client_message_event_t& message) {
        constexpr std::uint32_t requestDock = 0;
        constexpr std::uint32_t embeddedNotify = 0;
        if (message.type != opcode_ || message.data.data32[1] != requestDock) {
            return;
        }
        auto* c = connection_;
        const xcb_window_t icon = message.data.data32[2];
        const auto x = static_cast<std::int16_t>(docked_++ * iconSide);
        xcb_reparent_window(c, icon, host_, x, 0);
        const std::uint32_t size[] = {iconSide, iconSide};
        xcb_configure_window(c, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_client_message_event_t notify{};
        notify.response_type = XCB_CLIENT_MESSAGE;
        notify.format = 32;
        notify.window = icon;
        notify.type = xembed_;
        notify.data.data32[0] = XCB_CURRENT_TIME;
        notify.data.data32[1] = embeddedNotify;
        notify.data.data32[3] = host_;
        xcb_send_event(c, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_map_window(c, icon);
        xcb_flush(c);
        xcb_window_t none = 0;
        icon_.compare_exchange_strong(none, icon);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t host_ = 0;
    xcb_atom_t opcode_ = 0;
    xcb_atom_t xembed_ = 0;
    int docked_ = 0;
    int stop_[2] = {-1, -1};
    bool owned_ = false;
    std::atomic<xcb_window_t> icon_{0};
    std::thread thread_;
};

// The desktop's accessibility bus, read as a screen reader reads it: one process's tree of
// objects, their names, roles, states and places on the screen.
class FocusWatch;

class AccessibilityReader {
  public:
    struct Object {
        QString bus;
        QString path;
    };

    AccessibilityReader() : bus_(QDBusConnection::sessionBus()) {}

    // Switches the session's accessibility on, as a screen reader does when it starts.
    bool switchOn() {
        QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Set");
        set << QString("org.a11y.Status") << QString("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
        if (QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ErrorMessage) {
            return false;
        }
        const QDBusMessage address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
            return false;
        }
        bus_ = QDBusConnection::connectToBus(address.arguments().front().toString(),
                                             "vuviduzo-test-a11y");
        return bus_.isConnected();
    }

    // Asks the applications to announce every change of focus to `watch`.
    bool watchFocus(FocusWatch& watch);

    // The root of the tree of the process `pid`, once it has joined the bus.
    std::optional<Object> application(qint64 pid) {
        for (const Object& app :
             children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"})) {
            const QDBusMessage owner = bus_.call(
                QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetConnectionUnixProcessID")
                << app.bus);
            if (!owner.arguments().isEmpty() && owner.arguments().front().toLongLong() == pid) {
                return app;
            }
        }
        return std::nullopt;
    }

    std::vector<Object> children(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetChildren");
        std::vector<Object> out;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return out;
        }
        const auto list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString bus;
            QDBusObjectPath path;
            list.beginStructure();
            list >> bus >> path;
            list.endStructure();
            out.push_back({bus, path.path()});
        }
        list.endArray();
        return out;
    }

    QString name(const Object& object) {
        QDBusMessage get = QDBusMessage::createMethodCall(object.bus, object.path,
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.a11y.atspi.Accessible") << QString("Name");
        const QDBusMessage reply = bus_.call(get, QDBus::Block, 5000);
        if (reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().front().value<QDBusVariant>().variant().toString();
    }

    // Whether the object is showing and focused (the bus's state bits 25 and 12).
    std::optional<std::pair<bool, bool>> showingAndFocused(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetState");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return std::nullopt;
        }
        const auto words = reply.arguments().front().value<QDBusArgument>();
        std::vector<std::uint32_t> bits;
        words.beginArray();
        while (!words.atEnd()) {
            std::uint32_t word = 0;
            words >> word;
            bits.push_back(word);
        }
        words.endArray();
        const auto has = [&bits](int bit) {
            return bits.size() > static_cast<std::size_t>(bit / 32) &&
                   (bits[static_cast<std::size_t>(bit / 32)] >> (bit % 32) & 1U) != 0;
        };
        return std::pair{has(25), has(12)};
    }

    // Where the object is on the screen.
    std::optional<QRect> extents(const Object& object) {
        const QDBusMessage reply =
            call(object, "org.a11y.atspi.Component", "GetExtents", {QVariant(0U)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return std::nullopt;
        }
        const auto box = reply.arguments().front().value<QDBusArgument>();
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        box.beginStructure();
        box >> x >> y >> w >> h;
        box.endStructure();
        return QRect(x, y, w, h);
    }

    // The showing objects below `root` whose names pass `wanted`, in tree order.
    std::vector<Object> find(const Object& root, const std::function<bool(const QString&)>& wanted,
                             int depth = 24) {
        std::vector<Object> out;
        collect(root, wanted, depth, out);
        return out;
    }

  private:
    void collect(const Object& object, const std::function<bool(const QString&)>& wanted, int depth,
                 std::vector<Object>& out) {
        for (const Object& child : children(object)) {
            const auto state = showingAndFocused(child);
            if (!state || !state->first) {
                continue;
            }
            if (wanted(name(child))) {
                out.push_back(child);
            }
            if (depth > 0) {
                collect(child, wanted, depth - 1, out);
            }
        }
    }

    QDBusMessage call(const Object& object, const QString& interface, const QString& method,
                      const QList<QVariant>& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(object.bus, object.path, interface, method);
        message.setArguments(arguments);
        return bus_.call(message, QDBus::Block, 5000);
    }

    QDBusConnection bus_;
};

// The objects that took the keyboard focus, as the accessibility bus announces them to the
// screen readers that asked for it.
class FocusWatch : public QObject {
    Q_OBJECT

  public:
    // The connection whose announcements count.
    QString from;
    // The last object of `from` announced focused; none before one was.
    std::optional<AccessibilityReader::Object> last;

  public Q_SLOTS:
    void stateChanged(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (message.service() == from && arguments.size() >= 2 &&
            arguments[0].toString() == "focused" && arguments[1].toInt() == 1) {
            last = AccessibilityReader::Object{message.service(), message.path()};
        }
    }
};

inline bool AccessibilityReader::watchFocus(FocusWatch& watch) {
    if (!bus_.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged", &watch,
                      SLOT(stateChanged(QDBusMessage)))) {
        return false;
    }
    const QDBusMessage reply =
        call({"org.a11y.atspi.Registry", "/org/a11y/atspi/registry"}, "org.a11y.atspi.Registry",
             "RegisterEvent", {QString("object:state-changed:focused")});
    return reply.type() == QDBusMessage::ReplyMessage;
}

const std::string mousepadID = "org.xfce.mousepad";
// An app installed for this session's user only, named by a desktop entry id without a dot.
const std::string quokkaID = "quokka";
// Our own Qt program with a menu bar, as its desktop entry names it.
const std::string menuTestAppID = "app.vuviduzo.MenuTestApp";

// Two links for every app: one switched on for the strip, which the strip shows first, and one
// that only the editor's suggestions offer.
CustomAction everyAppLink(const std::string& name, bool shown) {
    return CustomAction(UUID::nameBased(name), name, "link", CustomActionKind::url,
                        "https://www.debian.org", std::nullopt, shown);
}
const CustomAction shownLink = everyAppLink("Debian Site", true);
const CustomAction offeredLink = everyAppLink("Debian Wiki", false);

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
class Session : public ::testing::Environment {
  public:
    static inline std::shared_ptr<X11Display> user;
    static inline std::unique_ptr<QProcess> windowManager;
    static inline std::unique_ptr<TrayHost> tray;
    static inline std::unique_ptr<QProcess> mousepad;
    static inline std::unique_ptr<testing::Child> program;
    static inline std::unique_ptr<AccessibilityReader> reader;
    static inline std::unique_ptr<FocusWatch> focus;
    static inline std::string settingsFolder;
    static inline std::string programData;
    static inline std::string programHome;

    void SetUp() override {
        const QString mousepadPath = QStandardPaths::findExecutable("mousepad");
        const std::string root = std::getenv("VUVIDUZO_DESKTOP_SESSION");
        user = X11Display::connect(std::nullopt);
        ASSERT_TRUE(user);
        std::ofstream(root + "/openbox.xml")
            << "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
               "<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>"
               "<keyboard></keyboard><mouse></mouse></openbox_config>\n";
        windowManager = std::make_unique<QProcess>();
        windowManager->start(
            QStandardPaths::findExecutable("openbox"),
            {"--sm-disable", "--config-file", QString::fromStdString(root + "/openbox.xml")});
        ASSERT_TRUE(windowManager->waitForStarted());
        ASSERT_TRUE(eventually([] { return user->supports(X11Display::Atom::netActiveWindow); }))
            << "the window manager did not start";
        tray = std::make_unique<TrayHost>();
        ASSERT_TRUE(tray->owned()) << "the tray selection is someone else's";

        reader = std::make_unique<AccessibilityReader>();
        ASSERT_TRUE(reader->switchOn()) << "the accessibility bus does not answer";
        focus = std::make_unique<FocusWatch>();
        ASSERT_TRUE(reader->watchFocus(*focus)) << "the accessibility registry does not answer";

        settingsFolder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vuviduzo";
        {
            auto defaults = FileDefaults::open(PosixFileStore::shared(), settingsFolder);
            ASSERT_TRUE(defaults.has_value());
            (*defaults)->set(SettingsStore::Key::onboardingDone, DefaultsValue(true));
            (*defaults)->set(SettingsStore::Key::meetingMode, DefaultsValue(false));
            // The strip stays open long enough to be read on a busy machine.
            (*defaults)->set(SettingsStore::Key::hotKeyIdle,
                             DefaultsValue(HideTiming::hotKeyIdleMax));
            CustomActionStore::save({shownLink, offeredLink}, **defaults);
            AppSetStore sets;
            sets.store(
                AppSet{mousepadID,
                       "Mousepad",
                       {AppSetItem::menu({"Edit", "Copy"}), AppSetItem::menu({"Edit", "Paste"}),
                        AppSetItem::menu({"Edit", "Select All"})},
                       false});
            sets.save(**defaults);
            (*defaults)->synchronize();
        }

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

        mousepad = std::make_unique<QProcess>();
        mousepad->start(mousepadPath, {});
        ASSERT_TRUE(mousepad->waitForStarted());
        ASSERT_TRUE(eventually([] {
            const auto pid = user->activeProcess();
            return pid && *pid == Session::mousepad->processId();
        })) << "Mousepad did not come forward";

        program = std::make_unique<testing::Child>(
            std::vector<std::string>{VZ_PROGRAM_PATH},
            testing::environmentWith(
                {"VUVIDUZO_", "QT_QPA_PLATFORM=", "XDG_DATA_HOME=", "HOME="},
                {"QT_QPA_PLATFORM=xcb", "XDG_DATA_HOME=" + programData, "HOME=" + programHome}),
            STDERR_FILENO, SIGKILL);
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(program->waitFor("Vuviduzo is running.")) << program->output();
    }

    void TearDown() override {
        program.reset();
        if (mousepad) {
            mousepad->kill();
            mousepad->waitForFinished();
        }
        mousepad.reset();
        reader.reset();
        focus.reset();
        tray.reset();
        if (windowManager) {
            windowManager->kill();
            windowManager->waitForFinished();
        }
        windowManager.reset();
        user.reset();
    }
};

class SettingsEditorEndToEnd : public ::testing::Test {
  protected:
    using Object = AccessibilityReader::Object;

    X11Display& user = *Session::user;
    AccessibilityReader& reader = *Session::reader;

    void fake(std::uint8_t type, std::uint8_t detail, QPoint at = {}) {
        xcb_test_fake_input(user.connection(), type, detail, XCB_CURRENT_TIME, user.root(),
                            static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                            0);
        xcb_flush(user.connection());
    }
    void moveTo(QPoint at) { fake(XCB_MOTION_NOTIFY, 0, at); }
    void click(QPoint at, std::uint8_t button = 1) {
        moveTo(at);
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
    }
    // A press at `from`, the pointer carried to `to` in `steps` moves, each one reaching the
    // X server before the next, and the release there.
    void drag(QPoint from, QPoint to, int steps) {
        moveTo(from);
        fake(XCB_BUTTON_PRESS, 1);
        for (int step = 1; step <= steps; ++step) {
            moveTo(from + (to - from) * step / steps);
            // A round trip: the move has reached the server.
            free(xcb_get_input_focus_reply(user.connection(),
                                           xcb_get_input_focus(user.connection()), nullptr));
        }
        fake(XCB_BUTTON_RELEASE, 1);
    }
    // A home key with home modifiers, pressed and let go.
    void type(std::uint16_t keyCode, std::uint32_t modifiers = 0) {
        const auto plan = X11KeyMap::plan(user.keyboardMapping(), X11KeyMap::KeysDown{}, keyCode,
                                          Keys::eventFlagsOfModifiers(modifiers));
        ASSERT_TRUE(plan);
        for (std::uint8_t key : plan->press) {
            fake(XCB_KEY_PRESS, key);
        }
        fake(XCB_KEY_PRESS, plan->key);
        fake(XCB_KEY_RELEASE, plan->key);
        for (auto key = plan->press.rbegin(); key != plan->press.rend(); ++key) {
            fake(XCB_KEY_RELEASE, *key);
        }
    }

    std::optional<Object> program() { return reader.application(Session::program->pid()); }
    // The first showing object of the program named `name`, with its place.
    std::optional<std::pair<Object, QRect>> shown(const QString& name) {
        const auto app = program();
        if (!app) {
            return std::nullopt;
        }
        for (const Object& object :
             reader.find(*app, [&](const QString& seen) { return seen == name; })) {
            if (const auto box = reader.extents(object); box && !box->isEmpty()) {
                return std::pair{object, *box};
            }
        }
        return std::nullopt;
    }

    // What the screen shows in the rectangle, kept with the test's output under `name`.
    void keepPicture(const QRect& area, const std::string& name) {
        auto* c = user.connection();
        const auto image = ownReply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, user.root(),
                          static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                          static_cast<std::uint16_t>(area.width()),
                          static_cast<std::uint16_t>(area.height()), ~0U),
            nullptr));
        ASSERT_TRUE(image);
        const QImage view(xcb_get_image_data(image.get()), area.width(), area.height(),
                          QImage::Format_RGB32);
        const std::filesystem::path artifacts = VZ_ARTIFACT_DIR;
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(view.copy().save(QString::fromStdString((artifacts / name).string())));
    }

    // Whether the left end of a row (its icon's place) shows something other than the row's
    // own background, as the screen shows it.
    bool drawnAtLeft(const QRect& row) {
        auto* c = user.connection();
        const int side = std::min(row.height(), 28);
        const auto image = ownReply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, user.root(),
                          static_cast<std::int16_t>(row.x()), static_cast<std::int16_t>(row.y()),
                          static_cast<std::uint16_t>(side),
                          static_cast<std::uint16_t>(row.height()), ~0U),
            nullptr));
        if (!image) {
            return false;
        }
        const QImage view(xcb_get_image_data(image.get()), side, row.height(),
                          QImage::Format_RGB32);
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
        const auto app = program();
        if (!app) {
            return {};
        }
        const auto named = [](const QString& seen) { return !seen.isEmpty(); };
        for (const Object& window : reader.children(*app)) {
            const auto state = reader.showingAndFocused(window);
            if (!state || !state->first ||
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
    // Brings Mousepad forward as a task bar does: asks the window manager to activate its window.
    void activateMousepad() { activate(Session::mousepad->processId()); }
    // Brings the windows of the process forward as a task bar does.
    void activate(qint64 pid) {
        for (const auto& window : user.describe(user.clientList(false))) {
            if (window.pid && *window.pid == pid) {
                xcb_client_message_event_t message{};
                message.response_type = XCB_CLIENT_MESSAGE;
                message.format = 32;
                message.window = window.id;
                message.type = user.atom(X11Display::Atom::netActiveWindow);
                message.data.data32[0] = 2;  // from a pager or a task bar
                message.data.data32[1] = XCB_CURRENT_TIME;
                xcb_send_event(
                    user.connection(), 0, user.root(),
                    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                    reinterpret_cast<const char*>(&message));
                xcb_flush(user.connection());
            }
        }
    }

    // The editor's slots, left to right: their names and places.
    std::vector<std::pair<QString, QRect>> slots() {
        std::vector<std::pair<QString, QRect>> out;
        const auto app = program();
        if (!app) {
            return out;
        }
        for (const Object& object :
             reader.find(*app, [](const QString& seen) { return seen.contains(", place "); })) {
            if (const auto box = reader.extents(object)) {
                out.emplace_back(reader.name(object), *box);
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.second.x() < b.second.x(); });
        return out;
    }
    QRect slot(std::size_t index) {
        std::vector<std::pair<QString, QRect>> now;
        eventually([&] { return (now = slots()).size() > index; });
        return now.size() > index ? now[index].second : QRect();
    }
    // Whether the slot with this title has the keyboard.
    bool focused(const QString& title) {
        const auto app = program();
        if (!app) {
            return false;
        }
        for (const Object& object : reader.find(
                 *app, [&](const QString& seen) { return seen.startsWith(title + ", place "); })) {
            const auto state = reader.showingAndFocused(object);
            if (state && state->second) {
                return true;
            }
        }
        return false;
    }

    // Opens the settings window as a person does: a click on the status icon in the tray, then
    // "Settings…" in its menu.
    void openSettingsFromTray() {
        // The status icon, docked in the tray; a click on it opens its menu.
        xcb_window_t icon = 0;
        ASSERT_TRUE(eventually([&] { return (icon = Session::tray->icon()) != 0; }))
            << "the program's status icon did not dock\n"
            << Session::program->output();
        const auto place = ownReply(xcb_translate_coordinates_reply(
            user.connection(),
            xcb_translate_coordinates(user.connection(), icon, user.root(), TrayHost::iconSide / 2,
                                      TrayHost::iconSide / 2),
            nullptr));
        ASSERT_TRUE(place);
        // The menu does not list its items in the program's tree (Qt keeps popups out of it); the
        // arrow keys walk its items, each announced as it takes the focus, until "Settings…".
        std::optional<Object> app;
        ASSERT_TRUE(eventually([&] { return (app = program()).has_value(); }))
            << "the program is not on the accessibility bus";
        Session::focus->from = app->bus;
        Session::focus->last.reset();
        // The program maps its icon once the tray has embedded it; from then on it takes clicks.
        ASSERT_TRUE(eventually([&] {
            const auto attributes = ownReply(xcb_get_window_attributes_reply(
                user.connection(), xcb_get_window_attributes(user.connection(), icon), nullptr));
            return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        })) << "the status icon was not shown in the tray";
        click(QPoint(place->dst_x, place->dst_y));
        // The first Down arrow the open menu receives gives its first item the focus.
        ASSERT_TRUE(eventually([&] {
            type(Keys::Code::downArrow);
            return eventually([&] { return Session::focus->last.has_value(); }, 1.0);
        })) << "the status menu did not open\n"
            << Session::program->output();
        std::optional<std::pair<Object, QRect>> settings;
        for (int step = 0; step < 20 && !settings; ++step) {
            const Object item = *Session::focus->last;
            if (reader.name(item) == QString::fromUtf8("Settings…")) {
                const auto box = reader.extents(item);
                ASSERT_TRUE(box);
                settings = std::pair{item, *box};
                break;
            }
            type(Keys::Code::downArrow);
            ASSERT_TRUE(eventually([&] {
                return Session::focus->last && Session::focus->last->path != item.path;
            })) << "the menu's next item did not take the focus";
        }
        ASSERT_TRUE(settings) << "no Settings… in the status menu";
        click(settings->second.center());
    }

    // What the program's settings file holds. The file is read as another domain's: opening the
    // program's own domain would claim it, and take away the temporary file of a write the
    // program has under way.
    static std::unique_ptr<MemoryDefaults> storedSettings() {
        auto defaults = std::make_unique<MemoryDefaults>();
        auto reader = FileDefaults::open(PosixFileStore::shared(), Session::settingsFolder,
                                         "vuviduzo-test-reader");
        if (!reader.has_value()) {
            return defaults;
        }
        if (const auto values = (*reader)->persistentDomain(Defaults::standardDomain)) {
            for (const auto& [key, value] : *values) {
                defaults->set(key, value);
            }
        }
        return defaults;
    }
    // The custom commands in the program's settings file.
    static std::vector<CustomAction> storedActions() {
        return CustomActionStore::load(*storedSettings());
    }
    // Mousepad's commands in the program's settings file, in order.
    static std::vector<std::string> storedTitles() {
        std::vector<std::string> out;
        if (const auto set = AppSetStore::load(*storedSettings()).set(mousepadID)) {
            for (const auto& item : set->items) {
                if (item.action) {
                    out.push_back(*item.action == offeredLink.id ? offeredLink.name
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
    click(page->second.center());
    std::vector<std::pair<QString, QRect>> row;
    ASSERT_TRUE(eventually([&] { return (row = slots()).size() == 3; }))
        << "the Strip Editor shows no row of three for Mousepad (" << row.size() << ")\n"
        << Session::program->output();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(user.connection())).data;
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "settings-strip-editor-on-x11.png");

    // The second slot dragged onto the first, slowly, then the same back, quickly.
    QRect first = slot(0);
    drag(slot(1).center(), first.center() - QPoint(first.width() / 4, 0), 12);
    ASSERT_TRUE(stored({"Paste", "Copy", "Select All"}));
    ASSERT_TRUE(eventually([&] {
        const auto now = slots();
        return now.size() == 3 && now[0].first.startsWith("Paste");
    }));
    first = slot(0);
    drag(slot(1).center(), first.center() - QPoint(first.width() / 4, 0), 3);
    ASSERT_TRUE(stored({"Copy", "Paste", "Select All"}));

    // A click selects a slot and gives it the keyboard; Alt with the arrows moves it.
    ASSERT_TRUE(eventually([&] {
        const auto now = slots();
        return now.size() == 3 && now[0].first.startsWith("Copy");
    }));
    click(slot(0).center());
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
    click(card->second.center());
    ASSERT_TRUE(stored({"Paste", "Select All", "Debian Wiki"}));

    // Over Mousepad the strip shows what it showed before, the added link after it.
    activateMousepad();
    ASSERT_TRUE(eventually([&] {
        const auto pid = user.activeProcess();
        return pid && *pid == Session::mousepad->processId();
    })) << "Mousepad did not come forward";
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
    keepPicture(QRect(0, 0, screen->width_in_pixels, 120), "settings-added-suggestion-strip.png");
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
    const auto storedSet = [&] { return AppSetStore::load(*storedSettings()).set(menuTestAppID); };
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
        activate(Session::program->pid());
        eventually([&] {
            const auto active = user.activeProcess();
            return active && *active == Session::program->pid();
        });
        auto* c = user.connection();
        const auto requestClose = [&] {
            const xcb_atom_t wmName = internAtom(c, "_NET_WM_NAME");
            const xcb_atom_t utf8 = internAtom(c, "UTF8_STRING");
            for (const std::uint32_t window : user.clientList(false)) {
                const auto title = ownReply(xcb_get_property_reply(
                    c, xcb_get_property(c, 0, window, wmName, utf8, 0, 256), nullptr));
                if (!title ||
                    QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(title.get())),
                                      xcb_get_property_value_length(title.get())) !=
                        QString::fromUtf8("All of Menu Test App’s Commands")) {
                    continue;
                }
                xcb_client_message_event_t close{};
                close.response_type = XCB_CLIENT_MESSAGE;
                close.format = 32;
                close.window = window;
                close.type = internAtom(c, "_NET_CLOSE_WINDOW");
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
        activate(testApp.processId());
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
        const auto app = program();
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
    click(sidebarItem->center());
    // The picker, which a screen reader names by the app it shows, stands just before "Other
    // App…".
    std::optional<std::pair<Object, QRect>> otherApp;
    ASSERT_TRUE(eventually([&] { return (otherApp = shown("Other App…")).has_value(); }));
    click(QPoint(otherApp->second.left() - 12, otherApp->second.center().y()));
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
    activate(Session::program->pid());
    ASSERT_TRUE(inFront(Session::program->pid())) << "the settings window did not come forward";
    std::optional<std::pair<Object, QRect>> browse;
    ASSERT_TRUE(eventually([&] {
        return (browse = shown(QString::fromUtf8("Browse all of Menu Test App’s commands")))
            .has_value();
    }));
    click(browse->second.center());
    std::optional<std::pair<Object, QRect>> field;
    ASSERT_TRUE(eventually([&] {
        const auto found = shown("Search");
        const auto state = found ? reader.showingAndFocused(found->first) : std::nullopt;
        return state && state->second && (field = found).has_value();
    })) << "the commands window did not open with its filter taking the keys\n"
        << Session::program->output();
    typeText("rename");
    std::optional<std::pair<Object, QRect>> row;
    ASSERT_TRUE(eventually([&] { return (row = shown(renameTab + ", in View")).has_value(); }))
        << "the app's menus list no Rename Tab";
    std::optional<std::pair<Object, QRect>> strip;
    ASSERT_TRUE(eventually([&] { return (strip = shown("Strip preview")).has_value(); }));
    drag(row->second.center(), strip->second.center(), 16);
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
    activate(Session::program->pid());
    ASSERT_TRUE(inFront(Session::program->pid()));
    ASSERT_TRUE(eventually([&] { return (field = shown("Search")).has_value(); }));
    click(field->second.center());
    ASSERT_TRUE(eventually([&] {
        const auto state = reader.showingAndFocused(field->first);
        return state && state->second;
    }));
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
    activate(Session::program->pid());
    ASSERT_TRUE(inFront(Session::program->pid()));
    click(slot(0).center());
    ASSERT_TRUE(eventually([&] { return focused(renameTab); })) << "the click gave no keyboard";
    type(Keys::Code::deleteKey);
    ASSERT_TRUE(eventually([&] { return storedTitles() == std::vector<std::string>{}; }));
    ASSERT_TRUE(eventually([&] {
        const auto row = shown("Strip preview");
        const auto state = row ? reader.showingAndFocused(row->first) : std::nullopt;
        return state && state->second;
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
    if (!shown("Custom Commands")) {
        openSettingsFromTray();
        ASSERT_FALSE(HasFatalFailure());
    }
    std::optional<std::pair<Object, QRect>> found;
    const auto appear = [&](const QString& name) {
        return eventually([&] { return (found = shown(name)).has_value(); });
    };
    ASSERT_TRUE(appear("Custom Commands")) << "the settings window did not open\n"
                                           << Session::program->output();
    click(found->second.center());
    ASSERT_TRUE(appear(QString::fromUtf8("New Custom Command…")));
    click(found->second.center());

    // A new command opens a link, its name field taking the keys; Tab walks the sheet's
    // controls, each announced as it takes the focus, to the kind it runs (the picker is
    // announced by the kind it shows), where Down picks the next kind: opening an app.
    ASSERT_TRUE(appear("Runs")) << "the command's sheet did not open";
    const auto app = program();
    ASSERT_TRUE(app);
    Session::focus->from = app->bus;
    const auto focusedName = [&] {
        return Session::focus->last ? reader.name(*Session::focus->last) : QString();
    };
    ASSERT_TRUE(eventually([&] { return focusedName() == "Name"; }))
        << "the new command's name field did not take the keys";
    for (int step = 0; step < 8 && focusedName() != "Open Link"; ++step) {
        const auto before = Session::focus->last;
        type(Keys::Code::tab);
        ASSERT_TRUE(eventually([&] {
            return Session::focus->last && Session::focus->last->path != before->path;
        })) << "Tab moved the focus nowhere";
    }
    ASSERT_EQ(focusedName(), "Open Link");
    type(Keys::Code::downArrow);

    // The app's "Choose…" opens the chooser, its search field taking the keys.
    ASSERT_TRUE(appear(QString::fromUtf8("Choose…"))) << "no app field for Open App";
    click(found->second.center());
    ASSERT_TRUE(appear("Search apps")) << "the app chooser did not open";
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(user.connection())).data;
    ASSERT_TRUE(eventually([&] {
        const auto apps = shown("Apps");
        return apps && !reader.children(apps->first).empty();
    })) << "the chooser lists no app";
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "app-chooser-on-x11.png");
    for (const std::uint16_t key : {Keys::Code::q, keyU, keyO}) {
        type(key);
    }
    ASSERT_TRUE(eventually([&] {
        const auto apps = shown("Apps");
        const auto quokka = shown("Quokka Notes");
        return apps && quokka && apps->second.contains(quokka->second.center());
    })) << "the chooser did not list the app by its name";
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "app-chooser-search-on-x11.png");
    type(Keys::Code::returnKey);

    // The sheet takes the app, named and all. An id typed that no installed app has is refused
    // with the reason; the app's own id is taken again.
    ASSERT_TRUE(eventually([&] { return !shown("Search apps").has_value(); }));
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "open-app-command-on-x11.png");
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
    click(field->center());
    ASSERT_TRUE(eventually([&] { return focusedName() == "App"; }));
    type(Keys::Code::end);
    type(Keys::Code::deleteKey);
    type(keyX);
    ASSERT_TRUE(appear(QString::fromUtf8("No installed app has the desktop entry id “quokkx”.")))
        << "no reason given for an id no app has";
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "open-app-refused-on-x11.png");
    type(Keys::Code::deleteKey);
    type(keyA);
    ASSERT_TRUE(eventually([&] {
        return !shown(QString::fromUtf8("No installed app has the desktop entry id “quokkx”."));
    }));
    // Shown in one app only, the app (Mousepad, in front) is named the same way; back to every
    // app.
    ASSERT_TRUE(appear("One app"));
    click(found->second.center());
    ASSERT_TRUE(appear("App to show in"));
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "open-app-one-app-on-x11.png");
    ASSERT_TRUE(appear("Every app"));
    click(found->second.center());
    ASSERT_TRUE(appear("Add"));
    click(found->second.center());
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
    if (!shown("Shortcuts")) {
        openSettingsFromTray();
        ASSERT_FALSE(HasFatalFailure());
    }
    std::optional<std::pair<Object, QRect>> found;
    const auto appear = [&](const QString& name) {
        return eventually([&] { return (found = shown(name)).has_value(); });
    };
    ASSERT_TRUE(appear("Shortcuts")) << "the settings window did not open\n"
                                     << Session::program->output();
    click(found->second.center());
    ASSERT_TRUE(appear("Shortcut Super+Alt+Space")) << "no Shortcuts page";
    click(found->second.center());
    ASSERT_TRUE(appear("Recording shortcut"));

    const QString refused = QString::fromUtf8("Super+Alt+K is already Vuviduzo's other shortcut.");
    type(Keys::Code::k, M::control | M::option);
    ASSERT_TRUE(appear(refused)) << "no warning under the row\n" << Session::program->output();
    EXPECT_TRUE(shown("Recording shortcut")) << "recording goes on";
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(user.connection())).data;
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "shortcut-refused-on-x11.png");

    type(Keys::Code::escape);
    EXPECT_TRUE(eventually([&] { return !shown(refused).has_value(); }))
        << "the warning stayed after Escape";
    EXPECT_TRUE(appear("Shortcut Super+Alt+Space")) << "the key changed";
    keepPicture(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                "shortcut-escaped-on-x11.png");
}

// The session's applications folder holds a link to itself, a pipe and a link to an endless
// device beside its entries, and its icon theme's index is a pipe: the program started past them
// (the session waited for it), answers on the bus, and its strip names the app in front by its
// entry.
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
    const auto app = program();
    ASSERT_TRUE(app);
    Session::focus->from = app->bus;

    // The field's own menu: its items take the focus one by one as the arrows walk them. The
    // strip another case left open closes at the first click outside it.
    click(search->second.center());
    ASSERT_TRUE(eventually([&] { return stripNames().empty(); })) << "the strip stays open";
    click(search->second.center());
    Session::focus->last.reset();
    // A letter typed: the menu's Undo and Select All are there to take the focus.
    type(Keys::Code::z);
    ASSERT_TRUE(eventually([&] {
        const auto field = shown("Search settings");
        return field && reader.name(field->first) == "Search settings";
    }));
    click(search->second.center(), 3);
    ASSERT_TRUE(eventually([&] {
        type(Keys::Code::downArrow);
        return eventually([&] { return Session::focus->last.has_value(); }, 1.0);
    })) << "the search field's menu did not open\n"
        << Session::program->output();
    const QString item = reader.name(*Session::focus->last);
    EXPECT_TRUE(item.contains("Paste") || item.contains("Select All") || item.contains("Undo") ||
                item.contains("Redo") || item.contains("Cut") || item.contains("Copy") ||
                item.contains("Delete"))
        << item.toStdString();
    type(Keys::Code::escape);
    std::optional<std::pair<Object, QRect>> clear;
    ASSERT_TRUE(eventually([&] { return (clear = shown("Clear search")).has_value(); }));
    click(clear->second.center());

    // The Strip Editor's ⋮ menu, then Import Strip….
    std::optional<std::pair<Object, QRect>> page;
    ASSERT_TRUE(eventually([&] { return (page = shown("Strip Editor")).has_value(); }));
    click(page->second.center());
    std::optional<std::pair<Object, QRect>> more;
    ASSERT_TRUE(eventually([&] {
        return (more = shown("More: Import, Export, Reset")).has_value();
    })) << "the Strip Editor shows no ⋮ button";
    Session::focus->last.reset();
    click(more->second.center());
    ASSERT_TRUE(eventually([&] {
        type(Keys::Code::downArrow);
        return eventually([&] { return Session::focus->last.has_value(); }, 1.0);
    })) << "the ⋮ menu did not open";
    for (int step = 0; step < 6 && reader.name(*Session::focus->last) != "Import Strip…"; ++step) {
        const Object was = *Session::focus->last;
        type(Keys::Code::downArrow);
        ASSERT_TRUE(eventually(
            [&] { return Session::focus->last && Session::focus->last->path != was.path; }));
    }
    ASSERT_EQ(reader.name(*Session::focus->last), "Import Strip…");
    const auto importItem = reader.extents(*Session::focus->last);
    ASSERT_TRUE(importItem);
    click(importItem->center());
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

TEST_F(SettingsEditorEndToEnd, EntriesThatAreNoFilesLeaveTheProgramAnsweringAndNamingTheFrontApp) {
    activateMousepad();
    ASSERT_TRUE(eventually([&] {
        const auto pid = user.activeProcess();
        return pid && *pid == Session::mousepad->processId();
    })) << "Mousepad did not come forward";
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
    // The test's own windows (none) and its bus connections go to the session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (std::getenv("VUVIDUZO_DESKTOP_SESSION") &&
        QStandardPaths::findExecutable("mousepad").isEmpty()) {
        std::fprintf(stderr, "SKIPPED: Mousepad is not installed (Debian package mousepad).\n");
        return 77;
    }
    return vz::testing::desktopSessionMain<QGuiApplication>(argc, argv, new vz::Session, true);
}

#include "SettingsEditorEndToEndTest.moc"
