#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/hotkeys/ButtonTarget.hpp"

namespace vz {

// A strip button that can carry a hot key of its own, with the name the settings and the editor
// show for it (one clean line of at most `MenuTarget::longestTitle` characters).
struct ButtonHotKeyCandidate {
    using Path = std::vector<std::string>;

    ButtonTarget target;
    std::string name;
    std::optional<std::string> bundleID;  // none: every app
    std::vector<Path> paths;              // empty for a custom command

    struct Binding {
        ButtonTarget target;
        std::optional<std::string> bundleID;
        bool operator==(const Binding&) const = default;
        bool operator<(const Binding& other) const;
    };

    // Custom commands first, then the paths pinned for every app, then per app (in bundle id
    // order) its set's menu items and its own pins; one candidate per button, the first wins.
    static std::vector<ButtonHotKeyCandidate> all(const std::vector<CustomAction>& actions,
                                                  const PinStore& pins, const AppSetStore& sets);
    static std::optional<ButtonHotKeyCandidate> find(const ButtonTarget& target,
                                                     const std::vector<ButtonHotKeyCandidate>& in);
    static std::set<Binding> bindings(const std::vector<ButtonHotKeyCandidate>& candidates);

    bool operator==(const ButtonHotKeyCandidate&) const = default;
};

}  // namespace vz
