#include "platform/desktop/AtspiFocusedElement.hpp"

#include <chrono>
#include <vector>

#include "platform/desktop/AtspiConstants.hpp"

namespace vz {

namespace {

constexpr std::size_t keptElements = 16;

std::int32_t errorFor(AtspiFailure failure) {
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

template <class T>
const T* as(const AtspiReply& reply) {
    return std::get_if<T>(&reply);
}

bool timedOut(const AtspiReply& reply) {
    const auto* failure = as<AtspiFailure>(reply);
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

Expected<FocusedElement::ElementRead, std::int32_t> AtspiFocusedElement::copyFocusedElement(
    std::int32_t pid, float timeout) {
    const Deadline deadline(timeout);
    if (!transport_->isReachable() || transport_->isEnabled() != true) {
        return unexpected(apiDisabled);
    }
    std::lock_guard lock(mutex_);
    const auto bus = connections_.connectionOf(*transport_, pid, deadline.left());
    if (!bus) {
        return unexpected(errorFor(bus.error()));
    }
    if (!*bus) {
        return unexpected(attributeUnsupported);
    }

    std::vector<AtspiRef> frontier{{**bus, atspi::rootPath}};
    std::size_t looked = 0;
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
                return unexpected(errorFor(*as<AtspiFailure>(replies[i])));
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
            if (const auto* states = as<std::uint64_t>(reply[0])) {
                seen[i].states = *states;
                seen[i].statesKnown = true;
            }
            if (const auto* count = as<std::int64_t>(reply[1])) {
                seen[i].childCount = *count;
            }
            if (const auto* role = as<std::int64_t>(reply[2])) {
                seen[i].role = *role;
            }
            if (seen[i].statesKnown && atspi::has(seen[i].states, atspi::stateFocused)) {
                const Element element = ++last_ == 0 ? ++last_ : last_;
                answered_.emplace_back(element, children[i]);
                while (answered_.size() > keptElements) {
                    answered_.pop_front();
                }
                return ElementRead{.kind = ElementRead::Kind::element, .element = element};
            }
            anyActive = anyActive || (depth == 0 && atspi::has(seen[i].states, atspi::stateActive));
        }

        std::vector<AtspiRef> next;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Seen& child = seen[i];
            const bool hidden = child.statesKnown && !atspi::has(child.states, atspi::stateShowing);
            if (child.childCount <= 0 || child.childCount > limits_.childrenPerElement ||
                child.role == atspi::roleMenuBar ||
                atspi::has(child.states, atspi::stateManagesDescendants) || (depth > 0 && hidden)) {
                continue;
            }
            // Focus lives in the active window, when a window says it is active.
            if (depth == 0 && anyActive && !atspi::has(child.states, atspi::stateActive)) {
                continue;
            }
            next.push_back(std::move(children[i]));
        }
        frontier = std::move(next);
    }
    return unexpected(noValue);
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
    if (const auto* failed = as<AtspiFailure>(replies.front())) {
        return unexpected(errorFor(*failed));
    }
    const auto* number = as<std::int64_t>(replies.front());
    if (number && *number == atspi::rolePasswordText) {
        return TextRead{.kind = TextRead::Kind::text, .text = secureTextFieldSubrole};
    }
    return unexpected(noValue);
}

}  // namespace vz
