/*
 * Builds the sample strip's buttons from the note's commands, and maps a button or a typed digit
 * back to a command. A button is recognised by its menu, its pin and its id, and command()
 * compares that id against buttons made by button(). Changing what button() sets therefore changes
 * which buttons command() accepts. The other functions pick the welcome pages' texts from the
 * values they are given.
 */
#include "core/onboarding/OnboardingSample.hpp"

namespace vz {

StripButton OnboardingSample::button(SampleNote::Command command) {
    StripButton button;
    button.title = command.title();
    button.menu = std::string(menuName);
    button.path = {std::string(menuName), command.title()};
    button.enabled = true;
    button.symbol = command.symbol();
    button.label = command.title();
    return button;
}

const std::vector<StripButton>& OnboardingSample::buttons() {
    // Built on the first call and kept for the program's life, so callers may hold on to the
    // returned reference.
    static const std::vector<StripButton> all = [] {
        std::vector<StripButton> made;
        for (auto command : commands()) {
            made.push_back(button(command));
        }
        return made;
    }();
    return all;
}

std::optional<SampleNote::Command> OnboardingSample::command(const StripButton& candidate) {
    // Pinned buttons and buttons of other menus are rejected before any id is worked out, even
    // when their path would match.
    if (candidate.menu != menuName || candidate.pin) {
        return std::nullopt;
    }
    const std::string id = candidate.id();
    for (auto command : commands()) {
        // Rebuilds each sample button to compare ids, so the match follows whatever
        // StripButton::id() derives from the fields button() sets.
        if (button(command).id() == id) {
            return SampleNote::Command(command);
        }
    }
    return std::nullopt;
}

std::optional<int> OnboardingSample::index(const std::optional<std::string>& key,
                                           bool hasModifiers) {
    // Only a single character without modifiers can press a button; a missing key or a longer key
    // name answers none.
    if (hasModifiers || !key || key->size() != 1) {
        return std::nullopt;
    }
    const char c = key->front();
    if (c < '0' || c > '9') {
        return std::nullopt;
    }
    // Keys count from 1: "2" gives n = 2 and index 1, the Checklist button; "0" and any digit
    // above the command count (three) answer none.
    const int n = c - '0';
    if (n < 1 || n > static_cast<int>(commands().size())) {
        return std::nullopt;
    }
    return n - 1;
}

std::string OnboardingSample::pressedText(SampleNote::Command command, const SampleNote& note) {
    switch (command) {
        case SampleNote::Command::newNote:
            return "New note started.";
        case SampleNote::Command::checklist:
            // Read after apply, so the toggle's new state picks the wording: Checklist pressed on
            // a plain note says "Turned into a checklist."
            return note.isChecklist ? "Turned into a checklist." : "Back to plain text.";
        case SampleNote::Command::table:
            return note.hasTable ? "Table added." : "Table removed.";
    }
    return {};
}

const std::vector<OnboardingSample::AccessLine>& OnboardingSample::accessLines() {
    static const std::vector<AccessLine> lines = {
        {"list.bullet", "Reads the app’s menus; runs only the command you choose."},
        {"eye.slash", "Never logs what you type or keeps text or file names."},
        {"lock", "Nothing leaves your computer except the check for updates."},
    };
    return lines;
}

std::string OnboardingSample::hotKeyText(const HotKey& open, const HotKey& search) {
    return "Open the strip with " + open.displayText() + ", search menus with " +
           search.displayText() + ".";
}

std::optional<std::string> OnboardingSample::cheatSheetText(CheatSheetTriggerMode mode) {
    switch (mode) {
        case CheatSheetTriggerMode::hold:
            return "Hold ⌘ to see the shortcuts of the app in front.";
        case CheatSheetTriggerMode::doubleTap:
            return "Double-tap ⌘ to see the shortcuts of the app in front.";
        // Off has no trigger to describe, so it answers none.
        case CheatSheetTriggerMode::off:
            return std::nullopt;
    }
    return std::nullopt;
}

std::string OnboardingSample::starterText(const std::optional<std::string>& appName,
                                          int commandCount, StripPosition position) {
    // Names the app only when a name is known and it has at least one command; otherwise the line
    // depends on the strip's edge.
    if (appName && commandCount > 0) {
        return "Default commands for " + *appName + ". Make them yours in Settings any time.";
    }
    return position == StripPosition::bottom
               ? "Switch to any app: its strip appears at the bottom of the screen."
               : "Switch to any app: its strip appears at the top of the screen.";
}

}  // namespace vz
