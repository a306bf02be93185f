#pragma once

#include <optional>
#include <string>

#include "core/editor/AppChoice.hpp"

class QWidget;

namespace vz {

// "Other App…" of the strip editor: an open dialog over the installed applications (this
// desktop's application entries), answering the chosen entry's id, which is the app's bundle id
// here, and the name the entry gives. None when the dialog was cancelled or the file is no
// application entry.
struct AppChooser {
    AppChooser() = delete;

    static constexpr const char* folder = "/usr/share/applications";
    static constexpr const char* prompt = "Choose";

    static std::optional<AppChoice> choose(QWidget* parent);
    // The entry at a path: its id (the file name less ".desktop") and its Name; none when the
    // path is no desktop entry.
    static std::optional<AppChoice> entry(const std::string& path);
};

}  // namespace vz
