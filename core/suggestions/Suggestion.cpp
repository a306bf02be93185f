/*
 * Builds the card's texts from its fields. A shortcut makes every text a tip and takes precedence
 * over a swap; otherwise a swap changes the question, the reason and the button label.
 */
#include "core/suggestions/Suggestion.hpp"

namespace vz {

std::string Suggestion::question() const {
    if (isTip()) {
        // A tip ignores `swap` and `appName`; it needs only the shortcut and the title.
        return "Tip: " + *shortcut + " does " + title();
    }
    if (swap) {
        return "Swap \u201C" + swap->name + "\u201D for " + title() + " on your " + appName +
               " strip?";
    }
    return "Add " + title() + " to your " + appName + " strip?";
}

std::string Suggestion::why() const {
    const std::string count = std::to_string(runs);
    if (isTip()) {
        // Example: runs 4 gives "You clicked it 4× on the strip today."
        return "You clicked it " + count + "\u00D7 on the strip today. The keyboard is quicker.";
    }
    std::string text = "You ran this " + count + "\u00D7 from the cheat sheet this week.";
    if (swap) {
        text += " The strip is full; \u201C" + swap->name + "\u201D is used least.";
    }
    return text;
}

std::string Suggestion::accessibilityLabel() const {
    return std::string(isTip() ? "Shortcut tip" : "Suggestion") + ". " + question() + " " + why();
}

std::string Suggestion::addLabel() const {
    if (isTip()) {
        return "Got It";
    }
    return swap ? "Swap" : "Add";
}

}  // namespace vz
