// The user's input and displays on a real X display with a window manager (Openbox): global hot
// keys grabbed on the server and pressed through XTest (with the locks on too, and refused while
// another client holds the grab), the display read through Qt with a stand-in notch, the pointer
// after a warp, mouse presses through XTest seen by the global and local monitors, modifier keys
// and the times of other input seen by the modifier monitor, and a full-screen window in the
// window list. Runs inside tools/desktop-session.sh; waits on conditions, each with a bound,
// never on the clock alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/DesktopBackend.hpp"
#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11KeyMap.hpp"
#include "tests/desktop/e2e/XSession.hpp"
#include "tests/support/Eventually.hpp"

extern char** environ;

namespace vz {
namespace {

// Waits as long as this test's events take at most.
template <class Condition>
bool eventually(Condition condition, double seconds = 10.0) {
    return testing::eventually(condition, seconds, std::chrono::milliseconds(10));
}

using testing::processEnvironment;

using namespace std::chrono_literals;
using M = Keys::Modifier;
using Type = MouseEventMonitor::EventType;

// Xvfb's one display, as tools/desktop-session.sh makes it.
constexpr int displayWidth = 1280;
constexpr int displayHeight = 800;

// The session: a window manager without key bindings, the desktop's services as the program
// chooses them (with a stand-in notch), and a connection of the test's own that plays the user
// and the other clients.
class Session : public ::testing::Environment {
  public:
    static inline std::unique_ptr<testing::WindowManager> windowManager;
    static inline std::shared_ptr<X11Display> user;
    static inline std::unique_ptr<DesktopBackend> backend;

    void SetUp() override {
        user = X11Display::connect(std::nullopt);
        ASSERT_TRUE(user);
        windowManager = std::make_unique<testing::WindowManager>(user);
        ASSERT_TRUE(windowManager->started()) << "the window manager did not start";

        auto environment = processEnvironment();
        environment["VUVIDUZO_NOTCH"] = "200x32";
        backend = std::make_unique<DesktopBackend>(DesktopBackend::choose(environment));
    }

    void TearDown() override {
        backend.reset();
        windowManager.reset();
        user.reset();
    }
};

class InputEndToEnd : public ::testing::Test {
  protected:
    DesktopBackend& backend = *Session::backend;
    X11Display& user = *Session::user;
    testing::Person person{Session::user};

    // Presses and lets go of a home key with home modifiers, as a user would; a key held long
    // enough to repeat is pressed more than once before it is let go.
    void type(std::uint16_t keyCode, std::uint32_t modifiers, int presses = 1) {
        ASSERT_TRUE(person.type(keyCode, modifiers, presses));
    }

    // Switches a lock key (by its X key symbol) on or off.
    void toggle(std::uint32_t keysym) {
        const auto key = X11KeyMap::find(user.keyboardMapping(), keysym);
        ASSERT_TRUE(key);
        person.fake(XCB_KEY_PRESS, key->keycode);
        person.fake(XCB_KEY_RELEASE, key->keycode);
    }
};

TEST_F(InputEndToEnd, TheXDisplayIsChosenForInputAndDisplays) {
    EXPECT_EQ(backend.input, DesktopBackend::Input::x11) << backend.reason;
    EXPECT_NE(backend.reason.find("A stand-in notch (VUVIDUZO_NOTCH=200x32)"), std::string::npos)
        << backend.reason;
    const auto screens = backend.screens->screens();
    ASSERT_EQ(screens.size(), 1u);
    const ScreenDescription& screen = screens.front();
    EXPECT_EQ(screen.frame, (ScreenRect{0, 0, displayWidth, displayHeight}));
    // No panel takes room; the band beside the notch is the menu bar's.
    EXPECT_EQ(screen.visibleFrame, (ScreenRect{0, 0, displayWidth, displayHeight - 32}));
    EXPECT_NE(screen.displayId, 0u);
    EXPECT_EQ(screen.backingScale, 1);
    // The stand-in notch, centred on the top edge.
    EXPECT_EQ(screen.safeAreaTop, 32);
    EXPECT_EQ(screen.auxiliaryTopLeftArea, (ScreenRect{0, displayHeight - 32, 540, 32}));
    EXPECT_EQ(screen.auxiliaryTopRightArea, (ScreenRect{740, displayHeight - 32, 540, 32}));
}

TEST_F(InputEndToEnd, ThePointerIsReadWhereItWasWarped) {
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{640, 0}}) {
        xcb_warp_pointer(user.connection(), XCB_WINDOW_NONE, user.root(), 0, 0, 0, 0,
                         static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        xcb_flush(user.connection());
        const ScreenPoint expected{static_cast<double>(x), static_cast<double>(displayHeight - y)};
        EXPECT_TRUE(eventually([&] { return backend.pointer->location() == expected; }))
            << backend.pointer->location().x << "," << backend.pointer->location().y;
    }
}

TEST_F(InputEndToEnd, AGrabbedHotKeyArrivesOncePerPressWhateverTheLocksWhileRegistered) {
    HotKeyRegistrar& registrar = *backend.hotKeys;
    std::mutex mutex;
    std::vector<std::uint32_t> pressed;
    ASSERT_TRUE(registrar.installHandler([&](const std::optional<HotKeyID>& id) {
        std::lock_guard lock(mutex);
        pressed.push_back(id ? id->id : 0);
        return HotKeyRegistrar::noError;
    }));
    auto seen = [&](std::size_t count) {
        return eventually([&] {
            std::lock_guard lock(mutex);
            return pressed.size() >= count;
        });
    };
    // The strip's own default, Control-Option-Space (Super-Alt-space here).
    const auto space = registrar.registerHotKey(Keys::Code::space, M::control | M::option,
                                                {.signature = 7, .id = 1});
    ASSERT_TRUE(space) << space.error();
    type(Keys::Code::space, M::control | M::option);
    ASSERT_TRUE(seen(1));

    // Caps Lock and Num Lock on: still the same hot key.
    toggle(0xffe5);  // Caps_Lock
    toggle(0xff7f);  // Num_Lock
    type(Keys::Code::space, M::control | M::option);
    ASSERT_TRUE(seen(2));
    toggle(0xffe5);
    toggle(0xff7f);
    // Held, it counts once.
    type(Keys::Code::space, M::control | M::option, 3);
    ASSERT_TRUE(seen(3));

    // Released, the key goes by; a hot key registered afterwards arrives after it.
    ASSERT_TRUE(registrar.unregisterHotKey(*space));
    const auto escape = registrar.registerHotKey(Keys::Code::escape, M::command, {7, 2});
    ASSERT_TRUE(escape) << escape.error();
    type(Keys::Code::space, M::control | M::option);
    type(Keys::Code::escape, M::command);
    ASSERT_TRUE(seen(4));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(pressed, (std::vector<std::uint32_t>{1, 1, 1, 2}));
    }
    EXPECT_EQ(registrar.unregisterHotKey(*space).error(), HotKeyRegistrar::hotKeyInvalidError);
    ASSERT_TRUE(registrar.unregisterHotKey(*escape));
}

TEST_F(InputEndToEnd, AHotKeyStillHeldLeavesTheKeyboardToOthersAndCountsAgainAfterItsRelease) {
    HotKeyRegistrar& registrar = *backend.hotKeys;
    std::mutex mutex;
    int pressed = 0;
    ASSERT_TRUE(registrar.installHandler([&](const std::optional<HotKeyID>&) {
        std::lock_guard lock(mutex);
        ++pressed;
        return HotKeyRegistrar::noError;
    }));
    auto seen = [&](int count) {
        return eventually([&] {
            std::lock_guard lock(mutex);
            return pressed >= count;
        });
    };
    const auto digit = registrar.registerHotKey(*Keys::ansiCode("3"), 0, {.signature = 7, .id = 9});
    ASSERT_TRUE(digit) << digit.error();
    const auto three = X11KeyMap::find(user.keyboardMapping(), '3');
    ASSERT_TRUE(three);

    // Pressed and still held: the grab the press started is over, so what the command types
    // (another client's keys here) reaches the app in front instead of the grabbing client.
    person.fake(XCB_KEY_PRESS, three->keycode);
    ASSERT_TRUE(seen(1));
    EXPECT_TRUE(eventually([&] {
        xcb_connection_t* c = user.connection();
        xcb_grab_keyboard_reply_t* reply =
            xcb_grab_keyboard_reply(c,
                                    xcb_grab_keyboard(c, 0, user.root(), XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr);
        const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        if (free) {
            xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
            xcb_flush(c);
        }
        return free;
    })) << "the keyboard stays grabbed while the hot key is held";

    // Its repeats count as the one press; let go (seen raw) and pressed again, it counts again.
    person.fake(XCB_KEY_PRESS, three->keycode);
    person.fake(XCB_KEY_RELEASE, three->keycode);
    person.fake(XCB_KEY_PRESS, three->keycode);
    person.fake(XCB_KEY_RELEASE, three->keycode);
    ASSERT_TRUE(seen(2));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(pressed, 2);
    }
    ASSERT_TRUE(registrar.unregisterHotKey(*digit));
}

TEST_F(InputEndToEnd, AGrabAnotherClientHoldsIsRefused) {
    HotKeyRegistrar& registrar = *backend.hotKeys;
    // Another program holds Super-Alt-K.
    const auto k = X11KeyMap::find(user.keyboardMapping(), 'k');
    ASSERT_TRUE(k);
    const X11Modifiers modifiers = X11Modifiers::read(user.keyboardMapping(), user.modifierKeys());
    const auto held = modifiers.of(M::control | M::option);
    ASSERT_TRUE(held);
    xcb_generic_error_t* error =
        xcb_request_check(user.connection(),
                          xcb_grab_key_checked(user.connection(), 0, user.root(), *held, k->keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(error, nullptr);
    const auto refused = registrar.registerHotKey(Keys::Code::k, M::control | M::option, {7, 3});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), HotKeyRegistrar::hotKeyExistsError);

    // Once it lets go, the key can be had; registering it twice here is refused too.
    std::free(xcb_request_check(
        user.connection(),
        xcb_ungrab_key_checked(user.connection(), k->keycode, user.root(), *held)));
    const auto taken = registrar.registerHotKey(Keys::Code::k, M::control | M::option, {7, 3});
    ASSERT_TRUE(taken) << taken.error();
    EXPECT_EQ(registrar.registerHotKey(Keys::Code::k, M::control | M::option, {7, 4}).error(),
              HotKeyRegistrar::hotKeyExistsError);
    ASSERT_TRUE(registrar.unregisterHotKey(*taken));
}

TEST_F(InputEndToEnd, PressesOnOtherWindowsReachGlobalMonitorsAndOnOwnWindowsLocalOnes) {
    MouseEventMonitor& monitor = *backend.mouseEvents;
    std::vector<MouseEventMonitor::MouseEvent> global;
    std::vector<MouseEventMonitor::MouseEvent> local;
    const auto globalToken = monitor.addGlobalMonitor(
        MouseEventMonitor::anyMouseDown(),
        [&](const MouseEventMonitor::MouseEvent& event) { global.push_back(event); });
    const auto localToken = monitor.addLocalMonitor(
        MouseEventMonitor::anyMouseDown() | MouseEventMonitor::maskOf(Type::leftMouseUp),
        [&](const MouseEventMonitor::MouseEvent& event) { local.push_back(event); });

    // On the bare desktop: another program's (the X server's root window).
    person.click(QPoint(300, 200), 1);
    ASSERT_TRUE(eventually([&] { return global.size() == 1; }));
    EXPECT_EQ(global[0], (MouseEventMonitor::MouseEvent{
                             .type = Type::leftMouseDown, .location = {300, 600}, .window = 0}));
    person.click(QPoint(310, 210), 3);
    ASSERT_TRUE(eventually([&] { return global.size() == 2; }));
    EXPECT_EQ(global[1].type, Type::rightMouseDown);

    // On a window of this process, as the strip is: only the local monitor sees it. The next
    // press elsewhere arrives after it, so the global monitors had their chance at the first.
    QWindow own;
    own.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::X11BypassWindowManagerHint);
    own.setGeometry(600, 300, 100, 60);
    own.show();
    ASSERT_TRUE(eventually([&] { return own.isExposed(); }));
    person.click(QPoint(650, 320), 1);
    ASSERT_TRUE(eventually([&] { return local.size() == 2; }));
    EXPECT_EQ(local[0],
              (MouseEventMonitor::MouseEvent{
                  .type = Type::leftMouseDown, .location = {650, 480}, .window = own.winId()}));
    EXPECT_EQ(local[1].type, Type::leftMouseUp);
    // (Another button: the two presses may fall in the same millisecond, which no hand can do.)
    person.click(QPoint(20, 780), 3);
    ASSERT_TRUE(eventually([&] { return global.size() >= 3; }));
    EXPECT_EQ(global.size(), 3u);
    EXPECT_EQ(global[2], (MouseEventMonitor::MouseEvent{
                             .type = Type::rightMouseDown, .location = {20, 20}, .window = 0}));

    // Removed, a monitor hears nothing more.
    monitor.removeMonitor(globalToken);
    monitor.removeMonitor(localToken);
    person.click(QPoint(650, 320), 1);
    person.click(QPoint(300, 200), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(global.size(), 3u);
}

TEST_F(InputEndToEnd, ModifierKeysAndTheTimesOfOtherInputAreSeenWithTheirTimes) {
    ModifierMonitor& monitor = *backend.modifiers;
    using Kind = ModifierMonitor::Event::Kind;
    std::vector<ModifierMonitor::Event> seen;
    const auto token =
        monitor.addMonitor([&](const ModifierMonitor::Event& event) { seen.push_back(event); });
    const auto control = X11KeyMap::find(user.keyboardMapping(), 0xffe3);  // Control_L
    const auto a = X11KeyMap::find(user.keyboardMapping(), 'a');
    ASSERT_TRUE(control && a);

    // The server may still hold input that earlier tests faked (on a busy machine it takes it
    // from its queue late, after the monitor listens): a turn of the wheel down, which no other
    // test makes, marks where this test's own input begins.
    person.fake(XCB_BUTTON_PRESS, 5);
    person.fake(XCB_BUTTON_RELEASE, 5);
    ASSERT_TRUE(eventually([&] { return !seen.empty() && seen.back().kind == Kind::scrollWheel; }));
    seen.clear();

    // Ctrl (Command here) down and up, a key with it held, and a turn of the wheel.
    const double before = monitor.now();
    person.fake(XCB_KEY_PRESS, control->keycode);
    ASSERT_TRUE(eventually([&] { return seen.size() == 1; }));
    EXPECT_EQ(monitor.modifierFlags(), Keys::EventFlag::command);
    person.fake(XCB_KEY_PRESS, a->keycode);
    person.fake(XCB_KEY_RELEASE, a->keycode);
    person.fake(XCB_KEY_RELEASE, control->keycode);
    person.fake(XCB_BUTTON_PRESS, 4);
    person.fake(XCB_BUTTON_RELEASE, 4);
    ASSERT_TRUE(eventually([&] { return seen.size() == 4; }));
    const double after = monitor.now();
    EXPECT_EQ(seen[0].kind, Kind::flagsChanged);
    EXPECT_EQ(seen[0].flags, Keys::EventFlag::command);
    EXPECT_EQ(seen[1].kind, Kind::keyDown);
    EXPECT_EQ(seen[1].flags, Keys::EventFlag::command);
    EXPECT_EQ(seen[2].kind, Kind::flagsChanged);
    EXPECT_EQ(seen[2].flags, 0u);
    EXPECT_EQ(seen[3].kind, Kind::scrollWheel);
    EXPECT_EQ(monitor.modifierFlags(), 0u);
    // The server's times, in order, on the monitor's own clock.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_LE(seen[i].time, after) << i;
        EXPECT_GE(seen[i].time, before - 1.0) << i;
        if (i > 0) {
            EXPECT_GE(seen[i].time, seen[i - 1].time) << i;
        }
    }
    // The latest other input was the scroll.
    const double since = monitor.secondsSinceOtherInput();
    const double later = monitor.now();
    EXPECT_GE(since, 0);
    EXPECT_LE(since, later - seen[3].time);
    EXPECT_EQ(monitor.pressedMouseButtons(), 0u);

    // Removed, the monitor hears nothing more.
    monitor.removeMonitor(token);
    person.fake(XCB_KEY_PRESS, control->keycode);
    person.fake(XCB_KEY_RELEASE, control->keycode);
    std::free(xcb_get_input_focus_reply(user.connection(), xcb_get_input_focus(user.connection()),
                                        nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(InputEndToEnd, TheCompositorIsTheOwnerOfItsSelection) {
    EXPECT_FALSE(backend.compositor->isRunning());  // Xvfb alone composites nothing
    // A client that takes the selection is a compositor, as long as it holds it.
    xcb_connection_t* c = user.connection();
    const std::string name = "_NET_WM_CM_S" + std::to_string(user.screenNumber());
    auto* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    ASSERT_TRUE(atom);
    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, user.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, owner, atom->atom, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // made now
    EXPECT_TRUE(backend.compositor->isRunning());
    xcb_destroy_window(c, owner);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    EXPECT_FALSE(backend.compositor->isRunning());
    std::free(atom);
}

TEST_F(InputEndToEnd, SwitchingDesktopsIsASwitchOfSpace) {
    ASSERT_EQ(backend.kind(), AccessibilityBackend::Kind::desktop) << backend.reason;
    int switches = 0;
    const auto id = backend.activeSpace->addObserver([&] { ++switches; });
    // Asks the window manager to show the second desktop, then the first again.
    for (std::uint32_t desktop : {1U, 0U}) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = user.root();
        message.type = user.atom(X11Display::Atom::netCurrentDesktop);
        message.data.data32[0] = desktop;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(user.connection(), 0, user.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(user.connection());
        const int expected = desktop == 1 ? 1 : 2;
        EXPECT_TRUE(eventually([&] { return switches == expected; })) << switches;
    }
    backend.activeSpace->removeObserver(id);
}

TEST_F(InputEndToEnd, AFullScreenWindowIsListedOverTheWholeDisplay) {
    // A client window of another process (the window manager's, by its process id) that asks to
    // be full screen from the start.
    xcb_connection_t* c = user.connection();
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, user.root(), 10, 10, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::uint32_t fullScreen = user.atom(X11Display::Atom::netWmStateFullscreen);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, user.atom(X11Display::Atom::netWmState),
                        XCB_ATOM_ATOM, 32, 1, &fullScreen);
    const auto owner = static_cast<std::uint32_t>(Session::windowManager->processId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, user.atom(X11Display::Atom::netWmPid),
                        XCB_ATOM_CARDINAL, 32, 1, &owner);
    xcb_map_window(c, window);
    xcb_flush(c);

    const WindowList::Entry covering{.ownerPID = static_cast<std::int32_t>(owner),
                                     .layer = WindowList::normalLayer,
                                     .bounds = ScreenRect{0, 0, displayWidth, displayHeight},
                                     .fullScreen = true};
    auto listed = [&] {
        const auto windows = backend.windowList->onScreenWindows();
        return windows && !windows->empty() && windows->front() == covering;
    };
    EXPECT_TRUE(eventually(listed)) << "the full-screen window is not first in the list";

    // Gone, it is no longer listed.
    xcb_destroy_window(c, window);
    xcb_flush(c);
    EXPECT_TRUE(eventually([&] {
        const auto windows = backend.windowList->onScreenWindows();
        return windows && windows->empty();
    }));
}

TEST_F(InputEndToEnd, AMaximisedWindowFillsTheDisplayButIsNotFullScreen) {
    // A client window that asks to be maximised from the start: the window manager gives it the
    // whole display, frame included, yet it is not full screen.
    xcb_connection_t* c = user.connection();
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, user.root(), 10, 10, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::uint32_t maximised[] = {testing::internAtom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                       testing::internAtom(c, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, user.atom(X11Display::Atom::netWmState),
                        XCB_ATOM_ATOM, 32, 2, maximised);
    const auto owner = static_cast<std::uint32_t>(Session::windowManager->processId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, user.atom(X11Display::Atom::netWmPid),
                        XCB_ATOM_CARDINAL, 32, 1, &owner);
    xcb_map_window(c, window);
    xcb_flush(c);

    const WindowList::Entry filling{.ownerPID = static_cast<std::int32_t>(owner),
                                    .layer = WindowList::normalLayer,
                                    .bounds = ScreenRect{0, 0, displayWidth, displayHeight},
                                    .fullScreen = false};
    std::optional<WindowList::Entry> last;
    auto listed = [&] {
        const auto windows = backend.windowList->onScreenWindows();
        last = windows && !windows->empty() ? std::optional(windows->front()) : std::nullopt;
        return last == filling;
    };
    EXPECT_TRUE(eventually(listed))
        << "first in the list: "
        << (last && last->bounds
                ? std::to_string(last->bounds->width) + "x" + std::to_string(last->bounds->height)
                : std::string("none"));
    xcb_destroy_window(c, window);
    xcb_flush(c);
    EXPECT_TRUE(eventually([&] {
        const auto windows = backend.windowList->onScreenWindows();
        return windows && windows->empty();
    }));
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::desktopSessionMain<QGuiApplication>(argc, argv, new vz::Session, true);
}
