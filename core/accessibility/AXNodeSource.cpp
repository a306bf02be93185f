/*
 * Answers accessibility reads, presses and Boolean writes from in-memory node trees kept per
 * process id. Every per-element call goes through reach, which counts the message and runs the
 * message and delay hooks. Reach then yields nothing for a gone node, a node that fails reads, or
 * a source without trust. The typed reads look the attribute up in the matching map of the node.
 * Elements handed out point into the stored trees and carry the pid the application was asked for.
 * All copies share one State; its mutex guards the press outcomes, the written values and the
 * records of presses and writes.
 */
#include "core/accessibility/AXNodeSource.hpp"

namespace vz {

namespace {

// Returns a copy of the mapped value, or nullopt. Because the maps compare with std::less<>, a
// string_view key can be looked up without building a string.
template <class Map>
auto lookup(const Map& map, std::string_view key) -> std::optional<typename Map::mapped_type> {
    auto found = map.find(key);
    if (found == map.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

// Every constructor runs this one, so state_ is never null; copying the source copies the
// shared_ptr, not the State.
AXNodeSource::AXNodeSource() : state_(std::make_shared<State>()) {}

AXNodeSource::AXNodeSource(std::int32_t pid, AXNode app) : AXNodeSource() {
    addApp(pid, std::move(app));
}

void AXNodeSource::addApp(std::int32_t pid, AXNode app) {
    // A second add for the same pid replaces the earlier tree.
    state_->apps.insert_or_assign(pid, std::make_shared<const AXNode>(std::move(app)));
}

void AXNodeSource::setTrusted(bool trusted) {
    state_->trusted = trusted;
}

void AXNodeSource::setOwnProcessID(std::optional<std::int32_t> pid) {
    state_->ownPid = pid;
}

void AXNodeSource::setPressOutcome(const std::string& nodeID, AXPressOutcome outcome) {
    // Outcomes are locked because presses may arrive from another thread; the apps, own pid and
    // hooks are not locked and must be set before that.
    std::lock_guard lock(state_->mutex);
    state_->outcomes.insert_or_assign(nodeID, outcome);
}

void AXNodeSource::setMessageHook(std::function<void(const AXNode*)> hook) {
    state_->hook = std::move(hook);
}

void AXNodeSource::setDelayHook(std::function<void(double)> hook) {
    state_->delayHook = std::move(hook);
}

std::vector<AXNodeSource::BoolWrite> AXNodeSource::writes() const {
    std::lock_guard lock(state_->mutex);
    return state_->writes;
}

std::vector<std::string> AXNodeSource::presses() const {
    std::lock_guard lock(state_->mutex);
    return state_->presses;
}

std::size_t AXNodeSource::messageCount() const {
    return state_->messages;
}

bool AXNodeSource::isTrusted() const {
    return state_->trusted;
}

std::optional<std::int32_t> AXNodeSource::ownProcessID() const {
    return state_->ownPid;
}

AXNodeElement AXNodeSource::application(std::int32_t pid) const {
    auto found = state_->apps.find(pid);
    // An unknown pid gives an element with a null node, so every later read of it is absent rather
    // than this call failing.
    return AXNodeElement{found == state_->apps.end() ? nullptr : found->second.get(), pid};
}

std::optional<std::int32_t> AXNodeSource::owner(const AXNodeElement& element) const {
    // Owner does not go through reach: it counts no message, runs no hook and ignores trust.
    if (!element.node || element.node->failsReads) {
        return std::nullopt;
    }
    // The node's own pid wins. Otherwise the pid the application was asked for is used: a node
    // with pid 7 under an application asked for as 501 reports 7, one without a pid reports 501.
    return element.node->pid.value_or(element.pid);
}

const AXNode* AXNodeSource::reach(const AXNodeElement& element) const {
    // The message is counted and the hook runs before the checks below. Reads of gone, failing or
    // untrusted nodes therefore still count, and the hook sees null for a gone element.
    ++state_->messages;
    if (state_->hook) {
        state_->hook(element.node);
    }
    // The delay hook runs for any present node with a delay, even one that fails reads or is read
    // without trust.
    if (element.node && element.node->delay && state_->delayHook) {
        state_->delayHook(*element.node->delay);
    }
    if (!element.node || element.node->failsReads || !state_->trusted) {
        return nullptr;
    }
    return element.node;
}

std::optional<std::string> AXNodeSource::string(const AXNodeElement& element,
                                                std::string_view attribute) const {
    const AXNode* node = reach(element);
    return node ? lookup(node->strings, attribute) : std::nullopt;
}

std::optional<bool> AXNodeSource::boolean(const AXNodeElement& element,
                                          std::string_view attribute) const {
    const AXNode* node = reach(element);
    if (!node) {
        return std::nullopt;
    }
    // A written value is used only for attributes the node lists as settable, and then it shadows
    // the node's own "bools" entry.
    if (node->settable.contains(attribute)) {
        std::lock_guard lock(state_->mutex);
        auto found = state_->written.find(std::pair(node, std::string(attribute)));
        if (found != state_->written.end()) {
            return found->second;
        }
    }
    return lookup(node->bools, attribute);
}

std::optional<std::int64_t> AXNodeSource::integer(const AXNodeElement& element,
                                                  std::string_view attribute) const {
    const AXNode* node = reach(element);
    return node ? lookup(node->ints, attribute) : std::nullopt;
}

std::optional<AXNodeElement> AXNodeSource::element(const AXNodeElement& element,
                                                   std::string_view attribute) const {
    const AXNode* node = reach(element);
    if (!node) {
        return std::nullopt;
    }
    auto found = node->elementAttributes.find(attribute);
    if (found == node->elementAttributes.end()) {
        return std::nullopt;
    }
    // The result points into this node's map and keeps the pid it was reached with, so ownership
    // stays with the asked-for application.
    return AXNodeElement{&found->second, element.pid};
}

std::optional<std::vector<AXNodeElement>> AXNodeSource::elements(const AXNodeElement& element,
                                                                 std::string_view attribute) const {
    const AXNode* node = reach(element);
    if (!node) {
        return std::nullopt;
    }
    const std::vector<AXNode>* list = nullptr;
    // "AXChildren" reads the children vector; any other name must be in elementLists. A missing
    // list is absent, while a present but empty one gives an empty vector.
    if (attribute == "AXChildren") {
        list = &node->children;
    } else {
        auto found = node->elementLists.find(attribute);
        if (found == node->elementLists.end()) {
            return std::nullopt;
        }
        list = &found->second;
    }
    std::vector<AXNodeElement> out;
    out.reserve(list->size());
    for (const AXNode& child : *list) {
        out.push_back(AXNodeElement{&child, element.pid});
    }
    return out;
}

std::optional<std::int64_t> AXNodeSource::rangeLength(const AXNodeElement& element,
                                                      std::string_view attribute) const {
    const AXNode* node = reach(element);
    return node ? lookup(node->rangeLengths, attribute) : std::nullopt;
}

std::optional<std::string> AXNodeSource::url(const AXNodeElement& element,
                                             std::string_view attribute) const {
    const AXNode* node = reach(element);
    return node ? lookup(node->urls, attribute) : std::nullopt;
}

AXSetOutcome AXNodeSource::setBool(const AXNodeElement& element, std::string_view attribute,
                                   bool value) const {
    const AXNode* node = reach(element);
    if (!node) {
        return AXSetOutcome::failed;
    }
    // For an attribute that is not settable, the result is failed when strings, bools, ints or
    // urls hold it, and unsupported otherwise; rangeLengths and element attributes are not
    // checked.
    if (!node->settable.contains(attribute)) {
        const bool has = node->strings.contains(attribute) || node->bools.contains(attribute) ||
                         node->ints.contains(attribute) || node->urls.contains(attribute);
        return has ? AXSetOutcome::failed : AXSetOutcome::unsupported;
    }
    std::lock_guard lock(state_->mutex);
    // The value is keyed by node address and attribute, so two nodes sharing an id keep separate
    // values, while the record lists only the id.
    state_->written.insert_or_assign(std::pair(node, std::string(attribute)), value);
    state_->writes.push_back(BoolWrite{node->id, std::string(attribute), value});
    return AXSetOutcome::success;
}

bool AXNodeSource::press(const AXNodeElement& element) const {
    // An unconfirmed press gives false here, although pressOutcome still records it.
    return pressOutcome(element) == AXPressOutcome::accepted;
}

AXPressOutcome AXNodeSource::pressOutcome(const AXNodeElement& element) const {
    const AXNode* node = reach(element);
    if (!node) {
        return AXPressOutcome::refused;
    }
    std::lock_guard lock(state_->mutex);
    // Outcomes are keyed by id, so every node with that id gets the same outcome; with none set
    // the press is accepted. Both accepted and unconfirmed presses are recorded.
    auto outcome = lookup(state_->outcomes, node->id).value_or(AXPressOutcome::accepted);
    if (outcome != AXPressOutcome::refused) {
        state_->presses.push_back(node->id);
    }
    return outcome;
}

}  // namespace vz
