#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/configuration/HotKey.hpp"
#include "core/editing/ArrangeSlot.hpp"
#include "core/editing/ArrangeStores.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

struct EditorItem;

// A move or removal made directly on the live strip, turned into new contents of the stores. Each
// group of buttons changes its own list: pinned commands the command list, this app's pins the
// pin store, every app's pins and the app's set through the strip editor model. An app shown from
// its default row first gets a stored set of its own ("materialized") holding that row.
struct StripArrangeEdit {
    StripArrangeEdit() = delete;

    struct Operation {
        enum class Kind { move, remove };
        Kind kind = Kind::remove;
        int from = 0;  // move: the slot; remove: the slot
        int to = 0;    // move: the gap, counted before the slot is taken out

        static Operation move(int from, int to) { return {Kind::move, from, to}; }
        static Operation remove(int index) { return {Kind::remove, index, 0}; }
        bool operator==(const Operation&) const = default;
    };

    struct Result {
        ArrangeStores stores;
        // The change first made the app's default row into a stored set of its own.
        bool materialized = false;
        // The moved or removed slot's name, for the toast.
        std::string name;
        bool operator==(const Result&) const = default;
    };

    static constexpr const char* materializedNotice =
        "Now a custom set — Reset to Default in Settings";

    // The stores after the operation on `slots` (the current row), or none when it changes
    // nothing or cannot be carried out. `bundleID`/`appName` name the app in front; `reserved`
    // and `process` serve the editor model's completeness checks.
    static std::optional<Result> apply(const Operation& operation,
                                       const std::vector<ArrangeSlot>& slots,
                                       const std::optional<std::string>& bundleID,
                                       const std::string& appName, const ArrangeStores& stores,
                                       const std::vector<HotKey>& reserved,
                                       const ProcessEnvironment& process);
    // Makes the app's row a stored set with auto-fill off: the stored or default set, with the
    // automatic buttons added in strip order while it has room. Answers (changed, created).
    static std::pair<bool, bool> materialize(ArrangeStores& stores,
                                             const std::vector<ArrangeSlot>& slots,
                                             const std::string& bundleID,
                                             const std::string& appName);

    // An editor item's reference: its first menu path (none without paths), its command, or its
    // pinned path.
    static std::optional<ArrangeSlot::Ref> itemRef(const EditorItem& item);
    // The first entry that matches the reference: a path of the same slot, or the same command.
    static std::optional<int> itemIndex(const ArrangeSlot::Ref& ref,
                                        const std::vector<std::optional<ArrangeSlot::Ref>>& refs);
};

}  // namespace vz
