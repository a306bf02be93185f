#include "platform/desktop/AtspiFocusedElement.hpp"

#include <chrono>
#include <vector>

#include "platform/desktop/AtspiConstants.hpp"

namespace vz {

namespace {

constexpr std::size_t keptElements = 16;

std::int32_t focusErrorFor(AtspiFailure failure) {
    switch (failure) {
        case AtspiFailure::timedOut:
            return FocusedElement::cannotComplete;
        case AtspiFailure::unreachable:
            return FocusedElement::apiDisabled;
        case AtspiFailure::vanished:
        case AtspiFailure::refused:
            break;
    }
    return FocusedElement::failure;
}

bool timedOut(const AtspiReply& reply) {
    const auto* failure = replyAs<AtspiFailure>(reply);
    return failure && *failure == AtspiFailure::timedOut;
}

// Seconds left until a deadline.
class Deadline {
  public:
    explicit Deadline(float seconds)
        : end_(std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds))) {}
    float left() const {
        return std::chrono::duration<float>(end_ - std::chrono::steady_clock::now()).count();
    }

  private:
    std::chrono::steady_clock::time_point end_;
};

}  // namespace

AtspiFocusedElement::AtspiFocusedElement(std::shared_ptr<AtspiTransport> transport)
    : AtspiFocusedElement(std::move(transport), Limits{}) {}

AtspiFocusedElement::AtspiFocusedElement(std::shared_ptr<AtspiTransport> transport, Limits limits)
    : transport_(std::move(transport)), limits_(limits) {}

FocusedElement::ElementRead AtspiFocusedElement::answer(const AtspiRef& ref) {
    const Element element = ++last_ == 0 ? ++last_ : last_;
    answered_.emplace_back(element, ref);
    while (answered_.size() > keptElements) {
        answered_.pop_front();
    }
    return ElementRead{.kind = ElementRead::Kind::element, .element = element};
}

Expected<std::optional<FocusedElement::ElementRead>, std::int32_t> AtspiFocusedElement::askForFocus(
    const AtspiRef& root, float timeout) {
    const AtspiCall ask{AtspiCall::Kind::focusedObjects, root};
    auto replies = transport_->call({&ask, 1}, timeout);
    if (timedOut(replies.front())) {
        return unexpected(cannotComplete);
    }
    auto* list = std::get_if<std::vector<AtspiRef>>(&replies.front());
    if (!list || list->empty()) {
        return std::nullopt;  // not offered, or it found nothing: only a walk can say
    }
    const std::vector<AtspiRef> found = std::move(*list);
    // The last in tree order is the innermost; a password field among them wins, so that no
    // focused container can hide one.
    std::vector<AtspiCall> roles;
    for (const AtspiRef& ref : found) {
        roles.push_back({AtspiCall::Kind::role, ref});
    }
    replies = transport_->call(roles, timeout);
    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (timedOut(replies[i])) {
            return unexpected(cannotComplete);
        }
        if (const auto* role = replyAs<std::int64_t>(replies[i]);
            role && *role == atspi::rolePasswordText) {
            return answer(found[i]);
        }
    }
    return answer(found.back());
}

Expected<FocusedElement::ElementRead, std::int32_t> AtspiFocusedElement::copyFocusedElement(
    std::int32_t pid, float timeout) {
    const Deadline deadline(timeout);
    if (!transport_->isReachable() || transport_->isEnabled() != true) {
        return unexpected(apiDisabled);
    }
    std::lock_guard lock(mutex_);
    const auto bus = connections_.connectionOf(*transport_, pid, deadline.left());
    if (!bus) {
        return unexpected(focusErrorFor(bus.error()));
    }
    if (!*bus) {
        return unexpected(attributeUnsupported);
    }
    const AtspiRef root{**bus, atspi::rootPath};

    // The app's own answer, where it gives one, before any walk.
    auto asked = askForFocus(root, deadline.left());
    if (!asked) {
        return unexpected(asked.error());
    }
    if (*asked) {
        return **asked;
    }

    std::vector<AtspiRef> frontier{root};
    std::size_t looked = 0;
    // Set when a part that could hold the focus was left out: then finding nothing does not
    // mean that nothing has focus.
    bool partial = false;
    for (int depth = 0; !frontier.empty(); ++depth) {
        if (depth > limits_.depth || deadline.left() <= 0) {
            return unexpected(cannotComplete);
        }
        std::vector<AtspiCall> calls;
        for (const AtspiRef& ref : frontier) {
            calls.push_back({AtspiCall::Kind::children, ref});
        }
        auto replies = transport_->call(calls, deadline.left());
        std::vector<AtspiRef> children;
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (auto* refs = std::get_if<std::vector<AtspiRef>>(&replies[i])) {
                children.insert(children.end(), refs->begin(), refs->end());
            } else if (timedOut(replies[i])) {
                return unexpected(cannotComplete);
            } else if (depth == 0) {
                connections_.forget(**bus);  // the app has gone, or its objects with it
                return unexpected(focusErrorFor(*replyAs<AtspiFailure>(replies[i])));
            }
            // Another object that vanished meanwhile holds nothing.
        }
        looked += children.size();
        if (looked > limits_.elements) {
            return unexpected(cannotComplete);
        }

        calls.clear();
        for (const AtspiRef& child : children) {
            calls.push_back({AtspiCall::Kind::states, child});
            calls.push_back({AtspiCall::Kind::childCount, child});
            calls.push_back({AtspiCall::Kind::role, child});
        }
        if (deadline.left() <= 0) {
            return unexpected(cannotComplete);
        }
        replies = transport_->call(calls, deadline.left());
        struct Seen {
            std::uint64_t states = 0;
            bool statesKnown = false;
            std::int64_t childCount = 0;
            std::int64_t role = -1;
        };
        std::vector<Seen> seen(children.size());
        bool anyActive = false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const AtspiReply* reply = &replies[i * 3];
            if (timedOut(reply[0]) || timedOut(reply[1]) || timedOut(reply[2])) {
                return unexpected(cannotComplete);
            }
            if (const auto* states = replyAs<std::uint64_t>(reply[0])) {
                seen[i].states = *states;
                seen[i].statesKnown = true;
            }
            if (const auto* count = replyAs<std::int64_t>(reply[1])) {
                seen[i].childCount = *count;
            }
            if (const auto* role = replyAs<std::int64_t>(reply[2])) {
                seen[i].role = *role;
            }
            if (seen[i].statesKnown && atspi::has(seen[i].states, atspi::stateFocused)) {
                return answer(children[i]);
            }
            anyActive = anyActive || (depth == 0 && atspi::has(seen[i].states, atspi::stateActive));
        }

        std::vector<AtspiRef> next;
        std::size_t planned = looked;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Seen& child = seen[i];
            const bool hidden = child.statesKnown && !atspi::has(child.states, atspi::stateShowing);
            // Focus is not in a menu bar or a hidden part, and lives in the active window
            // when a window says it is active.
            if (child.childCount <= 0 || child.role == atspi::roleMenuBar ||
                (depth > 0 && hidden) ||
                (depth == 0 && anyActive && !atspi::has(child.states, atspi::stateActive))) {
                continue;
            }
            // Children that come and go with the view (lists, tables), and more children than
            // the read may still look at, are not entered; what they hold stays unknown.
            const auto count = static_cast<std::size_t>(child.childCount);
            if (atspi::has(child.states, atspi::stateManagesDescendants) ||
                count > limits_.elements - std::min(planned, limits_.elements)) {
                partial = true;
                continue;
            }
            planned += count;
            next.push_back(std::move(children[i]));
        }
        frontier = std::move(next);
    }
    // Nothing was found. Where part of the app went unseen, the focus may be there: say that
    // the read could not be completed rather than that nothing has focus.
    return unexpected(partial ? cannotComplete : noValue);
}

Expected<FocusedElement::TextRead, std::int32_t> AtspiFocusedElement::copySubrole(Element element,
                                                                                  float timeout) {
    std::optional<AtspiRef> ref;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [known, object] : answered_) {
            if (known == element) {
                ref = object;
            }
        }
    }
    if (!ref) {
        return unexpected(failure);
    }
    const AtspiCall role{AtspiCall::Kind::role, *ref};
    auto replies = transport_->call({&role, 1}, timeout);
    if (const auto* failed = replyAs<AtspiFailure>(replies.front())) {
        return unexpected(focusErrorFor(*failed));
    }
    const auto* number = replyAs<std::int64_t>(replies.front());
    if (number && *number == atspi::rolePasswordText) {
        return TextRead{.kind = TextRead::Kind::text, .text = secureTextFieldSubrole};
    }
    return unexpected(noValue);
}

}  // namespace vz
