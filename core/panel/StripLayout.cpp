/*
 * Turns measured text widths into button, app-chip and row widths, then fits a row by dropping
 * buttons until it fits a budget with every key compressed to truncatedKeyWidth. `fit` chooses
 * what to drop through dropIndex. `fitWithTrailing` calls `fit` once for each count of trailing
 * items, and `fitWithAppChip` calls `fitWithTrailing` with no chip, a full chip and an icon chip,
 * keeping the first that loses nothing that matters. keyCap then finds the common width cap under
 * which the kept row fits. Non-finite measurements become 0 before any arithmetic.
 */
#include "core/panel/StripLayout.hpp"

#include <algorithm>
#include <cmath>

#include "core/configuration/ButtonFace.hpp"

namespace vz {

namespace {

using M = StripMetrics;

// Two key paddings, the symbol and one part gap.
constexpr double keyChrome = 2 * M::keyPaddingH + M::iconSize.width + M::keyPartSpacing;
// The number badge and one part gap.
constexpr double badgeRoom = M::badgeSize.width + M::keyPartSpacing;
// The app icon and the gap before the name.
constexpr double chipIconRoom = M::appIconSize + M::appChipSpacing;

// A width that is not a finite number (a measurer that failed) cannot be laid out: it counts as
// nothing, so it neither keeps every button nor upsets the ordering of widths.
double measured(double width) {
    return std::isfinite(width) ? width : 0;
}

// Works on a copy, so keyCap can sort the widths without touching the caller's list.
std::vector<double> measured(std::vector<double> widths) {
    for (double& width : widths) {
        width = measured(width);
    }
    return widths;
}

bool hasName(const std::optional<std::string>& name) {
    return name && !name->empty();
}

// The index passed is the position in the list given, and that list shrinks between calls made by
// `fit`.
std::vector<double> widthsOf(const std::vector<StripButton>& buttons,
                             const StripLayout::ButtonWidth& width) {
    std::vector<double> out;
    out.reserve(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        out.push_back(measured(width(buttons[i], i)));
    }
    return out;
}

std::size_t priorityCount(const std::vector<StripButton>& buttons) {
    return static_cast<std::size_t>(
        std::count_if(buttons.begin(), buttons.end(), StripLayout::isPriority));
}

// The last button that passes the test, scanning from the end.
template <class Test>
std::optional<std::size_t> lastWhere(const std::vector<StripButton>& buttons, Test test) {
    // `i-- > 0` tests before it decrements, so the loop visits size-1 down to 0 and ends without
    // wrapping the unsigned index; an empty list yields nullopt.
    for (std::size_t i = buttons.size(); i-- > 0;) {
        if (test(buttons[i])) {
            return i;
        }
    }
    return std::nullopt;
}

// Picks the last plain button first, then the last with no preset slot and no pin (a context
// button), then the last unpinned one, and when every button is pinned the very last. `fit` calls
// it only with two or more buttons.
std::size_t dropIndex(const std::vector<StripButton>& buttons) {
    if (auto i = lastWhere(
            buttons, [](const StripButton& b) { return !b.presetSlot && !b.pin && !b.context; })) {
        return *i;
    }
    if (auto i = lastWhere(buttons, [](const StripButton& b) { return !b.presetSlot && !b.pin; })) {
        return *i;
    }
    if (auto i = lastWhere(buttons, [](const StripButton& b) { return !b.pin; })) {
        return *i;
    }
    return buttons.size() - 1;
}

}  // namespace

std::string StripLayout::shownLabel(const StripButton& button) {
    if (!button.label.empty()) {
        return button.label;
    }
    return ButtonFace::label(button.title, ButtonFace::maxLabelLength);
}

double StripLayout::labelWidth(const StripButton& button, bool monospaced,
                               const TextWidth& measure) {
    return measured(measure(shownLabel(button), M::labelFont(monospaced)));
}

bool StripLayout::reservesNumber(const StripButton& button, std::size_t index) {
    return index < numberedKeys && button.enabled;
}

double StripLayout::measuredWidth(const StripButton& button, std::size_t index, bool monospaced,
                                  const TextWidth& measure) {
    return buttonWidth(labelWidth(button, monospaced, measure), reservesNumber(button, index),
                       button.pin.has_value());
}

// Example: a label 40.3 wide with a badge gives ceil 41, plus keyChrome 2*10+18+6 = 44, plus
// badgeRoom 8+6 = 14, so 99, which is above the 52 minimum.
double StripLayout::buttonWidth(double labelWidth, bool badge, bool /*pinned*/) {
    return std::max(std::ceil(measured(labelWidth)) + keyChrome + (badge ? badgeRoom : 0),
                    M::minimumKeyWidth);
}

double StripLayout::appChipNameWidth(const std::optional<std::string>& name, bool monospaced,
                                     const TextWidth& measure) {
    if (!hasName(name)) {
        return 0;
    }
    // The name is rounded up to whole points and capped at 104.
    return std::min(std::ceil(measured(measure(*name, M::appNameFont(monospaced)))),
                    M::appChipNameMaxWidth);
}

double StripLayout::appChipWidth(const std::optional<std::string>& name, ChipStyle style,
                                 const TextWidth& measure) {
    switch (style) {
        case ChipStyle::full:
            if (hasName(name)) {
                // Reads the process-wide monospace switch rather than taking a parameter. Full
                // chip: the name width plus the 30-point icon and the 8-point gap; with no name it
                // shrinks to the icon alone.
                return appChipNameWidth(name, M::monospacedLabels, measure) + chipIconRoom;
            }
            return M::appIconSize;
        case ChipStyle::icon:
            return M::appIconSize;
        case ChipStyle::none:
            return 0;
    }
    return 0;
}

double StripLayout::appChipSlot(const std::optional<std::string>& name, ChipStyle style,
                                const TextWidth& measure) {
    // The 12-point group gap is added only when a chip shows.
    if (style == ChipStyle::none) {
        return 0;
    }
    return appChipWidth(name, style, measure) + M::groupSpacing;
}

// Example: widths {100, 200} with cap 150 give 16 + 100 + 150 + 6 = 272; without a cap they give
// 322.
double StripLayout::stripWidth(const std::vector<double>& widths, std::optional<double> cap) {
    double total = 2 * M::chromePadding;
    if (widths.empty()) {
        return total;
    }
    for (double w : widths) {
        total += cap ? std::min(measured(w), *cap) : measured(w);
    }
    // The empty case returned above, so size() - 1 cannot wrap here.
    return total + M::buttonSpacing * static_cast<double>(widths.size() - 1);
}

double StripLayout::compressedWidth(const std::vector<double>& widths) {
    return stripWidth(widths, M::truncatedKeyWidth);
}

double StripLayout::trailingWidth(int icons) {
    // One icon: 32 + 12 = 44; two: 64 + 12 + 6 = 82; three: 96 + 12 + 12 = 120.
    if (icons < 1) {
        return 0;
    }
    const double n = icons;
    return n * searchButtonWidth + M::groupSpacing + (n - 1) * M::buttonSpacing;
}

double StripLayout::rowBudget(double maxWidth) {
    // With 840 this gives 840 - 44 = 796, which is defaultRowBudget.
    return maxWidth - trailingWidth(1);
}

double StripLayout::maxWidth(double visibleWidth) {
    // Leaves 48 points at each side, but a narrow screen still gets up to 620 (or its width less
    // 16 when smaller), and never more than 840. Examples: 1440 gives 840; 700 gives max(604, 620)
    // = 620; 500 gives max(404, 484) = 484.
    return std::min(capWidth, std::max(visibleWidth - 2 * screenMargin,
                                       std::min(visibleWidth - 16, floorWidth)));
}

std::optional<double> StripLayout::keyCap(const std::vector<double>& widths, double budget) {
    // Half a point of slack absorbs rounding in both fit tests.
    constexpr double slack = 0.5;
    if (widths.empty()) {
        return std::nullopt;
    }
    // No cap when the row fits as measured, nor when even compressing every key to 112 cannot make
    // it fit.
    if (stripWidth(widths, std::nullopt) <= budget + slack) {
        return std::nullopt;
    }
    if (compressedWidth(widths) > budget + slack) {
        return std::nullopt;
    }
    // The room left for the key bodies alone, once padding and gaps are taken off.
    double room =
        budget - (2 * M::chromePadding + M::buttonSpacing * static_cast<double>(widths.size() - 1));
    std::vector<double> sorted = measured(widths);
    std::sort(sorted.begin(), sorted.end());
    // Walks the widths from the smallest up: a key that fits within an even share of the room
    // keeps its width, and the first that does not sets the cap to the room divided among the keys
    // left, floored and never below 112. Example: {100, 200, 300} with room 450: 100*3 <= 450
    // leaves 350; 200*2 > 350 gives cap 175.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double smallest = sorted[i];
        const double remaining = static_cast<double>(sorted.size() - i);
        if (smallest * remaining > room) {
            return std::max(std::floor(room / remaining), M::truncatedKeyWidth);
        }
        room -= smallest;
    }
    return std::nullopt;
}

bool StripLayout::isPriority(const StripButton& button) {
    return button.pin || button.presetSlot || button.context;
}

std::vector<StripButton> StripLayout::fit(const std::vector<StripButton>& buttons, double budget,
                                          const ButtonWidth& width) {
    std::vector<StripButton> list = buttons;
    // Widths are measured again after every drop: a button that moves into the first six
    // positions may gain its number reservation.
    while (list.size() >= 2 && compressedWidth(widthsOf(list, width)) > budget) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(dropIndex(list)));
    }
    return list;
}

StripLayout::SearchFit StripLayout::fitWithSearch(const std::vector<StripButton>& buttons,
                                                  double maxWidth, const ButtonWidth& width) {
    // No live chips and no reserved width, so only the search button is weighed against the plain
    // fit.
    Fitted fitted = fitWithTrailing(buttons, 0, 0, maxWidth, width);
    return {std::move(fitted.buttons), fitted.showsSearch};
}

StripLayout::Fitted StripLayout::fitWithTrailing(const std::vector<StripButton>& buttons,
                                                 int liveChips, double reserved, double maxWidth,
                                                 const ButtonWidth& width) {
    const double budget = maxWidth - reserved;
    // The fit with no trailing items; its priority count is what any layout with trailing items
    // must keep.
    std::vector<StripButton> base = fit(buttons, budget, width);
    const std::size_t priorities = priorityCount(base);
    // Tries the most live chips first, down to none, each time also paying for the search button
    // (chips + 1 items); a negative liveChips counts as 0. Example: budget 796 with 2 chips tries
    // room 676, then 714, then 752.
    for (int chips = std::max(liveChips, 0); chips >= 0; --chips) {
        const double room = budget - trailingWidth(chips + 1);
        std::vector<StripButton> candidate = fit(buttons, room, width);
        if (priorityCount(candidate) >= priorities) {
            const auto cap = keyCap(widthsOf(candidate, width), room);
            return {std::move(candidate), true, chips, ChipStyle::none, cap, room};
        }
    }
    // No count kept every priority button, so neither search nor chips show, and the cap is taken
    // against the whole budget.
    const auto cap = keyCap(widthsOf(base, width), budget);
    return {std::move(base), false, 0, ChipStyle::none, cap, budget};
}

StripLayout::Fitted StripLayout::fitWithAppChip(const std::vector<StripButton>& buttons,
                                                int liveChips,
                                                const std::optional<std::string>& chipName,
                                                double reserved, double maxWidth,
                                                const ButtonWidth& width,
                                                const TextWidth& measure) {
    Fitted base = fitWithTrailing(buttons, liveChips, reserved, maxWidth, width);
    // A chip may not cost the search button when the chip-less layout shows it.
    const auto keepsSearch = [&](const Fitted& candidate) {
        return candidate.showsSearch || !base.showsSearch;
    };

    Fitted full = fitWithTrailing(buttons, liveChips,
                                  reserved + appChipSlot(chipName, ChipStyle::full, measure),
                                  maxWidth, width);
    // The full chip wins only when it drops no buttons, keeps search, and leaves any key cap at
    // 128 or more.
    if (full.buttons.size() >= base.buttons.size() && keepsSearch(full) &&
        (!full.keyCap || *full.keyCap >= M::comfortableKeyWidth)) {
        full.chip = ChipStyle::full;
        return full;
    }

    Fitted icon = fitWithTrailing(buttons, liveChips,
                                  reserved + appChipSlot(chipName, ChipStyle::icon, measure),
                                  maxWidth, width);
    // The icon chip is looser: it may drop buttons as long as it keeps search and loses no
    // priority button.
    if (keepsSearch(icon) && (icon.buttons.size() >= base.buttons.size() ||
                              priorityCount(icon.buttons) >= priorityCount(base.buttons))) {
        icon.chip = ChipStyle::icon;
        return icon;
    }
    return base;
}

}  // namespace vz
