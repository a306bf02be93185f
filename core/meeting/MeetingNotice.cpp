/*
 * Builds the text of the notice shown when a meeting press did not go through, from the press
 * result, the command's word and the app's shown name.
 */
#include "core/meeting/MeetingNotice.hpp"

#include "core/design/WindowText.hpp"

namespace vz {

std::string_view MeetingNotice::word(MeetingCommand command) {
    switch (command) {
        case MeetingCommand::toggleMic:
            return "Mute";
        case MeetingCommand::toggleCamera:
            return "Camera";
        case MeetingCommand::leave:
            break;
    }
    // Leave is returned after the switch, so any command value that is not listed also reads
    // "Leave".
    return "Leave";
}

std::optional<std::string> MeetingNotice::text(PressResult result, MeetingCommand command,
                                               std::string_view app, bool inBrowser) {
    const std::string what(word(command));
    const std::string name(app);
    switch (result) {
        case PressResult::notFound:
            // In a browser, the notice speaks of the page's controls, because a web meeting is
            // pressed through the page and not through menus.
            if (inBrowser) {
                return "Controls not found: " + what + " was not pressed in " + name + ".";
            }
            return what + " is not in " + WindowText::possessive(name) + " menus right now.";
        case PressResult::disabled:
            return what + " is not available in " + name + " right now.";
        case PressResult::failed:
            return name + " did not answer; " + what + " was not pressed.";
        // Pressed and unconfirmed results give no notice, since an unconfirmed press may still
        // take effect.
        case PressResult::pressed:
        case PressResult::unconfirmed:
            break;
    }
    return std::nullopt;
}

}  // namespace vz
