/*
 * Estimates how many places of an edited strip the live strip would show. Places are appended
 * after the leading entries one at a time, each tested at no more than the ceiling width, until
 * the count cap is reached or the row outgrows the budget. The second report first subtracts the
 * chrome allowance from the maximum width. It then tries a full app chip, then an icon-only chip,
 * then no chip, and returns the first acceptable result. insertionDrops runs the same count with
 * one extra place.
 */
#include "core/editing/EditorCapacity.hpp"

#include <algorithm>

namespace vz {

namespace {

using M = StripMetrics;

// Room the app chip's icon takes with its group gap; the full chip adds the name and its inset.
constexpr double chipIconSlot = M::appIconSize + M::groupSpacing;
constexpr double chipNameInset = 38;
// The strip's chrome around the buttons that the row budget leaves out.
constexpr double chromeAllowance = 44;

// Fit-test width: padding on both sides, each width capped at the ceiling, and one spacing between
// each pair of neighbours, so three buttons add two spacings.
double testedWidth(const std::vector<double>& row) {
    double total = 2 * M::chromePadding;
    for (double w : row) {
        total += std::min(w, EditorCapacity::testedWidthCeiling);
    }
    if (!row.empty()) {
        total += M::buttonSpacing * static_cast<double>(row.size() - 1);
    }
    return total;
}

bool acceptableWithoutChip(const EditorCapacity::Report& report) {
    return !report.dropsSome() || report.overBudget == 0;
}

}  // namespace

// The places neither shown nor dropped for width are the ones the count cap left out. The result
// never goes below zero.
int EditorCapacity::Report::overCap() const {
    return std::max(total - shown - overBudget, 0);
}

EditorCapacity::Report EditorCapacity::report(const std::vector<double>& widths,
                                              const std::vector<double>& leading, int cap,
                                              double budget) {
    Report out;
    out.total = static_cast<int>(widths.size());
    out.budget = budget;
    std::vector<double> row = leading;
    std::size_t next = 0;
    // Leading entries use up part of the cap first. A place stays only if the row including it
    // still fits the budget.
    while (static_cast<int>(row.size()) < cap && next < widths.size()) {
        row.push_back(widths[next]);
        if (budget < testedWidth(row)) {
            row.pop_back();
            // After the first place that does not fit, the rest count as over budget, but no more
            // than the room left under the cap. Example: cap 6, 1 leading, 3 shown, 10 total gives
            // room 2, so overBudget is 2 and overCap is 5.
            const int room = std::max(cap - static_cast<int>(leading.size()) - out.shown, 0);
            out.overBudget = std::min(room, out.total - out.shown);
            break;
        }
        ++out.shown;
        ++next;
    }
    // keyCap and width are computed from the row that fitted, using the real widths rather than
    // the capped test widths.
    out.keyCap = StripLayout::keyCap(row, budget);
    out.width = StripLayout::stripWidth(row, out.keyCap);
    return out;
}

EditorCapacity::Report EditorCapacity::report(const std::vector<double>& widths,
                                              const std::vector<double>& leading, int cap,
                                              double maxWidth,
                                              const std::optional<std::string>& appName,
                                              const StripLayout::TextWidth& measure) {
    const double base = maxWidth - chromeAllowance;
    if (appName) {
        // An empty name reserves only the icon slot, so the full try then costs the same as the
        // icon try.
        const double chip = appName->empty() ? chipIconSlot
                                             : StripLayout::appChipNameWidth(
                                                   appName, M::monospacedLabels, measure) +
                                                   chipNameInset + M::groupSpacing;
        Report full = report(widths, leading, cap, base - chip);
        // With a keyCap, the full chip is kept only if the capped buttons stay at least the
        // comfortable width and no place is dropped for width. Without a keyCap, it is kept if no
        // place is dropped for width.
        const bool comfortable = full.keyCap && *full.keyCap >= M::comfortableKeyWidth;
        const bool acceptable = full.keyCap
                                    ? comfortable && (!full.dropsSome() || full.overBudget == 0)
                                    : acceptableWithoutChip(full);
        if (acceptable) {
            return full;
        }
        Report icon = report(widths, leading, cap, base - chipIconSlot);
        if (acceptableWithoutChip(icon)) {
            return icon;
        }
    }
    return report(widths, leading, cap, base);
}

bool EditorCapacity::insertionDrops(const std::vector<double>& widths, double adding, int index,
                                    const std::vector<double>& leading, int cap, double budget) {
    std::vector<double> inserted = widths;
    // The index is clamped into 0 to size, so a negative index inserts first and a too-large one
    // inserts last.
    const int at = std::clamp(index, 0, static_cast<int>(widths.size()));
    inserted.insert(inserted.begin() + at, adding);
    const Report r = report(inserted, leading, cap, budget);
    return r.shown < r.total;
}

}  // namespace vz
