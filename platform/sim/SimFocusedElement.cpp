/*
 * Answers the focused-element and subrole reads from a per-process table of scripted answers,
 * guarded by one mutex. The first read hands out an element value that encodes the process id. The
 * subrole read decodes that value to find the same table entry, so it depends on a value from the
 * first read. Every read logs its time limit.
 */
#include "platform/sim/SimFocusedElement.hpp"

namespace vz {

Expected<FocusedElement::ElementRead, std::int32_t> SimFocusedElement::copyFocusedElement(
    std::int32_t pid, float timeout) {
    std::lock_guard lock(mutex_);
    // Logged before any lookup, so failed reads are recorded too.
    timeouts_.push_back(timeout);
    auto it = focus_.find(pid);
    if (it == focus_.end()) {
        return unexpected(cannotComplete);
    }
    const Focus& focus = it->second;
    if (focus.focusError != success) {
        return unexpected(focus.focusError);
    }
    // The element names its process, so that the subrole read finds it again.
    const Element element =
        focus.focusKind == ElementRead::Kind::element ? static_cast<Element>(pid) + 1 : 0;
    // Example: pid 42 gives element 43, which copySubrole maps back to 42. Other focus kinds give
    // 0, keeping zero for no element, and reading the subrole of 0 fails with failure.
    return ElementRead{focus.focusKind, element};
}

Expected<FocusedElement::TextRead, std::int32_t> SimFocusedElement::copySubrole(Element element,
                                                                                float timeout) {
    std::lock_guard lock(mutex_);
    timeouts_.push_back(timeout);
    if (element == 0) {
        return unexpected(failure);
    }
    auto it = focus_.find(static_cast<std::int32_t>(element - 1));
    if (it == focus_.end()) {
        return unexpected(cannotComplete);
    }
    const Focus& focus = it->second;
    if (focus.subroleError != success) {
        return unexpected(focus.subroleError);
    }
    // Subrole text is passed only for the text kind; other kinds get an empty string.
    return TextRead{focus.subroleKind,
                    focus.subroleKind == TextRead::Kind::text ? focus.subrole : std::string()};
}

void SimFocusedElement::setFocus(std::int32_t pid, Focus focus) {
    std::lock_guard lock(mutex_);
    focus_[pid] = std::move(focus);
}

void SimFocusedElement::setSubrole(std::int32_t pid, const std::optional<std::string>& subrole) {
    // Starts from the defaults, so the focus read succeeds with an element.
    Focus focus;
    if (subrole) {
        focus.subroleKind = TextRead::Kind::text;
        focus.subrole = *subrole;
    } else {
        focus.subroleError = noValue;
    }
    setFocus(pid, std::move(focus));
}

void SimFocusedElement::setNoFocus(std::int32_t pid) {
    Focus focus;
    focus.focusError = noValue;
    setFocus(pid, std::move(focus));
}

void SimFocusedElement::setUnresponsive(std::int32_t pid) {
    Focus focus;
    focus.focusError = cannotComplete;
    setFocus(pid, std::move(focus));
}

void SimFocusedElement::forget(std::int32_t pid) {
    std::lock_guard lock(mutex_);
    focus_.erase(pid);
}

std::vector<float> SimFocusedElement::timeouts() const {
    std::lock_guard lock(mutex_);
    return timeouts_;
}

}  // namespace vz
