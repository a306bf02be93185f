#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/panel/StripMetrics.hpp"

namespace vz {

// Measures strip buttons and fits a row into the width the panel allows: which buttons are
// dropped and in which order, whether the search button and how many live chips trail the row,
// how the app chip shows, and the common width cap of the widest keys. Widths are in points; a
// width that is not a finite number counts as 0.
struct StripLayout {
    StripLayout() = delete;

    // The typographic width of a text set in a font (not rounded). The views supply it.
    using TextWidth = std::function<double(std::string_view text, const StripMetrics::Font& font)>;
    // The width of a button at a 0-based position of the row being fitted.
    using ButtonWidth = std::function<double(const StripButton& button, std::size_t index)>;

    // How the app chip shows.
    enum class ChipStyle { full, icon, none };

    struct Fitted {
        // The buttons that stay, in the order they were given.
        std::vector<StripButton> buttons;
        bool showsSearch = false;
        int liveChips = 0;
        ChipStyle chip = ChipStyle::none;
        // The common width cap of the keys; absent when they fit as measured or when no cap of
        // `truncatedKeyWidth` or more makes them fit.
        std::optional<double> keyCap;
        // The largest row width the buttons may take.
        double budget = 0;

        bool showsAppChip() const { return chip != ChipStyle::none; }
        bool operator==(const Fitted&) const = default;
    };

    struct SearchFit {
        std::vector<StripButton> buttons;
        bool showsSearch = false;
        bool operator==(const SearchFit&) const = default;
    };

    // The widest the strip may be.
    static constexpr double capWidth = 840;
    // The default maximum strip width (the constant called `maxWidth` where the function of the
    // same name is not meant).
    static constexpr double defaultMaxWidth = 840;
    static constexpr double screenMargin = 48;
    static constexpr double floorWidth = 620;
    // Every trailing item (the search button and each live chip) is counted at this width.
    static constexpr double searchButtonWidth = 32;
    // `rowBudget` of the default maximum width.
    static constexpr double defaultRowBudget = 796;
    // Keys below this 0-based position keep room for a number badge.
    static constexpr std::size_t numberedKeys = 6;

    // The button's own label, or the short label made of its title.
    static std::string shownLabel(const StripButton& button);
    static double labelWidth(const StripButton& button, bool monospaced, const TextWidth& measure);
    // An enabled key among the first six keeps room for its number badge.
    static bool reservesNumber(const StripButton& button, std::size_t index);
    static double measuredWidth(const StripButton& button, std::size_t index, bool monospaced,
                                const TextWidth& measure);
    static double measuredWidth(const StripButton& button, std::size_t index,
                                const TextWidth& measure) {
        return measuredWidth(button, index, StripMetrics::monospacedLabels, measure);
    }
    // The same rule for a label width already measured; the pin does not change the width.
    static double buttonWidth(double labelWidth, bool badge, bool pinned);

    // App chip widths; an absent and an empty name behave alike.
    static double appChipNameWidth(const std::optional<std::string>& name, bool monospaced,
                                   const TextWidth& measure);
    static double appChipWidth(const std::optional<std::string>& name, ChipStyle style,
                               const TextWidth& measure);
    // The room the chip takes in the row, with its group gap.
    static double appChipSlot(const std::optional<std::string>& name, ChipStyle style,
                              const TextWidth& measure);

    // 16 for no keys, else 16 + the keys (each lowered to the cap) + 6 between neighbours.
    static double stripWidth(const std::vector<double>& widths, std::optional<double> cap);
    // The row with every key lowered to `truncatedKeyWidth`.
    static double compressedWidth(const std::vector<double>& widths);
    // Trailing items 32 wide, 6 apart, after one group gap; 0 for none.
    static double trailingWidth(int icons);
    // The buttons' budget when only the search button trails.
    static double rowBudget(double maxWidth);
    // The strip's maximum width for the width a screen leaves it.
    static double maxWidth(double visibleWidth);
    // The largest common cap, in whole points and never below 112, under which the row fits.
    static std::optional<double> keyCap(const std::vector<double>& widths, double budget);

    // A priority button is pinned, fills a preset slot or carries a context action.
    static bool isPriority(const StripButton& button);

    // Drops buttons until the compressed row fits the budget: plain buttons from the end first,
    // then context buttons, then preset-slot buttons, then pinned ones; never the last button.
    static std::vector<StripButton> fit(const std::vector<StripButton>& buttons, double budget,
                                        const ButtonWidth& width);
    static SearchFit fitWithSearch(const std::vector<StripButton>& buttons, double maxWidth,
                                   const ButtonWidth& width);
    // Adds the search button and up to `liveChips` live chips as long as they cost no priority
    // button.
    static Fitted fitWithTrailing(const std::vector<StripButton>& buttons, int liveChips,
                                  double reserved, double maxWidth, const ButtonWidth& width);
    // As `fitWithTrailing`, with the app chip in full or as an icon when it costs nothing that
    // matters.
    static Fitted fitWithAppChip(const std::vector<StripButton>& buttons, int liveChips,
                                 const std::optional<std::string>& chipName, double reserved,
                                 double maxWidth, const ButtonWidth& width,
                                 const TextWidth& measure);
};

}  // namespace vz
