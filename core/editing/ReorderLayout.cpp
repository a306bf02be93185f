/*
 * Computes where a dragged item would land among rest widths and how the other items slide. update
 * turns an x into a target through targetFor; offsets, landingX, insertion and outcome then read
 * that target together with origin. A lifted item's target is its final index, while an incoming
 * item's is an insertion gap, so each reader branches on origin.
 */
#include "core/editing/ReorderLayout.hpp"

#include <algorithm>

namespace vz {

namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

ReorderLayout::ReorderLayout(std::vector<double> widths, double spacing, std::optional<int> origin,
                             double incomingWidth, std::optional<ClosedRange> span)
    : widths(std::move(widths)), spacing(spacing), incomingWidth(incomingWidth), span(span) {
    // An out-of-range origin leaves origin and target none, so the item is treated as incoming.
    if (origin && *origin >= 0 && *origin < static_cast<int>(this->widths.size())) {
        this->origin = origin;
        target = origin;
    }
}

// Widths [40, 60] with spacing 8 give lefts [0, 48] and mids [20, 78].
std::vector<double> ReorderLayout::lefts(const std::vector<double>& widths, double spacing) {
    std::vector<double> out;
    out.reserve(widths.size());
    double left = 0;
    for (double width : widths) {
        out.push_back(left);
        left += width + spacing;
    }
    return out;
}

std::vector<double> ReorderLayout::mids(const std::vector<double>& widths, double spacing) {
    std::vector<double> out = lefts(widths, spacing);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] += widths[i] / 2;
    }
    return out;
}

double ReorderLayout::gap() const {
    return origin ? widths[at(*origin)] + spacing : incomingWidth + spacing;
}

int ReorderLayout::lastTarget() const {
    const int count = static_cast<int>(widths.size());
    // A lifted item's final index is at most count − 1; an incoming item may also go after the
    // last item, at gap count.
    return origin ? std::max(count - 1, 0) : count;
}

int ReorderLayout::targetFor(double x, const std::vector<double>& mids, std::optional<int> current,
                             double hysteresis) {
    const auto countBelow = [&](double limit) {
        return static_cast<int>(
            std::count_if(mids.begin(), mids.end(), [&](double mid) { return mid < limit; }));
    };
    if (!current) {
        return countBelow(x);
    }
    // With mids [20, 78] and current 0, x = 25 gives low 0 and high 1 and keeps 0, while x = 30
    // gives low 1 and moves to 1.
    const int low = countBelow(x - hysteresis);
    const int high = countBelow(x + hysteresis);
    if (*current < low) {
        return low;
    }
    if (*current > high) {
        return high;
    }
    return std::clamp(*current, 0, static_cast<int>(mids.size()));
}

bool ReorderLayout::update(double x, bool inside) {
    const auto before = target;
    if (!inside) {
        target.reset();
        return before.has_value();
    }
    std::vector<double> centres = restMids();
    if (origin) {
        // The lifted item's own centre is dropped, so counting the remaining centres below x
        // yields its final index.
        centres.erase(centres.begin() + *origin);
    }
    int t = targetFor(x, centres, before, hysteresis);
    t = std::min(std::max(t, 0), lastTarget());
    if (span) {
        t = std::max(t, span->lower);
        t = std::min(t, span->upper);
    }
    target = t;
    return !before || *before != t;
}

ReorderLayout ReorderLayout::with(std::optional<int> newTarget) const {
    ReorderLayout copy = *this;
    copy.target = newTarget ? std::optional(std::clamp(*newTarget, 0, lastTarget())) : std::nullopt;
    return copy;
}

std::vector<double> ReorderLayout::offsets() const {
    const int count = static_cast<int>(widths.size());
    std::vector<double> out(widths.size(), 0.0);
    // Incoming: every item from the target on slides right to open the gap.
    if (!origin) {
        if (target) {
            for (int i = *target; i < count; ++i) {
                out[at(i)] = incomingWidth + spacing;
            }
        }
        return out;
    }
    const int o = *origin;
    const double room = widths[at(o)] + spacing;
    // Lifted and outside the row: everything after the origin closes up the hole.
    if (!target) {
        for (int i = o + 1; i < count; ++i) {
            out[at(i)] = -room;
        }
    } else if (*target > o) {
        for (int i = o + 1; i <= *target && i < count; ++i) {
            out[at(i)] = -room;
        }
    } else if (*target < o) {
        for (int i = std::max(*target, 0); i < o; ++i) {
            out[at(i)] = room;
        }
    }
    return out;
}

double ReorderLayout::landingOffset() const {
    if (!origin || !target || *target == *origin) {
        return 0;
    }
    const int o = *origin;
    const int t = *target;
    const int count = static_cast<int>(widths.size());
    double sum = 0;
    // In that example the sum is 68 + 38 = 106, the left edge of the item's new place in [60, 30,
    // 40].
    if (t > o) {
        for (int i = o + 1; i <= t && i < count; ++i) {
            sum += widths[at(i)] + spacing;
        }
        return sum;
    }
    for (int i = std::max(t, 0); i < o; ++i) {
        sum += widths[at(i)] + spacing;
    }
    return -sum;
}

std::optional<double> ReorderLayout::landingX() const {
    if (!target) {
        return std::nullopt;
    }
    const auto left = lefts(widths, spacing);
    if (origin) {
        return left[at(*origin)] + landingOffset();
    }
    const int t = *target;
    if (widths.empty()) {
        return 0.0;
    }
    if (t < static_cast<int>(widths.size())) {
        return left[at(std::max(t, 0))];
    }
    return left.back() + widths.back() + spacing;
}

std::optional<int> ReorderLayout::insertion() const {
    if (!target) {
        return std::nullopt;
    }
    // Converts a final index into a gap counted before the item is taken out; origin 0 with target
    // 2 gives gap 3.
    if (origin && *origin < *target) {
        return *target + 1;
    }
    return *target;
}

ReorderLayout::Outcome ReorderLayout::outcome() const {
    if (!origin) {
        return target ? Outcome::insert(*target) : Outcome::none();
    }
    const int o = *origin;
    if (!target) {
        // A lifted item dropped outside the row is removed.
        return Outcome::remove(o);
    }
    if (*target == o) {
        return Outcome::none();
    }
    return Outcome::move(o, *target < o ? *target : *target + 1);
}

}  // namespace vz
