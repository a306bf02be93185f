#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/api/FocusedElement.hpp"
#include "platform/desktop/AtspiConnections.hpp"
#include "platform/desktop/AtspiTransport.hpp"

namespace vz {

// The focused element of an application over the desktop's accessibility bus. The bus has no
// question for it, so the app's active window (every window when none is active) is looked
// through level by level, every question of a level sent at once, for the object with the
// focused state; hidden parts, menu bars and containers that manage their own children (lists,
// tables) are not entered. The whole read keeps to the time limit given.
//
// The subrole of a password field (role password text) is the home platform's secure text field;
// other elements have none. An application with no connection on the bus cannot say what has
// focus, as with an element that does not support the attribute; with the bus unreachable or the
// session's accessibility support off, reads answer apiDisabled.
class AtspiFocusedElement final : public FocusedElement {
  public:
    struct Limits {
        // Objects looked at before the read gives up (answering cannotComplete).
        std::size_t elements = 3000;
        // Levels below the application.
        int depth = 48;
        // An object with more children than this is not entered.
        std::int64_t childrenPerElement = 1024;
    };

    explicit AtspiFocusedElement(std::shared_ptr<AtspiTransport> transport);
    AtspiFocusedElement(std::shared_ptr<AtspiTransport> transport, Limits limits);

    Expected<ElementRead, std::int32_t> copyFocusedElement(std::int32_t pid,
                                                           float timeout) override;
    Expected<TextRead, std::int32_t> copySubrole(Element element, float timeout) override;

    static constexpr const char* secureTextFieldSubrole = "AXSecureTextField";

  private:
    std::shared_ptr<AtspiTransport> transport_;
    Limits limits_;
    std::mutex mutex_;
    AtspiConnections connections_;
    Element last_ = 0;
    // The elements answered lately, for their subrole reads.
    std::deque<std::pair<Element, AtspiRef>> answered_;
};

}  // namespace vz
