/*
 * Reads the strip editor's selected place into an InspectorSelection and applies the inspector's
 * field edits through controller.edit. Every edit goes through editAction or editItem, which look
 * the target up inside the edit closure, copy it, apply the change and hand the copy back to the
 * model with an optional coalescing key; an id that is not found returns without touching the
 * model. Custom command fields are changed on the stored CustomAction found by its id in the model
 * state, labels, symbols and menu paths on the EditorItem itself. PayloadField decides when the
 * payload field may be rewritten from the stored text.
 */
#include "core/editor/InspectorEdits.hpp"

#include <cmath>

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/AppSetItem.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/settings/ActionEditor.hpp"

namespace vz {

namespace {

// Linear search; the pointer is into the model's items, so callers copy the item before changing
// the model.
const EditorItem* findItem(const StripEditorModel& model, const UUID& id) {
    for (const auto& item : model.items()) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// Edits the stored command with that id, when there is one.
template <class Change>
void editAction(StripEditorController& controller, const UUID& id,
                const std::optional<std::string>& key, Change change) {
    // The command is looked up inside the closure, on the model the edit receives.
    controller.edit([&](StripEditorModel& model) {
        const auto& actions = model.state().actions;
        const auto it = actions.find(id);
        if (it == actions.end()) {
            return;
        }
        // The stored command is copied, changed and handed back whole, with the key deciding how
        // undo steps merge.
        CustomAction action = it->second;
        change(action);
        model.editAction(action, key);
    });
}

template <class Change>
void editItem(StripEditorController& controller, const UUID& id,
              const std::optional<std::string>& key, Change change) {
    controller.edit([&](StripEditorModel& model) {
        const EditorItem* found = findItem(model, id);
        if (found == nullptr) {
            return;
        }
        // Copied first, because `found` points into the items that replace writes to.
        EditorItem item = *found;
        change(item);
        model.replace(item, key);
    });
}

}  // namespace

std::optional<InspectorSelection> InspectorSelection::of(const StripEditorController& controller) {
    const auto& selection = controller.selection.get();
    // A selection whose id names no place also yields none, below.
    if (!selection) {
        return std::nullopt;
    }
    const StripEditorModel& model = controller.editor.get();
    const EditorItem* item = findItem(model, *selection);
    if (item == nullptr) {
        return std::nullopt;
    }
    const StripEditorSource& source = controller.model();
    // Starts as a menu place; refined to action when the place names a stored command, to
    // deletedAction when it names one that is gone, to pin for pin content.
    InspectorSelection out{*item, Kind::menu, std::nullopt, std::nullopt, {}, model.name(*item)};
    if (const auto id = item->actionID()) {
        const auto& actions = model.state().actions;
        if (const auto it = actions.find(*id); it != actions.end()) {
            out.kind = Kind::action;
            out.action = it->second;
        } else {
            out.kind = Kind::deletedAction;
        }
    } else if (item->content.asPin() != nullptr) {
        out.kind = Kind::pin;
    }
    // The problem is worked out only when the source has a process environment; otherwise it stays
    // none.
    if (const ProcessEnvironment* process = source.processEnvironment()) {
        out.problem = model.problem(*item, source.reservedHotKeys(), *process);
    }
    // The preview is drawn with the source's check of which symbols exist.
    out.preview =
        model.button(*item, [&source](std::string_view name) { return source.symbolExists(name); });
    return out;
}

std::string InspectorSelection::sectionTitle() const {
    switch (kind) {
        case Kind::menu:
            return "Menu command";
        case Kind::pin:
            return "Pin · every app";
        case Kind::action:
            return action->kind.title();
        case Kind::deletedAction:
            return "Deleted custom command";
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string InspectorSelection::typedSymbol() const {
    // A command's symbol wins over the place's own, even when it is empty.
    if (action) {
        return action->symbol;
    }
    return item.symbol.value_or(std::string());
}

std::string InspectorEdits::coalesceKey(const UUID& id, std::string_view field) {
    // The same field of the same id always gives the same key, so successive keystrokes in it
    // merge into one undo step.
    return id.uuidString() + std::string(field);
}

void InspectorEdits::setName(StripEditorController& controller, const UUID& actionID,
                             std::string_view text) {
    // Cut by grapheme, so a character made of several code points is never split.
    const std::string name = Text::graphemePrefix(text, CustomAction::maxNameLength);
    editAction(controller, actionID, coalesceKey(actionID, ".name"),
               [&](CustomAction& action) { action.name = name; });
}

void InspectorEdits::setLabel(StripEditorController& controller, const UUID& itemID,
                              std::string_view text) {
    const auto label = AppSetItem::cleanLabel(std::string(text));
    editItem(controller, itemID, coalesceKey(itemID, ".label"),
             [&](EditorItem& item) { item.label = label; });
}

void InspectorEdits::setSymbol(StripEditorController& controller, const UUID& itemID,
                               std::string_view text) {
    const StripEditorModel& model = controller.editor.get();
    const EditorItem* item = findItem(model, itemID);
    if (item == nullptr) {
        return;
    }
    // A place backed by a command edits the command's symbol, trimmed but kept even when empty;
    // other places go through cleanSymbol.
    if (const auto actionID = item->actionID()) {
        const std::string symbol =
            Text::graphemePrefix(Text::trimmingWhitespace(text), maxSymbolLength);
        editAction(controller, *actionID, coalesceKey(*actionID, ".symbol"),
                   [&](CustomAction& action) { action.symbol = symbol; });
        return;
    }
    const auto symbol = AppSetItem::cleanSymbol(std::string(text));
    editItem(controller, itemID, coalesceKey(itemID, ".symbol"),
             [&](EditorItem& place) { place.symbol = symbol; });
}

void InspectorEdits::setShowIn(StripEditorController& controller, const UUID& actionID,
                               bool everyApp) {
    const auto app = controller.editor.get().scope().bundleID();
    // "Edited app only" needs a scope with a bundle id; without one the choice changes nothing.
    if (!everyApp && !app) {
        return;
    }
    editAction(controller, actionID, std::nullopt, [&](CustomAction& action) {
        if (everyApp) {
            // Every app clears the app and pins the command; the other branch leaves pinned as it
            // was.
            action.bundleID.reset();
            action.pinned = true;
        } else {
            action.bundleID = app;
        }
    });
}

void InspectorEdits::setMenuPath(StripEditorController& controller, const UUID& itemID,
                                 const std::vector<std::string>& path) {
    const auto unquoted = MenuPicker::unquotedPath(path);
    // The path is unquoted and replaces the place's content outright.
    editItem(controller, itemID, std::nullopt,
             [&](EditorItem& item) { item.content = EditorItem::Content::menu({unquoted}); });
}

void InspectorEdits::setPayload(StripEditorController& controller, const UUID& actionID,
                                std::string_view text) {
    editAction(controller, actionID, coalesceKey(actionID, ".payload"), [&](CustomAction& action) {
        action.payload = PayloadField::stored(action.kind, text);
    });
}

void InspectorEdits::setTimeout(StripEditorController& controller, const UUID& actionID,
                                double seconds) {
    // NaN or infinity becomes the default timeout before setTimeout sees it.
    const double value = std::isfinite(seconds) ? seconds : CustomAction::defaultTimeout;
    editAction(controller, actionID, coalesceKey(actionID, ".timeout"),
               [&](CustomAction& action) { action.setTimeout(value); });
}

void InspectorEdits::recordKeys(StripEditorController& controller, const UUID& actionID,
                                const Keystroke& keystroke, bool viaEventTap,
                                const std::function<std::string(const std::string&)>& keysName) {
    // Keys arrive after the recording began: a command taken off the strip meanwhile is left
    // alone.
    bool onStrip = false;
    // Every item is scanned; any one naming the command is enough.
    for (const auto& item : controller.editor->items()) {
        onStrip = onStrip || item.actionID() == actionID;
    }
    if (!onStrip) {
        return;
    }
    editAction(controller, actionID, std::nullopt, [&](CustomAction& action) {
        // Key code, modifiers, label and layout are kept as recorded; only the event-tap flag
        // comes from viaEventTap.
        const Keystroke kept(keystroke.keyCode(), keystroke.modifiers(), keystroke.label(),
                             keystroke.layoutID(), viaEventTap);
        action.payload = kept.payload();
        // Named only when the current name is blank after trimming; keysName lets the view write
        // the keys its own way.
        if (Text::trimmingWhitespace(action.name).empty()) {
            action.name = keysName ? keysName(kept.displayText()) : kept.displayText();
        }
    });
}

void InspectorEdits::setEventTap(StripEditorController& controller, const UUID& actionID, bool on) {
    editAction(controller, actionID, std::nullopt, [&](CustomAction& action) {
        // A payload that does not parse as keys is left unchanged.
        if (const auto keys = Keystroke::parse(action.payload)) {
            action.payload =
                Keystroke(keys->keyCode(), keys->modifiers(), keys->label(), keys->layoutID(), on)
                    .payload();
        }
    });
}

void InspectorEdits::chooseApp(StripEditorController& controller, const UUID& actionID,
                               const std::string& id, const std::string& name) {
    editAction(controller, actionID, std::nullopt, [&](CustomAction& action) {
        // The payload is always replaced; the name only when it is empty, untrimmed, unlike
        // recordKeys.
        action.payload = id;
        if (action.name.empty()) {
            action.name = ActionEditor::nameForChosenApp(id, name);
        }
    });
}

void InspectorEdits::selectionChanged(StripEditorController& controller) {
    // The closure changes nothing, so only the steps controller.edit takes around a change run.
    controller.edit([](StripEditorModel&) {});
}

std::string PayloadField::stored(CustomActionKind kind, std::string_view typed) {
    // Scripts keep spaces and line breaks exactly as typed.
    if (kind == CustomActionKind::appleScript || kind == CustomActionKind::shell) {
        return std::string(typed);
    }
    return Text::trimmingWhitespaceAndNewlines(typed);
}

std::optional<std::string> PayloadField::shown(CustomActionKind kind, std::string_view fieldText,
                                               std::string_view storedPayload, bool focused) {
    // Equal text never needs rewriting.
    if (fieldText == storedPayload) {
        return std::nullopt;
    }
    // Worked: typing "Make " into a shell-less field stores "Make"; while focused the field keeps
    // "Make ", so the next letter follows the space; unfocused, the field is reset to "Make".
    if (focused && stored(kind, fieldText) == storedPayload) {
        return std::nullopt;
    }
    return std::string(storedPayload);
}

}  // namespace vz
