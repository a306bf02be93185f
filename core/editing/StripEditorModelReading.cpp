// Reading a strip from the stores, the problems of single places, the hot keys that belong to the
// places, and the buttons of the editor's preview.

#include <algorithm>

#include "core/base/Text.hpp"
#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/configuration/AppTarget.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/editing/StripEditorModel.hpp"

namespace vz {

namespace {

// User-facing problem texts, and the titles and symbol shown for menu and deleted-command buttons.
constexpr const char* chooseMenuCommand = "Choose a menu command.";
constexpr const char* deletedCommandProblem = "This custom command was deleted; it is skipped.";
constexpr const char* appScopeProblem = "Type the app’s desktop entry id, or choose Every app.";
constexpr const char* deletedCommandTitle = "Deleted command";
constexpr const char* menuCommandTitle = "Menu Command";
constexpr const char* menuCommandSymbol = "filemenu.and.selection";

// Label lengths passed to ButtonFace::label: 12 for a place's own label and 11 for a label taken
// from a title.
constexpr std::size_t ownLabelLength = 12;
constexpr std::size_t titleLabelLength = 11;

}  // namespace

// Builds a model from readState's result, giving its autoFill and customized flags to the
// constructor, then replaces the model's state with the state that was read.
StripEditorModel StripEditorModel::load(const EditorScope& scope, const AppSetStore& sets,
                                        const PinStore& pins,
                                        const std::vector<CustomAction>& actions) {
    State state = readState(scope, sets, pins, actions);
    StripEditorModel model(scope, {}, {}, state.autoFill, state.customized);
    model.state_ = std::move(state);
    return model;
}

StripEditorModel::State StripEditorModel::readState(const EditorScope& scope,
                                                    const AppSetStore& sets, const PinStore& pins,
                                                    const std::vector<CustomAction>& actions) {
    // The map points into actions, so it is valid only during this call. emplace ignores later
    // duplicates, so of two commands with one id the first counts.
    std::map<UUID, const CustomAction*> byID;
    for (const auto& action : actions) {
        byID.emplace(action.id, &action);  // of two commands with one id, the first counts
    }
    State state;
    // App scope reads the stored set, or seeds one from the app's menu preset when none is stored;
    // customized records whether a stored set existed.
    if (const auto bundleID = scope.bundleID()) {
        const auto stored = sets.set(*bundleID);
        const AppSet set =
            stored ? *stored
                   : AppSet::seeded(*bundleID, scope.name(), MenuPreset::preset(*bundleID));
        for (const auto& item : set.items) {
            auto content = item.action ? EditorItem::Content::action(*item.action)
                                       : EditorItem::Content::menu(item.paths);
            state.items.emplace_back(item.id, std::move(content), item.label, item.symbol);
            if (item.action) {
                // A command id missing from actions gets no edited copy, so problem reports that
                // place as deleted and button shows it disabled.
                if (auto found = byID.find(*item.action); found != byID.end()) {
                    state.actions.insert_or_assign(*item.action, *found->second);
                }
            }
        }
        state.autoFill = set.autoFill;
        state.customized = stored.has_value();
        return state;
    }
    // The Every app strip lists pinned global commands, each id once, in store order. One place
    // follows for each non-empty global pin, with a fresh random id, so pin places get new ids on
    // every read.
    for (const auto& action : actions) {
        const CustomAction& first = *byID.at(action.id);
        if (&first != &action || first.bundleID || !first.pinned) {
            continue;
        }
        state.items.emplace_back(action.id, EditorItem::Content::action(action.id));
        state.actions.insert_or_assign(action.id, action);
    }
    for (const auto& path : pins.globalPins) {
        if (!path.empty()) {
            state.items.emplace_back(UUID::random(), EditorItem::Content::pin(path));
        }
    }
    // The Every app strip is always customized and always has autoFill on.
    state.autoFill = true;
    state.customized = true;
    return state;
}

// Returns the first problem found, or nothing when the place can be written. Menu places need at
// least one path and no empty path, and pins need a non-empty path. Command places are checked in
// turn for deletion, the kind's runnability, the command's own problem, a keystroke loop with the
// reserved hot keys, and the app target.
std::optional<std::string> StripEditorModel::problem(const EditorItem& item,
                                                     const std::vector<HotKey>& reserved,
                                                     const ProcessEnvironment& process) const {
    if (const auto* menu = item.content.asMenu()) {
        const bool anyEmpty = std::any_of(menu->paths.begin(), menu->paths.end(),
                                          [](const Path& path) { return path.empty(); });
        if (menu->paths.empty() || anyEmpty) {
            return chooseMenuCommand;
        }
        return std::nullopt;
    }
    if (const auto* pin = item.content.asPin()) {
        if (pin->path.empty()) {
            return chooseMenuCommand;
        }
        return std::nullopt;
    }
    auto found = state_.actions.find(item.content.asAction()->id);
    if (found == state_.actions.end()) {
        return deletedCommandProblem;
    }
    const CustomAction& action = found->second;
    if (auto reason = action.kind.notRunnableReason()) {
        return reason;
    }
    if (auto text = action.problem(process)) {
        return text;
    }
    // A keystroke payload that does not parse skips the loop check.
    if (action.kind == CustomActionKind::keystroke) {
        if (auto keystroke = Keystroke::parse(action.payload)) {
            if (auto text = KeystrokeLoopGuard::problem(*keystroke, reserved)) {
                return text;
            }
        }
    }
    // A scoped command's bundle id must parse as an app target for this process and must not start
    // with '/'.
    if (action.bundleID &&
        (!AppTarget::parse(*action.bundleID, process) || action.bundleID->starts_with('/'))) {
        return appScopeProblem;
    }
    return std::nullopt;
}

// Returns the places that have any problem, in strip order.
std::vector<EditorItem> StripEditorModel::unfinished(const std::vector<HotKey>& reserved,
                                                     const ProcessEnvironment& process) const {
    std::vector<EditorItem> out;
    for (const auto& item : state_.items) {
        if (problem(item, reserved, process)) {
            out.push_back(item);
        }
    }
    return out;
}

// Maps a place to the button its hot key binds to. A menu place maps to its first path in this
// app's scope, a command to its id, and a pin to its path with no app. Empty paths give no target.
std::optional<ButtonTarget> StripEditorModel::hotKeyTarget(const EditorItem& item) const {
    if (const auto* menu = item.content.asMenu()) {
        if (menu->paths.empty() || menu->paths.front().empty()) {
            return std::nullopt;
        }
        return ButtonTarget::menu(scope_.bundleID(), menu->paths.front());
    }
    if (const auto* action = item.content.asAction()) {
        return ButtonTarget::action(action->id);
    }
    const auto& path = item.content.asPin()->path;
    if (path.empty()) {
        return std::nullopt;
    }
    return ButtonTarget::menu(std::nullopt, path);
}

// Keeps the hot keys whose target is the same button as one of this strip's places, in the order
// of all. It assigns them only when the list changed.
void StripEditorModel::noteHotKeys(const std::vector<ButtonHotKey>& all) {
    std::vector<ButtonTarget> targets;
    for (const auto& item : state_.items) {
        if (auto target = hotKeyTarget(item)) {
            targets.push_back(std::move(*target));
        }
    }
    std::vector<ButtonHotKey> kept;
    for (const auto& hotKey : all) {
        const bool ours = std::any_of(targets.begin(), targets.end(), [&](const ButtonTarget& t) {
            return t.sameButton(hotKey.target);
        });
        if (ours) {
            kept.push_back(hotKey);
        }
    }
    if (kept != state_.hotKeys) {
        state_.hotKeys = std::move(kept);
    }
}

StripButton StripEditorModel::button(const EditorItem& item, const SymbolTest& symbolExists) const {
    // An empty test accepts no symbol, so a place's own symbol is then never used and defaults
    // apply.
    const auto exists = [&](const std::string& name) { return symbolExists && symbolExists(name); };
    const std::optional<std::string> ownSymbol =
        item.symbol && exists(*item.symbol) ? item.symbol : std::nullopt;
    const auto labelOr = [&](std::string_view title) {
        return item.label ? ButtonFace::label(*item.label, ownLabelLength)
                          : ButtonFace::label(title, titleLabelLength);
    };

    StripButton b;
    if (const auto* menu = item.content.asMenu()) {
        // The first path shapes the button: its last element is the title and its first element is
        // the menu.
        if (!menu->paths.empty() && !menu->paths.front().empty()) {
            const Path& first = menu->paths.front();
            b.title = shownTitle(first.back());
            b.menu = first.front();
            b.presetSlot = first;
            b.symbol = ownSymbol ? *ownSymbol : ButtonFace::symbol(b.title);
        } else {
            b.title = menuCommandTitle;
            b.presetSlot = Path{};
            b.symbol = ownSymbol ? *ownSymbol : menuCommandSymbol;
        }
        b.label = labelOr(b.title);
    } else if (const auto* pin = item.content.asPin()) {
        b.title = pin->path.empty() ? std::string() : shownTitle(pin->path.back());
        b.menu = pin->path.empty() ? std::string() : pin->path.front();
        b.pin = PinScope::global;
        b.symbol = ownSymbol ? *ownSymbol : ButtonFace::symbol(b.title);
        b.label = labelOr(b.title);
    } else if (auto found = state_.actions.find(item.content.asAction()->id);
               found != state_.actions.end()) {
        b = found->second.button();
        if (ownSymbol) {
            b.symbol = *ownSymbol;
        } else if (!exists(b.symbol)) {
            b.symbol = found->second.kind.defaultSymbol();
        }
        if (item.label) {
            b.label = ButtonFace::label(*item.label, ownLabelLength);
        }
        if (scope_.isApp()) {
            b.presetSlot = Path{};
        } else {
            b.pin = PinScope::global;
        }
    } else {
        b.title = deletedCommandTitle;
        b.enabled = false;
        b.presetSlot = Path{};
        b.symbol = ownSymbol ? *ownSymbol : ButtonFace::symbol(deletedCommandTitle);
        b.label = labelOr(deletedCommandTitle);
    }
    // Each preview button's path is the preview marker plus the place id, which ties it to the
    // place and not to a real menu path. Shortcut, context, custom and preset keys are cleared.
    b.path = {previewMarker, item.id.uuidString()};
    b.shortcut.reset();
    b.context.reset();
    b.custom.reset();
    b.presetKeys.reset();
    return b;
}

// Builds an app pin button at a real menu path, which stays as the button's path. The title comes
// from its last element and the menu from its first; an empty path gives an empty title and menu.
StripButton StripEditorModel::pinButton(const Path& path) {
    StripButton b;
    b.title = path.empty() ? std::string() : shownTitle(path.back());
    b.menu = path.empty() ? std::string() : path.front();
    b.path = path;
    b.enabled = true;
    b.pin = PinScope::app;
    b.symbol = ButtonFace::symbol(b.title);
    b.label = ButtonFace::label(b.title, titleLabelLength);
    return b;
}

}  // namespace vz
