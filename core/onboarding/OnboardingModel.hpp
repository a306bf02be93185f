#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/accessibility/StripButton.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/base/PublishedView.hpp"
#include "core/onboarding/OnboardingFlow.hpp"
#include "core/onboarding/SampleNote.hpp"
#include "core/onboarding/TrustPoll.hpp"
#include "core/panel/PressFlashBoard.hpp"

namespace vz {

// The model of the welcome window: the flow, access as last seen, the sample note with the status
// of the last sample command and the sample strip's press flashes. It applies the person's actions
// to the flow and reacts to each change: it waits for access (re-checking once a second) while the
// flow stands on the access step, and tells its owner when the flow reaches the starter step,
// when access is seen granted, and when the flow ends. A main-thread object.
class OnboardingModel {
  public:
    // What the model stands on. The loop must outlive the model; the functions may be empty.
    struct Services {
        MainLoop& loop;
        // Whether this process may read other apps' menus now (no request shown).
        std::function<bool()> isTrusted;
        // Shows the desktop's own request for access.
        std::function<void()> prompt;
        // Opens the desktop's accessibility settings.
        std::function<void()> openSettings;
        // Announces a text to assistive technology, with its priority.
        std::function<void(const std::string&, int)> announce;
    };

    // The re-check interval while the access step waits (seconds).
    static constexpr double pollInterval = 1.0;
    // A sample button's flash lasts the press feedback's time plus its fade.
    static constexpr double flashLength = 0.25 + 0.15;
    // The priority of the sample commands' announcements (medium).
    static constexpr int announcementPriority = 50;

    // A flow that starts on the access step starts waiting at once, and moves on before anyone
    // sees it when access is already there.
    OnboardingModel(Services services, OnboardingFlow flow, bool requested = false);
    ~OnboardingModel();
    OnboardingModel(const OnboardingModel&) = delete;
    OnboardingModel& operator=(const OnboardingModel&) = delete;

    PublishedView<OnboardingFlow> flow() { return PublishedView(flow_); }
    PublishedView<bool> trusted() { return PublishedView(trusted_); }
    PublishedView<SampleNote> note() { return PublishedView(note_); }
    // The line under the sample note; none until the first sample command.
    PublishedView<std::optional<std::string>> sampleStatus() {
        return PublishedView(sampleStatus_);
    }
    // Whether the person asked for access on the access page.
    PublishedView<bool> requested() { return PublishedView(requested_); }
    PressFlashBoard& flashes() { return flashes_; }
    const TrustPoll& poll() const { return poll_; }
    bool isPolling() const { return timer_.isActive(); }
    int sampleGeneration() const { return sampleGeneration_; }

    // The footer: `next` reads access now first (and publishes it when it changed).
    void next();
    void next(bool trusted);
    void back();
    void skip();
    void granted();

    // The access page's button: the desktop's request (the first time, while access is missing),
    // its accessibility settings, and the wait.
    void requestAccessibility();
    void startTrustPolling();
    void pollTick();
    void stopTrustPolling();
    // Access was seen: the wait ends, `trusted` turns on (telling the owner) and the flow moves on.
    void accessGranted();

    // A press on a sample button (a click or a digit key), only on the sample step: the note
    // changes, the status says how, and the button flashes for a moment.
    void pressSample(const StripButton& button);

    // Set by the owner. The flow ended without the strip, or by going on to it; access was just
    // seen granted; the flow reached the starter step.
    std::function<void()> onFinish;
    std::function<void()> onShowStrip;
    std::function<void()> onGranted;
    std::function<void()> onStarter;

  private:
    // Applies a flow operation, then reacts to the change.
    void change(const std::function<void(OnboardingFlow&)>& operation);
    void reactTo(const OnboardingFlow& old);
    static void call(const std::function<void()>& callback) {
        if (callback) {
            callback();
        }
    }

    Lifetime lifetime_;
    Services services_;
    Published<OnboardingFlow> flow_;
    Published<bool> trusted_{false};
    Published<SampleNote> note_;
    Published<std::optional<std::string>> sampleStatus_;
    Published<bool> requested_{false};
    PressFlashBoard flashes_;
    TrustPoll poll_;
    Timer timer_;
    int sampleGeneration_ = 0;
};

}  // namespace vz
