#pragma once

#include <optional>
#include <string>

#include "core/shell/StripIntentKind.hpp"

namespace vz {

// When a strip action asked for by another program is refused, and the words it fails with.
struct StripIntentRule {
    static const std::string& snoozed();
    // "Vuviduzo has no saved strip for " + name + "."
    static std::string notFound(const std::string& name);
    // What a caller hears when the id it gave names no saved strip: nothing of what it sent
    // comes back to it. "Vuviduzo has no saved strip for that app."
    static const std::string& noSavedStrip();
    // name + " isn't on this Mac."
    static std::string notInstalled(const std::string& name);
    // The app could not be opened; `reason` is the desktop's (a clause that follows a colon),
    // empty when it gave none.
    static std::string notOpened(const std::string& name, const std::string& reason);
    // What a caller hears when its change was made but could not be written to the settings
    // file: "The change was made, but Vuviduzo could not save it."
    static const std::string& notSaved();

    // While snoozed, showing the strip and opening a saved strip are refused; snoozing and
    // resuming never are.
    static std::optional<std::string> refusal(StripIntentKind kind, bool snoozed);
};

}  // namespace vz
