#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/shell/StripIntentKind.hpp"

namespace vz {

// The strip actions as other programs see them: their titles, the one parameter of Open Saved
// Strip, and the spoken shortcuts with the application's name in their phrases.
struct StripIntentCatalog {
    struct Intent {
        StripIntentKind kind;
        std::string title;
        // The title of the action's one parameter (a saved strip); none without a parameter.
        std::optional<std::string> parameterTitle;
    };

    // A shortcut: an action with one phrase, a short title and a system symbol. The phrase holds
    // `applicationNameToken` where the application's name is said.
    struct Shortcut {
        StripIntentKind kind;
        std::string phrase;
        std::string shortTitle;
        std::string systemImage;

        // The phrase with the application's name in place of the token.
        std::string spokenPhrase(const std::string& applicationName) const;
    };

    static constexpr const char* applicationNameToken = "${applicationName}";
    static constexpr const char* applicationName = "Vuviduzo";
    // What a saved strip is called, and the failure of every action before the program is ready.
    static constexpr const char* savedStripTypeName = "Saved Strip";
    static const std::string& notReady();

    // The four actions in order: Show Strip, Snooze Strip for 1 Hour, Resume Strip, Open Saved
    // Strip.
    static const std::vector<Intent>& intents();
    static const Intent& intent(StripIntentKind kind);
    // "Open " followed by the chosen saved strip's name.
    static std::string openSummary(const std::string& stripName);
    // Show, Snooze and Resume, in that order; Open Saved Strip has no shortcut.
    static const std::vector<Shortcut>& shortcuts();
};

}  // namespace vz
