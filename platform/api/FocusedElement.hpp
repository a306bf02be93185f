#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/api/Expected.hpp"

namespace vz {

// The element that has keyboard focus in another process, and its subrole, read through the
// accessibility interface with a messaging time limit. Error codes are the home platform's
// (0 success, -25204 the process did not answer in time, -25205 attribute unsupported, -25212 no
// value). Callable from any thread; each read waits at most its time limit.
class FocusedElement {
  public:
    // A focused element of a process, valid for subrole reads.
    using Element = std::uint64_t;

    // What a read that succeeded found: no value, an element, or a value of another type.
    struct ElementRead {
        enum class Kind { none, element, other };
        Kind kind = Kind::none;
        Element element = 0;
    };

    // What a read that succeeded found: no value, a text, or a value of another type.
    struct TextRead {
        enum class Kind { none, text, other };
        Kind kind = Kind::none;
        std::string text;
    };

    static constexpr std::int32_t success = 0;
    static constexpr std::int32_t failure = -25200;
    static constexpr std::int32_t cannotComplete = -25204;
    static constexpr std::int32_t attributeUnsupported = -25205;
    static constexpr std::int32_t apiDisabled = -25211;
    static constexpr std::int32_t noValue = -25212;

    virtual ~FocusedElement() = default;

    // The "AXFocusedUIElement" of the process's application element, within `timeout` seconds,
    // or the error code (never `success`).
    virtual Expected<ElementRead, std::int32_t> copyFocusedElement(std::int32_t pid,
                                                                   float timeout) = 0;
    // The "AXSubrole" of a focused element, within `timeout` seconds, or the error code.
    virtual Expected<TextRead, std::int32_t> copySubrole(Element element, float timeout) = 0;
};

}  // namespace vz
