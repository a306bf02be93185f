#pragma once

#include <string>
#include <vector>

#include "core/editing/EditorChipKind.hpp"
#include "core/editor/EditorSuggestionCard.hpp"

namespace vz {

class StripEditorController;

// What the strip editor's "Make it yours" panel shows and does: the cards of commands the
// edited strip does not hold yet, the chips that create a new command of each kind, the line
// shown when there is no card, and the texts of a strip that is full. Worked out afresh from the
// controller on every call; nothing is kept. Main thread only.
struct EditorSuggestions {
    EditorSuggestions() = delete;

    // A full strip's cards are drawn at this opacity (chips keep theirs).
    static constexpr double fullCardOpacity = 0.55;

    // The preset's slots, then the launcher links, then the custom commands, each in its
    // source's order.
    static std::vector<EditorSuggestionCard> cards(const StripEditorController& controller);
    // The chips for the edited scope, in the palette's order.
    static std::vector<EditorChipKind> chips(const StripEditorController& controller);
    // The line shown in place of the cards when there are none.
    static std::string emptyLine(const StripEditorController& controller);
    // The strip holds as many commands as it can.
    static bool isFull(const StripEditorController& controller);

    // Adds the card's command at the end of the strip (and selects it); refusals change nothing.
    static void add(StripEditorController& controller, const EditorSuggestionCard& card);
    // Adds a new command of the chip's kind at the end of the strip and selects it.
    static void addChip(StripEditorController& controller, EditorChipKind kind);
    // Opens the panel of every menu command of the edited app.
    static void browseAll(StripEditorController& controller, const std::string& scopeName);

    // "The strip has 24 places, all used."
    static std::string fullHelp();
    static std::string cardHelp(const EditorSuggestionCard& card, bool full);
    static std::string chipHelp(EditorChipKind kind, bool full);
    static std::string chipAccessibilityHint(EditorChipKind kind);
    static std::string browseHelp(const std::string& scopeName);
    static std::string browseAccessibilityLabel(const std::string& scopeName);
};

}  // namespace vz
