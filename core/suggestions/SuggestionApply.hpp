#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/configuration/HotKey.hpp"
#include "core/editing/ArrangeSlot.hpp"
#include "core/editing/ArrangeStores.hpp"
#include "core/editing/StripArrangeEdit.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// An accepted suggestion written into the stores: the command becomes a new menu item of the
// app's own set, right after the last set button of the live strip, or, for a swap, in the place
// of the button it replaces (removed with the live strip's own remove edit). An app shown from
// its default row first gets a stored set of its own. Pure: the stores come in and go out as
// values.
struct SuggestionApply {
    SuggestionApply() = delete;

    // The stores with the command added, or none when it cannot be added: the removal of the
    // swapped-out button was refused, the command (or its toggle counterpart) is already in the
    // set, the set holds 24 items, or nothing would change. `replacing` is the index in `slots`
    // of the button to swap out. `reserved` and `process` serve the editor model's checks.
    static std::optional<StripArrangeEdit::Result> add(
        const std::vector<std::string>& path, const std::string& title,
        const std::vector<ArrangeSlot>& slots, std::optional<int> replacing,
        const std::string& bundleID, const std::string& appName, const ArrangeStores& stores,
        const std::vector<HotKey>& reserved, const ProcessEnvironment& process);

    // "Added “Find”", or "Swapped “Print” for “Find”".
    static std::string toastText(const std::string& title,
                                 const std::optional<std::string>& swappedOut);
};

}  // namespace vz
