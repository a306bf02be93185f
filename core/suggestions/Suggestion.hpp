#pragma once

#include <optional>
#include <string>

#include "core/suggestions/SuggestSwap.hpp"
#include "core/suggestions/UsageItemKey.hpp"

namespace vz {

// One card under the strip: an offer to add a command to the app's strip (a swap offer when
// `swap` is set), or, when `shortcut` is set, a tip about the command's keyboard shortcut. Its
// texts are what the card shows and the screen reader speaks.
struct Suggestion {
    UsageItemKey key;
    std::string appName;
    // Runs counted: from the cheat sheet this week for an offer, on the strip today for a tip.
    int runs = 0;
    std::optional<SuggestSwap> swap;
    // The shortcut's display text; present only on a tip.
    std::optional<std::string> shortcut;

    bool isTip() const { return shortcut.has_value(); }
    bool isSwap() const { return !isTip() && swap.has_value(); }

    // The command's own title: the last element of its path.
    std::string title() const { return key.title(); }
    // "Add Find to your Pages strip?", "Swap “Print” for Find on your Pages strip?",
    // "Tip: ⌘F does Find".
    std::string question() const;
    // The reason the card gives.
    std::string why() const;
    // The kind ("Suggestion" or "Shortcut tip"), the question and the reason in one sentence run.
    std::string accessibilityLabel() const;
    // The primary button: "Add", "Swap" or "Got It".
    std::string addLabel() const;

    bool operator==(const Suggestion&) const = default;
};

}  // namespace vz
