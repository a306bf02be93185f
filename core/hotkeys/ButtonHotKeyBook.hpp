#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/configuration/HotKey.hpp"
#include "core/hotkeys/ButtonTarget.hpp"

namespace vz {

// The per-button hot keys registered with the system right now: their ids, the keys the last
// sync could not register, and the way back from a pressed id to its button. Registering and
// releasing are handed in, so the book is a plain value over any kind of handle.
template <class Handle>
struct ButtonHotKeyBook {
    struct Live {
        HotKey hotKey;
        Handle ref;
        std::uint32_t id = 0;
        bool operator==(const Live&) const = default;
    };

    static constexpr std::uint32_t firstID = 1000;
    // Ids run up to this one and then start again at firstID.
    static constexpr std::uint32_t lastID = 101000;

    using Register = std::function<std::optional<Handle>(const HotKey&, std::uint32_t id)>;
    using Unregister = std::function<void(const Handle&)>;

    std::map<ButtonTarget, Live> live;
    std::map<ButtonTarget, HotKey> failed;
    // The last id handed out.
    std::uint32_t nextID = firstID;

    std::optional<ButtonTarget> target(std::uint32_t id) const {
        for (const auto& [target, entry] : live) {
            if (entry.id == id) {
                return target;
            }
        }
        return std::nullopt;
    }

    // Brings the registrations in line with the wanted keys. Keys that are already live stay as
    // they are; a changed key is registered under a fresh id before the old one is released, so
    // a refused new key leaves the old one working (and is listed in `failed`).
    void sync(const std::map<ButtonTarget, HotKey>& wanted, const Register& registerKey,
              const Unregister& unregisterKey) {
        for (auto it = live.begin(); it != live.end();) {
            if (!wanted.contains(it->first)) {
                unregisterKey(it->second.ref);
                it = live.erase(it);
            } else {
                ++it;
            }
        }
        failed.clear();
        std::vector<std::pair<ButtonTarget, HotKey>> order(wanted.begin(), wanted.end());
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.second.keyCode < b.second.keyCode;
        });
        for (const auto& [target, key] : order) {
            auto current = live.find(target);
            if (current != live.end() && current->second.hotKey.sameKeys(key)) {
                continue;
            }
            const std::uint32_t id = chooseID();
            std::optional<Handle> handle = registerKey(key, id);
            if (!handle) {
                failed.insert_or_assign(target, key);
                continue;
            }
            if (current != live.end()) {
                unregisterKey(current->second.ref);
            }
            live.insert_or_assign(target, Live{key, std::move(*handle), id});
        }
    }

    // Releases every live registration; ids go on from where they were.
    void clear(const Unregister& unregisterKey) {
        for (const auto& [target, entry] : live) {
            unregisterKey(entry.ref);
        }
        live.clear();
        failed.clear();
    }

    bool operator==(const ButtonHotKeyBook&) const = default;

  private:
    std::uint32_t chooseID() {
        do {
            nextID = nextID >= lastID ? firstID : nextID + 1;
        } while (std::any_of(live.begin(), live.end(),
                             [&](const auto& entry) { return entry.second.id == nextID; }));
        return nextID;
    }
};

}  // namespace vz
