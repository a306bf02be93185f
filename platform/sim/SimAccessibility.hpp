#pragma once

#include <memory>

#include "platform/api/Accessibility.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {

// The accessibility interface of a simulated desktop. Without trust every message answers
// apiDisabled. Each message to an element advances the desktop's clock by the element's delay
// (or its app's); when that delay is longer than the element reference's time limit, the clock
// advances by the limit and the call answers cannotComplete (a press still takes effect and is
// recorded as unanswered). A press that takes effect swaps in the element's toggle values.
// Elements of an app that has ended answer invalidUIElement.
class SimAccessibility final : public Accessibility {
  public:
    explicit SimAccessibility(std::shared_ptr<SimDesktop> desktop);

    const std::shared_ptr<SimDesktop>& desktop() const { return desktop_; }

    bool isProcessTrusted() const override;
    bool isProcessTrustedWithOptions(bool prompt) override;
    AXUIElement createApplication(std::int32_t pid) override;
    Expected<void, AXError> setMessagingTimeout(const AXUIElement& element, float seconds) override;
    Expected<std::int32_t, AXError> getPid(const AXUIElement& element) const override;
    Expected<std::optional<AXAttributeValue>, AXError> copyAttributeValue(
        const AXUIElement& element, std::string_view attribute) override;
    Expected<void, AXError> setAttributeValue(const AXUIElement& element,
                                              std::string_view attribute,
                                              const AXAttributeValue& value) override;
    Expected<void, AXError> performAction(const AXUIElement& element,
                                          std::string_view action) override;

  private:
    // The element a message goes to, after the trust and validity checks; the caller holds the
    // desktop's lock.
    Expected<SimElement*, AXError> target(const AXUIElement& element) const;
    // Advances the clock by the message's delay; false when the time limit ran out first.
    bool deliver(const AXUIElement& reference, const SimElement& element,
                 bool isAction = false) const;
    AXUIElement reference(const SimElement& element) const;

    std::shared_ptr<SimDesktop> desktop_;
};

}  // namespace vz
