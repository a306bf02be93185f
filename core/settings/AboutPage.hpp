#pragma once

#include <optional>
#include <string>

#include "core/base/DefaultsValue.hpp"
#include "core/settings/AboutUpdates.hpp"

namespace vz {

// The About page: the program's name and version, what it does, where its data goes, the update
// controls and the way back to the welcome tour. The page keeps no setting of its own: its one
// value mirrors the updater's automatic-check flag, read each time the page comes on screen and
// written through when the user flips the switch. Main thread only.
class AboutPage {
  public:
    static constexpr const char* name = "Vuviduzo";
    static constexpr const char* betaBadge = "Beta";
    static constexpr const char* betaBadgeLabel = "Beta build";
    static constexpr const char* tagline =
        "Commands of the app in front, in a strip on your screen.";
    static constexpr const char* privacyNoteText = "Menus are read on this computer only.";
    // The note's second sentence, while in-app updates are on.
    static constexpr const char* privacyNoteUpdates =
        "Your settings and usage counts stay in files on this computer, and only the update "
        "check goes online.";
    static constexpr const char* updatesHeader = "Updates";
    static constexpr const char* autoCheckTitle = "Automatically check for updates";
    static constexpr const char* autoCheckHint =
        "Lets Vuviduzo ask the update server once a day whether a newer version is available.";
    static constexpr const char* checkLabel = "Look for a newer version now";
    static constexpr const char* checkButton = "Check for Updates…";
    static constexpr const char* checkHint =
        "Asks the update server whether a newer Vuviduzo is available.";
    static constexpr const char* welcomeHeader = "Welcome";
    static constexpr const char* welcomeLabel = "The tour shown at first launch";
    static constexpr const char* welcomeButton = "Show Welcome…";

    // What the Updates section holds.
    enum class UpdatesContent { notice, controls, nothing };

    explicit AboutPage(AboutUpdates updates);

    // "Development build" without a short version (a missing or empty dictionary, or a value
    // that is not a text); "Version S (B)" when the build B differs from S; else "Version S".
    static std::string versionLine(const std::optional<DefaultsValue::Dictionary>& info);
    // Whether the short version names a beta; no badge without one.
    static bool showsBetaBadge(const std::optional<DefaultsValue::Dictionary>& info);

    // The privacy note: one sentence, two while in-app updates are on.
    std::string privacyNote() const;
    // The notice while updates are off, the two controls once the updater exists, else nothing.
    UpdatesContent updatesContent() const;
    // The notice line's text while updates are off.
    std::optional<std::string> notice() const;

    // The page came on screen: the switch takes the updater's flag (off without an updater).
    void appeared();
    bool autoCheck() const { return autoCheck_; }
    // The switch: kept, and handed to the updater when there is one.
    void setAutoCheck(bool on);
    // Brings the program forward and asks the updater to check now; nothing without one.
    void checkForUpdates();

  private:
    AboutUpdates updates_;
    bool autoCheck_ = false;
};

}  // namespace vz
