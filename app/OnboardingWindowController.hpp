#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/onboarding/OnboardingFlow.hpp"

class QKeyEvent;

namespace vz {

class DisplaySettings;
class HotKeyCenter;
class OnboardingModel;
class OnboardingView;
class OnboardingWindow;
class StripModel;

// Owns the welcome window and its onboarding model. While the window is the active one it holds
// back the strip's own global keys (Escape, the digits, the edit keys), so that they reach the
// window: Escape ends the flow on every page, and 1 to 3 press the sample on the sample page. It
// closes the window when the flow ends without the strip, and reports closing; its owner marks
// the flow done then. Main thread only.
class OnboardingWindowController {
  public:
    struct Services {
        MainLoop& loop;
        // The user's strip, its trust and the desktop's request for access; kept while the
        // window lives.
        std::shared_ptr<StripModel> strip;
        // Where the strip's keys are held back; none: no keys are held.
        HotKeyCenter* hotKeys = nullptr;
        // The appearance and the accessibility options, kept while the window lives; none:
        // light, standard.
        std::shared_ptr<DisplaySettings> display;
    };

    OnboardingWindowController(Services services, OnboardingFlow flow);
    ~OnboardingWindowController();
    OnboardingWindowController(const OnboardingWindowController&) = delete;
    OnboardingWindowController& operator=(const OnboardingWindowController&) = delete;

    OnboardingModel& model() { return *model_; }
    OnboardingWindow& window() { return *window_; }
    OnboardingView& view() { return *view_; }

    // Brings the window to the front, centred on the main display, as the active window.
    void show();
    // Closes the window (its closing runs as when the person closes it).
    void closeWindow();
    // Whether the window has closed; a closed window is not shown again.
    bool isClosed() const { return closed_; }

    // The window's notices.
    void windowDidBecomeKey();
    void windowDidResignKey();
    void windowWillClose();
    // Whether the window handles a key pressed in it: Escape on any page, the sample's digits.
    bool handleKey(const QKeyEvent& event);

    // Set by the owner: the window closed; the strip's keys may be taken up again.
    std::function<void()> onClosed;
    std::function<void()> onKeysResumed;

  private:
    void installKeyMonitor();
    void removeKeyMonitor();
    void resumeStripKeys();

    Services services_;
    std::unique_ptr<OnboardingModel> model_;
    OnboardingView* view_ = nullptr;
    std::unique_ptr<OnboardingWindow> window_;
    bool closed_ = false;
    Lifetime lifetime_;
};

}  // namespace vz
