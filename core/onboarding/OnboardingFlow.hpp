#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vz {

// The pages of the welcome flow, in order; the raw value is the page's place (0 to 3).
class OnboardingStep {
  public:
    enum Value { welcome, sample, access, starter };

    constexpr OnboardingStep(Value value = welcome) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 4> allCases() { return {welcome, sample, access, starter}; }
    constexpr int rawValue() const { return static_cast<int>(value_); }
    // The page's title; the welcome page's has two lines.
    std::string title() const;

  private:
    Value value_;
};

// Where the welcome flow stands and how it ended: the page shown, whether the flow is over (and
// whether it ended by going on to the user's strip), and why it was opened — after an update
// while access is missing, or to repair access that is granted but reads nothing. A plain value:
// the onboarding model holds one and applies the transitions, the welcome pages draw from it.
struct OnboardingFlow {
    // The footer's buttons.
    enum class FooterAction { skip, back, later, next, done, openStrip };

    // The footer of a page: the buttons at the left edge and at the right edge, each in order.
    struct Footer {
        std::vector<FooterAction> leading;
        std::vector<FooterAction> trailing;
        bool operator==(const Footer&) const = default;
    };

    // The steps counted in the progress text, also when the access step is passed over.
    static constexpr int stepCount = 4;

    OnboardingStep step = OnboardingStep::welcome;
    bool isFinished = false;
    bool finishesOnStrip = false;
    bool afterUpdate = false;
    bool repair = false;

    // The four starting flows: the full flow from the welcome page; the access step (the status
    // menu's check found no access); the access step with the update note (a launch after an
    // update while access is missing); the access step of a repair (access is granted, but the
    // apps' menus read nothing).
    static OnboardingFlow welcomeFlow() { return {}; }
    static OnboardingFlow accessFlow() { return {.step = OnboardingStep::access}; }
    static OnboardingFlow afterUpdateFlow() {
        return {.step = OnboardingStep::access, .afterUpdate = true};
    }
    static OnboardingFlow repairFlow() { return {.step = OnboardingStep::access, .repair = true}; }

    // The page title: the repair title on a repair's access step, else the step's.
    std::string stepTitle() const;
    // The note under the access page's text: the repair note, else the update note; none on
    // other steps and in a plain access flow.
    std::optional<std::string> accessNote() const;
    // "Step N of 4".
    std::string progressText() const;
    bool isFirst() const { return step == OnboardingStep::welcome; }
    bool isLast() const { return step == OnboardingStep::starter; }
    bool asksForAccess() const { return step == OnboardingStep::access && !isFinished; }

    // The transitions; a finished flow never changes. `trusted` is the access as it is now.
    void next(bool trusted);
    void back();
    // Access was just seen granted: a plain or after-update access step moves on.
    void granted();
    // Ends the flow where it stands, without going on to the strip.
    void skip();

    // The buttons of the current step (a finished flow keeps those of its last step).
    Footer footerActions(bool trusted) const;
    std::string title(FooterAction action) const;
    static bool isProminent(FooterAction action) {
        return action == FooterAction::next || action == FooterAction::openStrip;
    }
    // Whether the access page's own button is the prominent one (and takes Return).
    bool openSettingsIsProminent(bool trusted) const {
        return step == OnboardingStep::access && (repair || !trusted);
    }

    bool operator==(const OnboardingFlow&) const = default;
};

}  // namespace vz
