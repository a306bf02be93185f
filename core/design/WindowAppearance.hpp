/*
 * Wraps one of four window appearances so callers can ask whether it is dark or high contrast, and
 * can turn it into the platform's appearance-name string or back. named() finds its match by
 * calling name() on each case in turn, so the two stay inverse as long as the switch and the
 * search list name the same cases.
 */
#pragma once

#include <optional>
#include <string_view>

namespace vz {

// The named appearances a window can be drawn in: light ("aqua"), dark ("dark aqua") and their
// accessibility high-contrast forms. Names are the home platform's.
class WindowAppearance {
  public:
    enum Value { aqua, darkAqua, accessibilityHighContrastAqua, accessibilityHighContrastDarkAqua };

    constexpr WindowAppearance(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr bool isDark() const {
        return value_ == darkAqua || value_ == accessibilityHighContrastDarkAqua;
    }
    constexpr bool isHighContrast() const {
        return value_ == accessibilityHighContrastAqua ||
               value_ == accessibilityHighContrastDarkAqua;
    }

    std::string_view name() const {
        switch (value_) {
            case aqua:
                return "NSAppearanceNameAqua";
            case darkAqua:
                return "NSAppearanceNameDarkAqua";
            case accessibilityHighContrastAqua:
                return "NSAppearanceNameAccessibilityHighContrastAqua";
            case accessibilityHighContrastDarkAqua:
                return "NSAppearanceNameAccessibilityHighContrastDarkAqua";
        }
        // Reached only if value_ holds no listed case; it falls back to the light name.
        return "NSAppearanceNameAqua";
    }
    static std::optional<WindowAppearance> named(std::string_view name) {
        for (Value v :
             {aqua, darkAqua, accessibilityHighContrastAqua, accessibilityHighContrastDarkAqua}) {
            // The comparison is exact and case-sensitive: "aqua" finds nothing and returns none.
            if (WindowAppearance(v).name() == name) {
                return v;
            }
        }
        return std::nullopt;
    }

  private:
    Value value_;
};

}  // namespace vz
