#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/cheatsheet/CheatSheetTriggerMode.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/onboarding/SampleNote.hpp"
#include "core/panel/StripPosition.hpp"

namespace vz {

// The sample strip of the welcome flow (three buttons that edit the sample note), the keys that
// press them, and the fixed texts of the welcome pages. Key combinations in these texts keep the
// core's glyphs; the views write them as this desktop does.
struct OnboardingSample {
    OnboardingSample() = delete;

    // The menu the sample buttons claim to come from, which tells them from real buttons.
    static constexpr std::string_view menuName = "Vuviduzo Sample";

    static constexpr std::array<SampleNote::Command::Value, 3> commands() {
        return SampleNote::Command::allCases();
    }
    // The strip button of a command: its title as label, its symbol, the path menu name and
    // title, enabled, nothing else set.
    static StripButton button(SampleNote::Command command);
    // The three buttons in command order.
    static const std::vector<StripButton>& buttons();
    // The command a strip button stands for: a button of the sample menu, not pinned, whose path
    // is a sample button's path. Title, label and symbol do not count.
    static std::optional<SampleNote::Command> command(const StripButton& button);
    // The button a typed key presses: "1" to "3" without modifiers.
    static std::optional<int> index(const std::optional<std::string>& key, bool hasModifiers);
    // The status line after a command, read from the note as the command left it.
    static std::string pressedText(SampleNote::Command command, const SampleNote& note);

    // One line of the access page's privacy box: a symbol and a sentence.
    struct AccessLine {
        std::string_view symbol;
        std::string_view text;
    };

    // The welcome page.
    static constexpr std::string_view welcomeText =
        "Vuviduzo puts a small row of useful commands at the top of your screen, for the app "
        "you’re using.";
    static constexpr std::string_view welcomeNote = "The sample works without any permission.";
    static constexpr std::string_view welcomeStripLabel =
        "A sample strip with three commands: New Note, Checklist and Table.";

    // The sample page.
    static constexpr std::string_view sampleText =
        "This note belongs to Vuviduzo. Click a command, or press 1, 2 or 3.";

    // The access page. Access here is the desktop's accessibility support: while it is off,
    // no app shows its menus to another program.
    static constexpr std::string_view accessText =
        "Vuviduzo reads your apps’ menus through the desktop’s accessibility support. Turn it on "
        "here, or switch on assistive technologies in your desktop’s accessibility settings.";
    static constexpr std::string_view accessButton = "Turn On Accessibility Support";
    static constexpr std::string_view accessGranted = "Accessibility support is on";
    static constexpr std::string_view accessLater = "You can turn it on later from the tray icon.";
    static constexpr std::string_view accessWaiting =
        "Waiting for accessibility support… This screen moves on by itself.";
    // The note of a repair: access is on, yet the apps' menus read as nothing.
    static constexpr std::string_view repairNote =
        "Accessibility support is on, but your apps aren’t showing Vuviduzo their menus. Apps "
        "that were open before it was turned on don’t take part: quit and reopen them, or log "
        "out and back in.";
    static const std::vector<AccessLine>& accessLines();

    // The starter page.
    static std::string hotKeyText(const HotKey& open, const HotKey& search);
    static std::optional<std::string> cheatSheetText(CheatSheetTriggerMode mode);
    static constexpr std::string_view notchTip =
        "On a screen with a notch, rest the pointer on the notch or click it to open the strip.";
    // In its place where no display has a notch (with the strip at the top): what resting the
    // pointer there does, and what opens the strip instead.
    static constexpr std::string_view noNotchTip =
        "No display here has a notch, so resting the pointer at the top opens nothing: the strip "
        "opens with the shortcut or from the tray icon.";
    static std::string starterText(const std::optional<std::string>& appName, int commandCount,
                                   StripPosition position);
};

}  // namespace vz
