/*
 * Answers accessibility questions for elements whose token carries the page bit by asking the bus
 * one call at a time, and hands every other element to the wrapped accessibility. Page elements
 * are made only by reference, which gives each bus object a token under the mutex and keeps the
 * token-to-object and object-to-token maps in step. The application's "AXWindows" first looks up
 * the process's bus connection, then lists the root's children as window elements. Every other
 * page read maps the attribute to one call kind and turns the reply into the home platform's
 * value. Time limits come from the element, falling back to defaultTimeout when it is zero or
 * less.
 */
#include "platform/desktop/AtspiWebAccessibility.hpp"

#include "platform/desktop/AtspiConstants.hpp"

namespace vz {

namespace {

// Page elements carry this bit in their token; the wrapped accessibility's never do.
constexpr std::uint64_t pageBit = 1ULL << 63;

// Roles of web pages and browser windows (the bus's numbers).
constexpr std::int64_t roleCheckBox = 7;
constexpr std::int64_t roleComboBox = 11;
constexpr std::int64_t roleImage = 27;
constexpr std::int64_t roleLabel = 29;
constexpr std::int64_t rolePushButton = 43;
constexpr std::int64_t roleRadioButton = 44;
constexpr std::int64_t roleText = 61;
constexpr std::int64_t roleToggleButton = 62;
constexpr std::int64_t roleToolBar = 63;
constexpr std::int64_t roleEntry = 79;
constexpr std::int64_t roleDocumentWeb = 95;
constexpr std::int64_t roleStatic = 116;
constexpr std::int64_t rolePushButtonMenu = 129;
constexpr std::int64_t roleSwitch = 130;

// Bit numbers in the 64-bit state set, tested with atspi::has next to atspi::stateEnabled and
// atspi::stateChecked in pageAttribute.
constexpr int statePressed = 20;
constexpr int stateSensitive = 24;

using Attribute = Expected<std::optional<AXAttributeValue>, AXError>;

// A success carrying a value; emptyAttribute below is a success with no value, which callers can
// tell apart from an error.
Attribute attributeValue(AXAttributeValue v) {
    return std::optional<AXAttributeValue>(std::move(v));
}

Attribute emptyAttribute() {
    return std::optional<AXAttributeValue>();
}

// A timeout maps to cannotComplete, and a vanished object to invalidUIElement; refused and
// unreachable leave the switch and end as the general failure below it.
AXError webErrorFor(AtspiFailure failure) {
    switch (failure) {
        case AtspiFailure::timedOut:
            return AXError::cannotComplete;
        case AtspiFailure::vanished:
            return AXError::invalidUIElement;
        case AtspiFailure::unreachable:  // says nothing of the app's own accessibility
        case AtspiFailure::refused:
            break;
    }
    return AXError::failure;
}

}  // namespace

AtspiWebAccessibility::AtspiWebAccessibility(std::shared_ptr<Accessibility> menus,
                                             std::shared_ptr<AtspiTransport> transport)
    : menus_(std::move(menus)), transport_(std::move(transport)) {}

// Several bus roles share one name: a push button and a menu push button both give "AXButton", a
// toggle button and a switch both "AXToggle". pageAttribute tests these names, so adding a role
// here changes which elements have an "AXValue". Any role not listed, e.g. 999, gives "AXGroup".
std::string AtspiWebAccessibility::roleName(std::int64_t role) {
    switch (role) {
        case roleDocumentWeb:
            return "AXWebArea";
        case rolePushButton:
        case rolePushButtonMenu:
            return "AXButton";
        case roleCheckBox:
            return "AXCheckBox";
        case roleToggleButton:
        case roleSwitch:
            return "AXToggle";
        case roleRadioButton:
            return "AXRadioButton";
        case roleComboBox:
            return "AXPopUpButton";
        case roleToolBar:
            return "AXToolbar";
        case atspi::roleMenuBar:
            return "AXMenuBar";
        case roleEntry:
        case roleText:
        case atspi::rolePasswordText:
            return "AXTextField";
        case roleLabel:
        case roleStatic:
            return "AXStaticText";
        case roleImage:
            return "AXImage";
        case atspi::roleFrame:
        case atspi::roleWindow:
        case atspi::roleDialog:
            return "AXWindow";
        default:
            return "AXGroup";
    }
}

// reference sets this top bit on every token it makes, so any element without it came from the
// wrapped accessibility and is forwarded there.
bool AtspiWebAccessibility::isPage(const AXUIElement& element) {
    return (element.token() & pageBit) != 0;
}

// Returns a copy taken under the lock, so the caller keeps a usable Entry even if reference evicts
// it meanwhile; none when the token was never handed out or was already forgotten.
std::optional<AtspiWebAccessibility::Entry> AtspiWebAccessibility::entry(
    const AXUIElement& element) const {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(element.token());
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The same bus and path always get the same token while remembered, and isWindow is only ever
// raised, so an object once listed as a window stays one. Tokens count up from 1 with the page bit
// added. Eviction goes by first creation, not last use: a token found again is not moved in
// order_, so the 20,001st new object drops the first one even if it was read a moment ago.
AXUIElement AtspiWebAccessibility::reference(std::int32_t pid, AtspiRef ref, bool isWindow) {
    std::lock_guard lock(mutex_);
    const auto key = std::make_pair(ref.bus, ref.path);
    if (auto known = tokens_.find(key); known != tokens_.end()) {
        entries_[known->second].isWindow |= isWindow;
        return AXUIElement(pid, known->second);
    }
    const std::uint64_t token = pageBit | nextToken_++;
    entries_.emplace(token, Entry{pid, std::move(ref), isWindow});
    tokens_.emplace(key, token);
    order_.push_back(token);
    while (order_.size() > keptElements) {
        auto old = entries_.find(order_.front());
        if (old != entries_.end()) {
            tokens_.erase(std::make_pair(old->second.ref.bus, old->second.ref.path));
            entries_.erase(old);
        }
        order_.pop_front();
    }
    return AXUIElement(pid, token);
}

// Sends a batch of one call and takes its only answer; the transport gives one reply per call, in
// order.
AtspiReply AtspiWebAccessibility::ask(AtspiCall::Kind kind, const AtspiRef& target, float timeout) {
    const AtspiCall call{kind, target};
    return transport_->call(std::span(&call, 1), timeout).front();
}

bool AtspiWebAccessibility::isProcessTrusted() const {
    return menus_->isProcessTrusted();
}

bool AtspiWebAccessibility::isProcessTrustedWithOptions(bool prompt) {
    return menus_->isProcessTrustedWithOptions(prompt);
}

AXUIElement AtspiWebAccessibility::createApplication(std::int32_t pid) {
    return menus_->createApplication(pid);
}

// Page elements keep their limit on the element itself; zero is accepted and, since every read
// uses the limit only when it is above zero, then means defaultTimeout.
Expected<void, AXError> AtspiWebAccessibility::setMessagingTimeout(const AXUIElement& element,
                                                                   float seconds) {
    if (!isPage(element)) {
        return menus_->setMessagingTimeout(element, seconds);
    }
    if (seconds < 0) {
        return unexpected(AXError::illegalArgument);
    }
    element.storeMessagingTimeout(seconds);
    return {};
}

// The process comes from the remembered entry, so no bus call is made.
Expected<std::int32_t, AXError> AtspiWebAccessibility::getPid(const AXUIElement& element) const {
    if (!isPage(element)) {
        return menus_->getPid(element);
    }
    const auto found = entry(element);
    if (!found) {
        return unexpected(AXError::invalidUIElement);
    }
    return found->pid;
}

// "AXWindows" of a non-null element without the page bit is answered here, from the bus; that
// element's other attributes still go to the wrapped accessibility.
Attribute AtspiWebAccessibility::copyAttributeValue(const AXUIElement& element,
                                                    std::string_view attribute) {
    if (!isPage(element)) {
        if (attribute == "AXWindows" && !element.isNull()) {
            return windows(element);
        }
        return menus_->copyAttributeValue(element, attribute);
    }
    const auto found = entry(element);
    if (!found) {
        return unexpected(AXError::invalidUIElement);
    }
    const float limit = element.messagingTimeout();
    return pageAttribute(*found, attribute, limit > 0 ? limit : defaultTimeout);
}

// Needs the process's connection first: a lookup failure maps through webErrorFor, and no
// connection at all means the app is not on the bus.
Attribute AtspiWebAccessibility::windows(const AXUIElement& application) {
    const float limit = application.messagingTimeout();
    const float timeout = limit > 0 ? limit : defaultTimeout;
    const std::int32_t pid = application.pid();
    // Starts as a success with no connection so it can be assigned inside the locked block.
    Expected<std::optional<std::string>, AtspiFailure> connection = std::optional<std::string>();
    {
        std::lock_guard lock(connectionsMutex_);
        connection = connections_.connectionOf(*transport_, pid, timeout);
    }
    if (!connection) {
        return unexpected(webErrorFor(connection.error()));
    }
    if (!*connection) {
        return unexpected(AXError::apiDisabled);  // the app is not on the bus
    }
    const AtspiReply reply =
        ask(AtspiCall::Kind::children, {**connection, atspi::rootPath}, timeout);
    // A vanished root makes the cached connection forgotten, so the next read looks the process up
    // afresh instead of reusing a dead connection.
    if (const auto* failure = std::get_if<AtspiFailure>(&reply)) {
        if (*failure == AtspiFailure::vanished) {
            std::lock_guard lock(connectionsMutex_);
            connections_.forget(**connection);
        }
        return unexpected(webErrorFor(*failure));
    }
    // A reply that is neither a failure nor a list gives an empty window list rather than an
    // error.
    AXArray list;
    if (const auto* refs = std::get_if<std::vector<AtspiRef>>(&reply)) {
        for (const AtspiRef& ref : *refs) {
            list.push_back(AXAttributeValue{reference(pid, ref, true)});
        }
    }
    return attributeValue(AXAttributeValue{std::move(list)});
}

// Each supported attribute maps to exactly one call kind; "AXEnabled" and "AXValue" both read the
// state bits and differ only in how they are turned into a value.
Attribute AtspiWebAccessibility::pageAttribute(const Entry& page, std::string_view attribute,
                                               float timeout) {
    auto kindOf = [&]() -> std::optional<AtspiCall::Kind> {
        if (attribute == "AXChildren") {
            return AtspiCall::Kind::children;
        }
        if (attribute == "AXRole") {
            return AtspiCall::Kind::role;
        }
        if (attribute == "AXTitle") {
            return AtspiCall::Kind::name;
        }
        if (attribute == "AXDescription") {
            return AtspiCall::Kind::description;
        }
        if (attribute == "AXEnabled" || attribute == "AXValue") {
            return AtspiCall::Kind::states;
        }
        if (attribute == "AXURL") {
            return AtspiCall::Kind::documentAddress;
        }
        return std::nullopt;
    };
    const auto kind = kindOf();
    if (!kind) {
        return unexpected(AXError::attributeUnsupported);
    }
    // A second call made in turn, each waiting up to the full limit, so an "AXValue" read can take
    // about twice the element's time limit.
    if (attribute == "AXValue") {
        // Only a check box or a toggle has a value here: whether it is on.
        const AtspiReply role = ask(AtspiCall::Kind::role, page.ref, timeout);
        const auto* number = std::get_if<std::int64_t>(&role);
        // A role reply that is neither a number nor a failure is treated as refused, which ends as
        // the general failure.
        if (!number) {
            return unexpected(webErrorFor(std::get_if<AtspiFailure>(&role)
                                              ? std::get<AtspiFailure>(role)
                                              : AtspiFailure::refused));
        }
        const std::string name = roleName(*number);
        if (name != "AXCheckBox" && name != "AXToggle") {
            return emptyAttribute();
        }
    }
    const AtspiReply reply = ask(*kind, page.ref, timeout);
    if (const auto* failure = std::get_if<AtspiFailure>(&reply)) {
        // A browser that keeps its pages to itself offers no objects below its windows.
        if (*kind == AtspiCall::Kind::children && page.isWindow &&
            *failure == AtspiFailure::vanished) {
            return unexpected(AXError::apiDisabled);
        }
        return unexpected(webErrorFor(*failure));
    }
    // Any reply whose type does not match its kind breaks out to the general failure at the end,
    // except children, which give an empty list.
    switch (*kind) {
        case AtspiCall::Kind::children: {
            AXArray list;
            if (const auto* refs = std::get_if<std::vector<AtspiRef>>(&reply)) {
                for (const AtspiRef& ref : *refs) {
                    list.push_back(AXAttributeValue{reference(page.pid, ref, false)});
                }
            }
            return attributeValue(AXAttributeValue{std::move(list)});
        }
        case AtspiCall::Kind::role:
            if (const auto* number = std::get_if<std::int64_t>(&reply)) {
                return attributeValue(AXAttributeValue{roleName(*number)});
            }
            break;
        case AtspiCall::Kind::name:
        case AtspiCall::Kind::description:
            if (const auto* text = std::get_if<std::string>(&reply)) {
                return attributeValue(AXAttributeValue{*text});
            }
            break;
        case AtspiCall::Kind::documentAddress:
            // The transport answers "" when the object shows no document, so an empty address
            // becomes no value rather than an empty URL.
            if (const auto* text = std::get_if<std::string>(&reply); text && !text->empty()) {
                return attributeValue(AXAttributeValue{AXURL{*text}});
            }
            return emptyAttribute();
        case AtspiCall::Kind::states:
            if (const auto* bits = std::get_if<std::uint64_t>(&reply)) {
                // Enabled when either state bit is set.
                if (attribute == "AXEnabled") {
                    return attributeValue(AXAttributeValue{atspi::has(*bits, atspi::stateEnabled) ||
                                                           atspi::has(*bits, stateSensitive)});
                }
                // For example a pressed toggle button gives 1.0, an unchecked check box 0.0.
                const bool on =
                    atspi::has(*bits, atspi::stateChecked) || atspi::has(*bits, statePressed);
                return attributeValue(AXAttributeValue{AXNumber{on ? 1.0 : 0.0}});
            }
            break;
        default:
            break;
    }
    return unexpected(AXError::failure);
}

// No page attribute can be written: a remembered element says the attribute is unsupported, an
// unknown or evicted one that the element is invalid.
Expected<void, AXError> AtspiWebAccessibility::setAttributeValue(const AXUIElement& element,
                                                                 std::string_view attribute,
                                                                 const AXAttributeValue& value) {
    if (!isPage(element)) {
        return menus_->setAttributeValue(element, attribute, value);
    }
    return unexpected(entry(element) ? AXError::attributeUnsupported : AXError::invalidUIElement);
}

Expected<void, AXError> AtspiWebAccessibility::performAction(const AXUIElement& element,
                                                             std::string_view action) {
    if (!isPage(element)) {
        return menus_->performAction(element, action);
    }
    // Validity is checked before the action name, so an evicted element reports invalidUIElement
    // for any action.
    const auto found = entry(element);
    if (!found) {
        return unexpected(AXError::invalidUIElement);
    }
    if (action != "AXPress") {
        return unexpected(AXError::actionUnsupported);
    }
    const float limit = element.messagingTimeout();
    const AtspiReply reply =
        ask(AtspiCall::Kind::doAction, found->ref, limit > 0 ? limit : defaultTimeout);
    if (const auto* failure = std::get_if<AtspiFailure>(&reply)) {
        return unexpected(webErrorFor(*failure));
    }
    const auto* accepted = std::get_if<bool>(&reply);
    // The app's answer of false, or a reply of another type, ends as the general failure.
    if (!accepted || !*accepted) {
        return unexpected(AXError::failure);
    }
    return {};
}

}  // namespace vz
