#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/accessibility/PressResult.hpp"
#include "core/meeting/MeetingCommand.hpp"

namespace vz {

// The notices shown when a meeting press does not go through.
struct MeetingNotice {
    MeetingNotice() = delete;

    // The command's word in a notice: "Mute" (for unmuting too), "Camera", "Leave".
    static std::string_view word(MeetingCommand command);
    // The notice for a press result in the app of that shown name (a web meeting's is
    // "Meet · Chrome"); none for a press that went through or may still take effect.
    static std::optional<std::string> text(PressResult result, MeetingCommand command,
                                           std::string_view app, bool inBrowser);
};

}  // namespace vz
