#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/api/FocusedElement.hpp"
#include "platform/desktop/AtspiConnections.hpp"
#include "platform/desktop/AtspiTransport.hpp"

namespace vz {

// The focused element of an application over the desktop's accessibility bus. The app is first
// asked for its focused objects itself (the Collection question GTK and the browsers answer);
// where it cannot say, its active window (every window when none is active) is looked through
// level by level, every question of a level sent at once, for the object with the focused
// state, leaving out hidden parts and menu bars. The whole read keeps to the time limit given.
//
// The read never answers "no value" unless it looked everywhere the focus could be: when it
// had to leave out containers that manage their own children (lists, tables) or hold more
// children than it may look at, and found no focus elsewhere, it answers cannotComplete, so that
// a keystroke guard refuses rather than type into a field it could not see.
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
    };

    explicit AtspiFocusedElement(std::shared_ptr<AtspiTransport> transport);
    AtspiFocusedElement(std::shared_ptr<AtspiTransport> transport, Limits limits);

    Expected<ElementRead, std::int32_t> copyFocusedElement(std::int32_t pid,
                                                           float timeout) override;
    Expected<TextRead, std::int32_t> copySubrole(Element element, float timeout) override;

    static constexpr const char* secureTextFieldSubrole = "AXSecureTextField";

  private:
    // Keeps the object for subrole reads and answers its element; the caller holds the lock.
    ElementRead answer(const AtspiRef& ref);
    // The app's own answer to which objects have focus: none where it gives none.
    Expected<std::optional<ElementRead>, std::int32_t> askForFocus(const AtspiRef& root,
                                                                   float timeout);

    std::shared_ptr<AtspiTransport> transport_;
    Limits limits_;
    std::mutex mutex_;
    AtspiConnections connections_;
    Element last_ = 0;
    // The elements answered lately, for their subrole reads.
    std::deque<std::pair<Element, AtspiRef>> answered_;
};

}  // namespace vz
