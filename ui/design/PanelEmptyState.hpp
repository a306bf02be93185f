#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>

#include "core/design/StripPalette.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

// The empty state of a panel over the strip (the menu search, the cheat sheet): a symbol, a title
// and a line of detail, centred in the panel's list.
struct PanelEmptyState {
    PanelEmptyState() = delete;

    static constexpr double spacing = 8;
    static constexpr double symbolSide = 28;
    static constexpr DesignTokens::TypeToken title{13, DesignTokens::TypeToken::Weight::semibold};
    static constexpr DesignTokens::TypeToken detail{11, DesignTokens::TypeToken::Weight::regular};

    // Draws the symbol into the box it is given, in the colour it is given.
    using Symbol = std::function<void(QPainter&, const QRectF&, const QColor&)>;

    // Draws the state centred in `area`: the symbol and the detail in the secondary label colour,
    // the title in the label colour.
    static void paint(QPainter& p, const QRectF& area, const Symbol& symbol, const QString& title,
                      const QString& detail, const StripPalette& colors);
};

}  // namespace vz
