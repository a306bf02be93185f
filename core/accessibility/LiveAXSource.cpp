/*
 * Implements the source over the platform accessibility interface. Every attribute read goes
 * through read, which sets this source's messaging limit on the element and copies one value. Each
 * typed accessor then unpacks the variant, returning none when the value holds another type.
 * Presses and Boolean writes set the same limit first, then map the platform error code into the
 * outcome enums. Texts are put in normal form C, and pure ASCII skips that work.
 */
#include "core/accessibility/LiveAXSource.hpp"

#include <algorithm>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// ASCII text is already in normal form C, so it is returned unchanged and only other text pays for
// the conversion.
std::string normalized(const std::string& text) {
    bool ascii = std::all_of(text.begin(), text.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? text : Text::nfc(text);
}

}  // namespace

// The constructor's limit fills the public timeout field. Every later call reads that field
// afresh, so changing it affects the next message sent.
LiveAXSource::LiveAXSource(std::shared_ptr<Accessibility> accessibility, std::int32_t ownPid,
                           float limit)
    : timeout(limit), accessibility_(std::move(accessibility)), ownPid_(ownPid) {}

bool LiveAXSource::isTrusted() const {
    return accessibility_->isProcessTrusted();
}

// The limit is set on the new application element as well. The result of setting it is discarded,
// and each later read sets it again anyway.
AXUIElement LiveAXSource::application(std::int32_t pid) const {
    AXUIElement app = accessibility_->createApplication(pid);
    (void)accessibility_->setMessagingTimeout(app, timeout);
    return app;
}

std::optional<std::int32_t> LiveAXSource::owner(const AXUIElement& element) const {
    auto pid = accessibility_->getPid(element);
    return pid ? std::optional<std::int32_t>(*pid) : std::nullopt;
}

std::optional<AXAttributeValue> LiveAXSource::read(const AXUIElement& element,
                                                   std::string_view attribute) const {
    (void)accessibility_->setMessagingTimeout(element, timeout);
    auto value = accessibility_->copyAttributeValue(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    return std::move(*value);
}

std::optional<std::string> LiveAXSource::string(const AXUIElement& element,
                                                std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&value->value);
    return text ? std::optional<std::string>(normalized(*text)) : std::nullopt;
}

std::optional<bool> LiveAXSource::boolean(const AXUIElement& element,
                                          std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    // Accepts either a Boolean or a number, so an attribute the platform reports numerically still
    // reads as a flag. Any other type is absent.
    if (const auto* flag = std::get_if<bool>(&value->value)) {
        return *flag;
    }
    if (const auto* number = std::get_if<AXNumber>(&value->value)) {
        return number->boolValue();
    }
    return std::nullopt;
}

std::optional<std::int64_t> LiveAXSource::integer(const AXUIElement& element,
                                                  std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    if (const auto* number = std::get_if<AXNumber>(&value->value)) {
        return number->integerValue();
    }
    // The platform's Boolean objects are numbers too: true reads as 1.
    if (const auto* flag = std::get_if<bool>(&value->value)) {
        return *flag ? 1 : 0;
    }
    return std::nullopt;
}

std::optional<AXUIElement> LiveAXSource::element(const AXUIElement& element,
                                                 std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    const auto* found = std::get_if<AXUIElement>(&value->value);
    return found ? std::optional<AXUIElement>(*found) : std::nullopt;
}

std::optional<std::vector<AXUIElement>> LiveAXSource::elements(const AXUIElement& element,
                                                               std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    const auto* array = std::get_if<AXArray>(&value->value);
    if (!array) {
        return std::nullopt;
    }
    // A single non-element entry makes the whole read absent rather than being skipped. children()
    // then turns that into an empty list.
    std::vector<AXUIElement> out;
    out.reserve(array->size());
    for (const auto& entry : *array) {
        const auto* found = std::get_if<AXUIElement>(&entry.value);
        if (!found) {
            return std::nullopt;  // not an array of elements
        }
        out.push_back(*found);
    }
    return out;
}

std::optional<std::int64_t> LiveAXSource::rangeLength(const AXUIElement& element,
                                                      std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    const auto* boxed = std::get_if<AXValue>(&value->value);
    // Only a boxed range yields a length; a boxed value of any other type leaves it absent.
    if (!boxed || boxed->type != AXValueType::cfRange) {
        return std::nullopt;
    }
    return boxed->length;
}

// Shares one platform call with pressOutcome; any outcome other than accepted counts as false
// here.
bool LiveAXSource::press(const AXUIElement& element) const {
    return pressOutcome(element) == AXPressOutcome::accepted;
}

AXPressOutcome LiveAXSource::pressOutcome(const AXUIElement& element) const {
    (void)accessibility_->setMessagingTimeout(element, timeout);
    // The platform result becomes an error code first, and that code is then mapped to a press
    // outcome.
    return axPressOutcome(axCode(accessibility_->performAction(element, "AXPress")));
}

std::optional<std::string> LiveAXSource::url(const AXUIElement& element,
                                             std::string_view attribute) const {
    auto value = read(element, attribute);
    if (!value) {
        return std::nullopt;
    }
    const auto* found = std::get_if<AXURL>(&value->value);
    // Gives the URL's absolute text and none when the attribute's value is not a URL.
    return found ? std::optional<std::string>(found->absoluteString) : std::nullopt;
}

AXSetOutcome LiveAXSource::setBool(const AXUIElement& element, std::string_view attribute,
                                   bool value) const {
    (void)accessibility_->setMessagingTimeout(element, timeout);
    // The flag is boxed as a Boolean attribute value. The returned code maps as in axSetOutcome:
    // success, unsupported, or failed for anything else.
    return axSetOutcome(
        axCode(accessibility_->setAttributeValue(element, attribute, AXAttributeValue{value})));
}

}  // namespace vz
