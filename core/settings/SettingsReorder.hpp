#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vz {

// Reordering the rows of a settings list by dragging them: the list is reordered live while the
// pointer passes over the rows, so that a drop only ends the drag.
//
// The drag marker holds the row being dragged from the moment its drag starts until that drag
// ends, wherever it is released (over a row, elsewhere in the window, outside it, or cancelled).
// Rows take part only while the marker is set and only for the list's own drag, so that a later
// drag from elsewhere (text from another app) never reorders the list.
template <class Id>
class SettingsReorder {
  public:
    // A move as a mutable list makes it: the offsets to move, and the destination offset counted
    // in the list as it was before the move.
    struct Move {
        std::set<std::size_t> offsets;
        std::size_t destination = 0;
        bool operator==(const Move&) const = default;
    };

    // The move made when the dragged row enters the row `id` of `ids`: the dragged row goes just
    // after that row when it comes from above, just before it when it comes from below. None
    // while nothing is dragged, for the dragged row's own row, or when either is not in the list.
    static std::optional<Move> entered(const std::optional<Id>& dragging, const Id& id,
                                       const std::vector<Id>& ids) {
        if (!dragging || *dragging == id) {
            return std::nullopt;
        }
        const auto from = std::find(ids.begin(), ids.end(), *dragging);
        const auto to = std::find(ids.begin(), ids.end(), id);
        if (from == ids.end() || to == ids.end()) {
            return std::nullopt;
        }
        const auto fromOffset = static_cast<std::size_t>(from - ids.begin());
        const auto toOffset = static_cast<std::size_t>(to - ids.begin());
        return Move{{fromOffset}, fromOffset < toOffset ? toOffset + 1 : toOffset};
    }

    // Applies a move to a list: the moved elements, in their order, land before the element that
    // stood at the destination (at the end for the list's size). Offsets past the end are
    // ignored.
    template <class T>
    static void apply(std::vector<T>& list, const Move& move) {
        std::vector<T> moved;
        std::vector<T> rest;
        std::size_t insertAt = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (move.offsets.contains(i)) {
                moved.push_back(std::move(list[i]));
            } else {
                if (i < move.destination) {
                    ++insertAt;
                }
                rest.push_back(std::move(list[i]));
            }
        }
        rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(insertAt),
                    std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
        list = std::move(rest);
    }

    const std::optional<Id>& dragging() const { return dragging_; }

    // A drag started on a row of the list.
    void begin(Id id) { dragging_ = std::move(id); }
    // Whether a row takes a drag: only the list's own drag, and only while it lasts.
    bool accepts(bool fromThisList) const { return fromThisList && dragging_.has_value(); }
    // The dragged row entered the row `id`: the move to make now, or none.
    std::optional<Move> enter(const Id& id, const std::vector<Id>& ids, bool fromThisList) const {
        if (!accepts(fromThisList)) {
            return std::nullopt;
        }
        return entered(dragging_, id, ids);
    }
    // The drag ended: dropped on a row, released anywhere else, or cancelled.
    void end() { dragging_.reset(); }

  private:
    std::optional<Id> dragging_;
};

}  // namespace vz
