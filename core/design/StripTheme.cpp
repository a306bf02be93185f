/*
 * Converts the strip theme's four settings to and from stored strings and display titles, loads
 * and saves them through Defaults, and resolves whether the strip's content is forced dark.
 * Parsing goes through one template that scans a type's allCases for an exact rawValue match, so
 * each rawValue switch also serves as that type's parsing table. In both dark-mode queries, the
 * style's alwaysDark flag takes precedence over the appearance setting.
 */
#include "core/design/StripTheme.hpp"

namespace vz {

namespace {

// Finds the case whose raw value is exactly the text.
template <class E>
std::optional<E> matching(std::string_view raw) {
    // A linear scan with an exact, case-sensitive comparison, so "Solid" or " solid" yields none.
    for (auto value : E::allCases()) {
        if (E(value).rawValue() == raw) {
            return E(value);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<StripTheme::Style> StripTheme::Style::fromRaw(std::string_view raw) {
    return matching<Style>(raw);
}

// These strings are what save writes and fromRaw accepts; changing one means previously stored
// text no longer matches any case.
std::string StripTheme::Style::rawValue() const {
    switch (value_) {
        case clearGlass:
            return "clearGlass";
        case tintedGlass:
            return "tintedGlass";
        case solid:
            return "solid";
        case nightTerminal:
            return "nightTerminal";
    }
    // Only reached for a value outside the enum, which falls back to tintedGlass's raw value.
    return "tintedGlass";
}

std::string StripTheme::Style::title() const {
    switch (value_) {
        case clearGlass:
            return "Clear glass";
        case tintedGlass:
            return "Tinted glass";
        case solid:
            return "Solid";
        case nightTerminal:
            return "Night terminal";
    }
    return "Tinted glass";
}

std::string StripTheme::Style::note() const {
    switch (value_) {
        case clearGlass:
            return "Over media only";
        case tintedGlass:
            return "Default";
        case solid:
            return "Opaque";
        case nightTerminal:
            return "Always dark";
    }
    return "Default";
}

std::optional<StripTheme::Appearance> StripTheme::Appearance::fromRaw(std::string_view raw) {
    return matching<Appearance>(raw);
}

// The automatic case is stored as "auto", not as its case name, and fromRaw accepts only "auto".
std::string StripTheme::Appearance::rawValue() const {
    switch (value_) {
        case automatic:
            return "auto";
        case light:
            return "light";
        case dark:
            return "dark";
    }
    return "auto";
}

std::string StripTheme::Appearance::title() const {
    switch (value_) {
        case automatic:
            return "Auto";
        case light:
            return "Light";
        case dark:
            return "Dark";
    }
    return "Auto";
}

std::optional<StripTheme::GlassTint> StripTheme::GlassTint::fromRaw(std::string_view raw) {
    return matching<GlassTint>(raw);
}

std::string StripTheme::GlassTint::rawValue() const {
    switch (value_) {
        case vuviduzoBlue:
            return "vuviduzoBlue";
        case frost:
            return "frost";
        case none:
            return "none";
    }
    return "frost";
}

std::string StripTheme::GlassTint::title() const {
    switch (value_) {
        case vuviduzoBlue:
            return "Vuviduzo blue";
        case frost:
            return "Frost";
        case none:
            return "None";
    }
    return "Frost";
}

std::optional<StripTheme::SelectionColor> StripTheme::SelectionColor::fromRaw(
    std::string_view raw) {
    return matching<SelectionColor>(raw);
}

// A two-case type: any value other than system is written and titled as vuviduzoBlue.
std::string StripTheme::SelectionColor::rawValue() const {
    return value_ == system ? "system" : "vuviduzoBlue";
}

std::string StripTheme::SelectionColor::title() const {
    return value_ == system ? "System accent" : "Vuviduzo blue";
}

// Each key is read through Defaults::rawValue with the default theme's value for that field passed
// as the fallback.
StripTheme StripTheme::load(const Defaults& defaults) {
    // A default-constructed theme, used only for its per-field default values.
    const StripTheme fallback;
    StripTheme theme;
    theme.style = defaults.rawValue(Key::style, fallback.style);
    theme.appearance = defaults.rawValue(Key::appearance, fallback.appearance);
    theme.glassTint = defaults.rawValue(Key::glassTint, fallback.glassTint);
    theme.selection = defaults.rawValue(Key::selection, fallback.selection);
    return theme;
}

// Writes all four keys as raw values, the same strings that load parses back.
void StripTheme::save(Defaults& defaults) const {
    defaults.set(Key::style, style.rawValue());
    defaults.set(Key::appearance, appearance.rawValue());
    defaults.set(Key::glassTint, glassTint.rawValue());
    defaults.set(Key::selection, selection.rawValue());
}

// Returns none when the theme leaves the scheme to its surroundings. A style whose alwaysDark()
// holds yields true even when the appearance is light.
std::optional<bool> StripTheme::forcedDark() const {
    if (style.alwaysDark()) {
        return true;
    }
    switch (appearance) {
        case Appearance::automatic:
            return std::nullopt;
        case Appearance::light:
            return false;
        case Appearance::dark:
            return true;
    }
    return std::nullopt;
}

// Follows the same decision as forcedDark but in window appearances: forced dark gives darkAqua,
// forced light gives aqua, and automatic gives none.
std::optional<WindowAppearance> StripTheme::nsAppearance() const {
    if (style.alwaysDark()) {
        return WindowAppearance::darkAqua;
    }
    switch (appearance) {
        case Appearance::automatic:
            return std::nullopt;
        case Appearance::light:
            return WindowAppearance::aqua;
        case Appearance::dark:
            return WindowAppearance::darkAqua;
    }
    return std::nullopt;
}

// For example, an automatic appearance with a style that is not always dark returns
// enclosingIsDark, while a light appearance returns false whatever the enclosing scheme is.
bool StripTheme::contentIsDark(bool enclosingIsDark) const {
    return forcedDark().value_or(enclosingIsDark);
}

}  // namespace vz
