/*
 * Tracks which applications own the windows an X window manager manages, and tells observers when
 * one launches, ends or comes to the front, or when the current desktop changes. The constructor
 * opens a second connection and asks for property changes on the root window. It then takes a
 * first scan and starts a watching thread. That thread's event callback only marks what changed;
 * its batch callback rescans, compares the result with the shared state under the mutex and posts
 * notices to the main thread's event loop. Opening links and launching entries hand the work to
 * helper programs, whose exit status becomes the completion's answer.
 */
#include "platform/desktop/X11Workspace.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11EventThread.hpp"

namespace vz {

namespace {

// What the watching thread knows of the managed windows, so that each is described once.
class Scanner {
  public:
    Scanner(std::shared_ptr<X11Display> display,
            std::shared_ptr<DesktopRunningApplications> applications)
        : display_(std::move(display)), applications_(std::move(applications)) {}

    // Gone windows are forgotten and only new ones are described, each in one call. Class names
    // are then grouped by process in the order of each process's first window in the list, and
    // that order becomes the state's order.
    X11Workspace::State scan() {
        const std::vector<std::uint32_t> clients = display_->clientList(false);
        const std::set<std::uint32_t> present(clients.begin(), clients.end());
        // Forgetting unlisted windows keeps the cache bounded. It also means a window id the
        // server hands out again is described afresh rather than taken from an old entry.
        std::erase_if(known_, [&](const auto& item) { return !present.contains(item.first); });
        std::vector<std::uint32_t> fresh;
        for (std::uint32_t window : clients) {
            if (!known_.contains(window)) {
                fresh.push_back(window);
            }
        }
        for (X11Display::Window& window : display_->describe(fresh)) {
            known_[window.id] = std::move(window);
        }

        // Example: windows A (pid 7, "term"), B (pid 9, "edit") and C (pid 7, "term", "Term") give
        // order [7, 9] and classes[7] = ["term", "Term"], with no name repeated.
        std::map<std::int32_t, std::vector<std::string>> classes;
        std::vector<std::int32_t> order;
        for (std::uint32_t id : clients) {
            const X11Display::Window& window = known_.at(id);
            // A window that names no process cannot be tied to an application and is skipped.
            if (!window.pid) {
                continue;
            }
            if (!classes.contains(*window.pid)) {
                order.push_back(*window.pid);
            }
            auto& names = classes[*window.pid];
            for (const std::string& name : window.classes) {
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);
                }
            }
        }
        X11Workspace::State state;
        for (std::int32_t pid : order) {
            // The classes are handed over before the lookup so that the lookup can use them.
            // Moving out of the map is harmless because each pid occurs once in order. A pid the
            // applications service cannot name is left out of both running and order.
            applications_->setWindowClasses(pid, std::move(classes[pid]));
            if (auto app = applications_->application(pid)) {
                state.running.emplace(pid, std::move(*app));
                state.order.push_back(pid);
            }
        }
        // The active window may be missing from the cached list; it is then described on its own.
        // It counts as front only when its process is one of the running applications, so front is
        // always a key of running.
        if (const auto active = display_->activeWindow()) {
            auto found = known_.find(*active);
            const std::optional<std::int32_t> pid =
                found != known_.end() ? found->second.pid : display_->describe({*active})[0].pid;
            if (pid && state.running.contains(*pid)) {
                state.front = pid;
            }
        }
        return state;
    }

  private:
    std::shared_ptr<X11Display> display_;
    std::shared_ptr<DesktopRunningApplications> applications_;
    std::map<std::uint32_t, X11Display::Window> known_;
};

}  // namespace

// Example: before {7: editor}, front 7; after {7: terminal, 9: editor}, front 7. Pid 7 now holds
// another bundle, so this gives terminated editor, launched terminal and launched editor (pid 9).
// Then, although front is unchanged, it gives activated terminal.
std::vector<X11Workspace::Notice> X11Workspace::State::changes(const State& before,
                                                               const State& after) {
    std::vector<Notice> out;
    // Set when the front pid stayed the same but now belongs to another application, so its
    // activation is still told.
    bool frontRelaunched = false;
    for (const auto& [pid, application] : after.running) {
        auto was = before.running.find(pid);
        // A process id seen again under another application is another process.
        if (was == before.running.end() ||
            was->second.bundleIdentifier != application.bundleIdentifier) {
            if (was != before.running.end()) {
                out.push_back({Event::terminated, was->second});
                frontRelaunched = frontRelaunched || after.front == pid;
            }
            out.push_back({Event::launched, application});
        }
    }
    for (const auto& [pid, application] : before.running) {
        if (!after.running.contains(pid)) {
            out.push_back({Event::terminated, application});
        }
    }
    if (after.front && (after.front != before.front || frontRelaunched)) {
        // at() cannot fail here: scan sets front only to a pid in running.
        out.push_back({Event::activated, after.running.at(*after.front)});
    }
    return out;
}

// Held through a shared_ptr by the workspace, the watching thread's callback and, weakly, by each
// posted call. One mutex guards the observers, the id counter and the last state.
struct X11Workspace::Shared {
    std::mutex mutex;
    std::map<ObserverId, std::pair<Event, Observer>> observers;
    std::map<ObserverId, ActiveSpaceEvents::Observer> spaceObservers;
    ObserverId next = 0;
    State state;

    // On the main thread.
    void spaceChanged() {
        // Ids are copied under the lock and each observer is looked up again just before its call.
        // The lock is never held while an observer runs, so an observer may add or remove
        // observers, itself included, without deadlock.
        std::vector<ObserverId> ids;
        {
            std::lock_guard lock(mutex);
            for (const auto& [id, observer] : spaceObservers) {
                ids.push_back(id);
            }
        }
        for (ObserverId id : ids) {
            // A copy, so the function survives even if the observer removes itself during the
            // call.
            ActiveSpaceEvents::Observer observer;
            {
                std::lock_guard lock(mutex);
                auto found = spaceObservers.find(id);
                if (found == spaceObservers.end()) {
                    continue;  // removed by an observer called before it
                }
                observer = found->second;
            }
            observer();
        }
    }

    // On the main thread.
    void deliver(const std::vector<Notice>& notices) {
        // Notices are delivered in their order, each only to the observers registered for its
        // event.
        for (const Notice& notice : notices) {
            std::vector<ObserverId> ids;
            {
                std::lock_guard lock(mutex);
                for (const auto& [id, observer] : observers) {
                    if (observer.first == notice.event) {
                        ids.push_back(id);
                    }
                }
            }
            for (ObserverId id : ids) {
                Observer observer;
                {
                    std::lock_guard lock(mutex);
                    auto found = observers.find(id);
                    if (found == observers.end()) {
                        continue;  // removed by an observer called before it
                    }
                    observer = found->second.second;
                }
                observer(notice.application);
            }
        }
    }

    // From the watching thread: hands the notices, then the switch of space, to the main
    // thread's event loop.
    static void post(const std::shared_ptr<Shared>& shared, std::vector<Notice> notices,
                     bool spaceSwitched) {
        QCoreApplication* application = QCoreApplication::instance();
        // Without an application object the notices are dropped, though the shared state has
        // already moved on.
        if (!application) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [weak = std::weak_ptr<Shared>(shared), notices = std::move(notices), spaceSwitched] {
                // Once nothing owns the Shared any more, a call still queued does nothing.
                if (auto alive = weak.lock()) {
                    alive->deliver(notices);
                    if (spaceSwitched) {
                        alive->spaceChanged();
                    }
                }
            },
            Qt::QueuedConnection);
    }
};

X11Workspace::X11Workspace(Services services)
    : services_(std::move(services)), shared_(std::make_shared<Shared>()) {
    events_ = X11Display::connect(services_.displayName);
    // Without the watching connection there is no thread and no first scan, so the state stays
    // empty: no running applications and no notices.
    if (!events_) {
        return;
    }
    // Changes are asked for before the first look, so that none between the two is missed.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Property changes on the root cover the active window, the client list and the current
    // desktop. The flush sends the request before the scan's reads.
    xcb_change_window_attributes(events_->connection(), events_->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(events_->connection());
    // Shared by the first scan and the batch callback. After construction only the watching thread
    // uses it, so its cache takes no lock.
    auto scanner = std::make_shared<Scanner>(events_, services_.applications);
    shared_->state = scanner->scan();

    // Both run on the watching thread: the events of a batch mark a change, and one rescan
    // follows the batch.
    struct Changes {
        bool windows = false;
        bool space = false;
    };
    // Touched only by the two callbacks on the watching thread, so it needs no lock.
    auto changes = std::make_shared<Changes>();
    const xcb_window_t root = events_->root();
    const xcb_atom_t active = events_->atom(X11Display::Atom::netActiveWindow);
    const xcb_atom_t clients = events_->atom(X11Display::Atom::netClientList);
    const xcb_atom_t desktop = events_->atom(X11Display::Atom::netCurrentDesktop);
    watcher_ = std::make_unique<X11EventThread>(
        events_,
        [changes, root, active, clients, desktop](const xcb_generic_event_t& event) {
            // Masking the top bit also accepts events another client sent with SendEvent.
            if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                return;
            }
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            if (notify.window == root) {
                // Only root properties count. The active window or the client list asks for a
                // rescan; the current desktop only for the space notice; other atoms are ignored.
                changes->windows =
                    changes->windows || notify.atom == active || notify.atom == clients;
                changes->space = changes->space || notify.atom == desktop;
            }
        },
        [changes, shared = shared_, scanner] {
            // Reset while read, so the next batch starts with no marks.
            const Changes seen = std::exchange(*changes, Changes{});
            std::vector<Notice> notices;
            if (seen.windows) {
                // The scan's server round trips run outside the lock. Only the comparison and the
                // swap of state hold it, the same lock that runningApplications and
                // openApplication take.
                State next = scanner->scan();
                std::lock_guard lock(shared->mutex);
                notices = State::changes(shared->state, next);
                shared->state = std::move(next);
            }
            // Nothing is posted for a batch that changed no application and no desktop.
            if (!notices.empty() || seen.space) {
                Shared::post(shared, std::move(notices), seen.space);
            }
        });
}

X11Workspace::~X11Workspace() = default;

bool X11Workspace::opensHere(const std::string& url) {
    // StrictMode rejects malformed percent-encoding. A relative reference such as a bare file name
    // fails the second test, and any scheme starting "x-apple." is refused whatever its case.
    const QUrl link = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    if (!link.isValid() || link.isRelative()) {
        return false;
    }
    return !link.scheme().startsWith(QStringLiteral("x-apple."), Qt::CaseInsensitive);
}

void X11Workspace::openURL(const std::string& url, OpenCompletion done) {
    using Opened = Expected<void, std::string>;
    // Refused before any helper is started.
    if (!opensHere(url)) {
        if (done) {
            done(Opened(unexpected(std::string("this desktop has no program for links like it."))));
        }
        return;
    }
    const std::string opener = "xdg-open";
    const std::string missing =
        "xdg-open, which opens links on this desktop, is not installed (Debian package "
        "xdg-utils).";
    // What the opener's statuses mean (its manual's words, told as this desktop's).
    const std::map<int, std::string> meanings = {
        {3, "no program on this desktop opens links like it (xdg-open ended with status 3)."},
        {4,
         "the program this desktop opens such links with failed (xdg-open ended with "
         "status 4)."},
    };
    // The opener may show the link itself, in a browser it starts and waits for: still running
    // after a while, it has handed the link on.
    handOver(services_.linkOpener, {url}, opener, missing, meanings, services_.linkLimit, true,
             false, std::move(done));
}

std::optional<std::string> X11Workspace::applicationPath(const std::string& bundleID) const {
    auto entry = services_.applications->installed(bundleID);
    // An entry with an empty path counts as not installed.
    if (!entry || entry->path.empty()) {
        return std::nullopt;
    }
    return entry->path;
}

void X11Workspace::openApplication(const std::string& path, OpenCompletion done) {
    using Opened = Expected<void, std::string>;
    auto finish = [&done](Opened opened) {
        if (done) {
            done(std::move(opened));
        }
    };
    // Only paths the applications service knows as desktop entries go further; any other path is
    // refused.
    const auto entry = services_.applications->installedAt(path);
    if (!entry) {
        finish(unexpected("“" + path + "” is not an application's desktop entry."));
        return;
    }
    // An application that runs already is brought forward.
    std::optional<std::int32_t> running;
    {
        // Matched against the last scanned state by entry id. With several matches, the lowest pid
        // (map order) is chosen.
        std::lock_guard lock(shared_->mutex);
        for (const auto& [pid, application] : shared_->state.running) {
            if (application.bundleIdentifier == entry->id) {
                running = pid;
                break;
            }
        }
    }
    if (running) {
        activate(*running);
        // Success is reported right after asking; the window manager's answer is not awaited.
        finish({});
        return;
    }
    // With no meanings, every nonzero status is told in gio's own words. A launch still running at
    // launchLimit counts as failed.
    handOver(services_.gio, {"launch", entry->path}, "gio",
             "gio, which launches apps on this desktop, is not installed (Debian package "
             "libglib2.0-bin).",
             {}, services_.launchLimit, false, true, std::move(done));
}

void X11Workspace::handOver(const std::string& program, std::vector<std::string> arguments,
                            const std::string& name, const std::string& missing,
                            std::map<int, std::string> meanings, double limit, bool runningIsDone,
                            bool saysWhy, OpenCompletion done) const {
    using Opened = Expected<void, std::string>;
    // Used only for answers given before the helper starts. It refers to done, which is moved into
    // the spawn afterwards, so it must not be used after that move.
    auto finish = [&done](Opened opened) {
        if (done) {
            done(std::move(opened));
        }
    };
    // An empty program means it was not found when the program started.
    if (program.empty()) {
        finish(unexpected(missing));
        return;
    }
    // The helper hands the link or the application over and ends; its status says whether that
    // worked. It is watched with every other child the program leaves running, by no thread of
    // its own, and reaped whenever it ends.
    auto told = [name, limit, runningIsDone, meanings = std::move(meanings),
                 done](ProcessLauncher::Watched watched) {
        if (!done) {
            return;
        }
        // Example: a limit of 2.5 reads "within 2 seconds", as the cast truncates.
        if (watched.kind == ProcessLauncher::Watched::Kind::stillRunning) {
            if (runningIsDone) {
                done({});
            } else {
                done(unexpected(name + " did not finish within " +
                                std::to_string(static_cast<int>(limit)) + " seconds."));
            }
            return;
        }
        const auto& exit = watched.exit;
        if (!exit) {
            done(unexpected(name + " could not be watched."));
        } else if (exit->kind == ProcessLauncher::Exit::Kind::signalled) {
            done(unexpected(name + " was stopped by signal " + std::to_string(exit->value) + "."));
        } else if (exit->value != 0) {
            // A known status uses its own words; any other is told by failedText.
            const auto meaning = meanings.find(exit->value);
            done(unexpected(meaning != meanings.end()
                                ? meaning->second
                                : failedText(name, exit->value, watched.errorOutput)));
        } else {
            done({});
        }
    };
    const auto spawned = services_.launcher->spawnWatched(
        {.executable = program,
         .arguments = std::move(arguments),
         .environment = std::nullopt,
         .workingDirectory = services_.home.empty() ? std::nullopt : std::optional(services_.home)},
        limit, saysWhy, std::move(told));
    if (!spawned) {
        // Gone since the program looked for it at start.
        finish(unexpected(spawned.error() == ENOENT ? missing
                                                    : name + " could not start (" +
                                                          std::strerror(spawned.error()) + ")."));
    }
}

// Example: "\n  gio: Failed to launch.\nmore" with status 1 skips the blank first line and stops
// at the next newline. Simplifying, dropping "gio: " and the full stop gives "Failed to launch
// (gio ended with status 1).".
std::string X11Workspace::failedText(const std::string& name, int status,
                                     const std::string& errorOutput) {
    const std::string ended = name + " ended with status " + std::to_string(status);
    // Its first line, as text from outside: valid, without controls, on one line, bounded.
    const QString output = QString::fromUtf8(errorOutput);
    QString line;
    // Tabs become spaces, and control and format characters are dropped. Text with no line break
    // is taken whole as the first line.
    for (const QChar c : output) {
        if (c == u'\n' || c == u'\r') {
            if (!line.trimmed().isEmpty()) {
                break;
            }
            line.clear();
        } else if (c == u'\t') {
            line += u' ';
        } else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) {
            line += c;
        }
    }
    line = line.simplified();
    // The helper names itself before what it says.
    const QString own = QString::fromStdString(name) + QStringLiteral(": ");
    if (line.startsWith(own)) {
        line.remove(0, own.size());
    }
    while (line.endsWith(u'.')) {
        line.chop(1);
    }
    line = line.trimmed();
    if (line.isEmpty()) {
        return ended + ".";
    }
    // QString counts UTF-16 units. Cutting to longestReason - 1 and adding the ellipsis keeps at
    // most longestReason, and a lone high surrogate left at the cut is dropped so no pair is
    // split.
    if (line.size() > longestReason) {
        line.truncate(longestReason - 1);
        if (line.back().isHighSurrogate()) {
            line.chop(1);
        }
        line += u'…';
    }
    return line.toStdString() + " (" + ended + ").";
}

std::optional<std::int32_t> X11Workspace::frontmostApplicationPID() const {
    // Asked of the display directly, not of the scanned state, so it may name a process that
    // runningApplications does not list.
    return services_.display->activeProcess();
}

void X11Workspace::activate(std::int32_t pid) {
    X11Display& display = *services_.display;
    // When the first list is empty the other is searched instead. In either, the last listed
    // window of the process is the one chosen.
    std::vector<std::uint32_t> windows = display.clientList(true);
    if (windows.empty()) {
        windows = display.clientList(false);
    }
    const auto described = display.describe(windows);
    // The process's topmost window.
    auto found = std::find_if(described.rbegin(), described.rend(),
                              [&](const X11Display::Window& window) { return window.pid == pid; });
    if (found == described.rend()) {
        return;
    }
    xcb_connection_t* connection = display.connection();
    // Asking the window manager through a client message to the root with both substructure masks
    // lets it decide on focus and stacking itself.
    if (display.supports(X11Display::Atom::netActiveWindow)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = found->id;
        message.type = display.atom(X11Display::Atom::netActiveWindow);
        message.data.data32[0] = 2;  // a request on the user's behalf, as a task bar makes it
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, display.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // No window manager to ask: raise the window and give it the keyboard.
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, found->id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // Focus reverts to the pointer's root if the window goes away.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, found->id, XCB_CURRENT_TIME);
    }
    // Sends the requests now rather than waiting for the connection's next flush.
    xcb_flush(connection);
}

std::vector<RunningApplication> X11Workspace::runningApplications() const {
    std::lock_guard lock(shared_->mutex);
    std::vector<RunningApplication> out;
    for (std::int32_t pid : shared_->state.order) {
        // at() holds, as scan adds each pid to order and running together.
        out.push_back(shared_->state.running.at(pid));
    }
    return out;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const {
    // Looked up afresh from the display, independent of the scanned state.
    const auto pid = services_.display->activeProcess();
    if (!pid) {
        return std::nullopt;
    }
    return services_.applications->application(*pid);
}

WorkspaceEvents::ObserverId X11Workspace::addObserver(Event event, Observer observer) {
    std::lock_guard lock(shared_->mutex);
    // One counter, starting at 1, serves both kinds of observer, so an id is in only one map and
    // removeObserver can erase from both.
    const ObserverId id = ++shared_->next;
    shared_->observers[id] = {event, std::move(observer)};
    return id;
}

ActiveSpaceEvents::ObserverId X11Workspace::addObserver(ActiveSpaceEvents::Observer observer) {
    std::lock_guard lock(shared_->mutex);
    const ObserverId id = ++shared_->next;
    shared_->spaceObservers[id] = std::move(observer);
    return id;
}

void X11Workspace::removeObserver(ObserverId id) {
    std::lock_guard lock(shared_->mutex);
    shared_->observers.erase(id);
    shared_->spaceObservers.erase(id);
}

}  // namespace vz
