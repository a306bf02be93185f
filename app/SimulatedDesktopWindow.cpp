/*
 * Turns what the simulated apps received into a visible log. `SimulatedDesktopActivity` folds
 * notices from any thread into one listener call on the main loop. `SimulatedDesktopWorkspace`
 * hands links and launches to the simulated workspace and notices them, and it announces
 * activations on the main loop. The window lists the running apps other than its own and logs each
 * new record. It finds new records by comparing how many it has already seen with the records'
 * current sizes. It collects when the activity's listener calls it or, with no activity, on a
 * timer.
 */
#include "app/SimulatedDesktopWindow.hpp"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

#include "core/hotkeys/KeyLabels.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"

namespace vz {

// ---- What the apps received --------------------------------------------------------------

void SimulatedDesktopActivity::notice() {
    {
        // The mutex guards `pending_` and `listener_`, because `notice()` may be called from any
        // thread.
        std::lock_guard lock(mutex_);
        // A task is already queued and has not run yet. When it runs, the window reads every
        // record, so this notice is folded into it. For example, three notices before the loop
        // turns give one listener call.
        if (pending_) {
            return;
        }
        pending_ = true;
    }
    // The task captures `this`, so the activity must still exist when the loop runs it.
    loop_.post([this] {
        std::function<void()> listener;
        {
            std::lock_guard lock(mutex_);
            // `pending_` is cleared before the listener runs. A notice that arrives while the
            // listener is running therefore posts a new task and is not lost.
            pending_ = false;
            // The listener is copied under the lock and called outside it. The listener can then
            // call `notice()` or `setListener` without deadlocking on the non-recursive mutex.
            listener = listener_;
        }
        if (listener) {
            listener();
        }
    });
}

// Queued tasks read the listener when they run. Setting it to null means tasks already posted do
// nothing.
void SimulatedDesktopActivity::setListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// ---- The workspace -------------------------------------------------------------------------

SimulatedDesktopWorkspace::SimulatedDesktopWorkspace(
    std::shared_ptr<SimWorkspace> workspace, std::shared_ptr<SimWorkspaceEvents> events,
    MainLoop& loop, std::shared_ptr<SimulatedDesktopActivity> activity)
    : workspace_(std::move(workspace)),
      events_(std::move(events)),
      loop_(loop),
      activity_(std::move(activity)) {}

// The activity is told after the call has been handed on. Without an activity, the call is only
// forwarded.
void SimulatedDesktopWorkspace::openURL(const std::string& url, OpenCompletion done) {
    workspace_->openURL(url, std::move(done));
    if (activity_) {
        activity_->notice();
    }
}

std::optional<std::string> SimulatedDesktopWorkspace::applicationPath(
    const std::string& bundleID) const {
    return workspace_->applicationPath(bundleID);
}

void SimulatedDesktopWorkspace::openApplication(const std::string& path, OpenCompletion done) {
    workspace_->openApplication(path, std::move(done));
    if (activity_) {
        activity_->notice();
    }
}

std::optional<std::int32_t> SimulatedDesktopWorkspace::frontmostApplicationPID() const {
    return workspace_->frontmostApplicationPID();
}

// The posted task holds its own reference to the events, so they live until it runs. The check
// skips the announcement when the app is already frontmost, for example after `bringToFront` has
// announced it.
void SimulatedDesktopWorkspace::activate(std::int32_t pid) {
    workspace_->activate(pid);
    // The notice goes out on the main loop, as the desktop's notices do.
    loop_.post([events = events_, pid] {
        const auto front = events->frontmostApplication();
        if (!front || front->processIdentifier != pid) {
            events->activate(pid);
        }
    });
}

// ---- The window ----------------------------------------------------------------------------

namespace {

// The apps' rows, roomy enough to click.
constexpr int rowHeight = 26;

// Local wall-clock time, used as the prefix of each log line in the view.
std::string clockText() {
    return QtText::fromQString(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace

std::string SimulatedDesktopWindow::keysText(const HotKey& key) {
    return KeyNames::combination(key.modifiers, key.keyLabel);
}

// Titles are joined with " › ". An empty path gives an empty string, and a single title stands
// alone.
std::string SimulatedDesktopWindow::pathText(const std::vector<std::string>& path) {
    std::string text;
    for (const auto& title : path) {
        if (!text.empty()) {
            text += " \u203A ";
        }
        text += title;
    }
    return text;
}

SimulatedDesktopWindow::SimulatedDesktopWindow(Desktop desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(std::move(desktop)) {
    setWindowTitle(QString::fromUtf8(title));
    setObjectName(QStringLiteral("SimulatedDesktop"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("A simulated desktop"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    intro_->setTextFormat(Qt::PlainText);
    layout->addWidget(intro_);
    // Generic wording until the caller passes the real key text.
    setHotKeyText("the strip hot key");

    auto* appsLabel =
        new QLabel(QStringLiteral("Apps \u2014 click one to bring it to front"), this);
    appsLabel->setStyleSheet(QString());
    QFont small = appsLabel->font();
    small.setBold(true);
    appsLabel->setFont(small);
    layout->addWidget(appsLabel);
    apps_ = new QListWidget(this);
    apps_->setSelectionMode(QAbstractItemView::NoSelection);
    apps_->setFocusPolicy(Qt::NoFocus);
    apps_->setAccessibleName(QStringLiteral("Simulated apps"));
    apps_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(apps_);
    // The app's pid is stored in the item's `Qt::UserRole` data when the list is built.
    connect(apps_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { bringToFront(item->data(Qt::UserRole).toInt()); });

    auto* logLabel = new QLabel(QStringLiteral("What the apps received"), this);
    logLabel->setFont(small);
    layout->addWidget(logLabel);
    logView_ = new QPlainTextEdit(this);
    logView_->setReadOnly(true);
    logView_->setFocusPolicy(Qt::ClickFocus);
    logView_->setPlaceholderText(
        QStringLiteral("Menu commands, keys and links the apps receive appear here."));
    logView_->setAccessibleName(QStringLiteral("What the apps received"));
    layout->addWidget(logView_, 1);

    resize(440, 660);
    // Each observer id is kept so the destructor can remove it. Each of the three events rebuilds
    // the app list.
    observers_.push_back(desktop_.events->addObserver(WorkspaceEvents::Event::activated,
                                                      [this](const auto&) { refreshApps(); }));
    observers_.push_back(desktop_.events->addObserver(WorkspaceEvents::Event::launched,
                                                      [this](const auto&) { refreshApps(); }));
    observers_.push_back(desktop_.events->addObserver(WorkspaceEvents::Event::terminated,
                                                      [this](const auto&) { refreshApps(); }));
    refreshApps();
    // What the apps had received before the window was made is not news.
    pressesSeen_ = desktop_.desktop->presses().size();
    // With no key poster this stays zero, and `collect` never reads keys.
    keysSeen_ = desktop_.keys ? desktop_.keys->posted().size() : 0;
    linksSeen_ = desktop_.workspace->openedURLs().size();
    launchesSeen_ = desktop_.workspace->openedApplications().size();
    if (desktop_.activity) {
        // Looked at when the apps received something.
        QPointer<SimulatedDesktopWindow> self(this);
        // `self` becomes null once the window is destroyed, so a listener call that still reaches
        // it does nothing.
        desktop_.activity->setListener([self] {
            if (self) {
                self->collect();
            }
        });
    } else {
        // Seconds to milliseconds: 0.5 gives 500.
        collector_.setInterval(static_cast<int>(collectInterval * 1000));
        connect(&collector_, &QTimer::timeout, this, &SimulatedDesktopWindow::collect);
        collector_.start();
    }
}

// The listener and observers are removed first, so no callback reaches a destroyed window.
SimulatedDesktopWindow::~SimulatedDesktopWindow() {
    if (desktop_.activity) {
        desktop_.activity->setListener(nullptr);
    }
    for (auto id : observers_) {
        desktop_.events->removeObserver(id);
    }
}

void SimulatedDesktopWindow::setHotKeyText(const std::string& text) {
    intro_->setText(QtText::toQString(
        "Vuviduzo shows a strip of the menu commands of the app in front. The apps below are "
        "simulated stand-ins whose menus it reads here. Bring one to front, then press " +
        text + " to open its strip; pressing a button sends that command to the app."));
}

// The workspace's frontmost app is set before the activation is announced. The announcement's
// observer and the explicit refresh both rebuild the list.
void SimulatedDesktopWindow::bringToFront(std::int32_t pid) {
    desktop_.workspace->setFrontmost(pid);
    desktop_.events->activate(pid);
    refreshApps();
}

std::string SimulatedDesktopWindow::appName(std::int32_t pid) const {
    // The desktop's mutex is held while the app is looked up and its name copied.
    std::lock_guard lock(desktop_.desktop->mutex());
    if (const SimApp* app = desktop_.desktop->app(pid)) {
        return app->name();
    }
    // An unknown pid gets a generic name, e.g. "Process 42".
    return "Process " + std::to_string(pid);
}

// The list is cleared and rebuilt from the events' current state on every call.
void SimulatedDesktopWindow::refreshApps() {
    const auto front = desktop_.events->frontmostApplication();
    const auto running = desktop_.events->runningApplications();
    const std::int32_t own = desktop_.desktop->ownPid();
    apps_->clear();
    for (const auto& app : running) {
        if (app.processIdentifier == own) {
            continue;
        }
        const bool inFront = front && front->processIdentifier == app.processIdentifier;
        // The front app gets a marker, and the others get spaces of similar width.
        std::string text = (inFront ? "\u25B6  " : "     ") + app.localizedName;
        if (inFront) {
            text += "   (in front)";
        }
        auto* item = new QListWidgetItem(QtText::toQString(text), apps_);
        item->setData(Qt::UserRole, app.processIdentifier);
        // The tooltip shows the bundle identifier, or the app's name when it has none.
        item->setToolTip(DisplayText::toolTip(
            QtText::toQString(app.bundleIdentifier.value_or(app.localizedName))));
        item->setSizeHint(QSize(0, rowHeight));
        QFont font = item->font();
        font.setBold(inFront);
        item->setFont(font);
    }
    // Every app in sight, without scrolling.
    const int rows = apps_->count() * rowHeight + 2 * apps_->frameWidth() + 4;
    apps_->setMinimumHeight(rows);
    apps_->setMaximumHeight(rows);
}

// `log_` keeps the bare line. The view adds the time and scrolls to the end. The signal adds the
// "Simulated desktop: " prefix.
void SimulatedDesktopWindow::append(const std::string& line) {
    log_.push_back(line);
    logView_->appendPlainText(QtText::toQString(clockText() + "  " + line));
    logView_->verticalScrollBar()->setValue(logView_->verticalScrollBar()->maximum());
    Q_EMIT reported("Simulated desktop: " + line);
}

// Each record list is read as a copy, entries from the seen index onward are logged, and the index
// moves to the copy's size. If a list ever shrank below its seen count, nothing would be logged
// and the count would drop to the new size.
void SimulatedDesktopWindow::collect() {
    const auto presses = desktop_.desktop->presses();
    for (std::size_t i = pressesSeen_; i < presses.size(); ++i) {
        append(appName(presses[i].pid) + " received the menu command " + pathText(presses[i].path) +
               ".");
    }
    pressesSeen_ = presses.size();
    if (desktop_.keys) {
        const auto keys = desktop_.keys->posted();
        for (std::size_t i = keysSeen_; i < keys.size(); ++i) {
            const auto& key = keys[i];
            // Key-ups are skipped so each key shows once. They are still counted through
            // `keysSeen_`.
            if (!key.keyDown) {
                continue;
            }
            // The key's name comes from its code's fallback label and the modifiers taken from its
            // event flags.
            const std::string text = KeyNames::combination(Keys::modifiersOfEventFlags(key.flags),
                                                           KeyLabels::fallback(key.keyCode));
            append(appName(key.pid) + " received the keys " + text + ".");
        }
        keysSeen_ = keys.size();
    }
    const auto links = desktop_.workspace->openedURLs();
    for (std::size_t i = linksSeen_; i < links.size(); ++i) {
        append("The link " + links[i] + " was opened.");
    }
    linksSeen_ = links.size();
    const auto launches = desktop_.workspace->openedApplications();
    for (std::size_t i = launchesSeen_; i < launches.size(); ++i) {
        append("The app at " + launches[i] + " was opened.");
    }
    launchesSeen_ = launches.size();
}

}  // namespace vz
