#include "app/AppDelegate.hpp"

#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "app/BusChromeTabs.hpp"
#include "app/CheatSheetController.hpp"
#include "app/DesktopBackend.hpp"
#include "app/DesktopDisplaySettings.hpp"
#include "app/ModalWindowGuard.hpp"
#include "app/PerfInstruments.hpp"
#include "app/PerfTestRunner.hpp"
#include "app/QtAlertPresenter.hpp"
#include "app/SearchPanelController.hpp"
#include "app/SettingsHost.hpp"
#include "app/SettingsWindow.hpp"
#include "app/SimulatedDesktopWindow.hpp"
#include "app/StatusItem.hpp"
#include "app/StripIntents.hpp"
#include "app/StripPanelController.hpp"
#include "app/UpdateController.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/commands/CustomActionPerformer.hpp"
#include "core/commands/KeychainApprovalKey.hpp"
#include "core/commands/KeystrokeSender.hpp"
#include "core/commands/ShortcutListCache.hpp"
#include "core/configuration/ApprovalKeyStore.hpp"
#include "core/configuration/RenameMigration.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/live/LiveModel.hpp"
#include "core/meeting/MeetingDetector.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/meeting/OsascriptChromeTabs.hpp"
#include "core/meeting/WebAreaChromeTabs.hpp"
#include "core/onboarding/OnboardingRecord.hpp"
#include "core/onboarding/UpdateLaunch.hpp"
#include "core/shell/LaunchFlags.hpp"
#include "core/strip/ContextProber.hpp"
#include "core/strip/PerfTestConfig.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "platform/posix/SecretServiceKeychain.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimMediaScripting.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"
#include "ui/design/ApplicationPalette.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

namespace {

// The app in front of the simulated desktop when the program starts: its menus fill a strip.
constexpr std::int32_t simulatedFrontPid = 504;
constexpr const char* chromeBundleID = "com.google.Chrome";

}  // namespace

AppDelegate::AppDelegate(AppServices services) : services_(std::move(services)) {
    // Pages open through the workspace launch settles on, so asked for when one opens.
    updates_ = std::make_shared<UpdateController>(
        services_.loop, UpdateController::standardFactory(services_.updaters),
        [this](const std::string& url) { openPage(url); });
}

AppDelegate::~AppDelegate() {
    // Torn down in the order of what stands on what, not in the members' order: whatever shows
    // or reaches the strip first, then the strip panel (whose arranger may still hold a drop),
    // then the model, and only then the hot-key centre that both reach. A delegate torn down
    // without the orderly termination counts as terminated from here on.
    terminated_ = true;
    if (services_.defaults) {
        services_.defaults->observeProblems(nullptr);
    }
    settingsWindow_.reset();
    onboarding_.reset();
    intents_.reset();
    keyringWatch_.reset();
    statusItem_.reset();
    simulatedDesktopWindow_.reset();
    cheatSheet_.reset();
    search_.reset();
    frameHooks_.reset();
    perfTest_.reset();
    strip_.reset();
    testNotices_.reset();
    model_.reset();
    hotKeys_.reset();
}

void AppDelegate::useStrip(std::shared_ptr<StripModel> model,
                           std::shared_ptr<StripPanelControl> strip) {
    model_ = std::move(model);
    strip_ = std::move(strip);
}

void AppDelegate::applicationDidFinishLaunching() {
    requireMainThread(services_.loop, "AppDelegate::applicationDidFinishLaunching");
    if (launched_) {
        return;
    }
    launched_ = true;

    // The launch switches and the perf-test report path, read once.
    const auto environment = services_.process.environment();
    showOnLaunch_ = LaunchFlags::showOnLaunch(environment);
    perfTestOutput_ = PerfTestConfig::outputPath(environment);
    // What went wrong with the settings file, from its opening on, is told to the person.
    if (!isPerfTest() && services_.defaults) {
        watchSettingsProblems();
    }

    // Outside perf-test mode, the former product's defaults are copied over once.
    if (!isPerfTest() && services_.defaults) {
        RenameMigration::migrateDefaults(RenameMigration::oldPersistentDomain(*services_.defaults),
                                         *services_.defaults);
        // Whether the welcome flow opens by itself, read before the model writes any setting.
        onboardingPending_ = OnboardingRecord::isPending(*services_.defaults);
    }
    if (isPerfTest()) {
        // The model over the synthetic app, the panels, the frame hooks and the perf run;
        // nothing else starts.
        launchPerfTest();
        return;
    }
    if (!services_.defaults) {
        return;
    }

    // The desktop's services, the menu reader over its accessibility and the strip model.
    desktop_ = services_.desktop ? services_.desktop
                                 : std::make_shared<DesktopBackend>(DesktopBackend::simulated());
    say(desktop_->reason);
    buildModel();
    // Apps and pages open through the desktop's workspace unless one was given.
    if (!services_.workspace) {
        services_.workspace = desktop_->workspace;
    }

    // The search panel and the strip panel, and the callbacks between them; the perf harness's
    // frame hooks on the strip, idle unless a perf run records.
    const auto strip = buildPanels();
    installFrameHooks(*strip);
    // The test mode: a line each time the open strip comes to rest, for tests that drive the
    // program from outside to wait for.
    if (LaunchFlags::testEvents(environment)) {
        testEvents_ = true;
        strip->onSettled = [this](const StripPanelController::Settled& settled) {
            say(settled.line());
        };
        testNotices_ = model_->notice().subscribe([this](const std::optional<std::string>& text) {
            if (text) {
                say("Strip notice: " + *text);
            }
        });
    }

    // Preference changes, and the strip and search hot keys.
    wireHotKeys();

    // The cheat sheet.
    makeCheatSheet();

    // The suggestion hooks, the digit keys and the per-button hot keys.
    wireSuggestionsAndKeys();

    // The status item, the intents, the access-broken callback and the updater.
    launchShell();

    // The simulated desktop's own window, while its apps are the ones read.
    showSimulatedDesktop();

    // The welcome window when its flow is pending or asked for, its access step after an
    // update that left the program without access; otherwise the system is asked for access
    // when it is missing.
    if (onboardingPending_ || LaunchFlags::showOnboarding(environment)) {
        showOnboardingWindow(OnboardingFlow::welcomeFlow());
    } else if (UpdateLaunch::showsAccessGuide(launchedAfterUpdate_, *model_->isTrusted(), false)) {
        showOnboardingWindow(OnboardingFlow::afterUpdateFlow());
    } else {
        model_->promptForAccess();
    }

    // The launch switch opens the strip and keeps it.
    if (showOnLaunch_) {
        strip_->show(false);
    }
}

void AppDelegate::frontSimulatedApp(DesktopBackend& d) {
    if (d.kind() != AccessibilityBackend::Kind::simulated) {
        return;
    }
    auto events = std::dynamic_pointer_cast<SimWorkspaceEvents>(d.workspaceEvents);
    auto workspace = std::dynamic_pointer_cast<SimWorkspace>(d.workspace);
    if (events && workspace && !events->frontmostApplication()) {
        events->setFrontmost(simulatedFrontPid);
        workspace->setFrontmost(simulatedFrontPid);
    }
}

void AppDelegate::buildModel() {
    MainLoop& loop = services_.loop;
    const Clock& clock = services_.clock;
    DesktopBackend& d = *desktop_;
    const bool simulated = d.kind() == AccessibilityBackend::Kind::simulated;

    // The simulated desktop starts with an app in front, and bringing an app forward really
    // changes the one in front.
    if (simulated) {
        frontSimulatedApp(d);
        auto events = std::dynamic_pointer_cast<SimWorkspaceEvents>(d.workspaceEvents);
        auto workspace = std::dynamic_pointer_cast<SimWorkspace>(d.workspace);
        if (events && workspace) {
            // What the apps receive is told to the simulated desktop's window.
            simulatedActivity_ = std::make_shared<SimulatedDesktopActivity>(loop);
            d.workspace = std::make_shared<SimulatedDesktopWorkspace>(workspace, events, loop,
                                                                      simulatedActivity_);
            d.accessibility.accessibility = std::make_shared<NoticingAccessibility>(
                d.accessibility.accessibility, simulatedActivity_);
            simulatedKeys_ = std::dynamic_pointer_cast<SimKeyEventPoster>(d.keyEvents);
            d.keyEvents = std::make_shared<NoticingKeyEventPoster>(d.keyEvents, simulatedActivity_);
        }
    }

    const auto accessibility = d.accessibility.accessibility;
    const auto applications = d.accessibility.applications;
    const std::int32_t ownPid = applications->currentProcessIdentifier();
    hotKeys_ = std::make_unique<HotKeyCenter>(*d.hotKeys, loop, clock);
    // The "system" appearance is the desktop's colour scheme.
    displaySettings_ = std::make_shared<DesktopDisplaySettings>(d.appearance);
    applicationPalette_ = std::make_unique<ApplicationPalette>(*displaySettings_);
    screenReader_ = std::make_shared<SimScreenReader>();

    // The process environment lives as long as the delegate.
    std::shared_ptr<const ProcessEnvironment> process(std::shared_ptr<void>{}, &services_.process);
    std::shared_ptr<Defaults> defaults = services_.defaults;
    if (!services_.actionRunner) {
        services_.actionRunner =
            std::make_shared<ActionRunner>(PosixProcessLauncher::forCommands(), clock);
    }

    std::shared_ptr<MenuReading> reader =
        std::make_shared<TreeMenuReader<LiveAXSource>>(accessibility, applications, loop, clock);
    if (const auto bus = std::dynamic_pointer_cast<AtspiAccessibility>(accessibility)) {
        // Nothing is pressed behind an app's modal window, which a person cannot get past either.
        reader = std::make_shared<ModalWindowGuard>(
            std::move(reader),
            [bus](std::int32_t pid) { return bus->showsModalWindow(pid, MenuTree::timeout); },
            loop);
    }
    auto prober = std::make_shared<ContextProber<LiveAXSource>>(
        makeLiveContextProber(accessibility, ownPid, loop));

    // The live controls over the desktop's media players and sound server, or the simulated
    // player and output device.
    auto live = std::make_unique<LiveModel>(LiveModel::Dependencies{
        .loop = loop,
        .clock = clock,
        .scripting =
            d.media ? d.media : SimMediaScripting::demo([&clock] { return clock.monotonic(); }),
        .volumeControl = VolumeControl(d.audio ? d.audio : SimAudioHardware::demo())});

    // The meetings: Chrome's tabs from its pages on the accessibility bus on a real desktop,
    // through the simulated desktop's web areas on the simulated one.
    std::shared_ptr<ChromeTabURLs> tabs;
    std::shared_ptr<Accessibility> meetingAccessibility = accessibility;
    if (simulated) {
        tabs = std::make_shared<WebAreaChromeTabs>(
            LiveAXSource(accessibility, ownPid, MeetingDetector::messagingTimeout),
            [events = d.workspaceEvents]() -> std::optional<std::int32_t> {
                for (const auto& app : events->runningApplications()) {
                    if (app.bundleIdentifier == chromeBundleID) {
                        return app.processIdentifier;
                    }
                }
                return std::nullopt;
            });
    } else if (d.browserTabs) {
        tabs = std::make_shared<BusChromeTabs>(d.browserTabs, d.workspaceEvents);
        meetingAccessibility = d.meetingAccessibility;
    } else {
        tabs = std::make_shared<OsascriptChromeTabs>(PosixProcessLauncher::shared());
    }
    auto meeting = std::make_unique<MeetingModel>(MeetingModel::Dependencies{
        loop, clock, d.workspaceEvents, screenReader_,
        std::make_unique<MeetingDetector>(meetingAccessibility, ownPid, tabs, loop)});

    // Custom commands and preset keys, built when first needed.
    if (!services_.alerts) {
        services_.alerts = std::make_shared<QtAlertPresenter>(loop);
    }
    auto alerts = services_.alerts;
    HotKeyCenter& centre = *hotKeys_;
    StripModel::PerformerFactory performer = [&loop, &clock, defaults, process, alerts, &centre,
                                              runner = services_.actionRunner, keys = d.keyEvents,
                                              focused = d.focusedElement, secure = d.secureInput,
                                              workspace = d.workspace, applications, ownPid,
                                              weak = weak_from_this()] {
        auto sender = std::make_shared<KeystrokeSender>(keys, focused, secure, ownPid);
        if (auto self = weak.lock(); self && self->testEvents_) {
            sender->onHeldShortcut = [weak, &loop] {
                loop.post([weak] {
                    if (auto live = weak.lock()) {
                        live->say("Keys: waiting for the shortcut to be let go.");
                    }
                });
            };
        }
        return std::make_unique<CustomActionPerformer>(CustomActionPerformer::Services{
            loop, clock, defaults,
            std::make_shared<KeychainApprovalKey>(
                std::make_shared<SystemKeychainStore>(std::make_shared<SecretServiceKeychain>())),
            runner, ShortcutListCache::standard(PosixProcessLauncher::shared(), clock), workspace,
            applications, alerts, std::move(sender), process, PosixFileStore::shared(), centre});
    };

    StripModel::Dependencies deps{
        .loop = loop,
        .clock = clock,
        .defaults = *defaults,
        .reader = reader,
        .applications = applications,
        .workspace = d.workspaceEvents,
        .opener = d.workspace,
        .screens = d.screens,
        .symbols = std::make_shared<QtSymbolCatalog>(),
        .icons = d.icons,
        .hotKeys = hotKeys_.get(),
        .contextProbe =
            [prober](std::int32_t pid, std::optional<std::string> bundleID,
                     std::function<void(StripContext)> done) {
                prober->probe(pid, std::move(bundleID), std::move(done));
            },
        .textWidth = StripText::measure(),
        .live = std::move(live),
        .meeting = std::move(meeting),
        .suggestions =
            [&loop, &clock, reader = screenReader_](Defaults& d, PersistenceQueue& queue,
                                                    bool enabled) {
                return std::make_unique<SuggestionCenter>(d, queue, enabled, loop, clock, *reader);
            },
        .performer = std::move(performer),
        .accessibility = accessibility,
        .process = process,
    };
    model_ = std::make_shared<StripModel>(std::move(deps));
    // Trust is learned asynchronously: each change is taken up on the next turn of the loop.
    const auto bus = std::dynamic_pointer_cast<AtspiAccessibility>(accessibility);
    if (bus && d.keyEvents) {
        // Menus a press left holding the keyboard close as a person closes them. The poster
        // reaches only the app in front, so a closer never sends its key anywhere else.
        bus->setMenuCloser([keys = d.keyEvents](std::int32_t pid) {
            using Route = KeyEventPoster::Route;
            keys->post(Route::process, pid, Keys::Code::escape, 0, true);
            keys->post(Route::process, pid, Keys::Code::escape, 0, false);
        });
    }
    if (auto trust = bus ? bus->trustWatch() : nullptr) {
        trust->setObserver([&loop, weak = std::weak_ptr<StripModel>(model_)](const auto&) {
            loop.post([weak] {
                if (auto model = weak.lock()) {
                    model->refreshTrust();
                }
            });
        });
    }
}

std::shared_ptr<StripPanelController> AppDelegate::buildPanels() {
    MainLoop& loop = services_.loop;
    DesktopBackend& d = *desktop_;
    std::weak_ptr<AppDelegate> weak = weak_from_this();

    search_ = std::make_shared<SearchPanelController>(
        model_, SearchPanelController::Services{
                    .loop = loop,
                    .clock = services_.clock,
                    .workspaceEvents = d.workspaceEvents,
                    .workspace = d.workspace,
                    .applications = d.accessibility.applications,
                    .screens = d.screens,
                    .display = displaySettings_,
                    .languageModel = nullptr,
                    .primaryOrigin = d.primaryOrigin(),
                });
    // The search panel places itself by the pointer in the same coordinates as the strip.
    if (auto pointer = d.pointer) {
        search_->pointerLocation = [pointer]() -> std::optional<Point> {
            const ScreenPoint p = pointer->location();
            return Point{p.x, p.y};
        };
    }

    auto strip = std::make_shared<StripPanelController>(model_, showOnLaunch_,
                                                        StripPanelController::Services{
                                                            .loop = loop,
                                                            .clock = services_.clock,
                                                            .hotKeys = *hotKeys_,
                                                            .screens = d.screens,
                                                            .pointer = d.pointer,
                                                            .mouse = d.mouseEvents,
                                                            .windows = d.windowList,
                                                            .workspace = d.workspaceEvents,
                                                            .spaces = d.activeSpace,
                                                            .compositor = d.compositor,
                                                            .display = displaySettings_,
                                                            .primaryOrigin = d.primaryOrigin(),
                                                        });
    // The strip's search button opens the search; its notice about a custom command opens the
    // settings at the custom commands.
    QObject::connect(strip.get(), &StripPanelController::searchRequested, strip.get(), [weak] {
        if (auto self = weak.lock()) {
            self->openSearch();
        }
    });
    QObject::connect(strip.get(), &StripPanelController::customCommandSettingsRequested,
                     strip.get(), [weak] {
                         if (auto self = weak.lock()) {
                             self->openSettingsWindow(SettingsTab::actions);
                         }
                     });
    strip->setSuggestGate([weak]() -> std::optional<SuggestGate> {
        auto self = weak.lock();
        if (!self) {
            return std::nullopt;
        }
        SuggestionCenter* suggest = self->model_->suggest();
        const bool tip = suggest != nullptr && suggest->card.get() && suggest->card.get()->isTip();
        return self->suggestGate(tip);
    });
    strip_ = strip;

    // The search panel tells the strip when it opens and closes, and places itself over the
    // strip's band; the model asks for the strip when a command wants it on screen.
    QObject::connect(search_.get(), &SearchPanelController::openChanged, [weak](bool) {
        if (auto self = weak.lock()) {
            self->syncSearchOpen();
        }
    });
    search_->stripBandTop = [weak](const PlacementScreen& screen) -> std::optional<double> {
        if (auto self = weak.lock(); self && self->strip_) {
            return self->strip_->stripBandTop(screen);
        }
        return std::nullopt;
    };
    model_->onShowOnScreen = [weak] {
        if (auto self = weak.lock(); self && self->strip_) {
            self->strip_->show(true);
        }
    };
    return strip;
}

void AppDelegate::wireHotKeys() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Preference changes reach the hot keys and the hide rules.
    model_->onPreferencesChanged = [weak](const StripPreferences& old,
                                          const StripPreferences& now) {
        if (auto self = weak.lock()) {
            self->preferencesChanged(old, now);
        }
    };
    // The strip and search hot keys; a refusal stays recorded in the centre.
    if (!registerToggleHotKey() && hotKeys_->lastError()) {
        say(*hotKeys_->lastError());
    }
    if (!registerSearchHotKey() && hotKeys_->lastError()) {
        say(*hotKeys_->lastError());
    }
}

void AppDelegate::wireSuggestionsAndKeys() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // A command run from the search or the strip may offer a suggestion or a tip.
    model_->onSearchRun = [weak](const MenuItemInfo& item, const std::string& bundleID) {
        if (auto self = weak.lock()) {
            self->offerSuggestion(item, bundleID);
        }
    };
    model_->onStripRun = [weak](const std::vector<std::string>& path, const std::string& bundleID) {
        if (auto self = weak.lock()) {
            self->offerTip(path, bundleID);
        }
    };
    // The digit keys and the per-button hot keys.
    hotKeys_->numberAction = [weak](int, const std::optional<std::string>& shownID) {
        if (auto self = weak.lock()) {
            self->numberKeyPressed(shownID);
        }
    };
    if (testEvents_) {
        // A test presses again once the period is over, which it cannot see otherwise.
        hotKeys_->onQuietDrop = [weak] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            self->say("Hot key: dropped in the quiet period after keys were sent.");
            const double left =
                self->hotKeys_->quietUntil.value_or(0) - self->services_.clock.monotonic();
            self->services_.loop.after(std::max(left, 0.0), [weak] {
                if (auto live = weak.lock()) {
                    live->say("Hot key: live again.");
                }
            });
        };
    }
    hotKeys_->buttonAction = [weak](const ButtonTarget& target) {
        if (auto self = weak.lock()) {
            self->model_->runButtonHotKey(target);
            if (self->testEvents_) {
                self->say("Hot key: run.");
            }
        }
    };
}

void AppDelegate::showSimulatedDesktop() {
    DesktopBackend& d = *desktop_;
    if (d.kind() != AccessibilityBackend::Kind::simulated ||
        !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    auto events = std::dynamic_pointer_cast<SimWorkspaceEvents>(d.workspaceEvents);
    auto workspace = std::dynamic_pointer_cast<SimulatedDesktopWorkspace>(d.workspace);
    if (!events || !d.accessibility.simulated) {
        return;
    }
    std::shared_ptr<SimWorkspace> inner;
    if (workspace) {
        inner = workspace->simulated();
    }
    if (!inner) {
        return;
    }
    simulatedDesktopWindow_ =
        std::make_unique<SimulatedDesktopWindow>(SimulatedDesktopWindow::Desktop{
            d.accessibility.simulated, events, inner, simulatedKeys_, simulatedActivity_});
    QObject::connect(simulatedDesktopWindow_.get(), &SimulatedDesktopWindow::reported,
                     simulatedDesktopWindow_.get(), [this](const std::string& line) { say(line); });
    simulatedDesktopWindow_->setHotKeyText(
        SimulatedDesktopWindow::keysText(model_->prefs()->hotKey));
    // Left of the top centre, clear of where the strip opens.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        simulatedDesktopWindow_->move(area.left() + 24, area.top() + 140);
    }
    simulatedDesktopWindow_->show();
}

void AppDelegate::applicationWillTerminate() {
    requireMainThread(services_.loop, "AppDelegate::applicationWillTerminate");
    if (terminated_) {
        return;
    }
    // First of all: from here on nothing commits a change or writes a store.
    terminated_ = true;

    // 0. A drop the strip still holds is committed now, so that the flush below writes it; the
    // strip takes no change after this.
    if (strip_) {
        strip_->settleForTermination();
    }

    // 1. Every pending defaults write is done now.
    if (model_) {
        model_->persistence().flush();
    }
    if (services_.defaults) {
        services_.defaults->synchronize();
    }

    // 2. The process group of every custom command still running is killed, without waiting.
    if (services_.actionRunner) {
        services_.actionRunner->terminateAll();
    }

    // 3. Meeting polling stops, and browser meetings are no longer watched.
    if (model_) {
        if (MeetingModel* meeting = model_->meeting()) {
            meeting->enabled = false;
            meeting->refreshPolling();
            meeting->detector().stopBrowserMeetings();
        }
    }

    // 4. Every hot key but the strip's edit keys is let go (a recording in the settings window
    // ends first, so that it gives back nothing afterwards).
    if (settingsWindow_) {
        settingsWindow_->host().shortcuts().stopRecording();
    }
    if (hotKeys_) {
        hotKeys_->unregisterAll();
    }
}

}  // namespace vz
