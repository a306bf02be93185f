#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/AXPressOutcome.hpp"
#include "core/accessibility/AXSetOutcome.hpp"

namespace vz {

// Everything this program reads, presses or writes in another app's interface goes through a
// source. A source hands out opaque elements of type E and answers typed reads on them. It never
// throws and reports no error codes: a read that fails for any reason (no trust, a dead process,
// a vanished element, an unsupported attribute, a time-out) is simply absent, and element lists
// read as empty. Attribute names are the platform's ("AXTitle", "AXEnabled", "AXChildren").
template <class E>
class AXSource {
  public:
    using Element = E;

    virtual ~AXSource() = default;

    // Whether this process may use the accessibility interface.
    virtual bool isTrusted() const = 0;
    // The application element of a process.
    virtual E application(std::int32_t pid) const = 0;
    // The process that owns the element.
    virtual std::optional<std::int32_t> owner(const E& element) const = 0;
    virtual std::optional<std::string> string(const E& element,
                                              std::string_view attribute) const = 0;
    virtual std::optional<bool> boolean(const E& element, std::string_view attribute) const = 0;
    virtual std::optional<std::int64_t> integer(const E& element,
                                                std::string_view attribute) const = 0;
    virtual std::optional<E> element(const E& element, std::string_view attribute) const = 0;
    virtual std::optional<std::vector<E>> elements(const E& element,
                                                   std::string_view attribute) const = 0;
    // The length of a range-valued attribute.
    virtual std::optional<std::int64_t> rangeLength(const E& element,
                                                    std::string_view attribute) const = 0;
    // Performs the press action; true when it succeeded.
    virtual bool press(const E& element) const = 0;
    // Performs the press action, telling a refusal from a press the target did not confirm.
    virtual AXPressOutcome pressOutcome(const E& element) const {
        return press(element) ? AXPressOutcome::accepted : AXPressOutcome::refused;
    }
    // A URL-valued attribute, as its absolute text.
    virtual std::optional<std::string> url(const E&, std::string_view) const {
        return std::nullopt;
    }
    virtual AXSetOutcome setBool(const E&, std::string_view, bool) const {
        return AXSetOutcome::failed;
    }
    // The process this program runs in, whose own menus are never read; none when the source
    // serves no real process.
    virtual std::optional<std::int32_t> ownProcessID() const { return std::nullopt; }

    // The "AXChildren" list, empty when it cannot be read.
    std::vector<E> children(const E& element) const {
        auto list = elements(element, "AXChildren");
        return list ? std::move(*list) : std::vector<E>{};
    }
    // The first of the children; a menu's or menu item's submenu is its first child.
    std::optional<E> firstChild(const E& element) const {
        auto list = children(element);
        if (list.empty()) {
            return std::nullopt;
        }
        return std::move(list.front());
    }
    // "AXTitle" trimmed of white space and line breaks; empty when absent.
    std::string title(const E& element) const;
    // The title, or when it is empty the trimmed "AXDescription": the name of a menu or menu
    // item everywhere in the menu walk and press.
    std::string menuTitle(const E& element) const;
    // False only when "AXEnabled" reads false; an element without it, or whose read fails,
    // counts as enabled.
    bool isEnabled(const E& element) const { return boolean(element, "AXEnabled").value_or(true); }
    // The menu bar of a process: none unless the pid is above 0, is not this process's and the
    // source is trusted, and unless the bar is owned by that process.
    std::optional<E> menuBar(std::int32_t pid) const {
        if (pid <= 0 || ownProcessID() == pid || !isTrusted()) {
            return std::nullopt;
        }
        auto bar = element(application(pid), "AXMenuBar");
        if (!bar || owner(*bar) != pid) {
            return std::nullopt;
        }
        return bar;
    }
};

// Trims white space and line breaks from both ends; kept out of line so that the sources need
// not include the text library.
std::string trimmedTitle(std::string_view text);

template <class E>
std::string AXSource<E>::title(const E& element) const {
    auto text = string(element, "AXTitle");
    return text ? trimmedTitle(*text) : std::string();
}

template <class E>
std::string AXSource<E>::menuTitle(const E& element) const {
    std::string text = title(element);
    if (!text.empty()) {
        return text;
    }
    auto description = string(element, "AXDescription");
    return description ? trimmedTitle(*description) : std::string();
}

}  // namespace vz
