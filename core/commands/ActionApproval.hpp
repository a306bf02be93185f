#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/base/Data.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/UUID.hpp"
#include "core/commands/ApprovalKeyProvider.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/CustomActionKind.hpp"
#include "core/configuration/HotKey.hpp"

namespace vz {

// The approvals of custom commands. A script, and a keystroke command whose keys can quit an app,
// lock the screen, log out or shut down, runs only once the user has approved exactly what it
// does; the approval is a keyed code (HMAC-SHA256 under the approval key) over the command's
// kind, payload and hot key, kept per command id under "actions.v1.approved". Anything that
// changes what the command does, or a record the key did not make, asks again. Usable from any
// thread; approving and pruning change the record one at a time.
class ActionApproval {
  public:
    static constexpr const char* key = "actions.v1.approved";

    // Whether a command asks before it runs, and why: it was never approved, what it does (or
    // its hot key) changed since it was, or no key is at hand to keep an approval (no keyring
    // answers), so it asks before every run.
    enum class Need { none, firstRun, changed, notKept };

    explicit ActionApproval(std::shared_ptr<ApprovalKeyProvider> keys) : keys_(std::move(keys)) {}

    // The signed bytes: the kind's raw value, 0x00, the payload (a keystroke's canonical text, or
    // "invalid:" and the payload when it does not decode), and with a hot key 0x00 and
    // "hotkey=<code>;<modifiers & 0x1B00>".
    static Data message(CustomActionKind kind, const std::string& payload,
                        const std::optional<HotKey>& hotKey);
    // Different lengths are unequal; otherwise every byte is compared, without an early exit.
    static bool constantTimeEqual(const Data& a, const Data& b);

    // The Base64 text of the code over the command's message; none without a key.
    std::optional<std::string> mac(const CustomAction& action,
                                   const std::optional<HotKey>& hotKey) const;
    // Shortcuts, links, apps and harmless keys never ask; otherwise a stored record must match,
    // under a key at hand.
    Need need(const CustomAction& action, const std::optional<HotKey>& hotKey,
              const Defaults& defaults) const;
    bool needsConfirmation(const CustomAction& action, const std::optional<HotKey>& hotKey,
                           const Defaults& defaults) const {
        return need(action, hotKey, defaults) != Need::none;
    }
    // Whether an approval can be kept (see `ApprovalKeyProvider::canKeep`).
    bool canKeep() const { return keys_ && keys_->canKeep(); }
    // Stores the record at once (nothing for commands that never ask, nothing without a key).
    void approve(const CustomAction& action, const std::optional<HotKey>& hotKey,
                 Defaults& defaults) const;
    // Keeps only the records of the given commands.
    static void prune(const std::set<UUID>& keeping, Defaults& defaults);

  private:
    // Whether the command is one that asks at all.
    static bool isGuarded(const CustomAction& action);

    std::shared_ptr<ApprovalKeyProvider> keys_;
};

}  // namespace vz
