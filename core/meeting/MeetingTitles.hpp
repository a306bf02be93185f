#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/meeting/MeetingApp.hpp"
#include "core/meeting/MeetingCall.hpp"

namespace vz {

// The vocabulary by which a meeting app's menus are read: the titles of the items that mute,
// unmute, stop or start the video and leave, compared in a normal form without regard to case.
// English titles only. Pure; the tables are built once and never change.
struct MeetingTitles {
    MeetingTitles() = delete;

    // The kind of a meeting menu item.
    enum class Item : std::uint8_t { mute, unmute, stopVideo, startVideo, leave };

    using Titles = std::unordered_set<std::string>;
    // The normalised titles of one kind; the sets are disjoint.
    static const Titles& titles(Item kind);

    // Trimmed, lower-cased, trailing ellipses and periods dropped, and trimmed of blanks again.
    static std::string normalize(std::string_view title);
    // The kind of a whole title ("End Meeting for All" is none).
    static std::optional<Item> classify(std::string_view title);
    static bool isMeetingCommand(std::string_view title) { return classify(title).has_value(); }

    // The call read from the kinds of the enabled meeting items of one app's menus (any order,
    // repeats allowed): a leave item is enough; without one, both a microphone and a camera item
    // are needed.
    static std::optional<MeetingCall> call(MeetingApp app, std::int32_t pid,
                                           const std::vector<Item>& items);
};

}  // namespace vz
