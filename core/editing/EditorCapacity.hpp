#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/panel/StripLayout.hpp"

namespace vz {

// How many of an edited strip's places the live strip will show, by the live strip's own fitting
// rules: a count cap, a width budget, a per-button ceiling for the fit test and the choice of the
// app chip's style. Widths are in points.
struct EditorCapacity {
    EditorCapacity() = delete;

    // The width at which a place is tested for fitting; the real cap on the shown row is keyCap.
    static constexpr double testedWidthCeiling = StripMetrics::truncatedKeyWidth;

    struct Report {
        // How many places fit.
        int shown = 0;
        // How many places there are.
        int total = 0;
        // How many of the places left out are left out for lack of width.
        int overBudget = 0;
        // The width of the row that shows.
        double width = 0;
        // The common cap on the widest buttons that makes the row fit; none when it fits uncapped.
        std::optional<double> keyCap;
        double budget = 0;

        // The places left out by the count cap.
        int overCap() const;
        bool dropsSome() const { return shown < total; }

        bool operator==(const Report&) const = default;
    };

    // `leading` are the entries the strip shows before the places; they count against `cap`.
    static Report report(const std::vector<double>& widths, const std::vector<double>& leading,
                         int cap, double budget);
    // The same for the strip's maximum width and the app chip's name (none: no chip), trying the
    // chip in full, as an icon and not at all, as the live strip does. `measure` sets the name.
    static Report report(const std::vector<double>& widths, const std::vector<double>& leading,
                         int cap, double maxWidth, const std::optional<std::string>& appName,
                         const StripLayout::TextWidth& measure);
    // Whether inserting a place of width `adding` at `index` would leave some place off the strip.
    static bool insertionDrops(const std::vector<double>& widths, double adding, int index,
                               const std::vector<double>& leading, int cap, double budget);
};

}  // namespace vz
