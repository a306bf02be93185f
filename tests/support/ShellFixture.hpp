#pragma once

// The application delegate over a real strip model on the simulated desktop, a stand-in strip
// panel that records what it is asked, a workspace that records what it opens and alerts that
// are recorded instead of shown: what the status menu's commands and the intents are tested on.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.hpp"
#include "app/StripPanelControl.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/onboarding/OnboardingRecord.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"

namespace vz::testing {

// The strip panel as the delegate sees it: records every request and plays its state.
class StandInStrip final : public StripPanelControl {
  public:
    bool shown = false;
    std::vector<std::string> calls;

    void show(bool force) override {
        calls.push_back(force ? "show(force)" : "show");
        shown = true;
    }
    void hide() override {
        calls.push_back("hide");
        shown = false;
    }
    void toggle() override { calls.push_back("toggle"); }
    bool isOpen() const override { return shown; }
    bool handleHideEvent(HideController::Event event) override {
        calls.push_back(event == HideController::Event::hotKey() ? "hideEvent(hotKey)"
                                                                 : "hideEvent");
        return false;
    }
    void beginEditing() override { calls.push_back("beginEditing"); }
    void setSearchOpen(bool open) override {
        calls.push_back(open ? "searchOpen" : "searchClosed");
    }
    void openSuggestionCard(const Suggestion&, bool autoAdd) override {
        calls.push_back(autoAdd ? "card(autoAdd)" : "card");
    }
    void setHideTiming(const HideTiming&) override { calls.push_back("hideTiming"); }
    std::optional<PlacementScreen> placementScreen() const override { return std::nullopt; }
    std::optional<double> stripBandTop(const PlacementScreen&) const override {
        return std::nullopt;
    }
};

// Alerts kept for the test to read, answered at once with the first button.
class RecordedAlerts final : public AlertPresenter {
  public:
    std::vector<Alert> shown;
    void present(const Alert& alert, std::function<void(int)> done) override {
        shown.push_back(alert);
        if (done) {
            done(Alert::firstButton);
        }
    }
};

// A menu reader whose scans wait for the test; trust is a switch.
class WaitingReader final : public MenuReading {
  public:
    bool trusted = true;
    std::vector<std::pair<std::int32_t, ScanDone>> scans;

    bool isTrusted() const override { return trusted; }
    void scan(std::int32_t pid, ScanDone done) override {
        scans.emplace_back(pid, std::move(done));
    }
    void press(std::int32_t, std::vector<std::string>, PressDone done) override {
        done(PressResult::failed);
    }
    // Answers every waiting scan with `count` items.
    void answerAll(int count) {
        auto waiting = std::move(scans);
        scans.clear();
        for (auto& [pid, done] : waiting) {
            MenuItemInfo::Fields fields;
            fields.title = "Item";
            fields.menu = "File";
            done(std::vector<MenuItemInfo>(static_cast<std::size_t>(count), MenuItemInfo(fields)));
        }
    }
};

inline constexpr std::int32_t ownPid = 100;
inline constexpr std::int32_t editorPid = 501;
inline constexpr std::int32_t viewerPid = 502;

// Everything the delegate and its model stand on. `Loop` is the main loop and clock.
template <class Loop>
struct Shell {
    Loop& loop;
    SimProcessEnvironment process;
    std::shared_ptr<Defaults> defaults;
    std::shared_ptr<SimDesktop> desktop = std::make_shared<SimDesktop>();
    std::shared_ptr<SimWorkspaceEvents> events = std::make_shared<SimWorkspaceEvents>(desktop);
    std::shared_ptr<SimWorkspace> workspace = std::make_shared<SimWorkspace>();
    std::shared_ptr<WaitingReader> reader = std::make_shared<WaitingReader>();
    std::shared_ptr<RecordedAlerts> alerts = std::make_shared<RecordedAlerts>();
    std::shared_ptr<StandInStrip> strip = std::make_shared<StandInStrip>();
    std::vector<std::string> said;
    std::shared_ptr<AppDelegate> delegate;

    // Over the settings given (in memory without).
    Shell(Loop& mainLoop, Clock& clock,
          std::shared_ptr<Defaults> settings = std::make_shared<MemoryDefaults>())
        : loop(mainLoop), defaults(std::move(settings)) {
        desktop->setOwnPid(ownPid);
        events->launch(ownPid, "app.vuviduzo.Vuviduzo", "Vuviduzo");
        events->launch(editorPid, "com.example.editor", "Editor");
        events->launch(viewerPid, "com.example.viewer", "Viewer");
        events->setFrontmost(editorPid);
        delegate = std::make_shared<AppDelegate>(
            AppServices{loop, clock, process, defaults, nullptr, nullptr, workspace, alerts,
                        nullptr, [this](const std::string& text) { said.push_back(text); }});
        delegate->useStrip(std::make_shared<StripModel>(StripModel::Dependencies{
                               .loop = loop,
                               .clock = clock,
                               .defaults = *defaults,
                               .reader = reader,
                               .applications = std::make_shared<SimRunningApplications>(desktop),
                               .workspace = events,
                               .ownBundleID = "app.vuviduzo.Vuviduzo",
                           }),
                           strip);
    }

    StripModel& model() { return *delegate->model(); }

    // Runs the launch over the simulated desktop, then puts this fixture's model and stand-in
    // strip back in place of the ones the launch built, so that the shell's commands and intents
    // act on them. The person has been through the welcome flow before.
    void launch() {
        OnboardingRecord::markDone(*defaults);
        auto ownModel = delegate->model();
        auto ownStrip = delegate->strip();
        delegate->applicationDidFinishLaunching();
        delegate->useStrip(std::move(ownModel), std::move(ownStrip));
    }

    // Saves app sets for the given bundle ids and names.
    void saveStrips(const std::vector<std::pair<std::string, std::string>>& strips) {
        std::map<std::string, AppSet> sets;
        for (const auto& [id, name] : strips) {
            sets.emplace(id, AppSet{id, name, {}, true});
        }
        model().setAppSets(AppSetStore(sets));
    }
};

}  // namespace vz::testing
