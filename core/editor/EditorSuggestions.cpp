/*
 * Turns the controller's preset, launcher-link and custom-command suggestions into cards, picks
 * the line shown when there are none, and sends the panel's clicks back into the controller. A
 * card's payload is what `add` hands to controller.drop at the end of the strip, so a click and a
 * drag take the same path. A card whose symbol is empty or unknown to the model gets a fallback
 * chosen by its source. The help texts vary only with whether the strip is full.
 */
#include "core/editor/EditorSuggestions.hpp"

#include "core/accessibility/MenuPicker.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/design/WindowText.hpp"
#include "core/editing/EditorCommand.hpp"
#include "core/editor/StripEditorController.hpp"

namespace vz {

namespace {

// An empty name skips the model's symbol check and takes the fallback at once.
std::string drawable(const StripEditorController& controller, const std::string& symbol,
                     std::string_view fallback) {
    return !symbol.empty() && controller.model().symbolExists(symbol) ? symbol
                                                                      : std::string(fallback);
}

// A keystroke command shows its keys when its payload parses ("Sends " and the display text); an
// unparsable payload gets the generic title, and every other kind shows its kind's title.
std::string actionDetail(const CustomAction& action) {
    if (action.kind == CustomActionKind::keystroke) {
        if (const auto keystroke = Keystroke::parse(action.payload)) {
            return "Sends " + keystroke->displayText();
        }
        return "Send Keystroke";
    }
    return action.kind.title();
}

}  // namespace

std::vector<EditorSuggestionCard> EditorSuggestions::cards(
    const StripEditorController& controller) {
    std::vector<EditorSuggestionCard> cards;
    // Taken once, since every preset card's detail path is written for the same app.
    const auto bundleID = controller.editor->scope().bundleID();
    for (const auto& [position, slot] : controller.presetSuggestions()) {
        // Only the slot's first path feeds the card; null when the slot has no paths.
        const PresetSlot::Path* first = slot.paths.empty() ? nullptr : &slot.paths.front();
        // Title: the slot's label when set, else the last step of the first path, unquoted; with
        // no path, or an empty one, the unquoted form of an empty name. Detail stays empty without
        // a path.
        EditorSuggestionCard card{
            .id = "preset." + std::to_string(position),
            .title = slot.label ? *slot.label
                                : MenuPicker::unquotedPrefix(first && !first->empty()
                                                                 ? std::string_view(first->back())
                                                                 : std::string_view()),
            .detail = first ? MenuPreset::displayPath(*first, bundleID) : std::string(),
            .symbol = drawable(controller, slot.symbol, ButtonFace::fallbackSymbol),
            .payload = EditorDragPayload::presetSlot(position),
        };
        cards.push_back(std::move(card));
    }
    // Link cards fall back to the "link" symbol.
    for (const auto& link : controller.raycastSuggestions()) {
        cards.push_back(EditorSuggestionCard{
            .id = "raycast." + link.id,
            .title = link.name,
            .detail = "Opens in Raycast",
            .symbol = drawable(controller, link.symbol, "link"),
            .payload = EditorDragPayload::raycast(link.id),
        });
    }
    // Custom command cards fall back to their kind's default symbol.
    for (const auto& action : controller.actionSuggestions()) {
        cards.push_back(EditorSuggestionCard{
            .id = "custom." + action.id.uuidString(),
            .title = action.name,
            .detail = actionDetail(action),
            .symbol = drawable(controller, action.symbol, action.kind.defaultSymbol()),
            .payload = EditorDragPayload::action(action.id),
        });
    }
    return cards;
}

std::vector<EditorChipKind> EditorSuggestions::chips(const StripEditorController& controller) {
    return EditorChipKind::creatable(controller.editor->scope());
}

std::string EditorSuggestions::emptyLine(const StripEditorController& controller) {
    // Outside an app scope there are no app suggestions, so capacity is not consulted.
    if (!controller.editor->scope().isApp()) {
        return "Pin a command from any app's strip, or create a custom command.";
    }
    // Full also when what comes first on the strip leaves the app's own commands no place.
    const auto capacity = controller.capacity();
    // Full when the width report drops a place, or when the buttons ahead fill the strip before
    // any app command.
    if (capacity.shown < capacity.total || controller.ahead().full()) {
        return "The strip is full. Remove a command to make room.";
    }
    return "Every suggestion is on the strip. Browse all commands for more.";
}

bool EditorSuggestions::isFull(const StripEditorController& controller) {
    // Follows the editor's own count of places, not the width report that emptyLine also consults.
    return controller.editor->isFull();
}

void EditorSuggestions::add(StripEditorController& controller, const EditorSuggestionCard& card) {
    // Dropping at an index equal to the item count appends; whether it is accepted is up to drop.
    controller.drop(card.payload, static_cast<int>(controller.editor->items().size()));
}

void EditorSuggestions::addChip(StripEditorController& controller, EditorChipKind kind) {
    // Chips go through perform as an editor command rather than through drop.
    controller.perform(EditorCommand::addChip(kind));
}

void EditorSuggestions::browseAll(StripEditorController& controller, const std::string& scopeName) {
    controller.openMenuPick(scopeName);
}

std::string EditorSuggestions::fullHelp() {
    // Built from maxItems, so the sentence follows that limit.
    return "The strip has " + std::to_string(StripEditorModel::maxItems) + " places, all used.";
}

std::string EditorSuggestions::cardHelp(const EditorSuggestionCard& card, bool full) {
    // When full, the card's own detail is replaced, not extended.
    return full ? fullHelp()
                : card.detail + ". Drag into the strip, or click to add it at the end.";
}

std::string EditorSuggestions::chipHelp(EditorChipKind kind, bool full) {
    return full ? fullHelp() : kind.help() + " Drag into the strip, or click to add it at the end.";
}

std::string EditorSuggestions::chipAccessibilityHint(EditorChipKind kind) {
    // The hint is the same whether or not the strip is full.
    return kind.help() + " Activate to add it at the end of the strip.";
}

std::string EditorSuggestions::browseHelp(const std::string& scopeName) {
    return "List " + WindowText::possessive(scopeName) +
           " menu commands and add or drag one into the strip";
}

std::string EditorSuggestions::browseAccessibilityLabel(const std::string& scopeName) {
    return "Browse all of " + WindowText::possessive(scopeName) + " commands";
}

}  // namespace vz
