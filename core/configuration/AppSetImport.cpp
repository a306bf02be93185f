// Reading an app-set file: the bytes may come from anyone.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/base/Json.hpp"
#include "core/base/Text.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/configuration/AppSetTransfer.hpp"
#include "core/configuration/AppTarget.hpp"
#include "core/configuration/PresetKeys.hpp"
#include "core/configuration/ShortcutName.hpp"
#include "core/configuration/URLPolicy.hpp"

namespace vz {

namespace {

using ImportError = AppSetTransfer::ImportError;

constexpr const char* openQuote = "\u201C";
constexpr const char* closeQuote = "\u201D";

std::string inQuotes(const std::string& text) {
    return openQuote + text + closeQuote;
}

// Example: a 5-byte text checked against 10 is false without counting graphemes.
bool longerThan(std::string_view text, std::size_t characters) {
    // A character takes at least one byte, so a short text cannot be too long.
    return text.size() > characters && Text::graphemeCount(text) > characters;
}

std::string button(std::size_t n) {
    return "button " + std::to_string(n);
}

ImportError invalid(std::string reason) {
    return ImportError::invalid(std::move(reason));
}

// The kind of file and its version, from the parsed document alone, so that a foreign or newer
// file gets its own message instead of "its contents are malformed.".
std::optional<ImportError> checkKindAndVersion(const nlohmann::json& document) {
    // Anything other than an object, a missing or non-string "format", or an unknown tag gives the
    // not-a-file error.
    if (!document.is_object()) {
        return ImportError::notAVuviduzoFile();
    }
    const nlohmann::json* format = Json::member(document, "format");
    if (!format || !format->is_string()) {
        return ImportError::notAVuviduzoFile();
    }
    const auto& tag = format->get_ref<const std::string&>();
    if (tag != AppSetTransfer::format && !AppSetTransfer::earlierFormats().contains(tag)) {
        return ImportError::notAVuviduzoFile();
    }
    const nlohmann::json* version = Json::member(document, "version");
    // Booleans are refused before `asInteger`, and a missing or non-numeric version is reported as
    // invalid.
    auto number = version && !version->is_boolean() ? Json::asInteger(*version) : std::nullopt;
    if (!number) {
        return invalid("it has no format version.");
    }
    // Only version 1 passes: 2 and above are newer, 0 and below older.
    if (*number >= 2) {
        return ImportError::newerVersion(*number);
    }
    if (*number <= 0) {
        return ImportError::olderVersion(*number);
    }
    return std::nullopt;
}

// The first `count` characters.
std::string cutTo(const std::string& text, std::size_t count) {
    // A text within `count` characters is returned unchanged.
    if (!longerThan(text, count)) {
        return text;
    }
    return Text::graphemePrefix(text, count);
}

}  // namespace

// Newlines become spaces and the ends are trimmed: "  a\nb \n" becomes "a b".
std::string AppSetTransfer::oneLine(std::string_view text) {
    const auto scalars = Text::codePoints(text);
    std::vector<char32_t> joined;
    joined.reserve(scalars.size());
    for (char32_t c : scalars) {
        joined.push_back(Text::isNewline(c) ? U' ' : c);
    }
    return Text::trimmingWhitespaceAndNewlines(Text::fromCodePoints(joined));
}

bool AppSetTransfer::containsControlCharacter(std::string_view text) {
    for (char32_t c : Text::codePoints(text)) {
        // Format characters count as well as control characters.
        if (Text::isControl(c) || Text::isFormat(c)) {
            return true;
        }
    }
    return false;
}

Expected<AppSetTransfer::Path, ImportError> AppSetTransfer::menuPath(const Path& path,
                                                                     std::size_t n) {
    // The keys form: a keystroke slot of the app's built-in preset, taken as it is.
    if (path.size() == 2 && path[0] == PresetKeys::pathMarker && !path[1].empty() &&
        !longerThan(path[1], maxTitleLength)) {
        return path;
    }
    // Otherwise the path needs 2 to `maxPathDepth` components, each within the title limit, not
    // blank, and free of control and format characters.
    bool wellFormed = path.size() >= 2 && path.size() <= maxPathDepth;
    for (std::size_t i = 0; wellFormed && i < path.size(); ++i) {
        const std::string& component = path[i];
        wellFormed = !longerThan(component, maxTitleLength) &&
                     !Text::trimmingWhitespace(component).empty() &&
                     !containsControlCharacter(component);
    }
    if (!wellFormed) {
        return unexpected(invalid(button(n) + " has a malformed menu path."));
    }
    // The unquoted path is both what is screened and what is kept.
    Path kept = MenuPicker::unquotedPath(path);
    bool allowed = false;
    // A path under the "Apple" menu is never allowed.
    if (kept.front() != "Apple") {
        MenuItemInfo::Fields fields;
        fields.title = kept.back();
        fields.menu = kept.front();
        fields.path = kept;
        fields.menuIndex = 2;
        const MenuItemInfo item(std::move(fields));
        // MenuPicker's tests, in one pass that works out the facts of each title once.
        MenuScreening screening;
        const auto& curated = MenuPicker::curatedExceptions();
        // A path is allowed when it is safe and not user content, or when it matches a curated
        // exception exactly.
        allowed = (screening.isSafe(item) && !screening.isUserContent(item)) ||
                  std::find(curated.begin(), curated.end(), kept) != curated.end();
    }
    if (!allowed) {
        std::string joined;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // Titles are joined with " › " for the message.
            joined += (i == 0 ? "" : " \u203A ") + kept[i];
        }
        return unexpected(invalid(button(n) + " (" + joined + ") is not an allowed menu command."));
    }
    return kept;
}

Expected<std::vector<AppSetTransfer::Path>, ImportError> AppSetTransfer::menuPaths(
    const std::vector<Path>& paths, std::size_t n) {
    if (paths.empty() || paths.size() > maxPathsPerItem) {
        return unexpected(invalid(button(n) + " has no menu path, or too many."));
    }
    std::vector<Path> out;
    out.reserve(paths.size());
    for (const auto& path : paths) {
        // The first failing path's error is returned for the whole button.
        auto kept = menuPath(path, n);
        if (!kept) {
            return unexpected(kept.error());
        }
        out.push_back(std::move(*kept));
    }
    return out;
}

Expected<AppSetTransfer::MadeAction, ImportError> AppSetTransfer::makeAction(
    const Action& record, const std::string& bundleID, const SymbolExists& symbolExists,
    const KeyLabel& keyLabel, const std::optional<std::string>& layoutID,
    const ProcessEnvironment& process) {
    // An unknown kind is named in the message, cut by `displayLine` to 32.
    auto kind = CustomActionKind::fromRaw(record.kind);
    if (!kind) {
        return unexpected(invalid("unknown custom command type " +
                                  inQuotes(Text::displayLine(record.kind, 32)) + "."));
    }
    // The length is checked on the raw name; the cleaned name is then refused if it is empty.
    if (longerThan(record.name, maxTextLength)) {
        return unexpected(invalid("a custom command's name is too long."));
    }
    // Shown in the strip, the settings and the notes: one clean line, without the control
    // characters that would hide or reorder what is drawn.
    const std::string name = Text::displayLine(oneLine(record.name), CustomAction::maxNameLength);
    if (name.empty()) {
        return unexpected(invalid("a custom command has no name."));
    }

    // A kind needing approval with an empty payload is omitted with a note. One with a script
    // makes the whole import fail.
    if (kind->needsApproval()) {
        if (!record.payload || record.payload->empty()) {
            return MadeAction{MadeAction::Omitted{name}};
        }
        return unexpected(invalid("scripts cannot be imported."));
    }
    // Every other kind needs a non-empty payload within `maxPayloadLength`.
    if (!record.payload || record.payload->empty() ||
        longerThan(*record.payload, maxPayloadLength)) {
        return unexpected(invalid(inQuotes(name) + " has no valid target."));
    }
    std::string payload = *record.payload;
    bool asksFirst = false;
    switch (*kind) {
        case CustomActionKind::shortcut:
            // The name is checked with no list of existing Shortcuts.
            if (auto message = ShortcutName::problem(payload, std::nullopt)) {
                return unexpected(invalid(inQuotes(name) + ": " + *message));
            }
            break;
        case CustomActionKind::url:
            if (!URLPolicy::url(payload)) {
                return unexpected(
                    invalid(inQuotes(name) + " is not an http, https, mailto or Raycast link."));
            }
            break;
        case CustomActionKind::app:
            if (!AppTarget::parse(payload, process)) {
                return unexpected(invalid(inQuotes(name) + " does not name an app."));
            }
            break;
        case CustomActionKind::keystroke: {
            auto sent = Keystroke::parse(payload);
            if (!sent) {
                return unexpected(invalid(inQuotes(name) + " is not a valid keystroke."));
            }
            // Rebuilt for this keyboard: the file's label, layout and event-tap flag are not
            // trusted, and only the four modifier keys are kept.
            const std::uint16_t code = sent->keyCode();
            const std::string label = keyLabel ? keyLabel(code) : std::string();
            const Keystroke rebuilt(code, sent->modifiers() & Keystroke::modifierMask,
                                    cutTo(label, Keystroke::maxLabelLength), layoutID, false);
            payload = rebuilt.payload();
            // The command asks first when the denylist matches either the code and modifiers or
            // the rebuilt keystroke.
            asksFirst = KeystrokeDenylist::isDenied(rebuilt.keyCode(), rebuilt.modifiers()) ||
                        KeystrokeDenylist::isDenied(rebuilt);
            break;
        }
        // No target check happens here; `made.problem` below still runs.
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
            break;
    }
    if (record.symbol && longerThan(*record.symbol, maxTextLength)) {
        return unexpected(invalid(inQuotes(name) + "'s symbol is too long."));
    }
    std::optional<std::string> boundTo;
    // A missing scope or "everywhere" leaves the command unbound, "app" binds it to the file's
    // bundle id, and any other value fails.
    if (record.scope && *record.scope == "app") {
        boundTo = bundleID;
    } else if (record.scope && *record.scope != "everywhere") {
        return unexpected(invalid(inQuotes(name) + " has an unknown scope."));
    }
    // An unknown or missing symbol falls back to the kind's default.
    const std::string symbol = record.symbol && symbolExists && symbolExists(*record.symbol)
                                   ? *record.symbol
                                   : kind->defaultSymbol();
    // The command gets a fresh random id; the file's ref only links buttons to it within this
    // import.
    CustomAction made(UUID::random(), name, symbol, *kind, std::move(payload), std::move(boundTo),
                      false, record.timeout.value_or(CustomAction::defaultTimeout));
    // The finished command is checked once more as a whole.
    if (auto message = made.problem(process)) {
        return unexpected(invalid(inQuotes(name) + ": " + *message));
    }
    return MadeAction{MadeAction::Made{std::move(made), asksFirst}};
}

Expected<AppSetTransfer::Imported, ImportError> AppSetTransfer::importSet(
    const Data& bytes, const SymbolExists& symbolExists, const KeyLabel& keyLabel,
    const std::optional<std::string>& layoutID, const ProcessEnvironment& process) {
    // The size is checked before any parsing.
    if (bytes.size() > maxFileBytes) {
        return unexpected(ImportError::tooLarge());
    }
    // One parse serves both the look at the kind and version and the strict reading.
    auto document =
        Json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!document) {
        return unexpected(ImportError::notAVuviduzoFile());
    }
    if (auto failure = checkKindAndVersion(*document)) {
        return unexpected(*failure);
    }
    auto file = File::fromJson(*document);
    // The parsed document is released once the file has been read from it.
    document.reset();
    if (!file) {
        return unexpected(invalid("its contents are malformed."));
    }

    auto target = AppTarget::parse(file->bundleID, process);
    // The bundle id must parse as a bundle-id target equal to itself and be at most 255
    // characters.
    if (!target || target->kind != AppTarget::Kind::bundleID || target->value != file->bundleID ||
        longerThan(file->bundleID, 255)) {
        return unexpected(invalid("the app id is not valid."));
    }
    const std::string appName =
        Text::displayLine(oneLine(file->appName.value_or("")), maxAppNameLength);

    // A file without an actions list is read as having none.
    static const std::vector<Action> none;
    const std::vector<Action>& records = file->actions ? *file->actions : none;
    // The counts are checked on the raw lists before any item is read.
    if (file->items.size() > maxItems) {
        return unexpected(invalid("more than 40 commands."));
    }
    if (records.size() > maxActions) {
        return unexpected(invalid("more than 40 custom commands."));
    }

    std::vector<std::string> notes;
    std::map<std::string, UUID> commandFor;
    std::set<std::string> omittedRefs;
    std::vector<CustomAction> made;
    for (const auto& record : records) {
        // Each ref must be non-empty, within `maxRefLength`, and unused by both the made and the
        // omitted commands.
        if (record.ref.empty() || longerThan(record.ref, maxRefLength) ||
            commandFor.contains(record.ref) || omittedRefs.contains(record.ref)) {
            return unexpected(invalid("a custom command reference is missing or repeated."));
        }
        // Any failing record fails the whole import.
        auto result = makeAction(record, file->bundleID, symbolExists, keyLabel, layoutID, process);
        if (!result) {
            return unexpected(result.error());
        }
        if (const auto* omitted = result->omitted()) {
            omittedRefs.insert(record.ref);
            notes.push_back(inQuotes(omitted->name) +
                            ": script omitted. Add it again in Settings \u203A Custom Commands.");
            continue;
        }
        const auto& command = *result->made();
        commandFor.emplace(record.ref, command.action.id);
        made.push_back(command.action);
        if (command.asksFirst) {
            auto keystroke = Keystroke::parse(command.action.payload);
            // If the payload no longer parses, the note says "a guarded key" instead.
            const std::string keys = keystroke ? keystroke->displayText() : "a guarded key";
            notes.push_back(inQuotes(command.action.name) + " sends " + keys +
                            "; it asks before its first use.");
        }
    }

    std::vector<AppSetItem> items;
    items.reserve(file->items.size());
    for (std::size_t index = 0; index < file->items.size(); ++index) {
        const Item& entry = file->items[index];
        // `n` is 1-based, for messages.
        const std::size_t n = index + 1;
        if (entry.label && longerThan(*entry.label, maxTextLength)) {
            return unexpected(invalid(button(n) + "'s label is too long."));
        }
        if (entry.symbol && longerThan(*entry.symbol, maxTextLength)) {
            return unexpected(invalid(button(n) + "'s symbol is too long."));
        }
        std::optional<std::string> symbol = AppSetItem::cleanSymbol(entry.symbol);
        // An unavailable symbol is dropped silently rather than failing the import.
        if (symbol && !(symbolExists && symbolExists(*symbol))) {
            symbol.reset();
        }
        // A button with both a path and a command fails, and so does one with neither (see below).
        if (entry.paths && entry.action) {
            return unexpected(
                invalid(button(n) + " must be either a menu command or a custom command."));
        }
        if (entry.paths) {
            auto paths = menuPaths(*entry.paths, n);
            if (!paths) {
                return unexpected(paths.error());
            }
            items.emplace_back(UUID::random(), std::move(*paths), std::nullopt, entry.label,
                               symbol);
            continue;
        }
        if (!entry.action) {
            return unexpected(
                invalid(button(n) + " must be either a menu command or a custom command."));
        }
        // Buttons of omitted scripts are dropped; the script's note covers them.
        if (omittedRefs.contains(*entry.action)) {
            continue;  // the script's note stands for its buttons
        }
        auto command = commandFor.find(*entry.action);
        if (command == commandFor.end()) {
            return unexpected(invalid(button(n) + " uses an unknown custom command."));
        }
        items.emplace_back(UUID::random(), std::vector<Path>{}, command->second, entry.label,
                           symbol);
    }

    const std::size_t madeCount = items.size();
    // Cleaning drops repeated slots and commands and keeps at most 24; the random ids never
    // repeat.
    AppSet set =
        AppSet{file->bundleID, appName, std::move(items), file->autoFill.value_or(true)}.cleaned();
    if (set.items.size() < madeCount) {
        // Example: 30 buttons cut to 24 gives "Only the first 24"; 10 buttons reduced to 8 gives
        // "Repeated commands".
        notes.push_back(madeCount < 25 ? "Repeated commands were left out."
                                       : "Only the first 24 commands were kept.");
    }
    // Commands that no kept button uses are left out of the result.
    const std::set<UUID> used = set.actionIDs();
    std::vector<CustomAction> actions;
    for (auto& command : made) {
        if (used.contains(command.id)) {
            actions.push_back(std::move(command));
        }
    }
    return Imported{std::move(set), std::move(actions), std::move(notes)};
}

}  // namespace vz
