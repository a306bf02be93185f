/*
 * Maps a scripting result to an outcome. A value is success, with "" when it has no text. The two
 * refusal numbers give denied, and every other error gives failed.
 */
#include "core/live/ScriptOutcome.hpp"

namespace vz {

ScriptOutcome ScriptOutcome::of(const MediaScripting::Result& result) {
    if (result) {
        return success(result->value_or(""));
    }
    const auto& number = result.error().number;
    if (number && (*number == notPermitted || *number == consentRequired)) {
        return denied();
    }
    return failed();
}

}  // namespace vz
