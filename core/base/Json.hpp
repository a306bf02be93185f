#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// Helpers for tolerant decoding and stable output of JSON records. Nothing here throws.
struct Json {
    // The deepest nesting of lists and objects read from outside. Nothing real comes near it; a
    // deeper text is refused, so no reader or writer recurses without a bound.
    static constexpr int maxDepth = 256;

    // Parses JSON text; none when it is not JSON or nests deeper than `maxDepth`.
    static std::optional<nlohmann::json> parse(std::string_view text);
    // Whether no list or object in the text opens deeper than `limit` levels (the text need not
    // be valid JSON; texts inside strings do not count).
    static bool nestsWithin(std::string_view text, int limit = maxDepth);
    // Compact text with object members in sorted key order; ill-formed UTF-8 becomes U+FFFD.
    static std::string dumpSorted(const nlohmann::json& json);
    // Indented text (two spaces) with sorted keys.
    static std::string dumpPretty(const nlohmann::json& json);

    // Members read strictly by type; none when absent or of another type. A Boolean is never a
    // number; an integer may be read from a number with no fraction that fits.
    static std::optional<std::string> string(const nlohmann::json& object, std::string_view key);
    static std::optional<bool> boolean(const nlohmann::json& object, std::string_view key);
    static std::optional<std::int64_t> integer(const nlohmann::json& object, std::string_view key);
    static std::optional<double> number(const nlohmann::json& object, std::string_view key);
    static const nlohmann::json* member(const nlohmann::json& object, std::string_view key);

    static std::optional<std::int64_t> asInteger(const nlohmann::json& value);
    static std::optional<std::vector<std::string>> asStringList(const nlohmann::json& value);

    // Decodes a list element by element: an element that `decodeOne` cannot read (it answers
    // none) is skipped and the rest are kept. A value that is not a list gives the empty list.
    template <class Decode>
    static auto decodeEach(const nlohmann::json& list, Decode&& decodeOne) {
        using Optional = decltype(decodeOne(list));
        std::vector<typename Optional::value_type> out;
        if (!list.is_array()) {
            return out;
        }
        out.reserve(list.size());
        for (const auto& element : list) {
            if (auto decoded = decodeOne(element)) {
                out.push_back(std::move(*decoded));
            }
        }
        return out;
    }
};

}  // namespace vz
