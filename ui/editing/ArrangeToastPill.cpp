#include "ui/editing/ArrangeToastPill.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "core/editing/ArrangeToast.hpp"
#include "ui/base/QtText.hpp"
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
        const double width =
            leadingInset + std::ceil(metrics.horizontalAdvance(text_)) + spacing + button.width();
        const double height = std::max<double>(button.height(), std::ceil(metrics.height()));
        return QSize(static_cast<int>(width), static_cast<int>(height));
    }

    void layOut() {
        const QSize size = sizeHint();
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
    button_->setToolTip(QString::fromUtf8(undoTooltip));
    button_->setAccessibleDescription(QString::fromUtf8(undoHint));
    connect(button_, &QAbstractButton::clicked, this, [undo = std::move(undo)] {
        if (undo) {
            undo();
        }
    });
    row_ = new Row(button_, nullptr);
    chrome_->setContent(row_);
    subscriptions_.push_back(toast_.text.subscribe([this](const std::string&) { refresh(); }));
    subscriptions_.push_back(
        toast_.undo.subscribe([this](const std::optional<ArrangeUndo>&) { refresh(); }));
    environmentChanged();
    refresh();
}

ArrangeToastPill::~ArrangeToastPill() = default;

const QString& ArrangeToastPill::text() const {
    return row_->text();
}

void ArrangeToastPill::refresh() {
    row_->setText(QtText::toQString(toast_.text.get()));
    // Nothing to read while nothing is offered.
    setAccessibleName(toast_.canUndo() ? row_->text() : QString());
    chrome_->relayout();
    setFixedSize(chrome_->sizeHint());
    updateGeometry();
}

void ArrangeToastPill::environmentChanged() {
    if (button_ != nullptr) {
        button_->setStripPalette(stripPalette());
    }
    if (row_ != nullptr) {
        row_->layOut();
        refresh();
    }
}

QSize ArrangeToastPill::sizeHint() const {
    return chrome_->sizeHint();
}

}  // namespace vz
