/*
 * Builds the warning alert for a problem with the settings file. Through `take`, it hands out at
 * most one alert per problem kind for the life of the object, while `alert` builds an alert on
 * every call. `take` records the kind before it builds the alert, so a kind counts as told from
 * its first alert on.
 */
#include "core/shell/SettingsProblemNotice.hpp"

namespace vz {

namespace {

// The system's words as a sentence of their own.
std::string sentence(std::string text) {
    // Only an ASCII lower-case first byte is raised: "disk full" becomes "Disk full.". An empty
    // reason stays empty, so the text then ends in the blank line.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

}  // namespace

std::optional<Alert> SettingsProblemNotice::take(const DefaultsProblem& problem) {
    // insert sets `.second` to false when the kind is already in the set.
    if (!told_.insert(problem.kind).second) {
        return std::nullopt;
    }
    return alert(problem);
}

Alert SettingsProblemNotice::alert(const DefaultsProblem& problem) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.buttons = {"OK"};
    switch (problem.kind) {
        case DefaultsProblem::Kind::setAside:
            alert.message = notReadTitle;
            alert.informativeText =
                "Its settings file could not be read, so Vuviduzo started with default settings. "
                "The unreadable file is kept as:";
            // Without a kept-as path, the alert shows the original file's path.
            alert.path = problem.keptAs.value_or(problem.file);
            break;
        case DefaultsProblem::Kind::notSaved:
            alert.message = notSavedTitle;
            alert.informativeText =
                "Your changes are kept while Vuviduzo runs, and saved as soon as the settings "
                "file can be written again.\n\n" +
                sentence(problem.reason);
            break;
        case DefaultsProblem::Kind::sessionOnly:
            alert.message = sessionOnlyTitle;
            alert.informativeText =
                "Vuviduzo started with default settings, and the changes you make are kept only "
                "until it quits.\n\n" +
                sentence(problem.reason);
            break;
    }
    return alert;
}

}  // namespace vz
