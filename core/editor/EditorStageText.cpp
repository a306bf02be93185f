#include "core/editor/EditorStageText.hpp"

#include <algorithm>
#include <cmath>

#include "core/design/WindowText.hpp"

namespace vz {

namespace {

std::string rounded(double points) {
    return std::to_string(static_cast<long long>(std::llround(points)));
}

}  // namespace

bool EditorStageText::isEmpty(const EditorCapacity::Report& report, int leading) {
    return leading == 0 && report.total == 0;
}

std::string EditorStageText::capacityLabel(const EditorCapacity::Report& report, int leading) {
    return WindowText::capacity(report.shown, report.total, leading, numberedPlaces,
                                report.overBudget);
}

std::string EditorStageText::capacityHelp(const EditorCapacity::Report& report, int leading) {
    if (isEmpty(report, leading)) {
        return "Add commands from below; the strip has six places.";
    }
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
    const int places = std::min(report.shown + leading, numberedPlaces);
    return std::to_string(places) + " of " + std::to_string(numberedPlaces) + " places, " +
           rounded(report.width) + " of " + rounded(report.budget) + " points of width used";
}

std::optional<int> EditorStageText::number(int index, int leading, bool shown) {
    if (!shown || leading + index > numberedPlaces - 1) {
        return std::nullopt;
    }
    return leading + index + 1;
}

std::optional<std::string> EditorStageText::dimmedNote(const EditorCapacity::Report& report) {
    if (report.shown >= report.total) {
        return std::nullopt;
    }
    const int dimmed = report.total - report.shown;
    return std::to_string(dimmed) + " dimmed command" + (dimmed == 1 ? "" : "s") +
           (report.overBudget < 1
                ? " won't show: the strip has six places. They fill in when a menu command is "
                  "missing."
                : " won't show: the strip runs out of width or places.");
}

std::optional<std::string> EditorStageText::pinsNote(int leading) {
    if (leading < 1) {
        return std::nullopt;
    }
    return std::to_string(leading) + " pin" + (leading == 1 ? " comes" : "s come") +
           " first on the real strip.";
}

std::string EditorStageText::slotHelp(const std::string& name,
                                      const std::optional<std::string>& problem, bool shown) {
    if (problem) {
        return name + ": not finished, " + *problem;
    }
    if (!shown) {
        return name + ": not shown, the strip is full";
    }
    return name + " · ⌥← ⌥→ move, ⌫ removes";
}

std::string EditorStageText::slotLabel(const std::string& name, int index, int count) {
    return name + ", place " + std::to_string(index + 1) + " of " + std::to_string(count);
}

std::string EditorStageText::slotValue(bool finished, bool shown) {
    if (!finished) {
        return "not finished";
    }
    return shown ? std::string() : "not shown, the strip is full";
}

}  // namespace vz
