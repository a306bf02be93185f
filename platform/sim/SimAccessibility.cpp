/*
 * Serves the accessibility calls from a desktop shared through desktop_. Each element message
 * locks the desktop mutex, then passes through target (null reference, trust, token lookup), then
 * through deliver, which charges simulated time before any attribute or action logic runs. Element
 * references returned to callers are rebuilt from owner pid and token, so later calls find them
 * again through the desktop registry.
 */
#include "platform/sim/SimAccessibility.hpp"

namespace vz {

SimAccessibility::SimAccessibility(std::shared_ptr<SimDesktop> desktop)
    : desktop_(std::move(desktop)) {}

bool SimAccessibility::isProcessTrusted() const {
    return desktop_->isTrusted();
}

bool SimAccessibility::isProcessTrustedWithOptions(bool prompt) {
    std::lock_guard lock(desktop_->mutex());
    bool trusted = desktop_->isTrusted();
    // A prompt is noted only when asked for and trust is missing; a process that is already
    // trusted records nothing.
    if (prompt && !trusted) {
        desktop_->notePrompt();
    }
    return trusted;
}

AXUIElement SimAccessibility::createApplication(std::int32_t pid) {
    std::lock_guard lock(desktop_->mutex());
    SimApp* app = desktop_->app(pid);
    // A pid with no running app still gets a reference, carrying token 0 in place of an
    // application element's token.
    return AXUIElement(pid, app ? app->application().token() : 0);
}

Expected<void, AXError> SimAccessibility::setMessagingTimeout(const AXUIElement& element,
                                                              float seconds) {
    // The negated test also rejects NaN, because every comparison with NaN is false; zero passes
    // and makes deliver use the default limit.
    if (element.isNull() || !(seconds >= 0)) {
        return axResult(AXError::illegalArgument);
    }
    // The timeout is kept on the reference, so it applies to messages sent through this reference
    // and not to the element itself.
    element.storeMessagingTimeout(seconds);
    return axResult(AXError::success);
}

Expected<std::int32_t, AXError> SimAccessibility::getPid(const AXUIElement& element) const {
    if (element.isNull()) {
        return unexpected(AXError::illegalArgument);
    }
    return element.pid();
}

Expected<SimElement*, AXError> SimAccessibility::target(const AXUIElement& element) const {
    // Checks run in this order: a null reference answers illegalArgument even without trust, and
    // without trust nothing reveals whether the token still names an element.
    if (element.isNull()) {
        return unexpected(AXError::illegalArgument);
    }
    if (!desktop_->isTrusted()) {
        return unexpected(AXError::apiDisabled);
    }
    SimElement* found = desktop_->element(element.token());
    if (!found) {
        return unexpected(AXError::invalidUIElement);
    }
    return found;
}

bool SimAccessibility::deliver(const AXUIElement& reference, const SimElement& element,
                               bool isAction) const {
    // Example: with no element delay and an app delay of 0.5, the delay is 0.5; for an action on
    // an element with actionDelay 3, it becomes 3.
    double delay = element.delay().value_or(element.app().messageDelay());
    if (isAction && element.actionDelay()) {
        delay = *element.actionDelay();
    }
    float limit = reference.messagingTimeout();
    // Zero, negative and NaN limits all fall back to the desktop default.
    if (!(limit > 0)) {
        limit = SimDesktop::defaultMessagingTimeout;
    }
    // The test is strict: delay 2 with limit 2 is delivered, while delay 3 with limit 2 advances
    // the clock by 2 and reports no answer.
    if (delay > limit) {
        desktop_->advance(limit);
        return false;
    }
    desktop_->advance(delay);
    return true;
}

AXUIElement SimAccessibility::reference(const SimElement& element) const {
    return AXUIElement(element.ownerPid(), element.token());
}

Expected<std::optional<AXAttributeValue>, AXError> SimAccessibility::copyAttributeValue(
    const AXUIElement& element, std::string_view attribute) {
    std::lock_guard lock(desktop_->mutex());
    auto found = target(element);
    if (!found) {
        return unexpected(found.error());
    }
    SimElement& node = **found;
    if (!deliver(element, node)) {
        return unexpected(AXError::cannotComplete);
    }
    if (node.failsReads()) {
        return unexpected(AXError::failure);
    }
    // AXChildren and AXParent come from the tree, not from stored attributes, so they never answer
    // attributeUnsupported.
    if (attribute == "AXChildren") {
        AXArray children;
        for (const SimElement* child : node.children()) {
            children.push_back(AXAttributeValue{reference(*child)});
        }
        return AXAttributeValue{std::move(children)};
    }
    if (attribute == "AXParent") {
        // The root element has no parent.
        if (!node.parent()) {
            return unexpected(AXError::noValue);
        }
        return AXAttributeValue{reference(*node.parent())};
    }
    const SimElement::Stored* stored = node.find(attribute);
    if (!stored) {
        return unexpected(AXError::attributeUnsupported);
    }
    // A stored attribute is a plain value, one linked element or a list of them; links become
    // fresh references on every read.
    if (const auto* value = std::get_if<AXAttributeValue>(stored)) {
        return *value;
    }
    if (const auto* linked = std::get_if<SimElement*>(stored)) {
        return AXAttributeValue{reference(**linked)};
    }
    AXArray list;
    for (const SimElement* linked : std::get<std::vector<SimElement*>>(*stored)) {
        list.push_back(AXAttributeValue{reference(*linked)});
    }
    return AXAttributeValue{std::move(list)};
}

Expected<void, AXError> SimAccessibility::setAttributeValue(const AXUIElement& element,
                                                            std::string_view attribute,
                                                            const AXAttributeValue& value) {
    std::lock_guard lock(desktop_->mutex());
    auto found = target(element);
    if (!found) {
        return axResult(found.error());
    }
    SimElement& node = **found;
    if (!deliver(element, node)) {
        return axResult(AXError::cannotComplete);
    }
    const SimElement::Stored* stored = node.find(attribute);
    if (!stored) {
        return axResult(AXError::attributeUnsupported);
    }
    // A missing attribute answers attributeUnsupported before settability is checked, so failure
    // means only "present but not settable".
    if (!node.isSettable(attribute)) {
        return axResult(AXError::failure);
    }
    const auto* current = std::get_if<AXAttributeValue>(stored);
    // The new value must hold the same alternative as the current one, so a stored link or list
    // can never be overwritten this way.
    if (!current || current->value.index() != value.value.index()) {
        return axResult(AXError::illegalArgument);
    }
    node.set(std::string(attribute), value);
    return axResult(AXError::success);
}

Expected<void, AXError> SimAccessibility::performAction(const AXUIElement& element,
                                                        std::string_view action) {
    std::lock_guard lock(desktop_->mutex());
    auto found = target(element);
    if (!found) {
        return axResult(found.error());
    }
    SimElement& node = **found;
    // A late answer does not stop the press; the checks and effects below still run, and only the
    // reported result turns into cannotComplete.
    bool answered = deliver(element, node, true);
    if (!node.performs(action)) {
        return axResult(answered ? AXError::actionUnsupported : AXError::cannotComplete);
    }
    const auto* enabled = node.find("AXEnabled");
    // A missing or non-bool AXEnabled counts as enabled.
    bool isEnabled = true;
    if (enabled) {
        if (const auto* value = std::get_if<AXAttributeValue>(enabled)) {
            if (const auto* flag = std::get_if<bool>(&value->value)) {
                isEnabled = *flag;
            }
        }
    }
    if (node.refusesActions() || !isEnabled) {
        return axResult(answered ? AXError::failure : AXError::cannotComplete);
    }
    // recordPress runs before toggle, and both run whether or not the answer arrived in time.
    desktop_->recordPress(node, answered);
    node.toggle();
    return axResult(answered ? AXError::success : AXError::cannotComplete);
}

}  // namespace vz
