#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace vz {

// A finished drop remembered by the ids of the items involved rather than by positions, so that
// it can be applied later (after a landing animation, or after the list was re-read) and is
// dropped quietly once it no longer fits the list. `Target` is what the list belongs to.
//
// Insertion gaps are counted in the list before the move: gap g lies before item g, gap `count`
// after the last item. Moving the item at `from` to gap `from` or `from` + 1 changes nothing, and
// no drop is ever made for either.
template <class ID, class Target>
struct ReorderDrop {
    // A move names the item the moved one is to stand in front of (none: to the end) and the one
    // it is to follow (none: to the front).
    struct Kind {
        enum class Tag { move, remove };
        Tag tag = Tag::remove;
        std::optional<ID> before;
        std::optional<ID> after;

        static Kind move(std::optional<ID> before, std::optional<ID> after) {
            return {Tag::move, std::move(before), std::move(after)};
        }
        static Kind remove() { return {Tag::remove, std::nullopt, std::nullopt}; }
        bool operator==(const Kind&) const = default;
    };

    // The drop in today's positions.
    struct Resolved {
        enum class Tag { move, remove };
        Tag tag = Tag::remove;
        int from = 0;
        int insertion = 0;  // for a move

        static Resolved move(int from, int insertion) { return {Tag::move, from, insertion}; }
        static Resolved remove(int index) { return {Tag::remove, index, 0}; }
        bool operator==(const Resolved&) const = default;
    };

    Target target;
    ID id;
    Kind kind;

    // None when `from` is not an index of the list, the gap lies outside 0 … count, or the gap
    // leaves the item where it is.
    static std::optional<ReorderDrop> move(int from, int insertion, const std::vector<ID>& ids,
                                           Target target) {
        const int count = static_cast<int>(ids.size());
        if (from < 0 || from >= count || insertion < 0 || insertion > count || insertion == from ||
            insertion == from + 1) {
            return std::nullopt;
        }
        std::optional<ID> before;
        if (insertion < count) {
            before = ids[static_cast<std::size_t>(insertion)];
        }
        std::optional<ID> after;
        if (insertion > 0) {
            after = ids[static_cast<std::size_t>(insertion - 1)];
        }
        return ReorderDrop{std::move(target), ids[static_cast<std::size_t>(from)],
                           Kind::move(std::move(before), std::move(after))};
    }

    static std::optional<ReorderDrop> remove(int index, const std::vector<ID>& ids, Target target) {
        if (index < 0 || index >= static_cast<int>(ids.size())) {
            return std::nullopt;
        }
        return ReorderDrop{std::move(target), ids[static_cast<std::size_t>(index)], Kind::remove()};
    }

    // The drop in the current list, or none when the list's owner changed, an item it names is
    // gone, or it would change nothing. A present `before` always decides; `after` serves only a
    // move to the end.
    std::optional<Resolved> resolve(const std::vector<ID>& ids, const Target& current) const {
        if (!(current == target)) {
            return std::nullopt;
        }
        const auto from = indexOf(ids, id);
        if (!from) {
            return std::nullopt;
        }
        if (kind.tag == Kind::Tag::remove) {
            return Resolved::remove(*from);
        }
        std::optional<int> gap;
        if (kind.before) {
            if (*kind.before == id) {
                return std::nullopt;
            }
            gap = indexOf(ids, *kind.before);
        } else {
            if (!kind.after || *kind.after == id) {
                return std::nullopt;
            }
            if (auto at = indexOf(ids, *kind.after)) {
                gap = *at + 1;
            }
        }
        if (!gap || *gap == *from || *gap == *from + 1) {
            return std::nullopt;
        }
        return Resolved::move(*from, *gap);
    }

    // The list as it reads once the item at `from` has moved to gap `insertion` (clamped into
    // 0 … count): what a row shows after a move. The list as it is when `from` is not an index.
    static std::vector<ID> movedOrder(std::vector<ID> ids, int from, int insertion) {
        const int count = static_cast<int>(ids.size());
        if (from < 0 || from >= count) {
            return ids;
        }
        int gap = std::clamp(insertion, 0, count);
        if (from < gap) {
            --gap;
        }
        ID moved = std::move(ids[static_cast<std::size_t>(from)]);
        ids.erase(ids.begin() + from);
        ids.insert(ids.begin() + gap, std::move(moved));
        return ids;
    }

    // The list without the item at `index`: what a row shows after a removal. The list as it is
    // when `index` is not an index.
    static std::vector<ID> removedOrder(std::vector<ID> ids, int index) {
        if (index >= 0 && index < static_cast<int>(ids.size())) {
            ids.erase(ids.begin() + index);
        }
        return ids;
    }

    bool operator==(const ReorderDrop&) const = default;

  private:
    static std::optional<int> indexOf(const std::vector<ID>& ids, const ID& wanted) {
        auto found = std::find(ids.begin(), ids.end(), wanted);
        if (found == ids.end()) {
            return std::nullopt;
        }
        return static_cast<int>(found - ids.begin());
    }
};

}  // namespace vz
