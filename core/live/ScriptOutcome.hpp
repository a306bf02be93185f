#pragma once

#include <cstdint>
#include <string>

#include "platform/api/MediaScripting.hpp"

namespace vz {

// How one script to a music player went: it ran (with its result as text, "" when the result
// has no text form), the system refused this program's automation of the player, or it failed
// otherwise.
struct ScriptOutcome {
    enum class Kind : std::uint8_t { success, denied, failed };

    Kind kind = Kind::failed;
    std::string text{};

    static ScriptOutcome success(std::string text) { return {Kind::success, std::move(text)}; }
    static ScriptOutcome denied() { return {Kind::denied, {}}; }
    static ScriptOutcome failed() { return {Kind::failed, {}}; }

    // The error numbers of a refusal: sending events to the app is not permitted (-1743), or
    // would need the user's consent (-1744).
    static constexpr std::int64_t notPermitted = -1743;
    static constexpr std::int64_t consentRequired = -1744;

    // The outcome of a script run: a refusal's numbers give `denied`; any other error, with a
    // number or without, `failed`.
    static ScriptOutcome of(const MediaScripting::Result& result);

    bool operator==(const ScriptOutcome&) const = default;
};

}  // namespace vz
