/*
 * Computes the Theme page's geometry and rules: layout() sizes the content, a row of four cards
 * and the preview from the available width; fitted() shrinks the preview into the height left. The
 * Display checks decide which controls are enabled and which note explains a solid strip. The
 * scene builders turn a theme and a layout into what the preview and cards draw, and the with…
 * helpers return edited copies of a theme.
 */
#include "core/settings/ThemePage.hpp"

#include <algorithm>
#include <cmath>

#include "core/design/Glass.hpp"

namespace vz {

namespace {

constexpr int glassOS = DesignTokens::Glass::firstOS;

}  // namespace

ThemePage::Layout ThemePage::layout(double available) {
    Layout out;
    // The width after both side insets, kept within minContentWidth and maxContentWidth; if the
    // minimum exceeds the maximum, the maximum wins.
    const double width =
        std::min(std::max(available - 2 * insetH, minContentWidth), maxContentWidth);
    out.width = width;
    // Four cards per row with three gaps between them, rounded down: a width of 600 with a gap of
    // 12 gives floor(564 × 0.25) = 141.
    const double cardWidth = std::floor((width - 3 * cardGap) * 0.25);
    // std::round takes halves away from zero.
    const double cardHeight =
        std::min(maxCardHeight, std::round(cardWidth * cardReference.height / cardReference.width));
    // The card keeps cardReference's aspect ratio up to maxCardHeight; its width is not narrowed
    // when the cap applies.
    out.card = {cardWidth, cardHeight};
    const double previewHeight = std::min(
        maxPreviewHeight, std::round(width * previewReference.height / previewReference.width));
    out.preview = {width, previewHeight};
    out.previewScale = previewHeight * 0.5 / previewReference.height;
    // The smaller of the two card ratios, so the scaled content fits both ways.
    out.cardScale =
        0.2 * std::min(cardHeight / cardReference.height, cardWidth / cardReference.width);
    return out;
}

ThemePage::Layout ThemePage::fitted(Layout layout, double previewRoom) {
    // A non-finite room, such as infinity, leaves the preview as it is.
    const double room =
        std::isfinite(previewRoom) ? std::floor(previewRoom) : layout.preview.height;
    // minPreviewHeight is the floor and the layout's height the ceiling, which wins: a preview 300
    // high with 250.7 of room becomes 250 high.
    const double height = std::min(layout.preview.height, std::max(minPreviewHeight, room));
    // Only the preview's height and scale can change; the width and cards stay.
    if (height == layout.preview.height) {
        return layout;
    }
    layout.preview.height = height;
    layout.previewScale = height * 0.5 / previewReference.height;
    return layout;
}

bool ThemePage::glassAvailable(const Display& display) {
    // All four must hold; note() checks drawsGlass first, then blames accessibility when the
    // system is new enough and the system version otherwise.
    return !display.increasedContrast && !display.reduceTransparency &&
           display.runningOS > glassOS - 1 && display.drawsGlass;
}

bool ThemePage::appearanceEnabled(const StripTheme& theme) {
    return !theme.style.alwaysDark();
}

std::optional<std::string> ThemePage::appearanceTooltip(const StripTheme& theme) {
    if (appearanceEnabled(theme)) {
        return std::nullopt;
    }
    return theme.style.title() + " is always dark.";
}

bool ThemePage::tintsEnabled(const StripTheme& theme, const Display& display) {
    return glassAvailable(display) && theme.style == StripTheme::Style::tintedGlass;
}

bool ThemePage::selectionEnabled(const Display& display) {
    return !display.increasedContrast;
}

std::optional<std::string> ThemePage::selectionTooltip(const Display& display) {
    if (selectionEnabled(display)) {
        return std::nullopt;
    }
    return std::string(selectionLocked);
}

std::string ThemePage::note(const Display& display) {
    if (glassAvailable(display)) {
        return "Reduce Transparency and Increase Contrast always win over the theme.";
    }
    if (!display.drawsGlass) {
        // Windows here cannot show what lies behind them, so no style is drawn as glass.
        return "This desktop draws no glass, so the strip stays solid here.";
    }
    if (display.runningOS >= glassOS) {
        return "Set by Accessibility: Reduce Transparency or Increase Contrast is on, so the strip "
               "stays solid.";
    }
    return "Glass needs a newer system than this one, so the strip stays solid here.";
}

bool ThemePage::resetEnabled(const StripTheme& theme) {
    return theme != StripTheme::defaultTheme();
}

std::string ThemePage::cardLabel(StripTheme::Style style) {
    return style.title() + ", " + style.note();
}

std::string ThemePage::previewLabel(const StripTheme& theme) {
    return "Preview of the strip, " + theme.style.title();
}

std::string ThemePage::tintLabel(StripTheme::GlassTint tint) {
    return "Glass tint " + tint.title();
}

ThemeScene ThemePage::previewScene(const StripTheme& theme, const Layout& layout) {
    ThemeScene scene;
    scene.theme = theme;
    scene.size = layout.preview;
    scene.scale = layout.previewScale;
    scene.keys = previewKeys;
    scene.showsTag = true;
    scene.position = StripPosition::top;
    scene.tag = sceneTag;
    return scene;
}

ThemeScene ThemePage::cardScene(StripTheme::Style style, const StripTheme& theme,
                                const Layout& layout) {
    ThemeScene scene;
    scene.theme = theme;
    // The whole current theme is copied and only its style replaced, so each card shows its own
    // style with the chosen appearance, tint and selection.
    scene.theme.style = style;
    scene.size = layout.card;
    scene.scale = layout.cardScale;
    scene.keys = cardKeys;
    scene.showsTag = false;
    scene.position = StripPosition::top;
    scene.tag = sceneTag;
    return scene;
}

RGB ThemePage::brandBlue(bool dark) {
    return dark ? RGB(90.0 / 255, 162.0 / 255, 1) : RGB(47.0 / 255, 124.0 / 255, 246.0 / 255);
}

// The theme is taken by value, so the caller's theme is unchanged; the same holds for the other
// with… helpers.
StripTheme ThemePage::withStyle(StripTheme theme, StripTheme::Style style) {
    theme.style = style;
    return theme;
}

StripTheme ThemePage::withAppearance(StripTheme theme, StripTheme::Appearance appearance) {
    theme.appearance = appearance;
    return theme;
}

StripTheme ThemePage::withTint(StripTheme theme, StripTheme::GlassTint tint) {
    theme.glassTint = tint;
    return theme;
}

StripTheme ThemePage::withSelection(StripTheme theme, StripTheme::SelectionColor selection) {
    theme.selection = selection;
    return theme;
}

}  // namespace vz
