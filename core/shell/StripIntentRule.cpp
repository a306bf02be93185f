/*
 * Decides which strip actions are refused while the strip is snoozed, and builds the sentences
 * these and related failures are reported with.
 */
#include "core/shell/StripIntentRule.hpp"

namespace vz {

const std::string& StripIntentRule::snoozed() {
    static const std::string text = "The strip is snoozed. Run Resume Strip to bring it back.";
    return text;
}

std::string StripIntentRule::notFound(const std::string& name) {
    return "Vuviduzo has no saved strip for " + name + ".";
}

const std::string& StripIntentRule::noSavedStrip() {
    static const std::string text = "Vuviduzo has no saved strip for that app.";
    return text;
}

std::string StripIntentRule::notInstalled(const std::string& name) {
    return name + " isn't on this computer.";
}

std::string StripIntentRule::notOpened(const std::string& name, const std::string& reason) {
    // An empty reason ends the sentence with a period; otherwise the reason follows a colon, as in
    // "X could not be opened: reason", with no period added.
    return name + " could not be opened" + (reason.empty() ? std::string(".") : ": " + reason);
}

const std::string& StripIntentRule::notSaved() {
    static const std::string text = "The change was made, but Vuviduzo could not save it.";
    return text;
}

// Only Show Strip and Open Saved Strip are refused, and only while snoozed; every other case
// returns no value, which means the action may go ahead.
std::optional<std::string> StripIntentRule::refusal(StripIntentKind kind, bool snoozed) {
    if (snoozed &&
        (kind == StripIntentKind::showStrip || kind == StripIntentKind::openSavedStrip)) {
        return StripIntentRule::snoozed();
    }
    return std::nullopt;
}

}  // namespace vz
