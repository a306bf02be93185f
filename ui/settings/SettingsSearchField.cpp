/*
 * Builds the sidebar's search box as a row: a painted magnifying glass, a frameless line edit and
 * a clear button, with the rounded outline drawn by this widget itself. Text changes in the edit
 * first show or hide the clear button, then are passed on as this widget's own textChanged. Return
 * is passed on as submitted. An event filter on the edit repaints when the edit gains or loses
 * focus, because paintEvent picks the outline colour from the edit's focus.
 */
#include "ui/settings/SettingsSearchField.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsToolButton.hpp"

namespace vz {

namespace {

// The magnifying glass in front of the text; assistive technology skips it.
class SearchGlyph final : public QWidget {
  public:
    // The glyph is fixed at 14 by 14, so the layout's vertical centring puts it on the middle of
    // the text.
    explicit SearchGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QtSymbols::paint(p, "magnifyingglass", QRectF(rect()),
                         QtColors::color(SettingsLook::of(this).colors().secondary));
    }
};

}  // namespace

SettingsSearchField::SettingsSearchField(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit), clear_(new SettingsToolButton("xmark.circle.fill")) {
    setFixedHeight(static_cast<int>(fieldHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // The trailing margin is 6 less than the leading one. With insetH 8 that gives 8 leading and 2
    // trailing, so the 22-wide clear button sits close to the outline.
    row->setContentsMargins(static_cast<int>(insetH), 0, static_cast<int>(insetH) - 6, 0);
    row->setSpacing(static_cast<int>(spacing));

    auto* glyph = new SearchGlyph(this);
    row->addWidget(glyph, 0, Qt::AlignVCenter);

    edit_->setFrame(false);
    edit_->setPlaceholderText(QStringLiteral("Search settings"));
    edit_->setAccessibleName(QStringLiteral("Search settings"));
    edit_->setFont(QtFonts::font(DesignTokens::WindowType::body));
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A transparent base lets the surface colour painted in paintEvent show through behind the
    // text.
    QPalette clear = edit_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(clear);
    row->addWidget(edit_, 1);

    clear_->setFixedSize(22, 22);
    clear_->setToolTip(QStringLiteral("Clear search"));
    clear_->setAccessibleName(QStringLiteral("Clear search"));
    // With NoFocus, Tab skips the button, and a click on it leaves the keyboard focus, and so the
    // accent outline, on the edit.
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->hide();
    row->addWidget(clear_, 0, Qt::AlignVCenter);

    // The outline takes the accent colour while the field has the keyboard.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Any non-empty text, blanks included, shows the button. The clear button's own
        // edit_->clear() comes back through this handler and hides it again.
        clear_->setVisible(!text.isEmpty());
        Q_EMIT textChanged(text);
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(); });
    connect(clear_, &QAbstractButton::clicked, this, [this] { edit_->clear(); });
}

QString SettingsSearchField::text() const {
    return edit_->text();
}

void SettingsSearchField::setText(const QString& text) {
    edit_->setText(text);
}

QAbstractButton* SettingsSearchField::clearButton() const {
    return clear_;
}

// Only repaints; passing the event on to the base lets the edit still receive its focus events.
bool SettingsSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsSearchField::paintEvent(QPaintEvent*) {
    const auto& colors = SettingsLook::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(
        QPen(edit_->hasFocus() ? QtColors::color(colors.accent) : QtColors::color(colors.line), 1));
    p.setBrush(QtColors::color(colors.surface));
    // Inset by half a pixel so the 1-pixel pen lies fully inside the widget. The radius shrinks by
    // the same half so the curve stays concentric with the widget's corner.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

}  // namespace vz
