#pragma once

// What an end-to-end test of the running program on a real desktop session uses besides the
// program itself: a system tray that docks its status icon, the accessibility bus read as a
// screen reader reads it, a person at the X server's keyboard and pointer (XTest) who looks at
// the windows there, and Mousepad as the app in front. Runs inside tools/desktop-session.sh.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
#include "platform/posix/PosixFileStore.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/program/ProgramProcess.hpp"
#include "tests/support/Eventually.hpp"

namespace vz::testing {

// A system tray as a panel offers one: it owns the screen's tray selection, says so to the
// clients, and embeds the icon windows that ask to dock (XEmbed) in a window of its own in the
// top right corner, each over the ones before (a program started again docks a new icon). It
// serves its own connection on a thread of its own.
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
    // The icon docked last; 0 before one asked. A program started again docks a new one, which
    // may have the number of the one before.
    xcb_window_t icon() const { return icon_.load(); }
    // How many icons have docked.
    int docked() const { return docked_.load(); }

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
        xcb_reparent_window(c, icon, host_, 0, 0);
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
        icon_.store(icon);
        ++docked_;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t host_ = 0;
    xcb_atom_t opcode_ = 0;
    xcb_atom_t xembed_ = 0;
    int stop_[2] = {-1, -1};
    bool owned_ = false;
    std::atomic<xcb_window_t> icon_{0};
    std::atomic<int> docked_{0};
    std::thread thread_;
};

// The desktop's accessibility bus, read as a screen reader reads it: one process's tree of
// objects, their names, roles, states and places on the screen, and the objects that take the
// keyboard focus.
class AccessibilityReader : public QObject {
    Q_OBJECT

  public:
    struct Object {
        QString bus;
        QString path;
    };

    // The connection whose focus announcements count, and the last object of it announced
    // focused; none before one was.
    QString focusFrom;
    std::optional<Object> lastFocused;

    AccessibilityReader() : bus_(QDBusConnection::sessionBus()) {}

    // Switches the session's accessibility on, as a screen reader does when it starts, and asks
    // the applications to announce every change of focus.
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
        if (!bus_.isConnected() ||
            !bus_.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged", this,
                          SLOT(stateChanged(QDBusMessage)))) {
            return false;
        }
        return call({"org.a11y.atspi.Registry", "/org/a11y/atspi/registry"},
                    "org.a11y.atspi.Registry", "RegisterEvent",
                    {QString("object:state-changed:focused")})
                   .type() == QDBusMessage::ReplyMessage;
    }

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

    QString name(const Object& object) { return textProperty(object, "Name"); }

    // The object's description (a hint of what it does); empty when it has none.
    QString description(const Object& object) { return textProperty(object, "Description"); }

    QString roleName(const Object& object) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetRoleName");
        return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
    }

    // The object's whole text (a field's, a document's); none when it has no text to read.
    std::optional<QString> text(const Object& object) {
        const QDBusMessage reply =
            call(object, "org.a11y.atspi.Text", "GetText", {QVariant(0), QVariant(-1)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return std::nullopt;
        }
        return reply.arguments().front().toString();
    }

    // Whether the object is showing (the bus's state bit 25).
    bool showing(const Object& object) { return hasState(object, 25); }
    // Whether the object has the keyboard focus (the bus's state bit 12).
    bool focused(const Object& object) { return hasState(object, 12); }
    // Whether the object is checked, a switch on (the bus's state bit 4).
    bool checked(const Object& object) { return hasState(object, 4); }
    // Whether the object is selected (the bus's state bit 23).
    bool selected(const Object& object) { return hasState(object, 23); }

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

  public Q_SLOTS:
    void stateChanged(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (message.service() == focusFrom && arguments.size() >= 2 &&
            arguments[0].toString() == "focused" && arguments[1].toInt() == 1) {
            lastFocused = Object{message.service(), message.path()};
        }
    }

  private:
    // A text property of the object as an accessible; empty when the bus does not say.
    QString textProperty(const Object& object, const char* property) {
        QDBusMessage get = QDBusMessage::createMethodCall(object.bus, object.path,
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.a11y.atspi.Accessible") << QString(property);
        const QDBusMessage reply = bus_.call(get, QDBus::Block, 5000);
        if (reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().front().value<QDBusVariant>().variant().toString();
    }

    // Whether the object's state has the bit; false when the bus does not say.
    bool hasState(const Object& object, int bit) {
        const QDBusMessage reply = call(object, "org.a11y.atspi.Accessible", "GetState");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return false;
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
        const auto index = static_cast<std::size_t>(bit / 32);
        return bits.size() > index && (bits[index] >> (bit % 32) & 1U) != 0;
    }

    void collect(const Object& object, const std::function<bool(const QString&)>& wanted, int depth,
                 std::vector<Object>& out) {
        for (const Object& child : children(object)) {
            if (!showing(child)) {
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

// Waits for what happens on the session, as long as it takes at most on a busy machine.
template <class Condition>
bool eventuallyOnDesktop(Condition condition, double seconds = 15.0) {
    return eventually(condition, seconds, std::chrono::milliseconds(10));
}

// A link that every app's strip may show: switched on for the strip when `shown`, which then
// shows it first; otherwise only the editor's suggestions offer it.
inline CustomAction everyAppLink(const std::string& name, bool shown) {
    return CustomAction(UUID::nameBased(name), name, "link", CustomActionKind::url,
                        "https://www.debian.org", std::nullopt, shown);
}

// The desktop that a test of the running program starts it on: Openbox, the tray, the
// accessibility bus switched on and Mousepad in front; and the program's settings folder.
class ProgramDesktop : public ::testing::Environment {
  public:
    static inline const std::string mousepadID = "org.xfce.mousepad";
    static inline const CustomAction shownLink = everyAppLink("Debian Site", true);
    static inline const CustomAction offeredLink = everyAppLink("Debian Wiki", false);

    static inline std::shared_ptr<X11Display> display;
    static inline std::unique_ptr<WindowManager> windowManager;
    static inline std::unique_ptr<TrayHost> tray;
    static inline std::unique_ptr<AccessibilityReader> reader;
    static inline std::unique_ptr<QProcess> mousepad;
    static inline std::string settingsFolder;

    void TearDown() override {
        if (mousepad) {
            mousepad->kill();
            mousepad->waitForFinished();
        }
        mousepad.reset();
        reader.reset();
        tray.reset();
        windowManager.reset();
        display.reset();
    }

    // The settings of someone past the welcome flow, and nothing else, whatever the folder held
    // before; the caller adds the rest and synchronizes. None when the folder cannot be opened.
    static std::shared_ptr<FileDefaults> freshSettings() {
        std::filesystem::remove_all(settingsFolder);
        auto defaults = FileDefaults::open(PosixFileStore::shared(), settingsFolder);
        if (!defaults.has_value()) {
            return nullptr;
        }
        (*defaults)->set(SettingsStore::Key::onboardingDone, DefaultsValue(true));
        (*defaults)->set(SettingsStore::Key::meetingMode, DefaultsValue(false));
        // The strip stays open long enough to be read on a busy machine.
        (*defaults)->set(SettingsStore::Key::hotKeyIdle, DefaultsValue(HideTiming::hotKeyIdleMax));
        return *defaults;
    }

    // Someone past the welcome flow, with the two links for every app and `mousepadItems` on
    // Mousepad's strip; nothing else, whatever the folder held before.
    static void writeSettings(const std::vector<AppSetItem>& mousepadItems) {
        const auto defaults = freshSettings();
        ASSERT_TRUE(defaults);
        CustomActionStore::save({shownLink, offeredLink}, *defaults);
        AppSetStore sets;
        sets.store(AppSet{mousepadID, "Mousepad", mousepadItems, false});
        sets.save(*defaults);
        defaults->synchronize();
    }

    // What the program's settings file holds. The file is read as another domain's: opening the
    // program's own domain would claim it, and take away the temporary file of a write the
    // program has under way.
    static std::unique_ptr<MemoryDefaults> storedSettings() {
        auto defaults = std::make_unique<MemoryDefaults>();
        auto reader =
            FileDefaults::open(PosixFileStore::shared(), settingsFolder, "vuviduzo-test-reader");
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

    // The program on the session's display, once it says it runs; each "NAME=value" of
    // `environment` takes the place of what the test runs with.
    static void startProgram(std::unique_ptr<Child>& program,
                             const std::vector<std::string>& environment = {}) {
        std::vector<std::string> dropped = {"VUVIDUZO_", "QT_QPA_PLATFORM="};
        std::vector<std::string> added = {"QT_QPA_PLATFORM=xcb"};
        for (const std::string& entry : environment) {
            dropped.push_back(entry.substr(0, entry.find('=') + 1));
            added.push_back(entry);
        }
        program = std::make_unique<Child>(std::vector<std::string>{VZ_PROGRAM_PATH},
                                          environmentWith(dropped, added), STDERR_FILENO, SIGKILL);
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(program->waitFor("Vuviduzo is running.")) << program->output();
    }

  protected:
    template <class Condition>
    static bool eventually(Condition condition, double seconds = 15.0) {
        return eventuallyOnDesktop(condition, seconds);
    }

    // The display, the window manager, the tray and the accessibility bus.
    void startDesktop() {
        display = X11Display::connect(std::nullopt);
        ASSERT_TRUE(display);
        windowManager = std::make_unique<WindowManager>(display);
        ASSERT_TRUE(windowManager->started()) << "the window manager did not start";
        tray = std::make_unique<TrayHost>();
        ASSERT_TRUE(tray->owned()) << "the tray selection is someone else's";
        reader = std::make_unique<AccessibilityReader>();
        ASSERT_TRUE(reader->switchOn()) << "the accessibility bus does not answer";
        settingsFolder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vuviduzo";
    }

    // Mousepad, come forward.
    void startMousepad() {
        mousepad = std::make_unique<QProcess>();
        mousepad->start(QStandardPaths::findExecutable("mousepad"), {});
        ASSERT_TRUE(mousepad->waitForStarted());
        ASSERT_TRUE(eventually([] {
            const auto pid = display->activeProcess();
            return pid && *pid == mousepad->processId();
        })) << "Mousepad did not come forward";
    }
};

// That desktop with Mousepad in front, and nothing more.
class MousepadDesktop : public ProgramDesktop {
  public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        ASSERT_NO_FATAL_FAILURE(startMousepad());
    }
};

// What a test does with the running program on that desktop: a person at the X server who finds
// the program's widgets on the accessibility bus, as a screen reader finds them.
class ProgramSessionTest : public ::testing::Test {
  protected:
    using Object = AccessibilityReader::Object;

    Person person{ProgramDesktop::display};
    AccessibilityReader& reader = *ProgramDesktop::reader;

    template <class Condition>
    static bool eventually(Condition condition, double seconds = 15.0) {
        return eventuallyOnDesktop(condition, seconds);
    }

    // The program under test, running.
    virtual Child& runningProgram() const = 0;

    std::int32_t programPid() const { return static_cast<std::int32_t>(runningProgram().pid()); }
    static std::int32_t mousepadPid() {
        return static_cast<std::int32_t>(ProgramDesktop::mousepad->processId());
    }
    std::optional<Object> application() { return reader.application(programPid()); }

    // The first showing object of the program whose name passes `wanted`, with its place.
    std::optional<std::pair<Object, QRect>> shown(
        const std::function<bool(const QString&)>& wanted) {
        const auto app = application();
        if (!app) {
            return std::nullopt;
        }
        for (const Object& object : reader.find(*app, wanted)) {
            if (const auto box = reader.extents(object); box && !box->isEmpty()) {
                return std::pair{object, *box};
            }
        }
        return std::nullopt;
    }
    std::optional<std::pair<Object, QRect>> shown(const QString& name) {
        return shown([&](const QString& seen) { return seen == name; });
    }
    // Where the object whose name passes `wanted` shows, once it does; an empty rectangle when
    // it does not.
    QRect appeared(const std::function<bool(const QString&)>& wanted) {
        std::optional<std::pair<Object, QRect>> found;
        eventually([&] { return (found = shown(wanted)).has_value(); });
        return found ? found->second : QRect();
    }
    QRect appeared(const QString& name) {
        return appeared([&](const QString& seen) { return seen == name; });
    }
    // The name of the object last announced focused; empty before one was.
    QString focusedName() {
        return reader.lastFocused ? reader.name(*reader.lastFocused) : QString();
    }

    // Brings Mousepad forward as a task bar does, and waits until it is.
    void bringMousepadForward() {
        person.activateProcess(mousepadPid());
        ASSERT_TRUE(eventually([&] {
            const auto pid = person.display().activeProcess();
            return pid && *pid == mousepadPid();
        })) << "Mousepad did not come forward";
    }

    // A click on the program's status icon in the tray, once it is docked and shown.
    void clickStatusIcon() {
        xcb_window_t icon = 0;
        ASSERT_TRUE(eventually([&] { return (icon = ProgramDesktop::tray->icon()) != 0; }))
            << "the program's status icon did not dock\n"
            << runningProgram().output();
        // The program maps its icon once the tray has embedded it; from then on it takes clicks.
        ASSERT_TRUE(eventually([&] { return person.viewable(icon); }))
            << "the status icon was not shown in the tray\n"
            << runningProgram().output();
        const auto place = person.frame(icon);
        ASSERT_TRUE(place);
        person.click(place->center());
    }

    // Chooses the item `name` of the program's status menu as a person does: a click on the
    // status icon, then on the item.
    void chooseInStatusMenu(const QString& name) {
        std::optional<Object> app;
        ASSERT_TRUE(eventually([&] { return (app = application()).has_value(); }))
            << "the program is not on the accessibility bus";
        reader.focusFrom = app->bus;
        clickStatusIcon();
        ASSERT_FALSE(HasFatalFailure());
        walkMenuTo([&](const QString& seen) { return seen == name; });
        ASSERT_FALSE(HasFatalFailure()) << "no " << name.toStdString() << " in the status menu";
        const auto box = reader.extents(*reader.lastFocused);
        ASSERT_TRUE(box);
        person.click(box->center());
    }

    // The open menu's window: the program's one window over the others that is neither the
    // strip nor a tooltip (Qt marks a menu's window as no particular kind).
    xcb_window_t menuWindow() const {
        return person.unmanagedWindow(programPid(), nullptr, {"Vuviduzo Strip"},
                                      {"_NET_WM_WINDOW_TYPE_TOOLTIP"});
    }

    // Whether the object last announced focused is a menu's item, and not `before`.
    bool menuItemFocused(const std::optional<Object>& before = std::nullopt) {
        return reader.lastFocused && (!before || reader.lastFocused->path != before->path) &&
               reader.roleName(*reader.lastFocused) == "menu item";
    }

    // Walks the menu that opens with the Down arrow, each item announced as it takes the focus,
    // to the item whose name passes `wanted`, which then has the focus. (Qt keeps a menu's items
    // out of the program's tree.) The widget that took the focus before the menu opened may be
    // announced only once the menu is open: that is no item of it.
    void walkMenuTo(const std::function<bool(const QString&)>& wanted) {
        ASSERT_TRUE(eventually([&] { return menuWindow() != 0; })) << "the menu did not open\n"
                                                                   << runningProgram().output();
        reader.lastFocused.reset();
        // The first Down arrow the open menu receives gives its first item the focus.
        ASSERT_TRUE(eventually([&] {
            person.type(Keys::Code::downArrow);
            return eventually([&] { return menuItemFocused(); }, 1.0);
        })) << "no item of the menu took the focus\n"
            << runningProgram().output();
        for (int step = 0; step < 20; ++step) {
            const Object item = *reader.lastFocused;
            if (wanted(reader.name(item))) {
                return;
            }
            person.type(Keys::Code::downArrow);
            ASSERT_TRUE(eventually([&] { return menuItemFocused(item); }))
                << "the menu's next item did not take the focus";
        }
        FAIL() << "no such item in the menu";
    }

    // Tab walks the controls, each announced as it takes the focus, to the one named `name`.
    void tabTo(const QString& name) {
        for (int step = 0; step < 8 && focusedName() != name; ++step) {
            const auto before = reader.lastFocused;
            person.type(Keys::Code::tab);
            ASSERT_TRUE(eventually([&] {
                return reader.lastFocused && (!before || reader.lastFocused->path != before->path);
            })) << "Tab moved the focus nowhere";
        }
        ASSERT_EQ(focusedName(), name);
    }

    // The editor's slots, left to right: their names and places.
    std::vector<std::pair<QString, QRect>> slots() {
        std::vector<std::pair<QString, QRect>> out;
        const auto app = application();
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
        const auto app = application();
        if (!app) {
            return false;
        }
        for (const Object& object : reader.find(
                 *app, [&](const QString& seen) { return seen.startsWith(title + ", place "); })) {
            if (reader.focused(object)) {
                return true;
            }
        }
        return false;
    }

    // Opens the settings window as a person does: a click on the status icon in the tray, then
    // "Settings…" in its menu.
    void openSettingsFromTray() { chooseInStatusMenu(QString::fromUtf8("Settings…")); }

    // The settings window's page `page`, picked in its sidebar; the window is opened from the
    // tray first when it is not open.
    void openPage(const QString& page) {
        if (!shown(page)) {
            openSettingsFromTray();
            ASSERT_FALSE(HasFatalFailure());
        }
        std::optional<std::pair<Object, QRect>> item;
        ASSERT_TRUE(eventually([&] { return (item = shown(page)).has_value(); }))
            << "the settings window did not open\n"
            << runningProgram().output();
        person.click(item->second.center());
    }

    // The program started into `program` with `environment` (as `ProgramDesktop::startProgram`
    // starts it), on the accessibility bus with its status icon docked.
    void launch(std::unique_ptr<Child>& program, const std::vector<std::string>& environment) {
        const int docked = ProgramDesktop::tray->docked();
        ProgramDesktop::startProgram(program, environment);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(eventually([&] { return application().has_value(); }))
            << "the program is not on the accessibility bus";
        reader.focusFrom = application()->bus;
        ASSERT_TRUE(eventually([&] {
            return ProgramDesktop::tray->docked() > docked &&
                   person.viewable(ProgramDesktop::tray->icon());
        })) << "the program's status icon was not shown in the tray\n"
            << program->output();
    }

    // The strip over Mousepad, opened with its hot key, come to rest; the program's test-mode
    // lines are read on from `read`.
    void openStrip(std::size_t& read) {
        bringMousepadForward();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Control-Option-Space at home: Super+Alt+Space here.
        ASSERT_TRUE(
            person.type(Keys::Code::space, Keys::Modifier::control | Keys::Modifier::option));
        for (;;) {
            const auto line = runningProgram().nextLine("vuviduzo: Strip settled: ", read);
            ASSERT_TRUE(line) << "the strip did not come to rest\n" << runningProgram().output();
            if (line->find("; key ") != std::string::npos) {
                return;
            }
        }
    }

    // The strip's key whose name passes `wanted`, where it is; an empty rectangle when none
    // shows.
    QRect stripKey(const std::function<bool(const QString&)>& wanted) {
        const auto app = application();
        if (!app) {
            return {};
        }
        for (const Object& window : reader.children(*app)) {
            if (reader.name(window) != "Vuviduzo Strip") {
                continue;
            }
            for (const Object& key : reader.find(window, wanted)) {
                if (const auto box = reader.extents(key); box && !box->isEmpty()) {
                    return *box;
                }
            }
        }
        return {};
    }

    // What the screen shows in the rectangle, kept with the test's output under `name`.
    void keepPicture(const QRect& area, const std::string& name) {
        const QImage view = person.picture(area);
        ASSERT_FALSE(view.isNull());
        const std::filesystem::path artifacts = VZ_ARTIFACT_DIR;
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(view.save(QString::fromStdString((artifacts / name).string())));
    }
};

// The `main` of a test of the running program on the desktop above: skips (status 77) where
// Mousepad is not installed, or as desktopSessionMain does.
inline int programSessionMain(int argc, char** argv, ProgramDesktop* session) {
    // The test's own windows (none) and its bus connections go to the session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (std::getenv("VUVIDUZO_DESKTOP_SESSION") &&
        QStandardPaths::findExecutable("mousepad").isEmpty()) {
        std::fprintf(stderr, "SKIPPED: Mousepad is not installed (Debian package mousepad).\n");
        delete session;
        return 77;
    }
    return desktopSessionMain<QGuiApplication>(argc, argv, session, true);
}

}  // namespace vz::testing
