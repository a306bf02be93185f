#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api/Screens.hpp"

namespace vz {

// The Dock's settings that keep a strip at the bottom clear of it.
struct DockSettings {
    // The screen edge the Dock sits at, stored by the Dock as its raw string.
    class Edge {
      public:
        enum Value { left, bottom, right };

        constexpr Edge(Value value = bottom) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static constexpr std::array<Value, 3> allCases() { return {left, bottom, right}; }
        static std::optional<Edge> fromRaw(std::string_view raw);
        std::string rawValue() const;

      private:
        Value value_;
    };

    Edge edge = Edge::bottom;
    bool autoHide = false;
    // Points; absent when the Dock gives none or a value that is not positive.
    std::optional<double> tileSize;

    // tileSize + 22 within 36…150 when a tile size is known, else 72.
    double estimatedHeight() const;

    // Reads "orientation", "autohide" and "tilesize" from the Dock's own domain; a missing domain
    // or a missing or unreadable key takes its default (bottom, off, no tile size).
    static DockSettings load(const std::optional<DockDomain>& domain);

    bool operator==(const DockSettings&) const = default;
};

}  // namespace vz
