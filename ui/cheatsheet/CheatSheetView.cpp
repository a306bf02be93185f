/*
 * Builds and runs the cheat-sheet panel. The constructor creates the field, list, empty state,
 * footer and name element, subscribes to the state, and sizes the panel once. Each state change
 * goes through its subscription to a show or refresh step; those that can change the height end in
 * refreshSize(), which signals a new preferred size only when the hint changed. Geometry comes
 * from the Layout constants and font metrics. sizeHint(), layoutChildren() and paintEvent() derive
 * the same header height, list area and box position, so the painted header, the field and the
 * name element line up.
 */
#include "ui/cheatsheet/CheatSheetView.hpp"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/design/WindowText.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetAccessibility.hpp"
#include "ui/cheatsheet/CheatSheetAppName.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetList.hpp"
#include "ui/cheatsheet/CheatSheetRow.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/PanelFooter.hpp"
#include "ui/design/PanelHeading.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;

// The key hints of the footer: from the left, and the one at the right edge.
std::vector<PanelFooter::Hint> hints() {
    // Each key sign goes through KeyNames::label and is paired with the word for its action.
    return {
        {KeyNames::label(QStringLiteral("\u21A9")), QStringLiteral("Run")},
        {KeyNames::label(QStringLiteral("\u2325\u21A9")), QStringLiteral("Add to strip")},
        {KeyNames::label(QStringLiteral("\u21E7\u21A9")), QStringLiteral("Pin")},
        {KeyNames::label(QStringLiteral("\u21E5")), QStringLiteral("Filter")},
    };
}

PanelFooter::Hint closeHint() {
    return {KeyNames::label(QStringLiteral("\u238B")), QStringLiteral("Close")};
}

// The footer's symbols follow its font: 0.95 of a line high in a column one line wide. For
// example, a 16-point line gives 15.2-point symbols.
PanelFooter::Metrics footerMetrics() {
    const double line = QtFonts::lineHeight(PanelFooter::font);
    return {.insetH = L::footerInsetH,
            .insetV = L::footerInsetV,
            .hintSpacing = L::footerSpacing,
            .keySpacing = L::hintSpacing,
            .symbolSide = line * 0.95,
            .symbolColumn = line,
            .labelSpacing = L::labelSpacing,
            .messageLines = L::messageLines};
}

}  // namespace

CheatSheetView::CheatSheetView(CheatSheetState& state, bool forPicture, QWidget* parent)
    : PanelView(L::cornerRadius, parent),
      state_(state),
      forPicture_(forPicture),
      space_(HomeScreenSpace::ofPrimaryScreen()) {
    CheatSheetAccessibility::install();

    makeField(L::field, CheatSheetCopy::fieldHint);
    field_->setPlaceholderText(QString::fromUtf8(CheatSheetCopy::fieldPlaceholder));
    // In a picture the field stays hidden, and paintEvent() draws the query as text at the field's
    // geometry instead.
    field_->setVisible(!forPicture_);
    // Only the user's typing is written back; the state's own changes come in through observe().
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setQuery(QtText::fromQString(text)); });

    // The list, empty state and footer must all exist before observe() and the show steps below,
    // which touch each of them.
    list_ = new CheatSheetList(this);
    makeEmptyState("keyboard");
    makeFooter(footerMetrics(), hints(), closeHint());
    appName_ = new CheatSheetAppName(this);
    setMouseTracking(true);
    track(field_);
    track(empty_);
    track(footer_);

    // The show steps then run once here for the state as it stands.
    observe();
    refreshNames();
    showQuery();
    showColumns();
    showMessage();
    // The first hint is recorded so that refreshSize() signals only later changes.
    lastHint_ = sizeHint();
    resize(lastHint_);
    layoutChildren();
}

CheatSheetView::~CheatSheetView() = default;

void CheatSheetView::observe() {
    // A new snapshot refreshes the names and lays out again at the current size; it does not call
    // refreshSize().
    subscriptions_.push_back(state_.snapshot().subscribe([this](const auto&) {
        refreshNames();
        layoutChildren();
        update();
    }));
    subscriptions_.push_back(state_.query().subscribe([this](const auto&) { showQuery(); }));
    subscriptions_.push_back(state_.columns().subscribe([this](const auto&) { showColumns(); }));
    // Scrolls only when something is selected and the view is on screen; a picture never scrolls.
    subscriptions_.push_back(state_.selection().subscribe([this](const auto& selection) {
        list_->refreshRows();
        if (selection && !forPicture_) {
            list_->scrollToSelection();
        }
    }));
    // The message text can change the footer's height, so the size is rechecked. A change of the
    // error flag alone only restyles the footer.
    subscriptions_.push_back(state_.message().subscribe([this](const auto&) {
        showMessage();
        refreshSize();
    }));
    subscriptions_.push_back(
        state_.messageIsError().subscribe([this](const auto&) { showMessage(); }));
    // A picture has no visible field, so focus requests are ignored.
    subscriptions_.push_back(state_.focusSearchRequest().subscribe([this](const auto&) {
        if (!forPicture_) {
            field_->setFocus(Qt::OtherFocusReason);
        }
    }));
}

// Mouse tracking delivers moves with no button held, and the filter routes them to eventFilter().
void CheatSheetView::track(QWidget* part) {
    part->setMouseTracking(true);
    part->installEventFilter(this);
}

bool CheatSheetView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // Where the pointer is on the screen, not where it is in the part.
        state_.pointerMoved(space_.fromQt(static_cast<QMouseEvent*>(event)->globalPosition()));
    }
    // This filter never consumes the event itself; the panel's own filtering decides.
    return PanelView::eventFilter(watched, event);
}

void CheatSheetView::appearanceChanged() {
    // Rows and headings repaint in the new appearance; the list is not reloaded.
    list_->refreshRows();
    for (PanelHeading* heading : list_->headings()) {
        heading->update();
    }
}

void CheatSheetView::hoverChanged() {
    list_->refreshRows();
}

bool CheatSheetView::fieldFocused() const {
    return field_->hasFocus();
}

void CheatSheetView::refreshNames() {
    const std::string app = state_.appName();
    // Every name derived from the app is set here, so a snapshot with a new app renames the sheet,
    // its heading element and the field together.
    setAccessibleName(QtText::toQString(app + " keyboard shortcuts"));
    appName_->setAccessibleName(DisplayText::line(app));
    field_->setAccessibleName(
        QtText::toQString("Filter " + WindowText::possessive(app) + " shortcuts"));
    list_->refreshRows();
}

void CheatSheetView::showQuery() {
    showText(field_, state_.query().get());
    // Repaints because a picture draws the query itself.
    update();
}

void CheatSheetView::showColumns() {
    // With no shortcuts the empty state replaces the list. The list is still reloaded, so it is
    // current when it shows again.
    const bool any = !state_.isEmpty();
    list_->setVisible(any);
    empty_->setVisible(!any);
    list_->reload();
    showEmptyState();
    // The footer's width follows the column count before refreshSize() measures the footer's
    // height.
    footer_->setPreferredWidth(sheetWidth());
    refreshSize();
}

void CheatSheetView::showEmptyState() {
    // An empty query means the app has no shortcuts at all; otherwise the query matched nothing,
    // so the copy differs.
    if (state_.query()->empty()) {
        empty_->setTexts(QString::fromUtf8(CheatSheetCopy::noShortcuts),
                         QString::fromUtf8(CheatSheetCopy::noShortcutsDetail));
    } else {
        empty_->setTexts(QString::fromUtf8(CheatSheetCopy::noMatches),
                         QString::fromUtf8(CheatSheetCopy::noMatchesDetail));
    }
}

void CheatSheetView::showMessage() {
    footer_->setMessage(state_.message().get(), state_.messageIsError().get());
}

void CheatSheetView::refreshSize() {
    const QSize hint = sizeHint();
    // Resizes only when the size differs. Layout and repaint happen either way.
    if (hint != size()) {
        resize(hint);
    }
    layoutChildren();
    update();
    // Listeners hear only a hint that differs from the last one signalled, or from the
    // constructor's.
    if (hint != lastHint_) {
        lastHint_ = hint;
        updateGeometry();
        Q_EMIT preferredSizeChanged();
    }
}

double CheatSheetView::sheetWidth() const {
    // One or two columns give 616 points and three give 904.
    return width(state_.columns()->size());
}

double CheatSheetView::searchBoxWidth() const {
    // 12 × 2 + 14 + 8 + 200 = 242 points.
    return L::boxInsetH * 2 + L::boxSymbol + L::boxSpacing + L::fieldWidth;
}

double CheatSheetView::headerHeight() const {
    const double box = L::boxInsetV * 2 + fieldHeight(field_);
    // The tallest of the tile, the name's line and the search box decides, plus the inset above
    // and below. For example, with the 36-point tile tallest the header is 76.
    return L::headerInsetV * 2 + std::max({L::tileSide, QtFonts::lineHeight(L::appName), box});
}

// For example, at two columns: 616 − 48 − 36 − 36 − 20 − 242 = 234 points for the name and
// subtitle.
double CheatSheetView::titleRoom() const {
    // Tile, name, [subtitle,] a flexible space of at least 20 points and the search box, 12
    // points apart.
    return sheetWidth() - L::headerInsetH * 2 - L::tileSide - L::headerSpacing * 3 -
           L::headerMinSpacer - searchBoxWidth();
}

bool CheatSheetView::showsSubtitle() const {
    const QString name = DisplayText::line(state_.appName());
    const double needed =
        QtFonts::textWidth(name, L::appName) + L::headerSpacing +
        QtFonts::textWidth(QString::fromUtf8(CheatSheetCopy::subtitle), L::subtitle);
    // The subtitle shows only when it fits whole beside the whole name; otherwise the name stands
    // alone.
    return needed <= titleRoom();
}

QString CheatSheetView::shownAppName() const {
    const QString name = DisplayText::line(state_.appName());
    // The name alone may use all of titleRoom(), so it is elided only when even alone it is too
    // wide.
    return DisplayText::elided(name, QFontMetricsF(QtFonts::font(L::appName)), titleRoom());
}

double CheatSheetView::listAreaHeight() const {
    // An empty sheet reserves a fixed 160 points for the empty state.
    if (state_.isEmpty()) {
        return L::emptyMinHeight;
    }
    const double content = list_->contentHeight();
    // A picture takes the list's full content height. On screen the height stops at 460 and the
    // list scrolls.
    return forPicture_ ? content : std::min(content, maxListHeight);
}

QSize CheatSheetView::sizeHint() const {
    const double line = DesignTokens::Line::hairline;
    // The height is header, hairline, list area, hairline and footer. The list area is rounded up
    // as in layoutChildren() and paintEvent(), so the footer is not cut off.
    const double height =
        headerHeight() + line + std::ceil(listAreaHeight()) + line + footer_->sizeHint().height();
    return QSize(static_cast<int>(sheetWidth()), static_cast<int>(std::ceil(height)));
}

void CheatSheetView::layoutChildren() {
    const double w = sheetWidth();
    const double header = headerHeight();
    const double box = searchBoxWidth();
    // The field starts right of the magnifying glass: the box's left edge plus its inset, the
    // symbol and the spacing. At 616 wide: 616 − 24 − 242 + 12 + 14 + 8 = 384.
    const double fieldLeft =
        w - L::headerInsetH - box + L::boxInsetH + L::boxSymbol + L::boxSpacing;
    const double fieldH = fieldHeight(field_);
    // Centred vertically in the header, like the box painted around it.
    field_->setGeometry(static_cast<int>(std::round(fieldLeft)),
                        static_cast<int>(std::round(header / 2 - fieldH / 2)),
                        static_cast<int>(L::fieldWidth), static_cast<int>(fieldH));

    // Over the painted name (see paintEvent).
    const double nameHeight = QtFonts::lineHeight(L::appName);
    // The element lies over the painted name, one point wider than its text like the drawn
    // rectangle, and takes its place from the same tile and spacing.
    appName_->setGeometry(QRectF(L::headerInsetH + L::tileSide + L::headerSpacing,
                                 header / 2 - nameHeight / 2,
                                 QtFonts::textWidth(shownAppName(), L::appName) + 1, nameHeight)
                              .toAlignedRect());

    const double line = DesignTokens::Line::hairline;
    // The list area starts below the header's hairline, and the footer starts below the list's
    // hairline.
    const int top = static_cast<int>(std::round(header + line));
    const int area = static_cast<int>(std::ceil(listAreaHeight()));
    list_->setGeometry(0, top, static_cast<int>(w), area);
    // The list and the empty state share one area; showColumns() keeps only one visible.
    empty_->setGeometry(0, top, static_cast<int>(w), area);
    footer_->setGeometry(0, top + area + static_cast<int>(std::round(line)), static_cast<int>(w),
                         footer_->sizeHint().height());
}

void CheatSheetView::resizeEvent(QResizeEvent* event) {
    PanelView::resizeEvent(event);
    // Lays out again on any resize, including those that do not come from refreshSize().
    layoutChildren();
}

void CheatSheetView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintSurface(p);
    const StripPalette colors = stripPalette();
    const double w = sheetWidth();
    const double header = headerHeight();
    const double mid = header / 2;

    // The icon tile.
    double x = L::headerInsetH;
    // The tile is centred on the header's middle line, at the header inset.
    const QRectF tile(x, mid - L::tileSide / 2, L::tileSide, L::tileSide);
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, L::tileRadius, L::tileRadius);
    p.fillPath(tileShape, QtColors::color(colors.selection));
    QtSymbols::paint(p, "command",
                     QRectF(tile.center().x() - L::tileSymbol / 2,
                            tile.center().y() - L::tileSymbol / 2, L::tileSymbol, L::tileSymbol),
                     QtColors::color(colors.accent));
    // The name starts one spacing right of the tile, the same left edge layoutChildren() gives the
    // name element.
    x += L::tileSide + L::headerSpacing;

    // The app's name and, when it fits whole, the subtitle.
    const QString name = shownAppName();
    const double nameHeight = QtFonts::lineHeight(L::appName);
    p.setFont(QtFonts::font(L::appName));
    p.setPen(QtColors::color(colors.label));
    const double nameWidth = QtFonts::textWidth(name, L::appName);
    p.drawText(QRectF(x, mid - nameHeight / 2, nameWidth + 1, nameHeight),
               Qt::AlignLeft | Qt::AlignVCenter, name);
    if (showsSubtitle()) {
        const QString subtitle = QString::fromUtf8(CheatSheetCopy::subtitle);
        const double left = x + nameWidth + L::headerSpacing;
        const double height = QtFonts::lineHeight(L::subtitle);
        p.setFont(QtFonts::font(L::subtitle));
        p.setPen(QtColors::color(colors.secondaryLabel));
        // On the name's baseline.
        const QFontMetricsF nameMetrics(QtFonts::font(L::appName));
        const QFontMetricsF subMetrics(QtFonts::font(L::subtitle));
        // The top of the subtitle's box is placed so that its ascent ends where the name's does:
        // the name's top, plus the name's ascent, minus the subtitle's ascent.
        const double baseline =
            mid - nameMetrics.height() / 2 + nameMetrics.ascent() - subMetrics.ascent();
        p.drawText(QRectF(left, baseline, QtFonts::textWidth(subtitle, L::subtitle) + 1, height),
                   Qt::AlignLeft | Qt::AlignTop, subtitle);
    }

    // The search box.
    const double boxWidth = searchBoxWidth();
    const double boxHeight = L::boxInsetV * 2 + fieldHeight(field_);
    // Right-aligned at the header inset and centred on the header's middle: the same box that
    // layoutChildren() places the field inside.
    const QRectF box(w - L::headerInsetH - boxWidth, mid - boxHeight / 2, boxWidth, boxHeight);
    QPainterPath boxShape;
    // Inset by half a point so the 1-point stroke falls inside the box.
    boxShape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), L::boxRadius, L::boxRadius);
    p.fillPath(boxShape, QtColors::color(colors.buttonFill));
    p.strokePath(boxShape, QPen(QtColors::color(colors.chromeBorder), 1));
    QtSymbols::paint(
        p, "magnifyingglass",
        QRectF(box.left() + L::boxInsetH, mid - L::boxSymbol / 2, L::boxSymbol, L::boxSymbol),
        QtColors::color(colors.secondaryLabel));
    // Only a picture draws the query, because on screen the field shows it. An empty query shows
    // the placeholder in the secondary colour.
    if (forPicture_) {
        const QString query = QtText::toQString(state_.query().get());
        const bool empty = query.isEmpty();
        p.setFont(QtFonts::font(L::field));
        p.setPen(QtColors::color(empty ? colors.secondaryLabel : colors.label));
        const QRectF text(field_->geometry());
        // Indented 2 points from the field's left edge.
        p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   empty ? QString::fromUtf8(CheatSheetCopy::fieldPlaceholder) : query);
    }

    // The dividers above and below the list.
    paintDivider(p, header);
    // The lower divider sits where the rounded-up list area ends.
    paintDivider(p, header + DesignTokens::Line::hairline + std::ceil(listAreaHeight()));
}

}  // namespace vz
