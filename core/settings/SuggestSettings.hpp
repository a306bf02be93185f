#pragma once

#include <string>

#include "core/base/Lifetime.hpp"
#include "core/commands/Alert.hpp"
#include "core/suggestions/UsageItemKey.hpp"

namespace vz {

class AlertPresenter;
class MainLoop;
class StripModel;

// The Suggestions section of the Features & Access page: the switches for suggestions, their
// automatic adding and shortcut tips, clearing the usage data they rest on, and the commands
// never to suggest. It keeps nothing: the switches write the strip preferences through the model,
// and the never-suggested list is the suggestion centre's state.
//
// Clearing always asks first, and only a click clears: both questions put the keeping answer
// first, which Escape, Return and Enter press. Main thread only.
class SuggestSettings {
  public:
    static constexpr const char* header = "Suggestions";
    static constexpr const char* suggestionsTitle = "Suggest commands for the strip";
    static constexpr const char* suggestionsInfo =
        "Vuviduzo may offer to add a command you keep running from the cheat sheet.";
    static constexpr const char* suggestionsHelp =
        "When you keep running a command from the cheat sheet, Vuviduzo may ask once whether to "
        "add it to that app’s strip. At most one a day.";
    static constexpr const char* autoAddTitle = "Add suggestions automatically";
    static constexpr const char* autoAddInfo = "Adds suggested commands without asking.";
    static constexpr const char* autoAddHelp =
        "Adds without asking. Each add still shows Undo. A full strip still asks before swapping "
        "a button out.";
    static constexpr const char* tipsTitle = "Shortcut tips";
    static constexpr const char* tipsInfo =
        "Vuviduzo may show the keyboard shortcut for a button you click often.";
    static constexpr const char* usageTitle = "Usage data";
    static constexpr const char* clearButton = "Clear Usage Data…";
    static constexpr const char* neverPrefix = "Never suggested · ";
    static constexpr const char* remove = "Remove";
    static constexpr const char* removeTooltip = "Vuviduzo may suggest this command again";

    struct Dependencies {
        StripModel& model;
        // Where the offer to clear waits for the switch's change to end; none: it is not made.
        MainLoop* loop = nullptr;
        // Asks the questions; none: nothing is asked and nothing is cleared.
        AlertPresenter* alerts = nullptr;
    };

    explicit SuggestSettings(Dependencies dependencies);

    // The shortcut tips' help line, with the clicks the tips wait for.
    static std::string tipsHelp();
    // A never-suggested row's line under its title.
    static std::string neverLine(const std::string& appName);
    // A never-suggested row's Remove button, for assistive technology.
    static std::string removeLabel(const std::string& title);
    // "Clear usage data?" and "Clear usage data too?".
    static Alert confirmAlert();
    static Alert offerAlert();

    // The first and third switches: store the change, then offer to clear when both are off.
    void setSuggestions(bool on);
    void setShortcutTips(bool on);
    // The second switch: only stores the change.
    void setAutoAddSuggestions(bool on);
    // With suggestions and tips both off and a log that holds records, asks once the current
    // event has ended whether to clear the data too.
    void offerClearWhenOff();
    // Takes the command off the never-suggested list and schedules the state's save.
    void removeNever(const UsageItemKey& key);
    // The "Clear Usage Data…" button.
    void confirmClearUsage();
    void offerClearUsage();

  private:
    void ask(const Alert& alert);

    StripModel& model_;
    MainLoop* loop_;
    AlertPresenter* alerts_;
    Lifetime lifetime_;
};

}  // namespace vz
