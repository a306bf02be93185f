#pragma once

#include <optional>
#include <set>

#include "core/base/Defaults.hpp"
#include "core/commands/Alert.hpp"

namespace vz {

// What the person is told when the settings file lets them down: an alert that says what
// happened, what it means for the changes they make and, for a file that could not be read, where
// it was kept (the alert's path). Each kind of problem is told once a session: a save that keeps
// failing is told at its first failure only. The paths and reasons it quotes are the file system's
// text: the caller hands them in ready to be shown.
class SettingsProblemNotice {
  public:
    static constexpr const char* notReadTitle = "Vuviduzo could not read its settings";
    static constexpr const char* notSavedTitle = "Vuviduzo could not save its settings";
    static constexpr const char* sessionOnlyTitle = "Vuviduzo cannot save its settings";

    // The alert for a problem; none when one of its kind was told already.
    std::optional<Alert> take(const DefaultsProblem& problem);
    static Alert alert(const DefaultsProblem& problem);

  private:
    std::set<DefaultsProblem::Kind> told_;
};

}  // namespace vz
