#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vz {

// The face of a strip button made from a menu title: a short label and a system symbol chosen by
// the title's words.
struct ButtonFace {
    ButtonFace() = delete;

    static constexpr std::size_t maxLabelLength = 11;
    static constexpr std::size_t presetLabelLength = 12;
    static constexpr std::string_view fallbackSymbol = "command";

    // The title trimmed and without a trailing ellipsis, shortened to at most `max` characters
    // when `max` is more than 1: without a leading "Show ", else by whole words (trailing stop
    // words dropped), else cut with "…".
    static std::string label(std::string_view title, std::size_t max);
    // The symbol of the first entry of the symbol table that a word or phrase of the title hits;
    // `fallbackSymbol` when none does.
    static std::string symbol(std::string_view title);
    // The (word or phrase, symbol) pairs, in the order they are tried.
    static const std::vector<std::pair<std::string, std::string>>& symbolTable();
};

}  // namespace vz
