#pragma once

namespace vz {

// The list a strip button comes from; arranging moves a button only within its own list.
enum class ArrangeGroup {
    // A custom command shown because it is pinned, not an item of the app's set.
    pinnedAction,
    // A menu path pinned for this app.
    appPin,
    // A menu path pinned for every app.
    globalPin,
    // An item of the app's set, a preset slot shown in its place, or a menu command chosen
    // automatically for a free place.
    set,
};

}  // namespace vz
