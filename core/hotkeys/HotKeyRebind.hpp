#pragma once

#include <functional>
#include <optional>

#include "core/configuration/HotKey.hpp"

namespace vz {

// Moves a hot-key slot from its key to a new one. The new key is registered before the old one
// is released, so a refused new key never costs the working old one.
struct HotKeyRebind {
    template <class Handle>
    struct Outcome {
        std::optional<HotKey> hotKey;
        std::optional<Handle> ref;
        bool succeeded = false;

        bool operator==(const Outcome&) const = default;
    };

    template <class Handle>
    static Outcome<Handle> apply(
        const std::optional<HotKey>& current, const std::optional<Handle>& currentRef,
        const HotKey& next, const std::function<std::optional<Handle>(const HotKey&)>& registerKey,
        const std::function<void(const Handle&)>& unregisterKey) {
        if (current && currentRef && current->sameKeys(next)) {
            // Already held: take the new label over without touching the registration.
            return Outcome<Handle>{next, currentRef, true};
        }
        std::optional<Handle> handle = registerKey(next);
        if (!handle) {
            return Outcome<Handle>{current, currentRef, false};
        }
        if (currentRef) {
            unregisterKey(*currentRef);
        }
        return Outcome<Handle>{next, handle, true};
    }
};

}  // namespace vz
