/*
 * Carries the Suggestions section's behaviour: help texts, the two clear-data questions, the three
 * switches written through the model's preferences, and edits to the never-suggested list in the
 * suggestion centre's state. Turning suggestions or tips off may post an offer to clear, and
 * either question answered with its second button clears the model's usage data.
 */
#include "core/settings/SuggestSettings.hpp"

#include "core/base/MainLoop.hpp"
#include "core/commands/AlertPresenter.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/ShortcutCoach.hpp"

namespace vz {

SuggestSettings::SuggestSettings(Dependencies dependencies)
    : model_(dependencies.model), loop_(dependencies.loop), alerts_(dependencies.alerts) {}

std::string SuggestSettings::tipsHelp() {
    // With a threshold of 3 the line begins "Click the same button 3 times in a day".
    return "Click the same button " + std::to_string(ShortcutCoach::threshold) +
           " times in a day and, if its command has a shortcut, Vuviduzo shows it once. Never "
           "again for that command.";
}

std::string SuggestSettings::neverLine(const std::string& appName) {
    return neverPrefix + appName;
}

std::string SuggestSettings::removeLabel(const std::string& title) {
    return "Remove “" + title + "” from never suggested";
}

// Cancel comes first and Clear second; only the second button's answer clears, in ask().
Alert SuggestSettings::confirmAlert() {
    return Alert{
        .style = Alert::Style::warning,
        .message = "Clear usage data?",
        .informativeText =
            "Vuviduzo forgets which commands you ran and its use totals, and starts "
            "counting again. Commands marked “Never for this” stay listed.",
        .path = std::nullopt,
        .buttons = {"Cancel", "Clear"},
        .script = std::nullopt,
    };
}

Alert SuggestSettings::offerAlert() {
    return Alert{
        .style = Alert::Style::warning,
        .message = "Clear usage data too?",
        .informativeText =
            "Suggestions and shortcut tips are off and nothing more is counted. The "
            "counts kept so far can be cleared now.",
        .path = std::nullopt,
        .buttons = {"Keep Data", "Clear Data"},
        .script = std::nullopt,
    };
}

void SuggestSettings::setSuggestions(bool on) {
    // Copies all the preferences, changes one field and writes them back; the write must come
    // before offerClearWhenOff, which reads them from the model.
    StripPreferences prefs = model_.prefs().get();
    prefs.suggestions = on;
    model_.setPrefs(prefs);
    offerClearWhenOff();
}

void SuggestSettings::setShortcutTips(bool on) {
    StripPreferences prefs = model_.prefs().get();
    prefs.shortcutTips = on;
    model_.setPrefs(prefs);
    offerClearWhenOff();
}

void SuggestSettings::setAutoAddSuggestions(bool on) {
    StripPreferences prefs = model_.prefs().get();
    prefs.autoAddSuggestions = on;
    model_.setPrefs(prefs);
}

void SuggestSettings::offerClearWhenOff() {
    const StripPreferences& prefs = model_.prefs().get();
    // Either switch still on means the data is still in use, so nothing is offered.
    if (prefs.suggestions || prefs.shortcutTips) {
        return;
    }
    SuggestionCenter* center = model_.suggest();
    // No suggestion centre, an empty log or no loop: there is nothing to clear or nowhere to post
    // the question.
    if (center == nullptr || center->log.isEmpty() || loop_ == nullptr) {
        return;
    }
    // Posted rather than asked now; the closure captures this, so it goes through the guard of
    // lifetime_.
    loop_->post(lifetime_.guard([this] { offerClearUsage(); }));
}

void SuggestSettings::removeNever(const UsageItemKey& key) {
    SuggestionCenter* center = model_.suggest();
    if (center == nullptr) {
        return;
    }
    // The state is changed first and then saved, so the save holds the removal.
    center->state.modify([&](SuggestState& state) { state.removeNever(key); });
    center->saveState();
}

void SuggestSettings::confirmClearUsage() {
    ask(confirmAlert());
}

void SuggestSettings::offerClearUsage() {
    ask(offerAlert());
}

void SuggestSettings::ask(const Alert& alert) {
    if (alerts_ == nullptr) {
        return;
    }
    // The model outlives the settings window and its pages: the answer clears even when the page
    // was left meanwhile.
    alerts_->present(alert, [model = &model_](int response) {
        // secondButton is Clear or Clear Data in both questions; any other answer keeps the data.
        if (response == Alert::secondButton) {
            model->clearUsageData();
        }
    });
}

}  // namespace vz
