#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Accessibility.hpp"

namespace vz {

// The addresses of the pages a browser's windows show, read from the browser's accessibility:
// in each window (at most `maxWindows`), the first web document found in document order — the
// active tab's — within `maxElements` objects and `maxDepth` levels, not descending into tool
// bars, buttons, texts and the like. Works over an accessibility that reads pages
// (AtspiWebAccessibility); blocks its caller.
class AtspiBrowserTabs {
  public:
    static constexpr std::size_t maxWindows = 20;
    static constexpr std::size_t maxElements = 400;
    static constexpr int maxDepth = 14;

    struct Answer {
        enum class Kind : std::uint8_t {
            // The browser's windows were read: these addresses (none without windows or pages).
            addresses,
            // The browser's accessibility is off: it is not on the bus, or offers no objects.
            accessibilityOff,
            // Reading failed, or did not end within the time limit.
            failed,
        };
        Kind kind = Kind::failed;
        std::vector<std::string> addresses{};
        bool operator==(const Answer&) const = default;
    };

    explicit AtspiBrowserTabs(std::shared_ptr<Accessibility> pages);

    // The active tabs' addresses of the browser process `pid`, within `timeout` seconds.
    Answer activeTabAddresses(std::int32_t pid, double timeout) const;

  private:
    std::shared_ptr<Accessibility> pages_;
};

}  // namespace vz
