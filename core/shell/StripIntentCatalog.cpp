/*
 * Holds the fixed texts for the strip actions offered to other programs. Each list and message is
 * a function-local static built on first use and returned by reference, so a caller may keep the
 * reference for the program's life.
 */
#include "core/shell/StripIntentCatalog.hpp"

namespace vz {

// Only the first occurrence of the token is replaced, and a phrase without it comes back
// unchanged; "Snooze ${applicationName}" with name X becomes "Snooze X".
std::string StripIntentCatalog::Shortcut::spokenPhrase(const std::string& name) const {
    std::string out = phrase;
    const std::string token = applicationNameToken;
    if (auto at = out.find(token); at != std::string::npos) {
        out.replace(at, token.size(), name);
    }
    return out;
}

const std::string& StripIntentCatalog::notReady() {
    static const std::string text = "Vuviduzo isn't ready yet. Try again in a moment.";
    return text;
}

const std::vector<StripIntentCatalog::Intent>& StripIntentCatalog::intents() {
    static const std::vector<Intent> list = {
        {StripIntentKind::showStrip, "Show Strip", std::nullopt},
        {StripIntentKind::snooze, "Snooze Strip for 1 Hour", std::nullopt},
        {StripIntentKind::resume, "Resume Strip", std::nullopt},
        {StripIntentKind::openSavedStrip, "Open Saved Strip", savedStripTypeName},
    };
    return list;
}

const StripIntentCatalog::Intent& StripIntentCatalog::intent(StripIntentKind kind) {
    // The lookup uses the enum's numeric value as the index, so the list must stay in
    // StripIntentKind's declared order; at() throws std::out_of_range for a value past the four
    // entries.
    return intents().at(static_cast<std::size_t>(kind));
}

std::string StripIntentCatalog::openSummary(const std::string& stripName) {
    return "Open " + stripName;
}

const std::vector<StripIntentCatalog::Shortcut>& StripIntentCatalog::shortcuts() {
    // The phrases keep the token itself, and the static list is built only on the first call;
    // spokenPhrase puts the real name in later.
    const std::string name = applicationNameToken;
    static const std::vector<Shortcut> list = {
        {StripIntentKind::showStrip, "Show " + name + " strip", "Show Strip",
         "rectangle.topthird.inset.filled"},
        {StripIntentKind::snooze, "Snooze " + name, "Snooze Strip", "moon.zzz"},
        {StripIntentKind::resume, "Resume " + name, "Resume Strip", "play"},
    };
    return list;
}

}  // namespace vz
