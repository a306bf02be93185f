#pragma once

#include <optional>
#include <vector>

#include "core/editing/ClosedRange.hpp"

namespace vz {

// The geometry of one drag over one horizontal row: which place the dragged item would take, how
// far every other item slides to make room, where the item lands, and what a release means. The
// item is lifted from the row (`origin`) or comes in from outside (no origin, `incomingWidth`).
// Row coordinates: 0 is the left edge of the first item; widths in points.
struct ReorderLayout {
    // What a release means now.
    struct Outcome {
        enum class Kind { move, insert, remove, none };
        Kind kind = Kind::none;
        int index = 0;      // move: from; insert: at; remove: the item
        int insertion = 0;  // move: the gap, counted before the item is taken out

        static Outcome move(int from, int insertion) { return {Kind::move, from, insertion}; }
        static Outcome insert(int at) { return {Kind::insert, at, 0}; }
        static Outcome remove(int index) { return {Kind::remove, index, 0}; }
        static Outcome none() { return {}; }
        bool operator==(const Outcome&) const = default;
    };

    // A target moves to a neighbour's place only once the item has passed that neighbour's centre
    // by more than this.
    static constexpr double hysteresis = 6;

    std::vector<double> widths;
    double spacing = 0;
    std::optional<int> origin;
    double incomingWidth = 0;
    // When present, update keeps the target inside it.
    std::optional<ClosedRange> span;
    // A lifted item's final index, or an incoming item's insertion index; none when the item is
    // outside the row.
    std::optional<int> target;

    // An origin outside the widths is stored as none; the target starts at the origin.
    ReorderLayout(std::vector<double> widths, double spacing, std::optional<int> origin,
                  double incomingWidth = 0, std::optional<ClosedRange> span = std::nullopt);

    static std::vector<double> lefts(const std::vector<double>& widths, double spacing);
    static std::vector<double> mids(const std::vector<double>& widths, double spacing);
    std::vector<double> restMids() const { return mids(widths, spacing); }

    // The room the item needs in the row.
    double gap() const;
    int lastTarget() const;

    // The target for a position among the centres, keeping `current` while the position stays
    // within `hysteresis` of the centres around it.
    static int targetFor(double x, const std::vector<double>& mids, std::optional<int> current,
                         double hysteresis);
    // Moves the target for the dragged item's centre (lifted) or the pointer (incoming); outside
    // the row the target is none. Answers whether the target changed.
    bool update(double x, bool inside);
    // A copy with the target clamped to 0 … lastTarget (the span is not applied).
    ReorderLayout with(std::optional<int> target) const;
    void cancel() { target = origin; }

    // One horizontal shift per item; the lifted item's own is 0 (it follows the pointer).
    std::vector<double> offsets() const;
    double landingOffset() const;
    std::optional<double> landingX() const;
    std::optional<int> insertion() const;
    Outcome outcome() const;

    bool operator==(const ReorderLayout&) const = default;
};

}  // namespace vz
