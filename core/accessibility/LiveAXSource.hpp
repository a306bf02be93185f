#pragma once

#include <memory>

#include "core/accessibility/AXSource.hpp"
#include "platform/api/Accessibility.hpp"

namespace vz {

// The source over the desktop's accessibility interface. It keeps no elements and no cache and
// may be used from any thread; each call blocks for at most about `timeout` per message, so
// callers run it off the main thread. Before every call that messages another process it sets
// its own time limit on the element, so sources with different limits never disturb each other.
// Texts are put in Unicode normal form C as they arrive.
class LiveAXSource final : public AXSource<AXUIElement> {
  public:
    // `ownPid` is this program's process id, whose menus are never read.
    LiveAXSource(std::shared_ptr<Accessibility> accessibility, std::int32_t ownPid, float timeout);

    // The messaging time limit in seconds.
    float timeout;

    bool isTrusted() const override;
    AXUIElement application(std::int32_t pid) const override;
    std::optional<std::int32_t> owner(const AXUIElement& element) const override;
    std::optional<std::string> string(const AXUIElement& element,
                                      std::string_view attribute) const override;
    std::optional<bool> boolean(const AXUIElement& element,
                                std::string_view attribute) const override;
    std::optional<std::int64_t> integer(const AXUIElement& element,
                                        std::string_view attribute) const override;
    std::optional<AXUIElement> element(const AXUIElement& element,
                                       std::string_view attribute) const override;
    std::optional<std::vector<AXUIElement>> elements(const AXUIElement& element,
                                                     std::string_view attribute) const override;
    std::optional<std::int64_t> rangeLength(const AXUIElement& element,
                                            std::string_view attribute) const override;
    bool press(const AXUIElement& element) const override;
    AXPressOutcome pressOutcome(const AXUIElement& element) const override;
    std::optional<std::string> url(const AXUIElement& element,
                                   std::string_view attribute) const override;
    AXSetOutcome setBool(const AXUIElement& element, std::string_view attribute,
                         bool value) const override;
    std::optional<std::int32_t> ownProcessID() const override { return ownPid_; }

    const std::shared_ptr<Accessibility>& accessibility() const { return accessibility_; }

  private:
    // Sets the limit, then reads the attribute; none on any error or without a value.
    std::optional<AXAttributeValue> read(const AXUIElement& element,
                                         std::string_view attribute) const;

    std::shared_ptr<Accessibility> accessibility_;
    std::int32_t ownPid_;
};

}  // namespace vz
