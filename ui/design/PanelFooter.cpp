/*
 * Lays out and paints a panel's footer. setMessage turns a message into display text, relayout
 * wraps it to the width given by setPreferredWidth, and paintEvent draws either those lines behind
 * a symbol or the key hints. sizeHint grows with the wrapped line count, so both setters re-wrap
 * before the next size query.
 */
#include "ui/design/PanelFooter.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/StripPalette.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PanelView.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

PanelFooter::PanelFooter(PanelView* view, Metrics metrics, std::vector<Hint> hints,
                         std::optional<Hint> trailingHint)
    : QWidget(view),
      view_(view),
      metrics_(metrics),
      hints_(std::move(hints)),
      trailing_(std::move(trailingHint)) {
    // Starting with no message shows the hints and names the footer by them for assistive
    // technology.
    setMessage(std::nullopt, false);
}

void PanelFooter::setPreferredWidth(double width) {
    preferredWidth_ = width;
    // Re-wrapping here keeps lines_ matching the new width, because sizeHint and paintEvent read
    // lines_ without wrapping.
    relayout();
}

void PanelFooter::setMessage(const std::optional<std::string>& message, bool isError) {
    // Messages name keys as this desktop writes them; drawn, they may quote outside text.
    const std::optional<std::string> read =
        message ? std::optional(KeyNames::text(*message)) : std::nullopt;
    // message_ is empty exactly when message is, so showsHints follows the argument.
    message_ = read ? std::optional(DisplayText::line(*read)) : std::nullopt;
    isError_ = isError;
    relayout();
    if (read) {
        setAccessibleName(QtText::toQString(*read));
    } else {
        QStringList parts;
        // With no message, the name lists each hint as its key and then its words, joined with ",
        // ", with the trailing hint last.
        for (const auto& [key, text] : hints_) {
            parts << key + QLatin1Char(' ') + text;
        }
        if (trailing_) {
            parts << trailing_->first + QLatin1Char(' ') + trailing_->second;
        }
        setAccessibleName(parts.join(QStringLiteral(", ")));
    }
    update();
}

double PanelFooter::textWidth() const {
    // The wrap width is what is left after both side insets, the symbol column and its spacing.
    // With the default metrics and a width of 300, that is 300 − 40 − 12 − 6 = 242.
    return preferredWidth_ - 2 * metrics_.insetH - metrics_.symbolColumn - metrics_.labelSpacing;
}

void PanelFooter::relayout() {
    lines_ = message_ ? DisplayText::wrapped(*message_, QtFonts::font(font), textWidth(),
                                             metrics_.messageLines)
                      : QStringList();
}

QSize PanelFooter::sizeHint() const {
    const double line = QtFonts::lineHeight(font);
    const auto lines = std::max<qsizetype>(lines_.size(), 1);
    const double height = metrics_.insetV * 2 + line * static_cast<double>(lines);
    return QSize(static_cast<int>(preferredWidth_), static_cast<int>(std::ceil(height)));
}

void PanelFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const double line = QtFonts::lineHeight(font);
    if (message_) {
        const QColor ink = QtColors::color(isError_ ? colors.warning : colors.secondaryLabel);
        // The message lines are centred vertically as a block, and the symbol is centred on the
        // first line.
        const double top = (height() - line * static_cast<double>(lines_.size())) / 2;
        const double side = metrics_.symbolSide;
        QtSymbols::paint(p, isError_ ? "exclamationmark.triangle.fill" : "checkmark.circle",
                         QRectF(metrics_.insetH, top + (line - side) / 2, side, side), ink);
        p.setFont(QtFonts::font(font));
        p.setPen(ink);
        const double left = metrics_.insetH + metrics_.symbolColumn + metrics_.labelSpacing;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            p.drawText(QRectF(left, top + line * static_cast<double>(i), textWidth(), line),
                       Qt::AlignLeft | Qt::AlignVCenter, lines_[i]);
        }
        return;
    }
    p.setPen(QtColors::color(colors.secondaryLabel));
    const double top = (height() - line) / 2;
    // Only the trailing hint is measured before drawing, so that it can be placed with its end at
    // the right inset.
    auto hintWidth = [this](const Hint& hint) {
        return QtFonts::textWidth(hint.first, keyFont) + metrics_.keySpacing +
               QtFonts::textWidth(hint.second, font);
    };
    auto drawHint = [&](double x, const Hint& hint) {
        const auto& [key, text] = hint;
        p.setFont(QtFonts::font(keyFont));
        const double keyWidth = QtFonts::textWidth(key, keyFont);
        p.drawText(QRectF(x, top, keyWidth + 1, line), Qt::AlignLeft | Qt::AlignVCenter, key);
        x += keyWidth + metrics_.keySpacing;
        p.setFont(QtFonts::font(font));
        const double labelWidth = QtFonts::textWidth(text, font);
        p.drawText(QRectF(x, top, labelWidth + 1, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        return x + labelWidth;
    };
    double x = metrics_.insetH;
    for (const Hint& hint : hints_) {
        // The left hints run on from the left inset, each starting hintSpacing after the previous
        // hint's words.
        x = drawHint(x, hint) + metrics_.hintSpacing;
    }
    if (trailing_) {
        drawHint(width() - metrics_.insetH - hintWidth(*trailing_), *trailing_);
    }
}

}  // namespace vz
