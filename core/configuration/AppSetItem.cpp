/*
 * Builds, cleans, checks and serializes the items of an app set. The two factories and fromJson
 * all go through the main constructor, which cleans label and symbol every time, so stored text
 * that is too long or malformed is cut or dropped on read rather than rejected. isValid is kept
 * apart and is never called here, so fromJson can yield an invalid item, such as one with both an
 * action and paths. toJson always writes id and paths, and writes the optional fields only when
 * present, in the form fromJson reads back.
 */
#include "core/configuration/AppSetItem.hpp"

#include <nlohmann/json.hpp>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Json.hpp"
#include "core/base/Text.hpp"

namespace vz {

AppSetItem::AppSetItem(UUID id, std::vector<Path> paths, std::optional<UUID> action,
                       std::optional<std::string> label, std::optional<std::string> symbol)
    : id(id),
      paths(std::move(paths)),
      action(action),
      label(cleanLabel(label)),
      symbol(cleanSymbol(symbol)) {}

AppSetItem AppSetItem::menu(const Path& path, std::optional<std::string> label,
                            std::optional<std::string> symbol) {
    // The id is random, so two calls with the same path give items that operator== finds unequal.
    return AppSetItem(UUID::random(), {MenuPicker::unquotedPath(path)}, std::nullopt,
                      std::move(label), std::move(symbol));
}

AppSetItem AppSetItem::forAction(UUID actionID) {
    // No paths, so the item passes isValid.
    return AppSetItem(UUID::random(), {}, actionID, std::nullopt, std::nullopt);
}

std::optional<std::string> AppSetItem::cleanLabel(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    // Outer white space goes first, so no leading or trailing newline is left to become a space.
    const auto scalars = Text::codePoints(Text::trimmingWhitespaceAndNewlines(*text));
    // The lines, without empty ones, joined by one space.
    std::vector<char32_t> joined;
    joined.reserve(scalars.size());
    // The space is added only when a non-newline character follows, so a run of newlines such as
    // "Save\n\nAll" becomes the single space in "Save All". Spaces inside a line are kept as they
    // are.
    bool afterBreak = false;
    for (char32_t c : scalars) {
        if (Text::isNewline(c)) {
            afterBreak = true;
            continue;
        }
        if (afterBreak) {
            joined.push_back(U' ');
            afterBreak = false;
        }
        joined.push_back(c);
    }
    const std::string line = Text::fromCodePoints(joined);
    if (line.empty()) {
        return std::nullopt;
    }
    // Cut to at most maxLabelLength (24) by Text::graphemePrefix; only an empty result is dropped.
    return Text::graphemePrefix(line, maxLabelLength);
}

std::optional<std::string> AppSetItem::cleanSymbol(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(*text);
    // Unlike a label, a symbol is never shortened: text that is too long is dropped. The length is
    // counted after trimming, so " star.fill " is kept as "star.fill".
    if (trimmed.empty() || Text::graphemeCount(trimmed) > maxSymbolLength) {
        return std::nullopt;
    }
    for (char32_t c : Text::codePoints(trimmed)) {
        // Inner white space drops the whole symbol, so "star fill" gives none.
        if (Text::isWhitespaceOrNewline(c)) {
            return std::nullopt;
        }
    }
    return trimmed;
}

const AppSetItem::Path& AppSetItem::mainPath() const {
    // The function-local static keeps the returned reference valid after the call. A custom
    // command gets an empty path.
    static const Path empty;
    return paths.empty() ? empty : paths.front();
}

bool AppSetItem::isValid() const {
    // A custom command is valid only with no paths; its label and symbol play no part.
    if (action) {
        return paths.empty();
    }
    if (paths.empty()) {
        return false;
    }
    for (const auto& path : paths) {
        if (path.empty()) {
            return false;
        }
        for (const auto& component : path) {
            if (component.empty()) {
                return false;
            }
        }
    }
    return true;
}

nlohmann::json AppSetItem::toJson() const {
    // "paths" is written even when it is empty.
    nlohmann::json json = {{"id", id.uuidString()}, {"paths", paths}};
    if (action) {
        json["action"] = action->uuidString();
    }
    if (label) {
        json["label"] = *label;
    }
    if (symbol) {
        json["symbol"] = *symbol;
    }
    return json;
}

std::optional<AppSetItem> AppSetItem::fromJson(const nlohmann::json& json) {
    auto idText = Json::string(json, "id");
    auto id = idText ? UUID::parse(*idText) : std::nullopt;
    if (!id) {
        return std::nullopt;
    }
    std::vector<Path> paths;
    // All or nothing: one element that is not a readable string list empties the whole list, so
    // [["File","Save"], 3] reads as []. A missing or non-array "paths" also gives no paths.
    if (const auto* stored = Json::member(json, "paths"); stored && stored->is_array()) {
        bool ok = true;
        for (const auto& element : *stored) {
            auto path = Json::asStringList(element);
            if (!path || !isReadablePath(*path)) {
                ok = false;
                break;
            }
            paths.push_back(std::move(*path));
        }
        if (!ok) {
            paths.clear();  // an unreadable list reads as no paths
        }
    }
    auto actionText = Json::string(json, "action");
    // An unparseable action id is dropped, which turns the item into a menu command. With no paths
    // it then fails isValid.
    auto action = actionText ? UUID::parse(*actionText) : std::nullopt;
    return AppSetItem(*id, std::move(paths), action, Json::string(json, "label"),
                      Json::string(json, "symbol"));
}

}  // namespace vz
