#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>

#include "core/accessibility/StripButton.hpp"
#include "core/design/StripButtonState.hpp"
#include "core/design/StripPalette.hpp"
#include "core/panel/StripLayout.hpp"

namespace vz {

// The face of one strip key: an optional number badge, the button's symbol and its label on a
// rounded background of the state's fill with a thin outline, and a pin mark at the top trailing
// corner of a pinned key. The row, its keys and the editor's stage draw keys with it, so that
// they look and measure alike: a key is as wide as `StripLayout::measuredWidth` says, or exactly
// the row's key cap when its natural width exceeds the cap (its label then truncates).
struct StripButtonLabel {
    StripButton button;
    std::optional<int> number;
    StripButtonState state;
    bool reservesNumber = false;
    std::optional<double> maxWidth;

    // No state: normal for an enabled button, disabled otherwise. No `reservesNumber`: whether a
    // number is given.
    static StripButtonLabel make(const StripButton& button, std::optional<int> number,
                                 std::optional<StripButtonState> state = std::nullopt,
                                 std::optional<bool> reservesNumber = std::nullopt,
                                 std::optional<double> maxWidth = std::nullopt);

    bool showsBadge() const { return number.has_value() || reservesNumber; }
    // The width the key takes without a cap: the label, the parts and the padding, at least 52.
    double naturalWidth(bool monospaced, const StripLayout::TextWidth& measure) const;
    // The cap applies when the natural width is more than half a point over it.
    bool capApplies(bool monospaced, const StripLayout::TextWidth& measure) const;
    double width(bool monospaced, const StripLayout::TextWidth& measure) const;

    // The symbol drawn: the button's own when there is an icon for it, else "command".
    static std::string shownSymbol(const StripButton& button);

    // Draws the key into `frame` (its width as `width` says, 48 tall).
    void paint(QPainter& painter, const QRectF& frame, const StripPalette& palette, bool monospaced,
               const StripLayout::TextWidth& measure) const;

    // The room the label gets in a key of that width.
    double labelRoom(double keyWidth) const;
    // The label as drawn in a key of that width: whole when it fits, else cut with "…".
    QString shownLabel(double keyWidth, bool monospaced,
                       const StripLayout::TextWidth& measure) const;

  private:
    double shownLabelWidth(double keyWidth, bool monospaced,
                           const StripLayout::TextWidth& measure) const;
};

}  // namespace vz
