// The launch wired end to end over the simulated desktop: the strip hot key opens the strip for
// the app in front, digits press its buttons, preference changes reach the hot keys and the hide
// rules, and termination lets every key go.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "app/AppDelegate.hpp"
#include "app/DesktopBackend.hpp"
#include "app/OnboardingWindow.hpp"
#include "app/OnboardingWindowController.hpp"
#include "app/SearchPanelController.hpp"
#include "app/SettingsHost.hpp"
#include "app/SettingsWindow.hpp"
#include "app/StripArranger.hpp"
#include "app/StripPanelController.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/NumberKeys.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingRecord.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimApp.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/QtTestApp.hpp"
#include "tests/app/FakeArrangerOverlay.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/StripView.hpp"

namespace vz {
namespace {

// A desktop on which every hot key is taken by another program.
class RefusingRegistrar final : public HotKeyRegistrar {
  public:
    int attempts = 0;
    Expected<HandlerRef, std::int32_t> installHandler(Handler) override { return 1; }
    Expected<Handle, std::int32_t> registerHotKey(std::uint32_t, std::uint32_t, HotKeyID) override {
        ++attempts;
        return unexpected(hotKeyExistsError);
    }
    Expected<void, std::int32_t> unregisterHotKey(Handle) override {
        return unexpected(hotKeyInvalidError);
    }
};

struct Launched {
    ManualLoop loop;
    SimProcessEnvironment process;
    std::shared_ptr<MemoryDefaults> defaults = std::make_shared<MemoryDefaults>();
    std::shared_ptr<DesktopBackend> desktop =
        std::make_shared<DesktopBackend>(DesktopBackend::simulated());
    std::vector<std::string> said;
    std::shared_ptr<AppDelegate> delegate;

    // Unless `fresh`, the person has been through the welcome flow before.
    void launch(bool fresh = false) {
        testing::qtApp();
        if (!fresh) {
            OnboardingRecord::markDone(*defaults);
        }
        delegate = std::make_shared<AppDelegate>(
            AppServices{loop, loop, process, defaults, nullptr, desktop, nullptr, nullptr, nullptr,
                        [this](const std::string& text) { said.push_back(text); }});
        delegate->applicationDidFinishLaunching();
    }
    ~Launched() {
        if (delegate) {
            delegate->applicationWillTerminate();
        }
    }

    SimHotKeyRegistrar& registrar() { return static_cast<SimHotKeyRegistrar&>(*desktop->hotKeys); }
    StripModel& model() { return *delegate->model(); }
    StripPanelController& strip() {
        return dynamic_cast<StripPanelController&>(*delegate->strip());
    }

    // The strip's row reaches the screen (the window is drawn as a display would be told to).
    void draw() {
        loop.runPending();
        QCoreApplication::processEvents();
        strip().view().row()->repaint();
    }

    // Runs what the loop and the menu reader's queue hand back until the condition holds.
    bool settle(const std::function<bool()>& until) {
        for (int turn = 0; turn < 500; ++turn) {
            loop.runPending();
            if (until()) {
                return true;
            }
            loop.waitForPosted(0.02);
        }
        return false;
    }
};

TEST(AppDelegateLaunch, TheStripHotKeyOpensTheStripOfTheAppInFrontAndDigitsPressItsButtons) {
    Launched app;
    app.launch();
    ASSERT_TRUE(app.delegate->model());
    ASSERT_TRUE(app.delegate->search());
    ASSERT_TRUE(app.delegate->strip());
    EXPECT_TRUE(app.registrar().isRegistered(Keys::Code::space, HotKey::control | HotKey::option));
    EXPECT_TRUE(app.registrar().isRegistered(Keys::Code::k, HotKey::control | HotKey::option));
    ASSERT_FALSE(app.said.empty());
    EXPECT_EQ(app.said.front(), app.desktop->reason);

    app.registrar().press(Keys::Code::space, HotKey::control | HotKey::option);
    app.loop.runPending();
    EXPECT_TRUE(app.strip().isOpen());
    EXPECT_EQ(app.strip().hideRules().mode, HideController::Mode::hotKey);
    ASSERT_TRUE(app.settle([&] { return !app.model().buttons()->empty(); }))
        << "the simulated TextEdit's menus fill the row";
    ASSERT_EQ(app.model().target().get()->name, "TextEdit");
    app.loop.runPending();
    ASSERT_TRUE(app.registrar().isRegistered(NumberKeys::keyCodes[0], 0));

    app.draw();
    const StripButton first = app.model().buttons().get()[0];
    app.registrar().press(NumberKeys::keyCodes[0], 0);
    app.loop.runPending();
    ASSERT_TRUE(
        app.settle([&] { return !app.desktop->accessibility.simulated->presses().empty(); }));
    EXPECT_EQ(app.desktop->accessibility.simulated->presses().back().path, first.path);

    // The hot key again lets the hide rules decide: nothing holds the strip once the press
    // answered, so it closes.
    ASSERT_TRUE(app.settle([&] { return !app.model().inFlightToken(); }));
    app.registrar().press(Keys::Code::space, HotKey::control | HotKey::option);
    app.loop.runPending();
    EXPECT_TRUE(app.strip().isHiding());

    // Termination lets go of every key but the strip's edit keys.
    app.delegate->applicationWillTerminate();
    EXPECT_TRUE(app.registrar().registrations().empty());
    EXPECT_FALSE(app.model().meeting()->isPolling());
}

// A digit pressed while a new row replaces the one on screen presses the button the strip showed
// with that digit when the key went down, wherever the new row puts it, or nothing when the new
// row no longer has it; never the button that now stands at that place.
TEST(AppDelegateLaunch, ADigitPressedAsTheRowIsReplacedPressesWhatTheStripShowed) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the shown button is gone" : "the shown button moved");
        Launched app;
        app.launch();
        app.registrar().press(Keys::Code::space, HotKey::control | HotKey::option);
        app.loop.runPending();
        ASSERT_TRUE(app.settle([&] { return app.model().buttons()->size() > 2; }));
        app.draw();
        const std::vector<StripButton> before = app.model().buttons().get();
        ASSERT_EQ(app.strip().view().row()->shownDigits().at(1), before[1].id());

        // The row changes: a pin comes first and the rest moves along, or the app disables the
        // shown second button and the rest moves into its place.
        if (gone) {
            SimApp* textEdit =
                app.desktop->accessibility.simulated->app(app.model().target().get()->pid);
            ASSERT_NE(textEdit, nullptr);
            SimElement* item = nullptr;
            SimElement* menu = textEdit->menu(before[1].path[0]);
            for (std::size_t level = 1; level < before[1].path.size(); ++level) {
                item = nullptr;
                for (SimElement* child : menu ? menu->children() : std::vector<SimElement*>{}) {
                    if (child->text("AXTitle") == before[1].path[level]) {
                        item = child;
                    }
                }
                ASSERT_NE(item, nullptr) << before[1].path[level];
                menu = item->children().empty() ? nullptr : item->children().front();
            }
            item->setBool("AXEnabled", false);
            app.model().scan(true);
            // Until the rescan drops it: another part of the row (a context or live button)
            // answering late changes the row too.
            ASSERT_TRUE(app.settle([&] {
                const std::vector<StripButton>& now = app.model().buttons().get();
                return std::none_of(now.begin(), now.end(),
                                    [&](const StripButton& b) { return b.id() == before[1].id(); });
            }));
        } else {
            app.model().addPin({"Edit", "Copy"}, PinScope::app,
                               app.model().target().get()->bundleID);
        }
        const std::vector<StripButton> after = app.model().buttons().get();
        ASSERT_NE(after[1].id(), before[1].id());
        ASSERT_EQ(std::none_of(after.begin(), after.end(),
                               [&](const StripButton& b) { return b.id() == before[1].id(); }),
                  gone);
        app.loop.runPending();  // the view takes the new row; the screen does not show it yet

        app.registrar().press(NumberKeys::keyCodes[1], 0);
        app.loop.runPending();
        if (gone) {
            EXPECT_FALSE(app.model().inFlightToken()) << "nothing is pressed";
            EXPECT_TRUE(app.desktop->accessibility.simulated->presses().empty());
        } else {
            ASSERT_TRUE(app.settle(
                [&] { return !app.desktop->accessibility.simulated->presses().empty(); }));
            EXPECT_EQ(app.desktop->accessibility.simulated->presses().back().path, before[1].path);
        }
    }
}

TEST(AppDelegateLaunch, AFreshStartShowsTheWelcomeWindowAndALaterOneDoesNot) {
    {
        Launched app;
        app.launch(true);
        ASSERT_TRUE(app.delegate->onboarding());
        EXPECT_EQ(*app.delegate->onboarding()->model().flow(), OnboardingFlow::welcomeFlow());
        EXPECT_TRUE(app.delegate->onboarding()->window().isVisible());
        EXPECT_FALSE(app.defaults->contains(OnboardingRecord::doneKey));
        app.delegate->onboarding()->closeWindow();
        EXPECT_EQ(app.defaults->boolean(OnboardingRecord::doneKey), true);
    }
    Launched app;
    app.launch();
    EXPECT_FALSE(app.delegate->onboarding());
}

TEST(AppDelegateLaunch, ARefusedHotKeyIsPutBackOnceEvenWhenEveryKeyIsRefused) {
    Launched app;
    auto refusing = std::make_shared<RefusingRegistrar>();
    app.desktop->hotKeys = refusing;
    app.launch();
    EXPECT_EQ(refusing->attempts, 2) << "the strip and search keys at launch";
    EXPECT_TRUE(std::any_of(app.said.begin(), app.said.end(), [](const std::string& line) {
        return line.find("could not") != std::string::npos ||
               line.find("taken") != std::string::npos || line.find("use") != std::string::npos;
    })) << "the refusal is said";

    int changes = 0;
    auto forward = app.model().onPreferencesChanged;
    app.model().onPreferencesChanged = [&](const StripPreferences& old,
                                           const StripPreferences& now) {
        ++changes;
        ASSERT_LT(changes, 10) << "the revert must not chase itself";
        forward(old, now);
    };
    const HotKey before = app.model().prefs()->hotKey;
    StripPreferences prefs = app.model().prefs().get();
    prefs.hotKey = HotKey{Keys::Code::k, HotKey::command | HotKey::shift, "K"};
    app.model().setPrefs(prefs);
    EXPECT_EQ(app.model().prefs()->hotKey, before) << "the old key is back in the preferences";
    EXPECT_EQ(changes, 2) << "the change, then its revert";
    EXPECT_EQ(refusing->attempts, 4) << "the new key, then the old one once more";

    // Both keys at once.
    prefs = app.model().prefs().get();
    prefs.hotKey = HotKey{Keys::Code::k, HotKey::command | HotKey::shift, "K"};
    prefs.searchHotKey = HotKey{Keys::Code::z, HotKey::command | HotKey::option, "Z"};
    changes = 0;
    app.model().setPrefs(prefs);
    EXPECT_EQ(app.model().prefs()->hotKey, before);
    EXPECT_EQ(app.model().prefs()->searchHotKey, StripPreferences::defaultSearchHotKey());
    EXPECT_EQ(changes, 2);
}

TEST(AppDelegateLaunch, AChangedKeyMovesAndTheHideDelaysReachTheStripOnlyWhenTheyChange) {
    Launched app;
    app.launch();
    StripPreferences prefs = app.model().prefs().get();
    prefs.hotKey = HotKey{Keys::Code::k, HotKey::command | HotKey::shift, "K"};
    app.model().setPrefs(prefs);
    EXPECT_EQ(app.model().prefs()->hotKey, prefs.hotKey);
    EXPECT_TRUE(app.registrar().isRegistered(Keys::Code::k, HotKey::command | HotKey::shift));
    EXPECT_FALSE(app.registrar().isRegistered(Keys::Code::space, HotKey::control | HotKey::option));

    // A key another program holds stays with the old one.
    app.registrar().take(Keys::Code::z, HotKey::command);
    prefs.hotKey = HotKey{Keys::Code::z, HotKey::command, "Z"};
    app.model().setPrefs(prefs);
    EXPECT_EQ(app.model().prefs()->hotKey.keyCode, Keys::Code::k);
    EXPECT_TRUE(app.registrar().isRegistered(Keys::Code::k, HotKey::command | HotKey::shift));

    // 2 s and 3 s both clamp to 1.5 s: the strip's timing is left alone.
    prefs = app.model().prefs().get();
    prefs.setLeaveDelay(2.0);
    app.model().setPrefs(prefs);
    EXPECT_DOUBLE_EQ(app.strip().hideRules().timing.leaveDelay, 1.5);
    app.strip().hideRules().timing.leaveDelay = 0.9;  // a marker
    prefs.setLeaveDelay(3.0);
    app.model().setPrefs(prefs);
    EXPECT_DOUBLE_EQ(app.strip().hideRules().timing.leaveDelay, 0.9);
    prefs.setLeaveDelay(0.4);
    prefs.setHotKeyIdle(1);
    app.model().setPrefs(prefs);
    EXPECT_DOUBLE_EQ(app.strip().hideRules().timing.leaveDelay, 0.4);
    EXPECT_DOUBLE_EQ(app.strip().hideRules().timing.hotKeyIdle, 2);
}

TEST(AppDelegateLaunch, TheSearchKeyOpensTheStripAndTheSearchAndTellsTheStrip) {
    Launched app;
    app.launch();
    app.registrar().press(Keys::Code::k, HotKey::control | HotKey::option);
    app.loop.runPending();
    EXPECT_TRUE(app.strip().isOpen());
    ASSERT_TRUE(app.settle([&] { return app.delegate->search()->isOpen(); }));
    app.loop.runPending();
    EXPECT_TRUE(app.strip().hideEvents().busy().contains(HideController::Busy::search));
    app.registrar().press(Keys::Code::k, HotKey::control | HotKey::option);
    app.loop.runPending();
    EXPECT_FALSE(app.delegate->search()->isOpen());
    EXPECT_FALSE(app.strip().hideEvents().busy().contains(HideController::Busy::search));
}

TEST(AppDelegateLaunch, TheStripsCustomCommandNoticeOpensTheSettingsAtCustomCommands) {
    Launched app;
    app.launch();
    Q_EMIT app.strip().customCommandSettingsRequested();
    ASSERT_NE(app.delegate->settingsWindow(), nullptr);
    SettingsHost& host = app.delegate->settingsWindow()->host();
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.navigation().tab.get(), SettingsTab::actions);
    EXPECT_EQ(host.windowTitle(), "Custom Commands — Vuviduzo");
    host.close();
}

// Quitting while a dragged-off button is still fading: the removal is written by the flush at
// termination, and the teardown afterwards neither writes again nor reaches the hot-key centre
// after it is gone (the panel's arranger used to commit the drop from its destructor).
TEST(AppDelegateLaunch, QuittingDuringADropWritesItBeforeTheFlushAndNothingAfter) {
    test::FakeOverlay overlay;  // outlives the delegate
    Launched app;
    app.launch();
    app.strip().show(true);
    ASSERT_TRUE(app.settle([&] { return app.model().buttons()->size() >= 3; }));
    StripArranger& arranger = app.strip().arranger();
    arranger.overlay = &overlay;
    const auto before = arranger.buttonIDs();
    std::map<int, Rect> frames;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        frames[i] = Rect(10 + i * 70, 5, 64, 30);
    }
    arranger.rowArrange()->frames(frames);
    const Point start{frames[1].midX(), 20};
    ASSERT_TRUE(arranger.mouseDown(start, true));
    arranger.mouseDragged({start.x, 60}, 30);
    arranger.mouseUp({start.x, 60});
    ASSERT_TRUE(overlay.removing);
    ASSERT_TRUE(arranger.pending()) << "the removal waits for its fade";
    const auto stored = app.defaults->dictionaryRepresentation();

    app.delegate->applicationWillTerminate();
    EXPECT_FALSE(arranger.pending());
    const auto ids = arranger.buttonIDs();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), before[1]), ids.end()) << "committed";
    const auto flushed = app.defaults->dictionaryRepresentation();
    EXPECT_NE(flushed, stored) << "the removal was written by the flush";

    app.delegate.reset();
    EXPECT_EQ(app.defaults->dictionaryRepresentation(), flushed) << "nothing written afterwards";
}

}  // namespace
}  // namespace vz
