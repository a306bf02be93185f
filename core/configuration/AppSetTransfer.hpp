#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/Data.hpp"
#include "core/base/Expected.hpp"
#include "core/configuration/AppSet.hpp"
#include "core/configuration/CustomAction.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// The app-set file: one app's strip (its set and the custom commands its buttons use) as a JSON
// document that people share and keep as a backup. Writing is byte-stable; reading takes bytes
// from anyone, so every size, count and text is bounded, scripts never come in, keystrokes are
// rebuilt for this keyboard, menu paths are screened like automatically chosen buttons, and every
// id is new. Nothing here touches a store. Never instantiated; everything is pure.
struct AppSetTransfer {
    AppSetTransfer() = delete;

    using Path = AppSetItem::Path;
    // True when the system can draw a symbol of that name.
    using SymbolExists = std::function<bool(std::string_view)>;
    // The label of a key code on the current keyboard layout.
    using KeyLabel = std::function<std::string(std::uint16_t)>;

    // Limits count characters (grapheme clusters) unless they say bytes.
    static constexpr std::string_view format = "vuviduzo.appset";
    // Tags of the former product that are read as well.
    static const std::set<std::string, std::less<>>& earlierFormats();
    static constexpr std::int64_t version = 1;
    static constexpr std::size_t maxFileBytes = 262'144;
    static constexpr std::size_t maxItems = 40;
    static constexpr std::size_t maxActions = 40;
    static constexpr std::size_t maxPathsPerItem = 4;
    static constexpr std::size_t maxPathDepth = 8;
    static constexpr std::size_t maxTitleLength = 200;
    static constexpr std::size_t maxTextLength = 64;
    static constexpr std::size_t maxPayloadLength = 4096;
    static constexpr std::size_t maxAppNameLength = AppSet::maxAppNameLength;
    static constexpr std::size_t maxRefLength = 16;
    static constexpr std::string_view omittedText = "script omitted";

    // ---- Records -------------------------------------------------------------------------------

    // One button: a menu command ("paths") or a custom command ("action", a ref of the file).
    struct Item {
        std::optional<std::vector<Path>> paths;
        std::optional<std::string> action;
        std::optional<std::string> label;
        std::optional<std::string> symbol;
        bool operator==(const Item&) const = default;
    };

    // One custom command, without its id, its pinned flag or any script text.
    struct Action {
        std::string ref;
        std::string name;
        std::string kind;
        std::optional<std::string> symbol;
        std::optional<std::string> payload;
        std::optional<std::string> scope;
        std::optional<double> timeout;
        std::optional<std::string> omitted;
        bool operator==(const Action&) const = default;
    };

    struct File {
        std::string format;
        std::int64_t version = 0;
        std::string bundleID;
        std::optional<std::string> appName;
        std::optional<bool> autoFill;
        std::vector<Item> items;
        std::optional<std::vector<Action>> actions;

        // Absent optionals are left out, never written as null.
        nlohmann::json toJson() const;
        // The strict reading: unknown keys are ignored and null reads as absent for an optional
        // key; a missing or null required key, or a value of another type anywhere, gives none.
        // Texts come out in normal form C.
        static std::optional<File> fromJson(const nlohmann::json& json);
        bool operator==(const File&) const = default;
    };

    // ---- Writing -------------------------------------------------------------------------------

    // The file of one set: its menu buttons, and its command buttons with the commands they use
    // (from the user's whole list; the first of one id counts) under refs "a1", "a2", … in order
    // of first use. A button whose command is not in the list is left out. Keys sorted, one
    // member per line, "/" unescaped. Empty data only when encoding failed: never write that.
    static Data exportSet(const AppSet& set, const std::vector<CustomAction>& actions);
    // The command's record: scripts without their text, the bound app's id never written.
    static Action exportAction(const CustomAction& action, const std::string& ref);
    // The app's name (else its bundle id) with "/", ":" and "\" made "-", and " Buttons.json".
    static std::string suggestedFileName(const AppSet& set);

    // ---- Reading -------------------------------------------------------------------------------

    // Why an import failed; `message()` is the sentence shown to the user.
    class ImportError {
      public:
        enum class Kind { newerVersion, olderVersion, invalid, tooLarge, notAVuviduzoFile };

        static ImportError newerVersion(std::int64_t version);
        static ImportError olderVersion(std::int64_t version);
        static ImportError invalid(std::string reason);
        static ImportError tooLarge();
        static ImportError notAVuviduzoFile();

        Kind kind() const { return kind_; }
        // The file's version for the two version cases, else 0.
        std::int64_t version() const { return version_; }
        // The reason of `invalid`, else empty.
        const std::string& reason() const { return reason_; }
        std::string message() const;

        bool operator==(const ImportError&) const = default;

      private:
        ImportError(Kind kind, std::int64_t version, std::string reason)
            : kind_(kind), version_(version), reason_(std::move(reason)) {}
        Kind kind_;
        std::int64_t version_;
        std::string reason_;
    };

    // What an accepted file becomes: a cleaned set for the file's app, the new commands its
    // buttons use (in file order) and sentences for the user.
    struct Imported {
        AppSet set;
        std::vector<CustomAction> actions;
        std::vector<std::string> notes;
    };

    // What one command record became: a new command (asking before its first use when it sends
    // a guarded key combination), or a script that was left out.
    struct MadeAction {
        struct Made {
            CustomAction action;
            bool asksFirst = false;
        };
        struct Omitted {
            std::string name;
        };
        std::variant<Made, Omitted> value;

        const Made* made() const { return std::get_if<Made>(&value); }
        const Omitted* omitted() const { return std::get_if<Omitted>(&value); }
    };

    // Reads a file. The first failure ends it and nothing else is returned. `layoutID` is the
    // current keyboard layout's id; `process` resolves "~" in app paths.
    static Expected<Imported, ImportError> importSet(const Data& bytes,
                                                     const SymbolExists& symbolExists,
                                                     const KeyLabel& keyLabel,
                                                     const std::optional<std::string>& layoutID,
                                                     const ProcessEnvironment& process);

    // One command record, for the app `bundleID`.
    static Expected<MadeAction, ImportError> makeAction(const Action& record,
                                                        const std::string& bundleID,
                                                        const SymbolExists& symbolExists,
                                                        const KeyLabel& keyLabel,
                                                        const std::optional<std::string>& layoutID,
                                                        const ProcessEnvironment& process);
    // The paths of button `button` (counted from 1): one to four, each through `menuPath`.
    static Expected<std::vector<Path>, ImportError> menuPaths(const std::vector<Path>& paths,
                                                              std::size_t button);
    // One path: the keys form of a preset slot unchanged, or a well-formed menu path without its
    // quoted text that passes the screening of strip buttons.
    static Expected<Path, ImportError> menuPath(const Path& path, std::size_t button);

    // The lines joined by one space, trimmed of white space and line breaks.
    static std::string oneLine(std::string_view text);
    // Any scalar of general category Cc or Cf.
    static bool containsControlCharacter(std::string_view text);
};

}  // namespace vz
