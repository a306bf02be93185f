#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/api/Expected.hpp"

namespace vz {

// The result codes of the accessibility interface, with the home platform's values.
enum class AXError : std::int32_t {
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidUIElement = -25202,
    // The other process did not answer within the messaging time limit.
    cannotComplete = -25204,
    attributeUnsupported = -25205,
    actionUnsupported = -25206,
    // This process may not use the interface (not trusted).
    apiDisabled = -25211,
    noValue = -25212,
};

// A call's result code as success or the failure, and back.
inline Expected<void, AXError> axResult(AXError code) {
    if (code == AXError::success) {
        return {};
    }
    return unexpected(code);
}
inline AXError axCode(const Expected<void, AXError>& result) {
    return result ? AXError::success : result.error();
}

// A reference to one element of another process's interface. Copies refer to the same element
// and share the messaging time limit set on the reference; two references are equal when they
// name the same element, whatever their limits. A default-made reference names nothing.
class AXUIElement {
  public:
    AXUIElement() = default;
    // An element of process `pid`; `token` is the implementation's name for it within the
    // desktop (0 names the application element of a process that is not known).
    AXUIElement(std::int32_t pid, std::uint64_t token)
        : reference_(std::make_shared<Reference>(pid, token)) {}

    bool isNull() const { return !reference_; }
    std::int32_t pid() const { return reference_ ? reference_->pid : 0; }
    std::uint64_t token() const { return reference_ ? reference_->token : 0; }

    // Seconds a message to the element may take; 0 means the system-wide default.
    float messagingTimeout() const { return reference_ ? reference_->timeout.load() : 0.0f; }
    void storeMessagingTimeout(float seconds) const {
        if (reference_) {
            reference_->timeout.store(seconds);
        }
    }

    friend bool operator==(const AXUIElement& a, const AXUIElement& b) {
        return a.pid() == b.pid() && a.token() == b.token() && a.isNull() == b.isNull();
    }

  private:
    struct Reference {
        Reference(std::int32_t p, std::uint64_t t) : pid(p), token(t) {}
        std::int32_t pid;
        std::uint64_t token;
        std::atomic<float> timeout{0.0f};
    };
    std::shared_ptr<Reference> reference_;
};

// A number attribute value. Integer and Boolean views follow the platform's number objects: the
// integer view truncates toward zero, the Boolean view is true for anything but zero.
struct AXNumber {
    double value = 0;

    std::int64_t integerValue() const { return static_cast<std::int64_t>(value); }
    bool boolValue() const { return value != 0; }
    bool operator==(const AXNumber&) const = default;
};

// The kinds of boxed geometry values.
enum class AXValueType : std::uint8_t {
    cgPoint = 1,
    cgSize = 2,
    cgRect = 3,
    cfRange = 4,
};

// A boxed geometry value: a point (x, y), a size (width, height), a rectangle (all four) or a
// text range (location, length).
struct AXValue {
    AXValueType type = AXValueType::cfRange;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::int64_t location = 0;
    std::int64_t length = 0;

    static AXValue range(std::int64_t location, std::int64_t length) {
        return AXValue{.type = AXValueType::cfRange, .location = location, .length = length};
    }
    static AXValue point(double x, double y) {
        return AXValue{.type = AXValueType::cgPoint, .x = x, .y = y};
    }
    bool operator==(const AXValue&) const = default;
};

// A URL attribute value, as its absolute text.
struct AXURL {
    std::string absoluteString;
    bool operator==(const AXURL&) const = default;
};

struct AXAttributeValue;
using AXArray = std::vector<AXAttributeValue>;

// An attribute value with its type kept: a text, a Boolean, a number, an element, an array, a
// boxed geometry value or a URL. An array may mix types, as the platform's arrays can.
struct AXAttributeValue {
    std::variant<std::string, bool, AXNumber, AXUIElement, AXArray, AXValue, AXURL> value;

    bool operator==(const AXAttributeValue&) const = default;
};

// The accessibility interface of the desktop: reads, writes and actions on other processes'
// interface elements. Every call that messages another process waits at most the messaging time
// limit set on the element it is given, and answers cannotComplete past it. Callable from any
// thread.
class Accessibility {
  public:
    virtual ~Accessibility() = default;

    // Whether this process may use the interface. Never shows a prompt.
    virtual bool isProcessTrusted() const = 0;
    // The same check; with `prompt` the system asks the user to grant access when it is missing.
    virtual bool isProcessTrustedWithOptions(bool prompt) = 0;

    // The application element of a process (made locally: sends no message).
    virtual AXUIElement createApplication(std::int32_t pid) = 0;
    // Sets the messaging time limit, in seconds, for calls made with this element (0 restores
    // the default).
    virtual Expected<void, AXError> setMessagingTimeout(const AXUIElement& element,
                                                        float seconds) = 0;
    // The process that owns the element (answered locally: sends no message).
    virtual Expected<std::int32_t, AXError> getPid(const AXUIElement& element) const = 0;

    // The value of an attribute; success may come with no value.
    virtual Expected<std::optional<AXAttributeValue>, AXError> copyAttributeValue(
        const AXUIElement& element, std::string_view attribute) = 0;
    virtual Expected<void, AXError> setAttributeValue(const AXUIElement& element,
                                                      std::string_view attribute,
                                                      const AXAttributeValue& value) = 0;
    // Performs a named action, such as "AXPress".
    virtual Expected<void, AXError> performAction(const AXUIElement& element,
                                                  std::string_view action) = 0;
};

}  // namespace vz
