#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/configuration/CustomActionKind.hpp"
#include "core/editing/EditorScope.hpp"

namespace vz {

// The kinds of new command the editor's palette offers as chips, each with its title, symbol,
// help sentence, the kind of custom command it creates (a menu-command chip creates none) and the
// scopes it may be used in. Stored as its raw value, the case name.
class EditorChipKind {
  public:
    enum Value { keystroke, menuItem, shortcut, link, app, appleScript, shell };

    constexpr EditorChipKind(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // In declaration order.
    static constexpr std::array<EditorChipKind, 7> allCases() {
        return {keystroke, menuItem, shortcut, link, app, appleScript, shell};
    }
    // The kind whose raw value is exactly the text (case-sensitive); none otherwise.
    static std::optional<EditorChipKind> fromRaw(std::string_view raw);
    std::string rawValue() const;

    std::string title() const;
    std::string symbol() const;
    std::string help() const;
    std::optional<CustomActionKind> actionKind() const;

    // Every kind may be used everywhere but a menu command on the strip of every app.
    bool allowed(const EditorScope& scope) const;
    // The palette's chips in the palette's order (not the declaration order): keystroke, link,
    // app, shell, and menu command for an app. Shortcuts and AppleScript, which cannot run on
    // this desktop, are not offered.
    static std::vector<EditorChipKind> creatable(const EditorScope& scope);

  private:
    Value value_;
};

}  // namespace vz

template <>
struct std::hash<vz::EditorChipKind> {
    std::size_t operator()(vz::EditorChipKind kind) const noexcept {
        return static_cast<std::size_t>(static_cast<vz::EditorChipKind::Value>(kind));
    }
};
