#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/UUID.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/editing/EditorItem.hpp"

namespace vz {

class StripEditorController;

// The command selected in the strip editor, as its inspector shows it.
struct InspectorSelection {
    enum class Kind { menu, pin, action, deletedAction };

    EditorItem item;
    Kind kind;
    // The custom command of an `action` place.
    std::optional<CustomAction> action;
    // Why the place cannot be stored yet; none when it is finished.
    std::optional<std::string> problem;
    // What the strip would show for it.
    StripButton preview;
    // `StripEditorModel::name` of the place.
    std::string name;

    // The selected place of the edited strip; none when nothing is selected or the selection
    // names no place.
    static std::optional<InspectorSelection> of(const StripEditorController& controller);

    // "Menu command", "Pin · every app", the command kind's title, "Deleted custom command".
    std::string sectionTitle() const;
    // The symbol name as stored: the command's, or the place's own label symbol.
    std::string typedSymbol() const;
};

// Every edit the inspector makes of the selected command. Each is one edit of the controller
// (`StripEditorController::edit`: the stored hot keys noted, then the change, published and
// written only when it changed something). Typing passes a coalescing key, the id in capitals
// followed by the field, so that the keystrokes of one field make one undo step; choices pass
// none. An id that no longer names a place or a command changes nothing.
struct InspectorEdits {
    InspectorEdits() = delete;

    static constexpr std::size_t maxSymbolLength = 64;

    static std::string coalesceKey(const UUID& id, std::string_view field);

    // The command's name, cut to its first 24 characters (not trimmed).
    static void setName(StripEditorController& controller, const UUID& actionID,
                        std::string_view text);
    // A menu place's label, cleaned as labels are (trimmed, one line, 24 characters; none when
    // empty).
    static void setLabel(StripEditorController& controller, const UUID& itemID,
                         std::string_view text);
    // The symbol of the selected place: a command keeps the name less spaces and tabs at its
    // ends (cut to 64 characters, even when empty); a menu place takes a clean name or none.
    static void setSymbol(StripEditorController& controller, const UUID& itemID,
                          std::string_view text);
    // "Every app" (pinned as well) or the edited app only (pinned as it was).
    static void setShowIn(StripEditorController& controller, const UUID& actionID, bool everyApp);
    // The menu place runs exactly this path from now on.
    static void setMenuPath(StripEditorController& controller, const UUID& itemID,
                            const std::vector<std::string>& path);

    // The custom command's own fields.
    // The payload as typed; trimmed of whitespace and line breaks for every kind but scripts.
    static void setPayload(StripEditorController& controller, const UUID& actionID,
                           std::string_view text);
    // The time limit: not a number gives 10, then 1…60.
    static void setTimeout(StripEditorController& controller, const UUID& actionID, double seconds);
    // Recorded keys; a command without a name takes the keys as the view writes them
    // (`keysName`, given the keys' display text; the display text itself without one).
    static void recordKeys(StripEditorController& controller, const UUID& actionID,
                           const Keystroke& keystroke, bool viaEventTap,
                           const std::function<std::string(const std::string&)>& keysName = {});
    static void setEventTap(StripEditorController& controller, const UUID& actionID, bool on);
    // The app picked in the app chooser: its id is the payload; an unnamed command takes the
    // app's name.
    static void chooseApp(StripEditorController& controller, const UUID& actionID,
                          const std::string& id, const std::string& name);

    // Another place was selected: only the stored hot keys are noted.
    static void selectionChanged(StripEditorController& controller);
};

// What a payload field shows while its command is edited in place. Every keystroke is stored at
// once, trimmed for every kind but scripts; writing that stored text back into the field while
// the user types would drop a space the moment it is typed, so "Make GIF" could never be typed.
struct PayloadField {
    PayloadField() = delete;

    // The payload as stored for the typed text.
    static std::string stored(CustomActionKind kind, std::string_view typed);
    // The text to put into the field after the stored payload changed; none to leave the field
    // as it is: while it has the focus and its text stores as the stored payload.
    static std::optional<std::string> shown(CustomActionKind kind, std::string_view fieldText,
                                            std::string_view storedPayload, bool focused);
};

}  // namespace vz
