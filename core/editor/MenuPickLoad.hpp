#pragma once

#include <cstdint>
#include <vector>

#include "core/editor/MenuPickEntry.hpp"

namespace vz {

// The state of an app's pick list.
struct MenuPickLoad {
    enum class Kind : std::uint8_t {
        // The menus were read; `entries` holds what they offer (possibly nothing).
        loaded,
        loading,
        notRunning,
        untrusted,
        // The read gave no result.
        failed,
    };

    Kind kind = Kind::loading;
    std::vector<MenuPickEntry> entries{};

    static MenuPickLoad loaded(std::vector<MenuPickEntry> entries) {
        return {Kind::loaded, std::move(entries)};
    }
    static MenuPickLoad loading() { return {Kind::loading, {}}; }
    static MenuPickLoad notRunning() { return {Kind::notRunning, {}}; }
    static MenuPickLoad untrusted() { return {Kind::untrusted, {}}; }
    static MenuPickLoad failed() { return {Kind::failed, {}}; }

    bool operator==(const MenuPickLoad&) const = default;
};

}  // namespace vz
