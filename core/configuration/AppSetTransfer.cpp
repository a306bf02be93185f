/*
 * Turns one app's strip into the shareable JSON record and back. Export walks the set's buttons
 * and looks each command button up in the user's command list. It gives every distinct command a
 * short ref and pretty-prints the File built from them. Reading starts at File::fromJson, whose
 * helpers sort each member into absent, correct or of the wrong type, and the first wrong one
 * rejects the whole document. Every text read is put into normal form C. The error type turns each
 * failure kind into the sentence shown to the user.
 */
#include "core/configuration/AppSetTransfer.hpp"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "core/base/Json.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

using json = nlohmann::json;

// ---- Strict reading of the records -------------------------------------------------------------
// A member is "absent" when missing or null; anything else must have the expected type.

enum class Read { absent, ok, wrong };

// Three outcomes let callers tell a missing optional apart from a present value of the wrong type;
// `out` is assigned only on ok, so an absent member leaves whatever the caller already held there.
Read readText(const json& object, std::string_view key, std::optional<std::string>& out) {
    const json* member = Json::member(object, key);
    if (!member || member->is_null()) {
        return Read::absent;
    }
    if (!member->is_string()) {
        return Read::wrong;
    }
    // Normalizing to form C here makes texts that differ only in composed versus decomposed
    // accents equal after reading.
    out = Text::nfc(member->get_ref<const std::string&>());
    return Read::ok;
}

// Absent and ok both count as success, so a missing or null optional member simply leaves `out`
// unset on a fresh record.
bool optionalText(const json& object, std::string_view key, std::optional<std::string>& out) {
    return readText(object, key, out) != Read::wrong;
}

// Null is treated as missing, so a required member written as null fails the record just like an
// absent one.
bool requiredText(const json& object, std::string_view key, std::string& out) {
    std::optional<std::string> text;
    if (readText(object, key, text) != Read::ok) {
        return false;
    }
    out = std::move(*text);
    return true;
}

// A path is an array of strings; one non-string component rejects the whole path, while an empty
// array reads as an empty path.
std::optional<AppSetTransfer::Path> readPath(const json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    AppSetTransfer::Path path;
    path.reserve(value.size());
    for (const auto& component : value) {
        if (!component.is_string()) {
            return std::nullopt;
        }
        path.push_back(Text::nfc(component.get_ref<const std::string&>()));
    }
    return path;
}

std::optional<AppSetTransfer::Item> readItem(const json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    AppSetTransfer::Item item;
    // Paths stay unset when missing or null; when present, one malformed entry makes the whole
    // button unreadable, e.g. [["File","Save"],[3]] fails on its second path.
    if (const json* paths = Json::member(value, "paths"); paths && !paths->is_null()) {
        if (!paths->is_array()) {
            return std::nullopt;
        }
        std::vector<AppSetTransfer::Path> list;
        list.reserve(paths->size());
        for (const auto& element : *paths) {
            auto path = readPath(element);
            if (!path) {
                return std::nullopt;
            }
            list.push_back(std::move(*path));
        }
        item.paths = std::move(list);
    }
    // The short-circuit order means the first bad text member ends the read; which of paths or
    // action a button carries is not decided here.
    if (!optionalText(value, "action", item.action) || !optionalText(value, "label", item.label) ||
        !optionalText(value, "symbol", item.symbol)) {
        return std::nullopt;
    }
    return item;
}

std::optional<AppSetTransfer::Action> readAction(const json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    AppSetTransfer::Action action;
    // ref, name and kind must be present strings; the other four texts may be absent or null.
    if (!requiredText(value, "ref", action.ref) || !requiredText(value, "name", action.name) ||
        !requiredText(value, "kind", action.kind) ||
        !optionalText(value, "symbol", action.symbol) ||
        !optionalText(value, "payload", action.payload) ||
        !optionalText(value, "scope", action.scope) ||
        !optionalText(value, "omitted", action.omitted)) {
        return std::nullopt;
    }
    // Integers and fractional numbers are both taken as seconds in a double, so 30 and 30.5 are
    // both accepted.
    if (const json* timeout = Json::member(value, "timeout"); timeout && !timeout->is_null()) {
        if (!timeout->is_number()) {  // a Boolean is not a number
            return std::nullopt;
        }
        action.timeout = timeout->get<double>();
    }
    return action;
}

// A whole number of seconds is written without a fraction.
json secondsJson(double seconds) {
    // The magnitude bound keeps the cast to int64 in range; e.g. 30.0 is written as 30, while 2.5,
    // infinity and NaN stay doubles.
    if (std::isfinite(seconds) && std::trunc(seconds) == seconds && std::abs(seconds) < 1e15) {
        return static_cast<std::int64_t>(seconds);
    }
    return seconds;
}

}  // namespace

// Built once on first call; the transparent comparator lets callers look up a string_view tag
// without building a string.
const std::set<std::string, std::less<>>& AppSetTransfer::earlierFormats() {
    static const std::set<std::string, std::less<>> formats = {"morvanet.appset"};
    return formats;
}

// ---- Records -----------------------------------------------------------------------------------

json AppSetTransfer::File::toJson() const {
    // nlohmann's default object keeps its keys sorted, which fixes the member order; the three
    // required members are always written, optional ones only when set.
    json out = json::object();
    out["format"] = format;
    out["version"] = version;
    out["bundleID"] = bundleID;
    if (appName) {
        out["appName"] = *appName;
    }
    if (autoFill) {
        out["autoFill"] = *autoFill;
    }
    // items is always written, even as an empty array, since fromJson requires it.
    json itemList = json::array();
    for (const auto& item : items) {
        json record = json::object();
        if (item.paths) {
            record["paths"] = *item.paths;
        }
        if (item.action) {
            record["action"] = *item.action;
        }
        if (item.label) {
            record["label"] = *item.label;
        }
        if (item.symbol) {
            record["symbol"] = *item.symbol;
        }
        itemList.push_back(std::move(record));
    }
    out["items"] = std::move(itemList);
    // The presence of the vector, not its size, decides: a set but empty list is written as an
    // empty array.
    if (actions) {
        json actionList = json::array();
        for (const auto& action : *actions) {
            json record = {{"ref", action.ref}, {"name", action.name}, {"kind", action.kind}};
            if (action.symbol) {
                record["symbol"] = *action.symbol;
            }
            if (action.payload) {
                record["payload"] = *action.payload;
            }
            if (action.scope) {
                record["scope"] = *action.scope;
            }
            if (action.timeout) {
                record["timeout"] = secondsJson(*action.timeout);
            }
            if (action.omitted) {
                record["omitted"] = *action.omitted;
            }
            actionList.push_back(std::move(record));
        }
        out["actions"] = std::move(actionList);
    }
    return out;
}

std::optional<AppSetTransfer::File> AppSetTransfer::File::fromJson(const json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    File file;
    // The format tag is only read here, not compared with `format` or the earlier tags.
    if (!requiredText(value, "format", file.format) ||
        !requiredText(value, "bundleID", file.bundleID) ||
        !optionalText(value, "appName", file.appName)) {
        return std::nullopt;
    }
    // A missing version yields no number and fails; a Boolean version is refused explicitly,
    // whatever asInteger yields for it.
    const json* version = Json::member(value, "version");
    auto number = version ? Json::asInteger(*version) : std::nullopt;
    if (!number || version->is_boolean()) {
        return std::nullopt;
    }
    file.version = *number;
    if (const json* autoFill = Json::member(value, "autoFill"); autoFill && !autoFill->is_null()) {
        if (!autoFill->is_boolean()) {
            return std::nullopt;
        }
        file.autoFill = autoFill->get<bool>();
    }
    // Unlike actions, items is required: missing, null or a non-array rejects the file, while an
    // empty array is accepted.
    const json* items = Json::member(value, "items");
    if (!items || !items->is_array()) {
        return std::nullopt;
    }
    file.items.reserve(items->size());
    for (const auto& element : *items) {
        auto item = readItem(element);
        if (!item) {
            return std::nullopt;
        }
        file.items.push_back(std::move(*item));
    }
    if (const json* actions = Json::member(value, "actions"); actions && !actions->is_null()) {
        if (!actions->is_array()) {
            return std::nullopt;
        }
        std::vector<Action> list;
        list.reserve(actions->size());
        for (const auto& element : *actions) {
            auto action = readAction(element);
            if (!action) {
                return std::nullopt;
            }
            list.push_back(std::move(*action));
        }
        file.actions = std::move(list);
    }
    return file;
}

// ---- Writing -----------------------------------------------------------------------------------

AppSetTransfer::Action AppSetTransfer::exportAction(const CustomAction& action,
                                                    const std::string& ref) {
    Action record;
    record.ref = ref;
    record.name = action.name;
    record.kind = action.kind.rawValue();
    record.symbol = action.symbol;
    // Only whether an app is bound is recorded, never its bundle id.
    record.scope = action.bundleID ? "app" : "everywhere";
    // Kinds without a time limit leave timeout unset, so no timeout member is written for them.
    if (action.kind.hasTimeout()) {
        record.timeout = action.timeout();
    }
    switch (action.kind) {
        case CustomActionKind::shortcut:
        case CustomActionKind::url:
        case CustomActionKind::app:
            record.payload = action.payload;
            break;
        // Script kinds drop their payload entirely; the omitted marker stands in its place for the
        // reader.
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
            record.omitted = std::string(omittedText);
            break;
        case CustomActionKind::keystroke:
            // A keystroke that parses is re-serialized through Keystroke::payload; one that does
            // not parse is exported exactly as stored.
            if (auto keystroke = Keystroke::parse(action.payload)) {
                record.payload = keystroke->payload();
            } else {
                record.payload = action.payload;
            }
            break;
    }
    return record;
}

Data AppSetTransfer::exportSet(const AppSet& set, const std::vector<CustomAction>& actions) {
    // emplace never overwrites, so when two commands share an id the earlier one in the list is
    // the one exported.
    std::map<UUID, const CustomAction*> byID;
    for (const auto& action : actions) {
        byID.emplace(action.id, &action);  // the first of one id counts
    }
    std::map<UUID, std::string> refs;
    File file;
    file.format = std::string(format);
    file.version = version;
    file.bundleID = set.bundleID;
    if (!set.appName.empty()) {
        file.appName = set.appName;
    }
    file.autoFill = set.autoFill;
    // Setting actions up front means the written file always carries an actions array, even when
    // no button uses a command.
    file.actions.emplace();
    for (const auto& item : set.items) {
        if (!item.action) {
            file.items.push_back(Item{item.paths, std::nullopt, item.label, item.symbol});
            continue;
        }
        auto command = byID.find(*item.action);
        // A button whose command id is not in the list is dropped rather than written with a ref
        // that names nothing.
        if (command == byID.end()) {
            continue;
        }
        auto ref = refs.find(*item.action);
        if (ref == refs.end()) {
            // Refs follow first use, numbered from the records already written: buttons using
            // commands X, Y, X get a1, a2, a1.
            const std::string text = "a" + std::to_string(file.actions->size() + 1);
            ref = refs.emplace(*item.action, text).first;
            file.actions->push_back(exportAction(*command->second, text));
        }
        file.items.push_back(Item{std::nullopt, ref->second, item.label, item.symbol});
    }
    const json document = file.toJson();
    // A time limit that is no number would come out as null; such a file is not written.
    for (const auto& action : *file.actions) {
        // An infinite or NaN time limit, e.g. a timeout of infinity, makes the whole export return
        // empty data.
        if (action.timeout && !std::isfinite(*action.timeout)) {
            return {};
        }
    }
    return dataFromString(Json::dumpPretty(document) + "\n");
}

std::string AppSetTransfer::suggestedFileName(const AppSet& set) {
    // An empty app name falls back to the bundle id, and only these three characters are replaced:
    // "A/B: C" gives "A-B- C Buttons.json".
    std::string name = set.appName.empty() ? set.bundleID : set.appName;
    for (char& c : name) {
        if (c == '/' || c == ':' || c == '\\') {
            c = '-';
        }
    }
    return name + " Buttons.json";
}

// ---- Failures ----------------------------------------------------------------------------------

AppSetTransfer::ImportError AppSetTransfer::ImportError::newerVersion(std::int64_t version) {
    // The version kinds carry the file's number and an empty reason.
    return ImportError(Kind::newerVersion, version, {});
}

AppSetTransfer::ImportError AppSetTransfer::ImportError::olderVersion(std::int64_t version) {
    return ImportError(Kind::olderVersion, version, {});
}

AppSetTransfer::ImportError AppSetTransfer::ImportError::invalid(std::string reason) {
    // Only invalid carries a reason; its version is 0.
    return ImportError(Kind::invalid, 0, std::move(reason));
}

AppSetTransfer::ImportError AppSetTransfer::ImportError::tooLarge() {
    return ImportError(Kind::tooLarge, 0, {});
}

AppSetTransfer::ImportError AppSetTransfer::ImportError::notAVuviduzoFile() {
    return ImportError(Kind::notAVuviduzoFile, 0, {});
}

std::string AppSetTransfer::ImportError::message() const {
    switch (kind_) {
        case Kind::newerVersion:
            return "This set was made by a newer Vuviduzo (format " + std::to_string(version_) +
                   "). Update Vuviduzo to import it.";
        case Kind::olderVersion:
            return "This set uses an old format (" + std::to_string(version_) +
                   ") that this Vuviduzo cannot read.";
        case Kind::invalid:
            return "The set cannot be imported: " + reason_;
        case Kind::tooLarge:
            return "The file is too large to be a Vuviduzo strip.";
        case Kind::notAVuviduzoFile:
            return "This is not a Vuviduzo strip file.";
    }
    // Reached only for a kind_ value outside the listed enumerators, giving an empty sentence.
    return {};
}

}  // namespace vz
