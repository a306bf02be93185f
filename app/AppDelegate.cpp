#include "app/AppDelegate.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "app/CheatSheetController.hpp"
#include "app/DesktopBackend.hpp"
#include "app/DesktopDisplaySettings.hpp"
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
    updates = std::make_shared<UpdateController>(
        services_.loop, UpdateController::standardFactory(services_.updaters),
        [this](const std::string& url) { openPage(services_.workspace, url); });
}

AppDelegate::~AppDelegate() {
    // The settings window records keys through the hot-key centre, which goes before it otherwise.
    settingsWindow.reset();
}

void AppDelegate::applicationDidFinishLaunching() {
    requireMainThread(services_.loop, "AppDelegate::applicationDidFinishLaunching");
    if (launched_) {
        return;
    }
    launched_ = true;

    // 1. The launch switches and the perf-test report path, read once.
    const auto environment = services_.process.environment();
    showOnLaunch_ = LaunchFlags::showOnLaunch(environment);
    perfTestOutput_ = PerfTestConfig::outputPath(environment);

    // 2. Outside perf-test mode, the former product's defaults are copied over once.
    if (!isPerfTest() && services_.defaults) {
        RenameMigration::migrateDefaults(RenameMigration::oldPersistentDomain(*services_.defaults),
                                         *services_.defaults);
    }
    if (isPerfTest()) {
        // 3-7. The model over the synthetic app, the panels, the frame hooks and the perf run;
        // nothing else starts.
        launchPerfTest();
        return;
    }
    if (!services_.defaults) {
        return;
    }

    // 3. The desktop's services, the menu reader over its accessibility and the strip model.
    desktop = services_.desktop ? services_.desktop
                                : std::make_shared<DesktopBackend>(DesktopBackend::simulated());
    say(desktop->reason);
    buildModel();
    // Apps and pages open through the desktop's workspace unless one was given.
    if (!services_.workspace) {
        services_.workspace = desktop->workspace;
    }

    // 4-5. The search panel and the strip panel, and the callbacks between them.
    buildPanels();

    // 6. The perf harness's frame hooks, idle unless a perf run records.
    installFrameHooks();

    // 8-9. Preferences, the strip and search hot keys.
    wireHotKeys();

    // 10. The cheat sheet.
    makeCheatSheet();

    // 11-12. The suggestion hooks, the digit keys and the per-button hot keys.
    wireSuggestionsAndKeys();

    // 13-17. The status item, the intents, the access-broken callback and the updater.
    launchShell();

    // 18. Without the welcome flow (still to come) the system is asked for access at once when
    // it is missing.
    model->promptForAccess();

    // The simulated desktop's own window, while its apps are the ones read.
    showSimulatedDesktop();

    // 19. The launch switch opens the strip and keeps it.
    if (showOnLaunch_) {
        strip->show(false);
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
    DesktopBackend& d = *desktop;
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
    hotKeys = std::make_unique<HotKeyCenter>(*d.hotKeys, loop, clock);
    // The "system" appearance is the desktop's colour scheme.
    displaySettings_ = std::make_shared<DesktopDisplaySettings>(d.appearance);
    screenReader_ = std::make_shared<SimScreenReader>();

    // The process environment lives as long as the delegate.
    std::shared_ptr<const ProcessEnvironment> process(std::shared_ptr<void>{}, &services_.process);
    std::shared_ptr<Defaults> defaults = services_.defaults;
    if (!services_.actionRunner) {
        services_.actionRunner =
            std::make_shared<ActionRunner>(PosixProcessLauncher::forCommands(), clock);
    }

    auto reader =
        std::make_shared<TreeMenuReader<LiveAXSource>>(accessibility, applications, loop, clock);
    auto prober = std::make_shared<ContextProber<LiveAXSource>>(
        makeLiveContextProber(accessibility, ownPid, loop));

    // The live controls over the simulated music player and output device (this system offers
    // neither to the program).
    auto live = std::make_unique<LiveModel>(LiveModel::Dependencies{
        .loop = loop,
        .clock = clock,
        .scripting = SimMediaScripting::demo([&clock] { return clock.monotonic(); }),
        .volumeControl = VolumeControl(SimAudioHardware::demo())});

    // The meetings: Chrome's tabs through the script runner on a real desktop, through the web
    // areas on the simulated one.
    std::shared_ptr<ChromeTabURLs> tabs;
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
    } else {
        tabs = std::make_shared<OsascriptChromeTabs>(PosixProcessLauncher::shared());
    }
    auto meeting = std::make_unique<MeetingModel>(MeetingModel::Dependencies{
        loop, clock, d.workspaceEvents, screenReader_,
        std::make_unique<MeetingDetector>(accessibility, ownPid, tabs, loop)});

    // Custom commands and preset keys, built when first needed.
    if (!services_.alerts) {
        services_.alerts = std::make_shared<QtAlertPresenter>(loop);
    }
    auto alerts = services_.alerts;
    HotKeyCenter& centre = *hotKeys;
    StripModel::PerformerFactory performer = [&loop, &clock, defaults, process, alerts, &centre,
                                              runner = services_.actionRunner, keys = d.keyEvents,
                                              focused = d.focusedElement, secure = d.secureInput,
                                              workspace = d.workspace, applications, ownPid] {
        return std::make_unique<CustomActionPerformer>(CustomActionPerformer::Services{
            loop, clock, defaults,
            std::make_shared<KeychainApprovalKey>(
                std::make_shared<SystemKeychainStore>(std::make_shared<SecretServiceKeychain>())),
            runner, ShortcutListCache::standard(PosixProcessLauncher::shared(), clock), workspace,
            applications, alerts, std::make_shared<KeystrokeSender>(keys, focused, secure, ownPid),
            process, PosixFileStore::shared(), centre});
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
        .hotKeys = hotKeys.get(),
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
    model = std::make_shared<StripModel>(std::move(deps));
    // Trust is learned asynchronously: each change is taken up on the next turn of the loop.
    const auto bus = std::dynamic_pointer_cast<AtspiAccessibility>(accessibility);
    if (auto trust = bus ? bus->trustWatch() : nullptr) {
        trust->setObserver([&loop, weak = std::weak_ptr<StripModel>(model)](const auto&) {
            loop.post([weak] {
                if (auto model = weak.lock()) {
                    model->refreshTrust();
                }
            });
        });
    }
}

void AppDelegate::buildPanels() {
    MainLoop& loop = services_.loop;
    DesktopBackend& d = *desktop;
    std::weak_ptr<AppDelegate> weak = weak_from_this();

    search = std::make_shared<SearchPanelController>(
        model, SearchPanelController::Services{
                   .loop = loop,
                   .clock = services_.clock,
                   .workspaceEvents = d.workspaceEvents,
                   .workspace = d.workspace,
                   .applications = d.accessibility.applications,
                   .screens = d.screens,
                   .display = displaySettings_,
                   .languageModel = nullptr,
               });
    // The search panel places itself by the pointer in the same coordinates as the strip.
    if (auto pointer = d.pointer) {
        search->pointerLocation = [pointer]() -> std::optional<Point> {
            const ScreenPoint p = pointer->location();
            return Point{p.x, p.y};
        };
    }

    QPoint primaryOrigin;
    if (d.input == DesktopBackend::Input::x11) {
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            primaryOrigin = primary->geometry().topLeft();
        }
    }
    strip = std::make_shared<StripPanelController>(
        model, showOnLaunch_,
        [weak] {
            if (auto self = weak.lock()) {
                self->openSearch();
            }
        },
        StripPanelController::Services{
            .loop = loop,
            .clock = services_.clock,
            .hotKeys = *hotKeys,
            .screens = d.screens,
            .pointer = d.pointer,
            .mouse = d.mouseEvents,
            .windows = d.windowList,
            .workspace = d.workspaceEvents,
            .spaces = d.activeSpace,
            .compositor = d.compositor,
            .display = displaySettings_,
            .primaryOrigin = primaryOrigin,
        });

    // 5. The search panel's open state, the strip's suggestion gate, the search panel's strip
    // band, the strip's request for the settings and the model's request to show the strip.
    search->onOpenChanged = [weak](bool) {
        if (auto self = weak.lock()) {
            self->syncSearchOpen();
        }
    };
    strip->suggestGate = [weak]() -> std::optional<SuggestGate> {
        auto self = weak.lock();
        if (!self) {
            return std::nullopt;
        }
        SuggestionCenter* suggest = self->model->suggest();
        const bool tip = suggest != nullptr && suggest->card.get() && suggest->card.get()->isTip();
        return self->suggestGate(tip);
    };
    search->stripBandTop = [weak](const PlacementScreen& screen) -> std::optional<double> {
        if (auto self = weak.lock()) {
            return self->strip->stripBandTop(screen);
        }
        return std::nullopt;
    };
    // The strip's notice about a custom command opens the settings at the custom commands.
    strip->openCustomCommandSettings = [weak] {
        if (auto self = weak.lock()) {
            self->openSettingsWindow(SettingsTab::actions);
        }
    };
    model->onShowOnScreen = [weak] {
        if (auto self = weak.lock()) {
            self->strip->show(true);
        }
    };
    // The status menu, the intents and the strip commands reach the panel through this.
    stripControl = strip;
}

void AppDelegate::wireHotKeys() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // 8. Preference changes.
    model->onPreferencesChanged = [weak](const StripPreferences& old, const StripPreferences& now) {
        if (auto self = weak.lock()) {
            self->preferencesChanged(old, now);
        }
    };
    // 9. The strip and search hot keys; a refusal stays recorded in the centre.
    if (!registerToggleHotKey() && hotKeys->lastError()) {
        say(*hotKeys->lastError());
    }
    if (!registerSearchHotKey() && hotKeys->lastError()) {
        say(*hotKeys->lastError());
    }
}

void AppDelegate::wireSuggestionsAndKeys() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // 11. The suggestion hooks.
    model->onSearchRun = [weak](const MenuItemInfo& item, const std::string& bundleID) {
        if (auto self = weak.lock()) {
            self->offerSuggestion(item, bundleID);
        }
    };
    model->onStripRun = [weak](const std::vector<std::string>& path, const std::string& bundleID) {
        if (auto self = weak.lock()) {
            self->offerTip(path, bundleID);
        }
    };
    // 12. The digit keys and the per-button hot keys.
    hotKeys->numberAction = [weak](int index) {
        if (auto self = weak.lock()) {
            self->numberKeyPressed(index);
        }
    };
    hotKeys->buttonAction = [weak](const ButtonTarget& target) {
        if (auto self = weak.lock()) {
            self->model->runButtonHotKey(target);
        }
    };
}

void AppDelegate::showSimulatedDesktop() {
    DesktopBackend& d = *desktop;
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
    simulatedDesktopWindow = std::make_unique<SimulatedDesktopWindow>(
        SimulatedDesktopWindow::Desktop{d.accessibility.simulated, events, inner, simulatedKeys_,
                                        simulatedActivity_},
        [this](const std::string& line) { say(line); });
    simulatedDesktopWindow->setHotKeyText(SimulatedDesktopWindow::keysText(model->prefs()->hotKey));
    // Left of the top centre, clear of where the strip opens.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        simulatedDesktopWindow->move(area.left() + 24, area.top() + 140);
    }
    simulatedDesktopWindow->show();
}

void AppDelegate::applicationWillTerminate() {
    requireMainThread(services_.loop, "AppDelegate::applicationWillTerminate");
    if (terminated_) {
        return;
    }
    terminated_ = true;

    // 1. Every pending defaults write is done now.
    if (model) {
        model->persistence().flush();
    }
    if (services_.defaults) {
        services_.defaults->synchronize();
    }

    // 2. The process group of every custom command still running is killed, without waiting.
    if (services_.actionRunner) {
        services_.actionRunner->terminateAll();
    }

    // 3. Meeting polling stops, and browser meetings are no longer watched.
    if (model) {
        if (MeetingModel* meeting = model->meeting()) {
            meeting->enabled = false;
            meeting->refreshPolling();
            meeting->detector().stopBrowserMeetings();
        }
    }

    // 4. Every hot key but the strip's edit keys is let go (a recording in the settings window
    // ends first, so that it gives back nothing afterwards).
    if (settingsWindow) {
        settingsWindow->host().shortcuts().stopRecording();
    }
    if (hotKeys) {
        hotKeys->unregisterAll();
    }
}

}  // namespace vz
