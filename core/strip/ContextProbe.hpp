#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/accessibility/AXSource.hpp"
#include "core/strip/StripContext.hpp"

namespace vz {

// What is selected in an app, read from its focused element: a browser's address field, a file
// list of the file manager with selected entries, or selected text. Blocking (it messages the
// app), so it runs off the main thread; every step is checked against a deadline, and a missing
// answer, a failed read or a late one gives `none`.
struct ContextProbe {
    ContextProbe() = delete;

    // The longest a probe may take, in seconds.
    static constexpr double deadline = 0.15;
    static constexpr const char* fileManagerBundleID = "com.apple.finder";

    // Bundle id → the "AXIdentifier" of its address-and-search field.
    static const std::map<std::string, std::string, std::less<>>& addressFieldIDs();
    // The "AXRole" values of the file manager's file lists.
    static const std::set<std::string, std::less<>>& finderListRoles();

    // `deadline` and `now()` are seconds on one clock.
    template <class E>
    static StripContext probe(const AXSource<E>& source, std::int32_t pid,
                              const std::optional<std::string>& bundleID, double deadline,
                              const std::function<double()>& now) {
        auto inTime = [&] { return now() < deadline; };
        if (pid < 1 || source.ownProcessID() == pid || !source.isTrusted() || !inTime()) {
            return StripContext::none();
        }
        auto focused = source.element(source.application(pid), "AXFocusedUIElement");
        if (!focused || source.owner(*focused) != pid) {
            return StripContext::none();
        }
        if (bundleID) {
            auto field = addressFieldIDs().find(*bundleID);
            if (field != addressFieldIDs().end()) {
                if (!inTime()) {
                    return StripContext::none();
                }
                if (source.string(*focused, "AXIdentifier") == field->second) {
                    return StripContext::addressField();
                }
            }
        }
        if (bundleID == fileManagerBundleID) {
            if (!inTime()) {
                return StripContext::none();
            }
            auto role = source.string(*focused, "AXRole");
            if (role && finderListRoles().contains(*role)) {
                if (!inTime()) {
                    return StripContext::none();
                }
                std::size_t count = 0;
                if (auto children = source.elements(*focused, "AXSelectedChildren")) {
                    count = children->size();
                } else if (inTime()) {
                    auto rows = source.elements(*focused, "AXSelectedRows");
                    count = rows ? rows->size() : 0;
                }
                if (!inTime()) {
                    return StripContext::none();
                }
                return count >= 1 ? StripContext::finderFiles(static_cast<int>(count))
                                  : StripContext::none();
            }
        }
        if (!inTime()) {
            return StripContext::none();
        }
        auto length = source.rangeLength(*focused, "AXSelectedTextRange");
        if (!inTime()) {
            return StripContext::none();
        }
        return length && *length >= 1 ? StripContext::textSelection() : StripContext::none();
    }
};

}  // namespace vz
