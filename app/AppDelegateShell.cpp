// The application delegate's shell around the strip: the status item and its menu, the commands
// the menu and the intents run, the intents' entries and the update controller's wiring.
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QMenu>
#include <QUrl>
#include <cstdio>

#include "app/AppDelegate.hpp"
#include "app/CheatSheetController.hpp"
#include "app/DesktopBackend.hpp"
#include "app/OnboardingWindowController.hpp"
#include "app/SearchPanelController.hpp"
#include "app/SettingsWindow.hpp"
#include "app/StatusItem.hpp"
#include "app/StripIntents.hpp"
#include "app/StripPanelControl.hpp"
#include "app/StripPanelController.hpp"
#include "app/UpdateController.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingRecord.hpp"
#include "core/onboarding/UpdateLaunch.hpp"
#include "core/shell/StripIntentCatalog.hpp"
#include "core/shell/StripIntentRule.hpp"
#include "core/shell/UpdateConfig.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/desktop/DesktopFileDisplayNames.hpp"
#include "platform/desktop/DesktopInstalledApplications.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/posix/SecretServiceKeychain.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"

namespace vz {

namespace {

// The time of day in the user's short style, without the date.
std::string shortTime(Date date) {
    // Seconds since 1970 become milliseconds for Qt: 1.5 s gives 1500 ms. Any fraction of a
    // millisecond is dropped by the cast. Only the time part is formatted, so the date never
    // shows.
    const auto when =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.secondsSince1970 * 1000));
    return QLocale::system().toString(when.time(), QLocale::ShortFormat).toStdString();
}

// Looks up one key of the bundle information and copies its value out. A missing key gives none,
// so callers can pass the result straight on as an optional.
std::optional<std::string> infoString(const std::map<std::string, std::string>& info,
                                      const char* key) {
    if (auto it = info.find(key); it != info.end()) {
        return it->second;
    }
    return std::nullopt;
}

}  // namespace

void AppDelegate::say(const std::string& text) const {
    // A report hook takes the text in place of standard error; on both paths the text first goes
    // through KeyNames::text.
    if (services_.report) {
        services_.report(KeyNames::text(text));
    } else {
        std::fprintf(stderr, "vuviduzo: %s\n", KeyNames::text(text).c_str());
    }
}

// Both ways of opening end in the same failure path, which always shows its box from the main
// loop.
void AppDelegate::openPage(const std::string& url) {
    requireMainThread(services_.loop, "AppDelegate::openPage");
    // The answer may come on any thread, also after the delegate is gone.
    auto failed = [weak = weak_from_this(), &loop = services_.loop, url](std::string reason) {
        loop.post([weak, url, reason = std::move(reason)] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            // One OK button, and the chosen button is ignored: the box only informs.
            Alert alert;
            alert.message = UpdateConfig::pageFailedMessage();
            alert.informativeText = UpdateConfig::pageFailedText(url, reason);
            alert.buttons = {"OK"};
            if (self->services_.alerts) {
                self->services_.alerts->present(alert, [](int) {});
            } else {
                self->say(alert.message + ". " + alert.informativeText);
            }
        });
    };
    // The workspace answers through a callback, and only a failed result reaches the box.
    if (services_.workspace) {
        services_.workspace->openURL(url, [failed](Expected<void, std::string> opened) {
            if (!opened) {
                failed(opened.error());
            }
        });
    } else if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) {
        // The desktop handler only says whether it worked, so the box gets an empty reason.
        failed({});
    }
}

void AppDelegate::watchSettingsProblems() {
    // Problems come from the settings' writer thread; the person is told on the main loop.
    services_.defaults->observeProblems(
        [weak = weak_from_this(), &loop = services_.loop](const DefaultsProblem& problem) {
            // The problem is copied into the posted closure, so it outlives the writer thread's
            // call.
            loop.post([weak, problem] {
                if (auto self = weak.lock()) {
                    self->tellSettingsProblem(problem);
                }
            });
        });
}

void AppDelegate::tellSettingsProblem(DefaultsProblem problem) {
    requireMainThread(services_.loop, "AppDelegate::tellSettingsProblem");
    // Paths and the system's words are outside text; a long path keeps its file's name.
    problem.file = DisplayText::path(problem.file).toStdString();
    problem.reason = DisplayText::pathsIn(problem.reason).toStdString();
    if (problem.keptAs) {
        problem.keptAs = DisplayText::path(*problem.keptAs).toStdString();
    }
    // `take` answers none for a kind already told, so each kind gives at most one alert per notice
    // object.
    const auto alert = settingsNotice_.take(problem);
    if (!alert) {
        return;
    }
    if (services_.alerts) {
        services_.alerts->present(*alert, [](int) {});
    } else {
        say(alert->message + ". " + alert->informativeText);
    }
}

// ---- Launch ---------------------------------------------------------------------------------

void AppDelegate::launchShell() {
    // A perf-test launch gets no status item, no intents, no keyring watch and no update wiring;
    // launchedAfterUpdate_ keeps its false.
    if (isPerfTest()) {
        return;
    }
    // The status item, and the intents other programs call.
    makeStatusItem();
    offerIntents();
    watchKeyring();

    // Access that is reported but reads nothing opens the welcome flow's repair step.
    if (model_) {
        // The hook holds the delegate weakly. Broken access opens the access step in repair mode,
        // the same flow checkAccess shows for a broken verdict.
        model_->onAccessBroken = [weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->showOnboardingWindow(
                    OnboardingFlow{.step = OnboardingStep::access, .repair = true});
            }
        };
    }
    wireUpdates();
    // Without a settings store nothing is recorded and the launch never counts as following an
    // update. A missing CFBundleVersion is passed on as none.
    launchedAfterUpdate_ =
        services_.defaults &&
        UpdateLaunch::recordLaunch(infoString(services_.process.bundleInfo(), "CFBundleVersion"),
                                   *services_.defaults);
}

void AppDelegate::offerIntents() {
    // The intents are kept only once publishing on the session bus has worked. On failure the
    // reason is said and intents_ stays empty.
    auto offered = std::make_shared<StripIntents>(weak_from_this());
    if (auto problem = offered->publish(QDBusConnection::sessionBus())) {
        say("the strip's actions are not offered to other programs: " + *problem + ".");
        return;
    }
    intents_ = std::move(offered);
}

void AppDelegate::watchKeyring() {
    // Only changes of the keyring service's owner on the session bus are watched, so both the
    // keyring starting and stopping fire the slot.
    keyringWatch_ = std::make_unique<QDBusServiceWatcher>(
        QString::fromLatin1(SecretServiceKeychain::serviceName), QDBusConnection::sessionBus(),
        QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(keyringWatch_.get(), &QDBusServiceWatcher::serviceOwnerChanged,
                     keyringWatch_.get(), [weak = weak_from_this()] {
                         // Only once something has asked: the answer is there for the words
                         // that show it. A script's prompt asks the keychain itself each time.
                         auto self = weak.lock();
                         // The approval keeping is learned again only when an answer is already
                         // held; before anything has asked, an owner change does nothing.
                         if (self && self->model_ && self->model_->approvalsKept()->has_value()) {
                             self->model_->learnApprovalKeeping();
                         }
                     });
}

void AppDelegate::wireUpdates() {
    // The badge follows the reminder's pending flag. Before the status item exists, or in a perf
    // run, the change is dropped.
    QObject::connect(updates_.get(), &UpdateController::reminderChanged, updates_.get(),
                     [weak = weak_from_this()](const UpdateReminder& reminder) {
                         if (auto self = weak.lock(); self && self->statusItem_) {
                             self->statusItem_->setBadge(reminder.isPending);
                         }
                     });
    // Asked when needed rather than copied once, so a change of the preference is seen. Without
    // the delegate or a model the release channel is used.
    updates_->channel = [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || !self->model_) {
            return UpdateChannel(UpdateChannel::release);
        }
        return self->model_->prefs()->updateChannel;
    };
    // The bundle information is copied key by key into a defaults dictionary for the controller's
    // start.
    DefaultsValue::Dictionary info;
    for (const auto& [key, value] : services_.process.bundleInfo()) {
        info.emplace(key, value);
    }
    updates_->start(info);
    // An enabled feed with no updater object is only said here; statusMenuState reports hasUpdater
    // false, and the menu leaves the update command out.
    if (updates_->isEnabled() && !updates_->controller()) {
        say("an update feed is configured, but this system has no updater; the menu offers no "
            "update command.");
    }
}

// ---- Status item ----------------------------------------------------------------------------

void AppDelegate::makeStatusItem() {
    requireMainThread(services_.loop, "AppDelegate::makeStatusItem");
    // The item is still made when there is no tray, so the rest of the wiring works the same.
    if (!StatusItem::isTrayAvailable()) {
        say("the desktop shows no tray icons, so Vuviduzo has no menu icon; the strip's hot key "
            "and the actions other programs call keep working.");
    }
    statusItem_ = std::make_shared<StatusItem>();
    // The signal hands over the menu about to open, and it is rebuilt through the delegate each
    // time. The weak capture lets the item outlive the delegate without a dangling call.
    QObject::connect(statusItem_.get(), &StatusItem::menuNeedsUpdate, statusItem_.get(),
                     [weak = weak_from_this()](QMenu* menu) {
                         if (auto self = weak.lock()) {
                             self->menuNeedsUpdate(*menu);
                         }
                     });
    // Called after the connection, so any menuNeedsUpdate it emits already reaches the delegate.
    statusItem_->updateMenu();
}

void AppDelegate::menuNeedsUpdate(QMenu& menu) {
    makeStatusMenu(menu);
}

StatusMenu::State AppDelegate::statusMenuState() const {
    StatusMenu::State state;
    // The model's values are read through its observable accessors, hence the dereferences.
    if (model_) {
        state.hotKey = model_->prefs()->hotKey;
        state.searchHotKey = model_->prefs()->searchHotKey;
        state.isTrusted = *model_->isTrusted();
        state.target = *model_->target();
        state.pause = *model_->pause();
    } else {
        // Without a model, the default preferences supply the hot-key labels, while trust, target
        // and pause keep State's defaults.
        const StripPreferences defaults;
        state.hotKey = defaults.hotKey;
        state.searchHotKey = defaults.searchHotKey;
    }
    state.now = services_.clock.now();
    // updates_ is dereferenced without a check because it is made with the delegate.
    state.hasUpdater = updates_->controller() != nullptr;
    state.reminder = updates_->reminder();
    state.updatesEnabled = updates_->isEnabled();
    state.version = infoString(services_.process.bundleInfo(), "CFBundleShortVersionString");
    return state;
}

void AppDelegate::makeStatusMenu(QMenu& menu) {
    requireMainThread(services_.loop, "AppDelegate::makeStatusMenu");
    // Entries come from the current state with times formatted by shortTime. Commands go back to
    // perform, and any update row is configured by the update controller itself, held weakly.
    StatusItem::fill(
        menu, StatusMenu::entries(statusMenuState(), shortTime),
        [weak = weak_from_this()](StatusMenuEntry::Command command) {
            if (auto self = weak.lock()) {
                self->perform(command);
            }
        },
        [controller = std::weak_ptr<UpdateController>(updates_)](QAction& item) {
            if (auto updates = controller.lock()) {
                updates->configure(item);
            }
        });
}

void AppDelegate::perform(StatusMenuEntry::Command command) {
    using Command = StatusMenuEntry::Command;
    // Each menu command maps to the delegate method of the same purpose, which itself does nothing
    // while its controller is missing.
    switch (command) {
        case Command::showStrip:
            showStrip();
            break;
        case Command::searchMenus:
            searchMenus();
            break;
        case Command::editStrip:
            editStrip();
            break;
        case Command::toggleApp:
            toggleFrontApp();
            break;
        case Command::snooze:
            snooze();
            break;
        case Command::resume:
            resumeStrip();
            break;
        case Command::accessibility:
            openAccessibility();
            break;
        case Command::checkAccess:
            checkAccess();
            break;
        case Command::settings:
            openSettingsWindow();
            break;
        case Command::welcome:
            showOnboarding();
            break;
        case Command::checkForUpdates:
        case Command::quit:
            // Wired by the update controller and by the application itself.
            break;
    }
}

// ---- Commands -------------------------------------------------------------------------------

void AppDelegate::showStrip() {
    requireMainThread(services_.loop, "AppDelegate::showStrip");
    if (strip_) {
        // `true` marks the opening as explicit.
        strip_->show(true);
    }
}

void AppDelegate::toggleStrip() {
    requireMainThread(services_.loop, "AppDelegate::toggleStrip");
    // With no strip panel, a strip hot key press does nothing.
    if (strip_) {
        strip_->toggle();
    }
}

void AppDelegate::editStrip() {
    requireMainThread(services_.loop, "AppDelegate::editStrip");
    if (!strip_) {
        return;
    }
    // Showing may leave the strip closed, so edit mode starts only when the strip really opened.
    strip_->show(true);
    if (strip_->isOpen()) {
        strip_->beginEditing();
    }
}

void AppDelegate::openSearch() {
    requireMainThread(services_.loop, "AppDelegate::openSearch");
    // The cheat sheet is closed first, so the search panel never opens over it.
    if (cheatSheet_) {
        cheatSheet_->close(false);
    }
    // An open strip is left as it is, so its open state is not restarted.
    if (strip_ && !strip_->isOpen()) {
        strip_->show(true);
    }
    if (search_) {
        search_->showSearchPanel();
    }
}

void AppDelegate::toggleFrontApp() {
    requireMainThread(services_.loop, "AppDelegate::toggleFrontApp");
    // Needs a target app that has a bundle id. Without one there is nothing to switch, and the
    // pause is left unchanged.
    if (!model_ || !model_->target()->has_value() || !(*model_->target())->bundleID) {
        return;
    }
    // The pause is copied, changed and set back whole through setPause, so the model sees one new
    // value.
    StripPause pause = *model_->pause();
    pause.toggle(*(*model_->target())->bundleID);
    model_->setPause(pause);
    // Switching the app back on leaves the strip hidden or shown as it was; only a pause that now
    // forbids showing hides it.
    if (!model_->pauseAllows(services_.clock.now()) && strip_) {
        strip_->hide();
    }
}

void AppDelegate::snooze() {
    requireMainThread(services_.loop, "AppDelegate::snooze");
    if (!model_) {
        return;
    }
    StripPause pause = *model_->pause();
    // The snooze counts from now, so snoozing again extends it; with an hour's length, a snooze at
    // 10:00 ends at 11:00.
    pause.snoozedUntil = services_.clock.now() + StripPause::snoozeLength;
    model_->setPause(pause);
    if (strip_) {
        strip_->hide();
    }
}

void AppDelegate::resumeStrip() {
    requireMainThread(services_.loop, "AppDelegate::resumeStrip");
    if (!model_) {
        return;
    }
    // Resuming only changes the pause; showStrip has to be asked separately.
    StripPause pause = *model_->pause();
    pause.resume();
    model_->setPause(pause);
}

void AppDelegate::openAccessibility() {
    requireMainThread(services_.loop, "AppDelegate::openAccessibility");
    if (model_) {
        model_->openAccessibilityPrivacyPane();
    }
}

void AppDelegate::checkAccess() {
    requireMainThread(services_.loop, "AppDelegate::checkAccess");
    if (!model_) {
        return;
    }
    // The verdict may come after the delegate is gone, and is then dropped.
    model_->checkAccess([weak = weak_from_this()](AccessHealth::Verdict verdict) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        switch (verdict) {
            case AccessHealth::Verdict::ok: {
                Alert alert;
                alert.style = Alert::Style::informational;
                alert.message = "Accessibility is working";
                alert.informativeText = "Vuviduzo can read the menus of your apps.";
                alert.buttons = {"OK"};
                if (self->services_.alerts) {
                    self->services_.alerts->present(alert, [](int) {});
                } else {
                    self->say(alert.message + ". " + alert.informativeText);
                }
                break;
            }
            // Not allowed opens the plain access step; broken opens it in repair mode.
            case AccessHealth::Verdict::notAllowed:
                self->showOnboardingWindow(OnboardingFlow{.step = OnboardingStep::access});
                break;
            case AccessHealth::Verdict::broken:
                self->showOnboardingWindow(
                    OnboardingFlow{.step = OnboardingStep::access, .repair = true});
                break;
        }
    });
}

void AppDelegate::openSettingsWindow(std::optional<SettingsTab> page) {
    requireMainThread(services_.loop, "AppDelegate::openSettingsWindow");
    // The window needs both the model and the hot key center; the first request before the launch
    // built them is only said.
    if (!model_ || !hotKeys_) {
        say("the settings window needs the strip, which has not started yet.");
        return;
    }
    // Made on the first request and kept; later requests only open it on a page.
    if (!settingsWindow_) {
        settingsWindow_ = std::make_shared<SettingsWindow>(SettingsWindow::Services{
            .model = *model_,
            .hotKeys = *hotKeys_,
            .process = services_.process,
            .display = displaySettings_.get(),
            .pages = settingsPageServices(),
            .fileNames = settingsFileNames(),
            .apps = settingsInstalledApps(),
            .loop = &services_.loop,
            .workspaceEvents = desktop_ ? desktop_->workspaceEvents : nullptr,
            .workspace = services_.workspace,
            .maxWidthForOpenScreen =
                [weak = std::weak_ptr<StripPanelController>(
                     std::dynamic_pointer_cast<StripPanelController>(strip_))](
                    StripScreenChoice choice, StripPosition position) {
                    const auto panel = weak.lock();
                    return panel ? panel->maxWidthForOpenScreen(choice, position)
                                 : StripEditorController::noScreenMaxWidth;
                },
        });
    }
    settingsWindow_->open(page);
}

SettingsPageServices AppDelegate::settingsPageServices() {
    // Pages hold the delegate and the update controller only weakly, so an open settings window
    // keeps neither alive.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    std::weak_ptr<UpdateController> updates = updates_;
    SettingsPageServices pages;
    pages.process = &services_.process;
    pages.names.workspace = services_.workspace.get();
    pages.alerts = services_.alerts.get();
    pages.loop = &services_.loop;
    pages.updates = AboutUpdates{
        .isEnabled =
            [updates] {
                // Without a live controller, updates count as off and there is no updater.
                auto controller = updates.lock();
                return controller && controller->isEnabled();
            },
        .controller = [updates]() -> SoftwareUpdater* {
            auto controller = updates.lock();
            return controller ? controller->controller() : nullptr;
        },
        // The button that asks is in this program's active settings window.
        .activate = {},
    };
    pages.showOnboarding = [weak] {
        if (auto self = weak.lock()) {
            self->showOnboarding();
        }
    };
    pages.searchMenus = [weak] {
        if (auto self = weak.lock()) {
            self->searchMenus();
        }
    };
    return pages;
}

namespace {

// The running apps of the real desktop, which read its desktop entries; none on the simulated
// one.
std::shared_ptr<DesktopRunningApplications> desktopApplications(const DesktopBackend* desktop) {
    // Without a desktop backend there are no running apps to read.
    if (desktop == nullptr) {
        return nullptr;
    }
    // The cast answers none when the applications are not the real desktop's, as on the simulated
    // desktop.
    return std::dynamic_pointer_cast<DesktopRunningApplications>(
        desktop->accessibility.applications);
}

}  // namespace

std::shared_ptr<const FileDisplayNames> AppDelegate::settingsFileNames() const {
    auto running = desktopApplications(desktop_.get());
    // Each wrapper is made over the same running-apps object, so file names and installed apps
    // share its reading.
    return running ? std::make_shared<DesktopFileDisplayNames>(std::move(running)) : nullptr;
}

std::shared_ptr<const InstalledApplications> AppDelegate::settingsInstalledApps() const {
    // The entries the running apps are named by: read once, on their own thread, for both.
    auto running = desktopApplications(desktop_.get());
    return running ? std::make_shared<DesktopInstalledApplications>(std::move(running)) : nullptr;
}

void AppDelegate::showOnboarding() {
    // Always starts at the welcome step, unlike the access flows that checkAccess and the
    // broken-access hook ask for.
    showOnboardingWindow(OnboardingFlow{.step = OnboardingStep::welcome});
}

void AppDelegate::showOnboardingWindow(const OnboardingFlow& flow) {
    requireMainThread(services_.loop, "AppDelegate::showOnboardingWindow");
    // The welcome window needs the strip model; before it exists the request is dropped.
    if (!model_) {
        return;
    }
    // An open welcome window is brought forward as it is; the flow asked for is not used. One
    // that closed and is still waiting to go is replaced.
    if (onboarding_ && onboarding_->isClosed()) {
        // A closed controller whose deferred reset has not run yet is dropped now, so a fresh
        // window can be made at once.
        onboarding_.reset();
    }
    if (!onboarding_) {
        OnboardingFlow starting = flow;
        // The flow always starts unfinished, whatever the caller passed.
        starting.isFinished = false;
        onboarding_ = std::make_shared<OnboardingWindowController>(
            OnboardingWindowController::Services{.loop = services_.loop,
                                                 .strip = model_,
                                                 .hotKeys = hotKeys_.get(),
                                                 .display = displaySettings_},
            starting);
        // Wired only on creation, so the callbacks are set once per controller.
        wireOnboarding(*onboarding_);
    }
    onboarding_->show();
}

void AppDelegate::wireOnboarding(OnboardingWindowController& controller) {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    std::weak_ptr<Defaults> defaults = services_.defaults;
    MainLoop& loop = services_.loop;
    // However the window closes, the flow counts as done; the controller goes once its closing
    // has run, and never after the delegate.
    controller.onClosed = [weak, defaults, &loop] {
        // Marked done whenever the window closes, even partway through the flow.
        if (auto store = defaults.lock()) {
            OnboardingRecord::markDone(*store);
        }
        if (auto self = weak.lock(); self && self->onboarding_) {
            // The reset is posted rather than done here, so the controller is never destroyed
            // inside its own closing callback.
            loop.post([weak, closed = self->onboarding_.get()] {
                // Only the same controller, still closed, is released. A newer one made after the
                // close, or one reopened in the meantime, stays.
                if (auto owner = weak.lock();
                    owner && owner->onboarding_.get() == closed && closed->isClosed()) {
                    owner->onboarding_.reset();
                }
            });
        }
    };
    // Once the window gives the keys back, the strip takes them again.
    controller.onKeysResumed = [weak] {
        if (auto self = weak.lock(); self && self->strip_) {
            self->strip_->takeKeysBack();
        }
    };
    // Access seen granted, or the starter page reached: the strip model reads trust again and
    // the menus of the app in front.
    auto refresh = [weak] {
        // Trust is read again, its timer restarted, and the front app's menus scanned again with
        // `true`.
        if (auto self = weak.lock(); self && self->model_) {
            self->model_->refreshTrust();
            self->model_->startTrustTimer();
            self->model_->scan(true);
        }
    };
    controller.model().onGranted = refresh;
    controller.model().onStarter = refresh;
    // The window closes before the strip shows, so the strip is not opened under it.
    controller.model().onShowStrip = [weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (self->onboarding_) {
            self->onboarding_->closeWindow();
        }
        if (self->strip_) {
            self->strip_->show(true);
        }
    };
}

// ---- Intents --------------------------------------------------------------------------------

bool AppDelegate::isReadyForIntents() const {
    return model_ && strip_;
}

std::optional<std::string> AppDelegate::handleStripIntent(StripIntentKind kind) {
    requireMainThread(services_.loop, "AppDelegate::handleStripIntent");
    if (!isReadyForIntents()) {
        return StripIntentCatalog::notReady();
    }
    // The snooze is judged at the moment of the call, and the rule may refuse the action from it.
    const bool snoozed = model_->pause()->isSnoozed(services_.clock.now());
    if (auto refusal = StripIntentRule::refusal(kind, snoozed)) {
        return refusal;
    }
    switch (kind) {
        case StripIntentKind::showStrip:
            showStrip();
            break;
        case StripIntentKind::snooze:
            snooze();
            break;
        case StripIntentKind::resume:
            resumeStrip();
            break;
        // Only the checks apply here; the app itself is opened by openAppAndWait.
        case StripIntentKind::openSavedStrip:
            break;
    }
    return std::nullopt;
}

void AppDelegate::runStripIntent(StripIntentKind kind,
                                 std::function<void(std::optional<std::string>)> done) {
    // The pause before the action is captured so that a change can be seen afterward.
    const auto before = model_ ? std::optional<StripPause>(*model_->pause()) : std::nullopt;
    if (auto failure = handleStripIntent(kind)) {
        done(std::move(failure));
        return;
    }
    // The pause is the one setting an action changes; it is written straight into the defaults,
    // whose write of it tells whether it was saved.
    if (!before || *before == *model_->pause() || !services_.defaults) {
        done(std::nullopt);
        return;
    }
    // The store reports once the write is done; the answer is posted to the main loop with
    // notSaved on failure, though the change stays made.
    services_.defaults->whenStored([&loop = services_.loop, done = std::move(done)](
                                       const std::optional<std::string>& failure) {
        loop.post([done, saved = !failure] {
            done(saved ? std::nullopt : std::optional<std::string>(StripIntentRule::notSaved()));
        });
    });
}

void AppDelegate::openSavedStrip(const std::string& bundleID,
                                 std::function<void(std::optional<std::string>)> done) {
    std::optional<std::string> name;
    if (model_) {
        // The name comes from the saved strip that matches the id, and the first match is used.
        if (auto found = SavedStripChoice::matching({bundleID}, *model_->appSets());
            !found.empty()) {
            name = found.front().name;
        }
    }
    if (!name) {
        // The id is the caller's text: it never goes back into an answer. The snooze refusal
        // still comes first.
        if (auto refusal = handleStripIntent(StripIntentKind::openSavedStrip)) {
            done(refusal);
            return;
        }
        done(StripIntentRule::noSavedStrip());
        return;
    }
    openAppAndWait(bundleID, *name, std::move(done));
}

void AppDelegate::openAppAndWait(const std::string& bundleID, const std::string& name,
                                 std::function<void(std::optional<std::string>)> done) {
    requireMainThread(services_.loop, "AppDelegate::openAppAndWait");
    // Nothing opens while the strip is snoozed, and only the app of a saved strip opens.
    if (auto refusal = handleStripIntent(StripIntentKind::openSavedStrip)) {
        done(refusal);
        return;
    }
    // The id must still name a saved strip; answers use the saved name, never the id.
    if (!model_->appSets()->set(bundleID)) {
        done(StripIntentRule::notFound(name));
        return;
    }
    // Without a workspace no path is found, so the app counts as not installed.
    const auto path =
        services_.workspace ? services_.workspace->applicationPath(bundleID) : std::nullopt;
    if (!path) {
        done(StripIntentRule::notInstalled(name));
        return;
    }
    // An app that could not be opened is the caller's failure, with the desktop's reason;
    // otherwise the wait runs its checks, then the strip shows for whatever app is in front.
    services_.workspace->openApplication(
        *path, [weak = weak_from_this(), &loop = services_.loop, bundleID, name,
                done = std::move(done)](Expected<void, std::string> opened) mutable {
            loop.post([weak, bundleID, name, opened = std::move(opened),
                       done = std::move(done)]() mutable {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                if (!opened) {
                    done(StripIntentRule::notOpened(name, opened.error()));
                    return;
                }
                // 30 checks 0.1 s apart give the wait of about three seconds.
                self->waitForFront(bundleID, 30, std::move(done));
            });
        });
}

void AppDelegate::waitForFront(std::string bundleID, int checksLeft,
                               std::function<void(std::optional<std::string>)> done) {
    // Each check that finds another app in front schedules the next one 0.1 s later with one fewer
    // left. Once the app is in front, the loop runs down the rest without waiting. For example, if
    // the app is in front on the 5th check, the strip shows then; if it never comes, the strip
    // shows after the 30th.
    while (checksLeft > 0) {
        --checksLeft;
        const auto& target = *model_->target();
        if (!target || target->bundleID != bundleID) {
            services_.loop.after(0.1, [weak = weak_from_this(), bundleID, checksLeft,
                                       done = std::move(done)]() mutable {
                if (auto self = weak.lock()) {
                    self->waitForFront(std::move(bundleID), checksLeft, std::move(done));
                }
            });
            return;
        }
    }
    // After the checks the strip shows for whatever app is in front, even when it is not the one
    // opened.
    if (strip_) {
        strip_->show(true);
    }
    // The wait always answers success; a slow app shows no error.
    done(std::nullopt);
}

Expected<std::vector<SavedStripChoice>, std::string> AppDelegate::savedStrips(
    const std::optional<std::vector<std::string>>& ids) const {
    requireMainThread(services_.loop, "AppDelegate::savedStrips");
    if (!model_) {
        return unexpected(StripIntentCatalog::notReady());
    }
    // With ids, the matches follow the order of the ids given; without them, every saved strip is
    // returned.
    return ids ? SavedStripChoice::matching(*ids, *model_->appSets())
               : SavedStripChoice::all(*model_->appSets());
}

}  // namespace vz
