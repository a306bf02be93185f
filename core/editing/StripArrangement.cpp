/*
 * Builds one slot per strip button and answers where a slot may be dropped or stepped within its
 * group, and where the keyboard selection goes next. span and step both work on the member indices
 * that members collects, which need not be adjacent in the row.
 */
#include "core/editing/StripArrangement.hpp"

#include "core/accessibility/MenuPicker.hpp"

namespace vz {

namespace {

bool inside(int index, const std::vector<ArrangeSlot>& slots) {
    return index >= 0 && index < static_cast<int>(slots.size());
}

// The indices of the slots of the group of slot `index`, in order.
std::vector<int> members(int index, const std::vector<ArrangeSlot>& slots) {
    std::vector<int> out;
    const auto group = slots[static_cast<std::size_t>(index)].group;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].group == group) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

ArrangeSlot slotOf(const StripButton& button, const std::set<UUID>& setActions) {
    ArrangeSlot slot;
    slot.buttonID = button.id();
    slot.name = button.label.empty() ? button.title : button.label;
    // A context button gets a name but no group or reference.
    if (button.context) {
        return slot;
    }
    // Commands are classed before pins and presets; a command counts as a set slot when its id is
    // among the set's commands.
    if (button.custom) {
        slot.ref = ArrangeSlot::Ref::action(*button.custom);
        slot.group =
            setActions.contains(*button.custom) ? ArrangeGroup::set : ArrangeGroup::pinnedAction;
        return slot;
    }
    if (button.pin) {
        slot.group = *button.pin == PinScope::app ? ArrangeGroup::appPin : ArrangeGroup::globalPin;
        slot.ref = ArrangeSlot::Ref::path(MenuPicker::unquotedPath(button.path));
        return slot;
    }
    if (button.presetSlot) {
        slot.group = ArrangeGroup::set;
        slot.ref = ArrangeSlot::Ref::path(*button.presetSlot);
        return slot;
    }
    // A non-empty path whose first part does not start with the separator makes an automatic set
    // slot; any other button keeps no group.
    if (!button.path.empty() && !button.path.front().starts_with(StripButton::pathSeparator)) {
        slot.group = ArrangeGroup::set;
        slot.ref = ArrangeSlot::Ref::path(MenuPicker::unquotedPath(button.path));
        slot.automatic = true;
    }
    return slot;
}

}  // namespace

std::vector<ArrangeSlot> StripArrangement::slots(const std::vector<StripButton>& buttons,
                                                 const std::set<UUID>& setActions) {
    std::vector<ArrangeSlot> out;
    out.reserve(buttons.size());
    for (const auto& button : buttons) {
        out.push_back(slotOf(button, setActions));
    }
    return out;
}

std::optional<ClosedRange> StripArrangement::span(int index,
                                                  const std::vector<ArrangeSlot>& slots) {
    if (!inside(index, slots) || !slots[static_cast<std::size_t>(index)].isMovable()) {
        return std::nullopt;
    }
    const auto group = members(index, slots);
    // Group members at 2, 3 and 4 give gaps 2 … 5.
    return ClosedRange{group.front(), group.back() + 1};
}

std::optional<int> StripArrangement::step(int index, int delta,
                                          const std::vector<ArrangeSlot>& slots) {
    if (!inside(index, slots) || !slots[static_cast<std::size_t>(index)].isMovable()) {
        return std::nullopt;
    }
    const auto group = members(index, slots);
    std::size_t p = 0;
    // Ends because members includes the slot's own index.
    while (group[p] != index) {
        ++p;
    }
    if (delta < 0) {
        if (p == 0) {
            return std::nullopt;
        }
        // The gap before the previous member moves one place left; the gap after the next member,
        // group[p + 1] + 1, moves one place right. With members 2, 3, 4 and index 3, that gives 2
        // or 5.
        return group[p - 1];
    }
    if (p + 1 == group.size()) {
        return std::nullopt;
    }
    return group[p + 1] + 1;
}

std::optional<int> StripArrangement::select(std::optional<int> from, int delta,
                                            const std::vector<ArrangeSlot>& slots) {
    std::vector<int> movable;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].isMovable()) {
            movable.push_back(static_cast<int>(i));
        }
    }
    if (!from) {
        if (movable.empty()) {
            return std::nullopt;
        }
        return delta < 0 ? movable.back() : movable.front();
    }
    if (delta < 0) {
        // Takes the nearest movable slot strictly on that side; from need not be movable itself.
        for (auto it = movable.rbegin(); it != movable.rend(); ++it) {
            if (*it < *from) {
                return *it;
            }
        }
    } else {
        for (int candidate : movable) {
            if (candidate > *from) {
                return candidate;
            }
        }
    }
    return from;
}

}  // namespace vz
