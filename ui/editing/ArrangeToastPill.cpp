/*
 * Builds the toast's pill: a chrome that holds either a row with the change text and an Undo
 * button, or the removal hint. It swaps which of the two is the chrome's content as the toast's
 * removeHint flag changes. Subscriptions to the toast's text, removeHint and undo values all
 * funnel into refresh. refresh sets the row text, swaps the content, updates the accessible name
 * and sizes the pill to the chrome. Hover on the pill and focus on the Undo button are kept as
 * flags, so holdChanged hears each start and end once, including on destruction.
 */
#include "ui/editing/ArrangeToastPill.hpp"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "core/editing/ArrangeToast.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/editing/RemoveFooterHint.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripSmallButton.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {

namespace {

QFont lineFont() {
    return StripText::font(DesignTokens::ZezizIdu::TypeScale::body);
}

}  // namespace

// The line and the Undo button, side by side.
class ArrangeToastPill::Row final : public StripWidget {
  public:
    // The row reparents the button to itself, so the button is owned through the row.
    Row(StripSmallButton* button, QWidget* parent) : StripWidget(parent), button_(button) {
        button_->setParent(this);
    }

    void setText(const QString& text) {
        text_ = text;
        setAccessibleName(text_);
        layOut();
    }
    const QString& text() const { return text_; }

    QSize sizeHint() const override {
        const QSize button = button_->sizeHint();
        const QFontMetricsF metrics(lineFont());
        // The width adds the leading inset, the rounded-up text advance, the gap and the button;
        // the height is the taller of the button and the text line.
        const double width =
            leadingInset + std::ceil(metrics.horizontalAdvance(text_)) + spacing + button.width();
        const double height = std::max<double>(button.height(), std::ceil(metrics.height()));
        return QSize(static_cast<int>(width), static_cast<int>(height));
    }

    void layOut() {
        const QSize size = sizeHint();
        // The row's size is fixed, so it never stretches and the pill's size follows straight from
        // its text and button.
        setFixedSize(size);
        const QSize button = button_->sizeHint();
        button_->setGeometry(size.width() - button.width(), (size.height() - button.height()) / 2,
                             button.width(), button.height());
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(lineFont());
        p.setPen(StripDrawing::color(stripPalette().label));
        // The text box ends one spacing before the button, so long text is clipped there rather
        // than drawn under the button.
        const double right = button_->geometry().left() - spacing;
        p.drawText(QRectF(leadingInset, 0, right - leadingInset, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

  private:
    StripSmallButton* button_;
    QString text_;
};

ArrangeToastPill::ArrangeToastPill(ArrangeToast& toast, std::function<void()> undo, QWidget* parent)
    : StripWidget(parent), toast_(toast) {
    chrome_ = new StripChrome(DesignTokens::Glass::Surface::toast, this);
    button_ = new StripSmallButton(QString::fromUtf8(undoTitle), true);
    button_->setToolTip(QtText::toQString(KeyNames::text(undoTooltip)));
    button_->setAccessibleDescription(QString::fromUtf8(undoHint));
    // The callback is moved into the lambda; an empty function makes the click do nothing.
    connect(button_, &QAbstractButton::clicked, this, [undo = std::move(undo)] {
        if (undo) {
            undo();
        }
    });
    // The filter on the button lets eventFilter see the button's own focus changes.
    button_->installEventFilter(this);
    // The row and the hint start without a parent. Whichever one the chrome holds becomes its
    // child; the other is left for the destructor to delete.
    row_ = new Row(button_, nullptr);
    hint_ = new RemoveFooterHint(nullptr);
    hint_->hide();
    chrome_->setContent(row_);
    // Each change in the toast runs refresh again; the Subscription objects are kept so the
    // destructor can drop them.
    subscriptions_.push_back(toast_.text.subscribe([this](const std::string&) { refresh(); }));
    subscriptions_.push_back(toast_.removeHint.subscribe([this](const bool&) { refresh(); }));
    subscriptions_.push_back(
        toast_.undo.subscribe([this](const std::optional<ArrangeUndo>&) { refresh(); }));
    // Hands the palette and environment to the button and hint before the first refresh.
    environmentChanged();
    refresh();
}

ArrangeToastPill::~ArrangeToastPill() {
    // Subscriptions go first, so no toast change can call refresh while the pill is being torn
    // down.
    subscriptions_.clear();
    button_->removeEventFilter(this);
    // Whatever held the toast lets go with the pill.
    if (hovered_) {
        reportHold(ToastHold::Reason::hover, false);
    }
    if (focused_) {
        reportHold(ToastHold::Reason::focus, false);
    }
    // The content not shown is not the chrome's child.
    if (chrome_->isAncestorOf(row_)) {
        // The shown widget goes with the chrome, which is the pill's child.
        delete hint_;
    } else {
        delete row_;
    }
}

bool ArrangeToastPill::showsRemoveHint() const {
    return toast_.removeHint.get();
}

void ArrangeToastPill::reportHold(ToastHold::Reason reason, bool on) {
    if (toast_.holdChanged) {
        toast_.holdChanged(reason, on);
    }
}

void ArrangeToastPill::enterEvent(QEnterEvent* event) {
    StripWidget::enterEvent(event);
    // The flag keeps a repeated enter from reporting a second hold.
    if (!hovered_) {
        hovered_ = true;
        reportHold(ToastHold::Reason::hover, true);
    }
}

void ArrangeToastPill::leaveEvent(QEvent* event) {
    StripWidget::leaveEvent(event);
    if (hovered_) {
        hovered_ = false;
        reportHold(ToastHold::Reason::hover, false);
    }
}

bool ArrangeToastPill::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool on = event->type() == QEvent::FocusIn;
        // Only a real change is reported, so repeated FocusIn events report once.
        if (on != focused_) {
            focused_ = on;
            reportHold(ToastHold::Reason::focus, on);
        }
    }
    // The event is never consumed, so the button still handles its focus events.
    return StripWidget::eventFilter(watched, event);
}

const QString& ArrangeToastPill::text() const {
    return row_->text();
}

void ArrangeToastPill::refresh() {
    row_->setText(QtText::toQString(KeyNames::text(toast_.text.get())));
    // With removeHint true, content is the hint and other is the row; with it false, the reverse.
    QWidget* content = toast_.removeHint.get() ? static_cast<QWidget*>(hint_) : row_;
    QWidget* other = content == row_ ? static_cast<QWidget*>(hint_) : row_;
    // The swap runs only when the wanted widget is not already inside the chrome, so changes to
    // the text alone skip it. The old widget is detached after the chrome takes the new one and
    // stays without a parent, which the destructor's ownership check relies on.
    if (!chrome_->isAncestorOf(content)) {
        other->hide();
        chrome_->setContent(content);
        other->setParent(nullptr);
        content->show();
    }
    // Nothing to read while nothing is offered.
    if (!toast_.canUndo()) {
        setAccessibleName(QString());
    } else {
        // While the hint shows, the pill reads as the hint's phrase; otherwise it reads as the
        // row's line.
        setAccessibleName(toast_.removeHint.get() ? hint_->accessibleName() : row_->text());
    }
    chrome_->relayout();
    // The pill is fixed at the chrome's size, so each change of text resizes it; updateGeometry
    // tells the enclosing layout.
    setFixedSize(chrome_->sizeHint());
    updateGeometry();
}

void ArrangeToastPill::environmentChanged() {
    // Each child is checked for null, since the members start null until the constructor creates
    // them.
    if (button_ != nullptr) {
        button_->setStripPalette(stripPalette());
    }
    if (hint_ != nullptr) {
        hint_->setEnvironment(environment());
    }
    if (row_ != nullptr) {
        // The row measures itself again, and refresh then sizes the chrome and the pill to match.
        row_->layOut();
        refresh();
    }
}

QSize ArrangeToastPill::sizeHint() const {
    return chrome_->sizeHint();
}

}  // namespace vz
