#pragma once

#include <map>

#include "core/meeting/BrowserMeetingService.hpp"
#include "core/meeting/MeetingCommand.hpp"

namespace vz {

// The call controls found on a web meeting's page: at most one element (of the accessibility
// source's element type E) per command. Kept by the detector between a probe and a press.
template <class E>
struct BrowserControls {
    BrowserMeetingService service;
    std::map<MeetingCommand::Value, E> elements;

    const E* element(MeetingCommand command) const {
        auto found = elements.find(command);
        return found == elements.end() ? nullptr : &found->second;
    }

    bool operator==(const BrowserControls& other) const {
        return BrowserMeetingService::Value(service) ==
                   BrowserMeetingService::Value(other.service) &&
               elements == other.elements;
    }
};

}  // namespace vz
