#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/api/Accessibility.hpp"
#include "platform/desktop/AtspiConnections.hpp"
#include "platform/desktop/AtspiTransport.hpp"

namespace vz {

// The accessibility interface with the apps' windows and the web pages in them, over the
// desktop's accessibility bus, for the browser meetings: it reads a browser's windows down to the
// controls of the page they show, in the home platform's shape. Everything else — trust, the
// application element's other attributes, the menus — is answered by the accessibility it wraps
// (the menu reader's), so a meeting app's menus and a browser's pages are read through one
// interface.
//
// The application element's "AXWindows" are the app's top-level objects on the bus. Below them
// each object answers "AXChildren", "AXRole" (the bus's roles as the home platform names them:
// a document on the web is "AXWebArea", a push button "AXButton", a check box "AXCheckBox", a
// toggle button "AXToggle", a tool bar "AXToolbar", …, anything else "AXGroup"), "AXTitle" (its
// name), "AXDescription", "AXEnabled", "AXValue" (1 or 0 for a check box or a toggle: checked
// or pressed), "AXURL" (a document's address), and "AXPress" (its default action). Nothing is
// kept but the references: every read goes to the app, within the element's messaging time
// limit.
//
// A window whose objects the app does not offer (a browser whose accessibility is off answers
// that the method does not exist) answers apiDisabled for its children, and so does the
// application element of an app that is not on the bus at all: the app's accessibility is off.
class AtspiWebAccessibility final : public Accessibility {
  public:
    // Page elements remembered at most; the oldest are forgotten first (invalidUIElement).
    static constexpr std::size_t keptElements = 20'000;
    // The messaging time limit of an element whose limit was never set, in seconds.
    static constexpr float defaultTimeout = 1.0f;

    AtspiWebAccessibility(std::shared_ptr<Accessibility> menus,
                          std::shared_ptr<AtspiTransport> transport);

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

    // The home platform's role for a role of the bus.
    static std::string roleName(std::int64_t role);

  private:
    struct Entry {
        std::int32_t pid = 0;
        AtspiRef ref;
        bool isWindow = false;
    };

    static bool isPage(const AXUIElement& element);
    std::optional<Entry> entry(const AXUIElement& element) const;
    AXUIElement reference(std::int32_t pid, AtspiRef ref, bool isWindow);
    Expected<std::optional<AXAttributeValue>, AXError> windows(const AXUIElement& application);
    Expected<std::optional<AXAttributeValue>, AXError> pageAttribute(const Entry& entry,
                                                                     std::string_view attribute,
                                                                     float timeout);
    AtspiReply ask(AtspiCall::Kind kind, const AtspiRef& target, float timeout);

    std::shared_ptr<Accessibility> menus_;
    std::shared_ptr<AtspiTransport> transport_;

    mutable std::mutex mutex_;
    std::uint64_t nextToken_ = 1;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::map<std::pair<std::string, std::string>, std::uint64_t> tokens_;
    std::deque<std::uint64_t> order_;
    AtspiConnections connections_;
    // Lets one thread at a time learn a process's connection.
    std::mutex connectionsMutex_;
};

}  // namespace vz
