#pragma once

#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"

namespace vz {

// How a new row of buttons differs from the row on screen, by button id: whether its structure
// changed (buttons came, went or changed place) or only the contents of some buttons.
struct RowDiff {
    // Ids of the new row that the old one lacks, in new order.
    std::vector<std::string> inserted;
    // Ids of the old row that the new one lacks, in old order.
    std::vector<std::string> removed;
    // Ids in both rows that changed place, in new order.
    std::vector<std::string> moved;
    // Ids in both rows whose button changed in any field, in new order.
    std::vector<std::string> updated;

    bool isStructural() const { return !inserted.empty() || !removed.empty() || !moved.empty(); }
    bool isEmpty() const { return !isStructural() && updated.empty(); }

    // Ids compare as canonically equivalent texts. The buttons that keep their place are those on
    // one longest common subsequence of the two rows' shared ids (on a tie the old row's side
    // advances); every other shared id has moved.
    static RowDiff diff(const std::vector<StripButton>& oldRow,
                        const std::vector<StripButton>& newRow);

    bool operator==(const RowDiff&) const = default;
};

}  // namespace vz
