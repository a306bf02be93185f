#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The symbol picker's list of common symbol names and its filter. Whether a name exists on the
// system is the picker's to check.
struct SymbolSearch {
    SymbolSearch() = delete;

    // 88 names, in the order the picker shows them.
    static const std::vector<std::string>& common();
    // A symbol named in words, as tooltips and assistive technology give it ("Lightning bolt"
    // for "bolt"): every common name has words of its own, no two alike; any other name reads
    // as its parts ("arrow.up.circle" → "Arrow up circle").
    static std::string words(std::string_view name);
    // The names whose lower-cased form contains every word of the query (split at blanks and full
    // stops), in list order, at most `limit` of them; the first `limit` names for a query
    // without words.
    static std::vector<std::string> results(std::string_view query,
                                            const std::vector<std::string>& names,
                                            std::size_t limit);
};

}  // namespace vz
