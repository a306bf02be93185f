#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Defaults.hpp"
#include "core/design/WindowAppearance.hpp"

namespace vz {

// The user's look for the strip and the panels that share it. Stored in the defaults domain
// under four keys of its own, each holding the raw value of its case; a missing or bad value
// falls back to its own default without touching the others. A default-made theme is the
// default theme: tinted glass, auto appearance, frost tint, Vuviduzo-blue selection.
struct StripTheme {
    class Style {
      public:
        enum Value { clearGlass, tintedGlass, solid, nightTerminal };

        constexpr Style(Value value = tintedGlass) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static constexpr std::array<Value, 4> allCases() {
            return {clearGlass, tintedGlass, solid, nightTerminal};
        }
        // An exact, case-sensitive match of a raw value; none otherwise.
        static std::optional<Style> fromRaw(std::string_view raw);
        std::string rawValue() const;
        std::string title() const;
        std::string note() const;
        // Drawn dark whatever the appearance says.
        bool alwaysDark() const { return value_ == clearGlass || value_ == nightTerminal; }

      private:
        Value value_;
    };

    class Appearance {
      public:
        // Stored as "auto".
        enum Value { automatic, light, dark };

        constexpr Appearance(Value value = automatic) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static constexpr std::array<Value, 3> allCases() { return {automatic, light, dark}; }
        static std::optional<Appearance> fromRaw(std::string_view raw);
        std::string rawValue() const;
        std::string title() const;

      private:
        Value value_;
    };

    class GlassTint {
      public:
        enum Value { vuviduzoBlue, frost, none };

        constexpr GlassTint(Value value = frost) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static constexpr std::array<Value, 3> allCases() { return {vuviduzoBlue, frost, none}; }
        static std::optional<GlassTint> fromRaw(std::string_view raw);
        std::string rawValue() const;
        std::string title() const;

      private:
        Value value_;
    };

    class SelectionColor {
      public:
        enum Value { vuviduzoBlue, system };

        constexpr SelectionColor(Value value = vuviduzoBlue) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static constexpr std::array<Value, 2> allCases() { return {vuviduzoBlue, system}; }
        static std::optional<SelectionColor> fromRaw(std::string_view raw);
        std::string rawValue() const;
        std::string title() const;

      private:
        Value value_;
    };

    // The stored keys.
    struct Key {
        static constexpr const char* style = "settings.v1.theme.style";
        static constexpr const char* appearance = "settings.v1.theme.appearance";
        static constexpr const char* glassTint = "settings.v1.theme.glassTint";
        static constexpr const char* selection = "settings.v1.theme.selection";
    };

    Style style = Style::tintedGlass;
    Appearance appearance = Appearance::automatic;
    GlassTint glassTint = GlassTint::frost;
    SelectionColor selection = SelectionColor::vuviduzoBlue;

    // The default theme (what an empty defaults domain loads).
    static constexpr StripTheme defaultTheme() { return {}; }

    // Reads the four keys; never fails.
    static StripTheme load(const Defaults& defaults);
    // Writes all four keys as texts, in the order style, appearance, glass tint, selection.
    void save(Defaults& defaults) const;

    // True for the always-dark styles; otherwise none for an auto appearance, false for light,
    // true for dark.
    std::optional<bool> forcedDark() const;
    // The strip draws its labels in the monospaced font (night terminal only).
    bool monospacedLabels() const { return style == Style::nightTerminal; }
    // The appearance the theme's panels take; none to follow the system.
    std::optional<WindowAppearance> nsAppearance() const;
    // The colour scheme the theme's content is drawn in, given the enclosing view's: the
    // always-dark styles are dark, a fixed appearance is itself, auto keeps the enclosing one.
    bool contentIsDark(bool enclosingIsDark) const;

    // The PostScript name of the night-terminal label font.
    static constexpr const char* monoFontName = "Menlo-Bold";

    bool operator==(const StripTheme& other) const {
        return style == other.style && appearance == other.appearance &&
               glassTint == other.glassTint && selection == other.selection;
    }
};

}  // namespace vz

template <>
struct std::hash<vz::StripTheme::Style> {
    std::size_t operator()(vz::StripTheme::Style v) const noexcept {
        return std::hash<int>()(static_cast<int>(v));
    }
};
template <>
struct std::hash<vz::StripTheme::Appearance> {
    std::size_t operator()(vz::StripTheme::Appearance v) const noexcept {
        return std::hash<int>()(static_cast<int>(v));
    }
};
template <>
struct std::hash<vz::StripTheme::GlassTint> {
    std::size_t operator()(vz::StripTheme::GlassTint v) const noexcept {
        return std::hash<int>()(static_cast<int>(v));
    }
};
template <>
struct std::hash<vz::StripTheme::SelectionColor> {
    std::size_t operator()(vz::StripTheme::SelectionColor v) const noexcept {
        return std::hash<int>()(static_cast<int>(v));
    }
};
