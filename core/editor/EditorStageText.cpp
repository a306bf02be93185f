/*
 * Builds the strip editor stage's sentences, visible and spoken, from an EditorCapacity::Report
 * (shown, total, overBudget, width, budget) and the counts of buttons the real strip puts ahead of
 * the edited ones. The capacity texts share isEmpty, so an empty strip gets the "add commands"
 * help and an empty accessibility value. The dimmed note and the per-place reason share `ahead` to
 * name what fills the six numbered places first. Widths are rounded to whole points wherever they
 * are written, and nothing is kept between calls.
 */
#include "core/editor/EditorStageText.hpp"

#include <algorithm>
#include <cmath>

#include "core/design/WindowText.hpp"

namespace vz {

namespace {

// std::llround rounds halves away from zero, so 151.5 gives "152" and 151.4 gives "151"; going
// through long long keeps decimals out of the text.
std::string rounded(double points) {
    return std::to_string(static_cast<long long>(std::llround(points)));
}

}  // namespace

// Leading buttons alone make the strip non-empty, even with no edited places.
bool EditorStageText::isEmpty(const EditorCapacity::Report& report, int leading) {
    return leading == 0 && report.total == 0;
}

// The wording comes from WindowText::capacity, with numberedPlaces passed as the place limit.
std::string EditorStageText::capacityLabel(const EditorCapacity::Report& report, int leading) {
    return WindowText::capacity(report.shown, report.total, leading, numberedPlaces,
                                report.overBudget);
}

std::string EditorStageText::capacityHelp(const EditorCapacity::Report& report, int leading) {
    if (isEmpty(report, leading)) {
        return "Add commands from below; the strip has six places.";
    }
    // Rounded once and used twice, so both mentions of the budget agree.
    const std::string budget = rounded(report.budget);
    return "Two limits: the strip has six places, and on this display its commands share " +
           budget +
           " points of width beside the app and the search key. Long names are shortened before "
           "a command is left out. The bar shows width: " +
           rounded(report.width) + " of " + budget + " points.";
}

std::string EditorStageText::capacityValue(const EditorCapacity::Report& report, int leading) {
    if (isEmpty(report, leading)) {
        return {};
    }
    // Leading buttons count as places too, capped at six: 4 leading and 3 shown give 6, not 7.
    const int places = std::min(report.shown + leading, numberedPlaces);
    return std::to_string(places) + " of " + std::to_string(numberedPlaces) + " places, " +
           rounded(report.width) + " of " + rounded(report.budget) + " points of width used";
}

// Worked: leading 2, index 3 gives 5, which is within 0…5, so the badge is 6; index 4 gives 6,
// past the last numbered place, so no badge. A hidden place never gets one.
std::optional<int> EditorStageText::number(int index, int leading, bool shown) {
    if (!shown || leading + index > numberedPlaces - 1) {
        return std::nullopt;
    }
    return leading + index + 1;
}

std::optional<std::string> EditorStageText::dimmedNote(const EditorCapacity::Report& report,
                                                       int commands, int pins) {
    // No note when every place shows; shown above total is treated the same way.
    if (report.shown >= report.total) {
        return std::nullopt;
    }
    const int dimmed = report.total - report.shown;
    std::string reason;
    // The reason is picked in order: places lost to width first, then leading commands and pins
    // that fill all six places, else the plain six-place limit.
    if (report.overBudget >= 1) {
        reason = "the strip runs out of width or places.";
    } else if (commands + pins >= numberedPlaces) {
        reason = ahead(commands, pins) + " that come first take all six places.";
    } else {
        reason = "the strip has six places. They fill in when a menu command is missing.";
    }
    // Worked: 1 dimmed gives "1 dimmed command won't show: …", 3 give "3 dimmed commands …".
    return std::to_string(dimmed) + " dimmed command" + (dimmed == 1 ? "" : "s") +
           " won't show: " + reason;
}

std::optional<std::string> EditorStageText::aheadNote(int commands, int pins) {
    const auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // Counts of zero or below are treated as nothing coming first.
    if (commands < 1 && pins < 1) {
        return std::nullopt;
    }
    std::string first;
    if (commands >= 1) {
        first = counted(commands, "custom command", "custom commands");
    }
    // Worked: 2 commands and 1 pin give "2 custom commands and 1 pin come first on the real
    // strip."; 1 pin alone gives "1 pin comes first …".
    if (pins >= 1) {
        first += (first.empty() ? "" : " and ") + counted(pins, "pin", "pins");
    }
    const bool one = commands + pins == 1;
    return first + (one ? " comes" : " come") + " first on the real strip.";
}

std::optional<std::string> EditorStageText::hiddenReason(const EditorCapacity::Report& report,
                                                         int rank, int commands, int pins) {
    // Ranks are split into three bands. Worked: shown 4, overBudget 2: ranks 0–3 show, ranks 4 and
    // 5 run out of width, rank 6 and later run out of places.
    if (rank < report.shown) {
        return std::nullopt;
    }
    if (rank < report.shown + report.overBudget) {
        return "the strip runs out of width";
    }
    if (commands + pins >= numberedPlaces) {
        return ahead(commands, pins) + " that come first take all six places";
    }
    return "the strip is full";
}

// Both callers reach this only when commands plus pins is at least six, so at least one count is
// positive.
std::string EditorStageText::ahead(int commands, int pins) {
    if (commands >= 1 && pins >= 1) {
        return "the custom commands and pins";
    }
    return commands >= 1 ? "the custom commands" : "the pins";
}

std::string EditorStageText::slotHelp(const std::string& name,
                                      const std::optional<std::string>& problem,
                                      const std::optional<std::string>& hidden) {
    // An unfinished place reports its problem even when it would also be hidden.
    if (problem) {
        return name + ": not finished, " + *problem;
    }
    if (hidden) {
        return name + ": not shown, " + *hidden;
    }
    return name + " · ⌥← ⌥→ move, ⌫ removes";
}

std::string EditorStageText::slotLabel(const std::string& name, int index, int count) {
    // `index` is zero-based; the label counts from 1.
    return name + ", place " + std::to_string(index + 1) + " of " + std::to_string(count);
}

// A finished place that shows has an empty value.
std::string EditorStageText::slotValue(bool finished, const std::optional<std::string>& hidden) {
    if (!finished) {
        return "not finished";
    }
    return hidden ? "not shown, " + *hidden : std::string();
}

}  // namespace vz
