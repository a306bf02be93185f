/*
 * Holds and edits the state of one simulated interface element. Each method takes the desktop's
 * lock, which it reaches through the owning app. Attributes live in one map keyed by name, and
 * each value may be a plain value, one element or a list of elements; reads unwrap that variant
 * and answer none on any mismatch. Children are made by the app, and only pointers to them are
 * kept here.
 */
#include "platform/sim/SimElement.hpp"

#include "platform/sim/SimApp.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {

SimElement::SimElement(SimApp& app, std::uint64_t token, SimElement* parent)
    : app_(app), token_(token), parent_(parent) {}

SimDesktop& SimElement::desktop() const {
    return app_.desktop();
}

std::int32_t SimElement::ownerPid() const {
    std::lock_guard lock(desktop().mutex());
    return ownerPid_.value_or(app_.pid());
}

// Answers none in three cases: the attribute is absent, it stores an element or a list rather than
// a plain value, or its plain value is not a string. The text is copied out while the lock is
// held.
std::optional<std::string> SimElement::text(std::string_view attribute) const {
    std::lock_guard lock(desktop().mutex());
    const Stored* stored = find(attribute);
    if (!stored) {
        return std::nullopt;
    }
    const auto* value = std::get_if<AXAttributeValue>(stored);
    if (!value) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&value->value);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Takes no lock itself, and the returned pointer points into the attribute map; text calls it
// while already holding the lock.
const SimElement::Stored* SimElement::find(std::string_view attribute) const {
    auto found = attributes_.find(attribute);
    return found == attributes_.end() ? nullptr : &found->second;
}

SimElement& SimElement::addChild(std::string role) {
    std::lock_guard lock(desktop().mutex());
    // The app builds the child with this element as its parent. Only the pointer is appended, so
    // children keep the order of the calls.
    SimElement& child = app_.make(this, std::move(role));
    children_.push_back(&child);
    return child;
}

void SimElement::set(std::string attribute, AXAttributeValue value) {
    std::lock_guard lock(desktop().mutex());
    // Replaces whatever was stored under the name with the plain value, an element reference
    // included.
    attributes_.insert_or_assign(std::move(attribute), Stored(std::move(value)));
}

void SimElement::setText(std::string attribute, std::string value) {
    set(std::move(attribute), AXAttributeValue{std::move(value)});
}

void SimElement::setBool(std::string attribute, bool value) {
    set(std::move(attribute), AXAttributeValue{value});
}

void SimElement::setNumber(std::string attribute, double value) {
    set(std::move(attribute), AXAttributeValue{AXNumber{value}});
}

void SimElement::setElement(std::string attribute, SimElement& element) {
    std::lock_guard lock(desktop().mutex());
    attributes_.insert_or_assign(std::move(attribute), Stored(&element));
}

void SimElement::setElements(std::string attribute, std::vector<SimElement*> elements) {
    std::lock_guard lock(desktop().mutex());
    attributes_.insert_or_assign(std::move(attribute), Stored(std::move(elements)));
}

void SimElement::remove(std::string_view attribute) {
    std::lock_guard lock(desktop().mutex());
    if (auto found = attributes_.find(attribute); found != attributes_.end()) {
        attributes_.erase(found);
    }
}

void SimElement::setSettable(std::string attribute, bool settable) {
    std::lock_guard lock(desktop().mutex());
    // Enabling twice keeps one entry; disabling a name that is not settable does nothing.
    if (settable) {
        settable_.insert(std::move(attribute));
    } else if (auto found = settable_.find(attribute); found != settable_.end()) {
        settable_.erase(found);
    }
}

void SimElement::addAction(std::string action) {
    std::lock_guard lock(desktop().mutex());
    actions_.insert(std::move(action));
}

void SimElement::removeAction(std::string_view action) {
    std::lock_guard lock(desktop().mutex());
    if (auto found = actions_.find(action); found != actions_.end()) {
        actions_.erase(found);
    }
}

void SimElement::setDelay(std::optional<double> seconds) {
    std::lock_guard lock(desktop().mutex());
    delay_ = seconds;
}

void SimElement::setActionDelay(std::optional<double> seconds) {
    std::lock_guard lock(desktop().mutex());
    actionDelay_ = seconds;
}

void SimElement::setFailsReads(bool fails) {
    std::lock_guard lock(desktop().mutex());
    failsReads_ = fails;
}

void SimElement::setRefusesActions(bool refuses) {
    std::lock_guard lock(desktop().mutex());
    refusesActions_ = refuses;
}

void SimElement::setOwnerPid(std::optional<std::int32_t> pid) {
    std::lock_guard lock(desktop().mutex());
    ownerPid_ = pid;
}

void SimElement::setPressToggle(std::map<std::string, AXAttributeValue, std::less<>> values) {
    std::lock_guard lock(desktop().mutex());
    pressToggle_ = std::move(values);
}

void SimElement::toggle() {
    std::lock_guard lock(desktop().mutex());
    // Example: with AXTitle "Mute Audio" stored and a toggle value "Unmute Audio", one toggle
    // stores "Unmute Audio" and leaves "Mute Audio" in the toggle map, so the next toggle restores
    // it. Attributes that hold element references are skipped, as absent ones are.
    for (auto& [attribute, other] : pressToggle_) {
        auto found = attributes_.find(attribute);
        if (found == attributes_.end()) {
            continue;
        }
        if (auto* value = std::get_if<AXAttributeValue>(&found->second)) {
            std::swap(*value, other);
        }
    }
}

}  // namespace vz
