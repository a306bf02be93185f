/*
 * Reads the address of the page each window of one browser process shows, walking each window's
 * accessibility tree depth first under a single deadline taken from `timeout`. Every attribute
 * read first sets the messaging timeout to the time left, but never below 0.001 s, so no single
 * read is allowed to wait past the deadline by much. The answer tells three cases apart: addresses
 * found (possibly none), accessibility switched off, or a read that failed or ran out of time.
 */
#include "platform/desktop/AtspiBrowserTabs.hpp"

#include <chrono>
#include <set>
#include <string_view>
#include <utility>

namespace vz {

namespace {

// Steady clock seconds; only differences between two readings are used.
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Roles whose insides hold no page.
bool isLeaf(std::string_view role) {
    // Built once; the string literals it views live for the whole program.
    static const std::set<std::string_view> leaves{
        "AXToolbar", "AXMenuBar",     "AXButton",      "AXTextField", "AXStaticText",
        "AXImage",   "AXRadioButton", "AXPopUpButton", "AXCheckBox",  "AXToggle"};
    return leaves.contains(role);
}

}  // namespace

AtspiBrowserTabs::AtspiBrowserTabs(std::shared_ptr<Accessibility> pages)
    : pages_(std::move(pages)) {}

AtspiBrowserTabs::Answer AtspiBrowserTabs::activeTabAddresses(std::int32_t pid,
                                                              double timeout) const {
    using Kind = Answer::Kind;
    const double deadline = secondsNow() + timeout;
    auto left = [&] { return static_cast<float>(deadline - secondsNow()); };
    auto read = [&](const AXUIElement& element, std::string_view attribute) {
        pages_->setMessagingTimeout(element, std::max(0.001f, left()));
        return pages_->copyAttributeValue(element, attribute);
    };
    // Keeps only the element items of an array value; a missing or non-array value gives an empty
    // list.
    auto elements = [](const std::optional<AXAttributeValue>& value) {
        std::vector<AXUIElement> out;
        if (const auto* list = value ? std::get_if<AXArray>(&value->value) : nullptr) {
            for (const AXAttributeValue& item : *list) {
                if (const auto* element = std::get_if<AXUIElement>(&item.value)) {
                    out.push_back(*element);
                }
            }
        }
        return out;
    };

    const auto windows = read(pages_->createApplication(pid), "AXWindows");
    if (!windows) {
        // Only `apiDisabled` means accessibility is off; any other error counts as a failure.
        return {windows.error() == AXError::apiDisabled ? Kind::accessibilityOff : Kind::failed};
    }
    Answer answer{Kind::addresses};
    bool readable = false;
    bool closed = false;
    std::size_t count = 0;
    for (const AXUIElement& window : elements(*windows)) {
        // Windows past `maxWindows` are ignored: of 25 windows, only the first 20 are walked.
        if (++count > maxWindows) {
            break;
        }
        // The window itself sits at depth 0; its role is never read, only its children.
        std::vector<std::pair<AXUIElement, int>> stack{{window, 0}};
        std::size_t examined = 0;
        while (!stack.empty() && examined < maxElements) {
            // Running out of time anywhere fails the whole answer, dropping any addresses already
            // found.
            if (left() <= 0) {
                return {Kind::failed};
            }
            auto [element, depth] = stack.back();
            stack.pop_back();
            if (depth > 0) {
                ++examined;
                const auto role = read(element, "AXRole");
                const auto* name =
                    role && *role ? std::get_if<std::string>(&(*role)->value) : nullptr;
                if (name && *name == "AXWebArea") {
                    const auto url = read(element, "AXURL");
                    const auto* address =
                        url && *url ? std::get_if<AXURL>(&(*url)->value) : nullptr;
                    if (address) {
                        answer.addresses.push_back(address->absoluteString);
                        break;  // the window's first page is its active tab
                    }
                    // A web area without an address is not entered.
                    continue;
                }
                // An element at `maxDepth` (14) has its role read but its children are not
                // entered.
                if (depth >= maxDepth || (name && isLeaf(*name))) {
                    continue;
                }
            }
            const auto children = read(element, "AXChildren");
            if (!children) {
                // A window whose children cannot be read ends its own walk; a deeper element that
                // cannot be read is simply skipped.
                if (depth == 0) {
                    closed = closed || children.error() == AXError::apiDisabled;
                    break;
                }
                continue;
            }
            readable = readable || depth == 0;
            auto list = elements(*children);
            // Pushed in reverse so that the first child is popped first, which keeps document
            // order.
            for (auto child = list.rbegin(); child != list.rend(); ++child) {
                stack.emplace_back(*child, depth + 1);
            }
        }
    }
    // Off only when no window could be read and at least one refused with `apiDisabled`; otherwise
    // the addresses stand, even if there are none.
    if (!readable && closed) {
        return {Kind::accessibilityOff};
    }
    return answer;
}

}  // namespace vz
