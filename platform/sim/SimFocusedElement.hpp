#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/api/FocusedElement.hpp"

namespace vz {

// Focused elements in memory, one per process. A process that was never described does not
// answer (cannotComplete), as with a process that is gone.
class SimFocusedElement final : public FocusedElement {
  public:
    struct Focus {
        // The answer to the focused-element read.
        std::int32_t focusError = success;
        ElementRead::Kind focusKind = ElementRead::Kind::element;
        // The answer to the subrole read of that element.
        std::int32_t subroleError = success;
        TextRead::Kind subroleKind = TextRead::Kind::none;
        std::string subrole;
    };

    Expected<ElementRead, std::int32_t> copyFocusedElement(std::int32_t pid,
                                                           float timeout) override;
    Expected<TextRead, std::int32_t> copySubrole(Element element, float timeout) override;

    void setFocus(std::int32_t pid, Focus focus);
    // A focused element with this subrole (none: an element without a subrole).
    void setSubrole(std::int32_t pid, const std::optional<std::string>& subrole);
    // No element has focus in the process.
    void setNoFocus(std::int32_t pid);
    // The process does not answer within any time limit.
    void setUnresponsive(std::int32_t pid);
    void forget(std::int32_t pid);

    // The time limits of the reads made so far, in order.
    std::vector<float> timeouts() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::int32_t, Focus> focus_;
    std::vector<float> timeouts_;
};

}  // namespace vz
