#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/api/Expected.hpp"

namespace vz {

// Scripting of other apps from inside this process: whether an app with a bundle id runs, and
// running one script text (compiled and executed here, without starting another process). Both
// may be called from any thread; `run` blocks its caller until the script has finished, so the
// caller runs it off the main thread.
class MediaScripting {
  public:
    // Why a script did not run: the error number the scripting system reported, none when the
    // script could not be made from its text or the report held no number. The home platform's
    // numbers: -1743 (sending events to that app is not permitted) and -1744 (sending would need
    // the user's consent) mean the user or the system refused this program's automation.
    struct ScriptError {
        std::optional<std::int64_t> number;
        bool operator==(const ScriptError&) const = default;
    };

    // The script's result as text; none when the result has no text form.
    using Result = Expected<std::optional<std::string>, ScriptError>;

    virtual ~MediaScripting() = default;

    // Whether an app with this bundle id runs and has not ended.
    virtual bool isRunning(const std::string& bundleID) const = 0;
    // Compiles and runs the script, and waits for it.
    virtual Result run(const std::string& source) = 0;
    // The name of the player that answers for this bundle id, when on this desktop another app
    // stands in for the one the bundle id names; none when the app itself answers, or none runs.
    // Blocks like `run`.
    virtual std::optional<std::string> playerName(const std::string& /*bundleID*/) const {
        return std::nullopt;
    }
};

}  // namespace vz
