/*
 * Draws the sample note on a card of fixed size. `set` stores the note and colours, refreshes the
 * description read to assistive technology and asks for a repaint. `paintEvent` stacks the title,
 * the lines and then the table top to bottom. `tableCells` works out the table's rectangles from
 * the same `linesTop` and `lineHeight` the line loop uses, so the cells it returns are the ones
 * drawn.
 */
#include "ui/onboarding/SampleNoteView.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/onboarding/WelcomeSurface.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;
using W = Z::Welcome;
using Type = Z::TypeScale;

}  // namespace

SampleNoteView::SampleNoteView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The name never changes. The description comes from the note: the call to set that follows
    // gives it one at once, from the default note and the light colours.
    setAccessibleName(QStringLiteral("Sample note"));
    set(note_, colors_);
}

void SampleNoteView::set(const SampleNote& note, const Z::Colors& colors) {
    note_ = note;
    colors_ = colors;
    setAccessibleDescription(QString::fromStdString(note_.spokenDescription()));
    update();
}

QSize SampleNoteView::sizeHint() const {
    return QSize(static_cast<int>(W::noteSize.width), static_cast<int>(W::noteSize.height));
}

// Every line, plain or checklist, takes the taller of the body text and the check mark. This keeps
// a mark from being clipped, and keeps the table's top the same whether or not the note is a
// checklist.
double SampleNoteView::lineHeight() const {
    return std::max(QtFonts::lineHeight(Type::body), W::checkSize);
}

// The lines start below the top padding, one command-type title line and one spacing.
double SampleNoteView::linesTop() const {
    return padding + QtFonts::lineHeight(Type::command) + spacing;
}

std::vector<std::vector<QRectF>> SampleNoteView::tableCells() const {
    std::vector<std::vector<QRectF>> cells;
    if (!note_.hasTable) {
        return cells;
    }
    // The table starts where the line loop in paintEvent leaves off, plus tableGap. With three
    // lines it sits at linesTop + 3 × (lineHeight + spacing) + tableGap.
    double y =
        linesTop() + static_cast<double>(note_.lines.size()) * (lineHeight() + spacing) + tableGap;
    for (std::size_t r = 0; r < SampleNote::tableRows().size(); ++r) {
        // The header row is set in the metadata type and the others in body type. Each row is its
        // type's line height plus cellPaddingV above and below: a line height of 16 gives a row 24
        // high.
        const auto& type = r == 0 ? Type::metadata : Type::body;
        const double h = QtFonts::lineHeight(type) + 2 * cellPaddingV;
        std::vector<QRectF> row;
        double x = padding;
        // Cells are all the same width and run left to right from the padding with no wrapping.
        // Anything past the card's edge is cut off by the clip in paintEvent.
        for (std::size_t c = 0; c < SampleNote::tableRows()[r].size(); ++c) {
            row.emplace_back(x, y, W::tableCellWidth, h);
            x += W::tableCellWidth;
        }
        cells.push_back(std::move(row));
        y += h;
    }
    return cells;
}

void SampleNoteView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF card = QRectF(0, 0, W::noteSize.width, W::noteSize.height);
    // The card is painted before the clip is set. The clip is inset by 1 so the content never
    // covers the card's outline.
    WelcomeSurface::paint(p, card, W::noteRadius, colors_.surface, colors_.line);
    // This save is undone by the restore at the end, which drops the clip.
    p.save();
    p.setClipRect(card.adjusted(1, 1, -1, -1));

    const double inner = W::noteSize.width - 2 * padding;
    p.setFont(QtFonts::font(Type::command));
    p.setPen(QtColors::color(colors_.ink));
    p.drawText(QRectF(padding, padding, inner, QtFonts::lineHeight(Type::command)),
               Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromStdString(note_.title));

    double y = linesTop();
    const double h = lineHeight();
    for (std::size_t i = 0; i < note_.lines.size(); ++i) {
        double x = padding;
        // In a checklist only the first line counts as done. In a plain note no line is.
        const bool done = note_.isChecklist && i == 0;
        if (note_.isChecklist) {
            // The mark is centred vertically in the row: a row 24 high with an 18 mark starts the
            // mark 3 below the row's top.
            const QRectF mark(x, y + (h - W::checkSize) / 2, W::checkSize, W::checkSize);
            if (done) {
                QtSymbols::paint(p, "checkmark.circle.fill", mark, QtColors::color(colors_.accent));
            } else {
                // An open box to tick: a ring (the theme's "circle" is a drawing tool's disc).
                p.save();
                p.setRenderHint(QPainter::Antialiasing, true);
                // These pen and brush changes sit between their own save and restore, so the text
                // drawn next starts from the outer painter state.
                p.setPen(QPen(QtColors::color(colors_.secondary), 1.25));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(mark.adjusted(1.5, 1.5, -1.5, -1.5));
                p.restore();
            }
            // The text moves right by the mark and one spacing. Plain lines start at the padding.
            x += W::checkSize + spacing;
        }
        QFont font = QtFonts::font(Type::body);
        // A done line is struck through and drawn in the secondary colour.
        font.setStrikeOut(done);
        p.setFont(font);
        p.setPen(QtColors::color(done ? colors_.secondary : colors_.ink));
        // The width runs from x to the right padding, so a line after a check mark is narrower by
        // the mark and one spacing.
        p.drawText(QRectF(x, y, padding + inner - x, h),
                   Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                   QString::fromStdString(note_.lines[i]));
        y += h + spacing;
    }

    // The same geometry tableCells reports is used here. It returns nothing when the note has no
    // table.
    const auto cells = tableCells();
    for (std::size_t r = 0; r < cells.size(); ++r) {
        p.setFont(QtFonts::font(r == 0 ? Type::metadata : Type::body));
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const QRectF cell = cells[r][c];
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QtColors::color(colors_.line), 1));
            // The 1-wide outline is inset by half a unit so it falls inside the cell. Neighbouring
            // cells meet on shared edges.
            p.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
            p.setPen(QtColors::color(colors_.ink));
            p.drawText(cell.adjusted(cellPaddingH, cellPaddingV, -cellPaddingH, -cellPaddingV),
                       Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                       QString::fromStdString(SampleNote::tableRows()[r][c]));
        }
    }
    // This drops the clip set after the card was painted.
    p.restore();
}

}  // namespace vz
