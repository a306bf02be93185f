/*
 * Builds the theme settings page by hand. It has a row of style cards, a live preview scene, and
 * an options card with appearance segments, glass-tint swatches and a selection-colour combo box.
 * Below them are an accessibility note, Reset and Show on Screen. Every control passes its choice
 * to choose, which writes a changed theme into the model's preferences. The preferences
 * subscription then calls refresh, which redraws all controls from the stored theme and the
 * display settings. relayout places the parts from a ThemePage::Layout. fit recomputes that layout
 * from the page width and, inside a scroll area, from the viewport height left for the preview.
 */
#include "ui/settings/ThemeTab.hpp"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/WindowDesign.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/settings/SettingsCardBackground.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/ThemeSceneView.hpp"

namespace vz {

namespace {

using Style = StripTheme::Style;
using Tint = StripTheme::GlassTint;
using Selection = StripTheme::SelectionColor;
using Appearance = StripTheme::Appearance;

// The opacity used to draw the segments and the swatches while they are disabled.
constexpr double disabledControlOpacity = 0.45;
// Minimum row height and padding inside the options card; optionsInsetH also insets the hairlines
// between rows.
constexpr int optionsRowHeight = 38;
constexpr int optionsInsetH = 10;
constexpr int optionsInsetV = 8;
constexpr int noteWidth = 290;
constexpr double captionSpacing = 3;
// The side of the check mark drawn before a chosen card's title, and the gap after it
// (captionSpacing).
constexpr double checkSide = 10;

// Wraps by default; titleBlock and the preview caption turn wrapping back off.
SettingsLabel* helpLine(const QString& text, SettingsLabel::Role role) {
    auto* label = new SettingsLabel(text, DesignTokens::WindowType::help, role);
    label->setWordWrap(true);
    return label;
}

// The ring of a style card, over its picture: outlined in the line colour, or grown and drawn
// in the brand blue when the card is chosen.
class CardRing final : public QWidget {
  public:
    // Transparent to the mouse, so clicks pass through to the card button that owns it.
    explicit CardRing(ThemeStyleCard* card) : QWidget(card), card_(card) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const SettingsLook look = SettingsLook::of(this);
        const double grow = ThemeStyleCard::ringGrowth;
        painter.setBrush(Qt::NoBrush);
        // When chosen, the pen is inset by half its width so the whole stroke stays inside the
        // widget, and the radius grows with the outline. For example, a 2-wide ring with radius 10
        // and growth 3 is drawn at radius 12.
        if (card_->isSelected()) {
            const double w = ThemeStyleCard::ringWidth;
            const QRectF ring = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
            painter.setPen(QPen(QtColors::color(ThemePage::brandBlue(look.dark)), w));
            painter.drawRoundedRect(ring, ThemeStyleCard::ringRadius + grow - w / 2,
                                    ThemeStyleCard::ringRadius + grow - w / 2);
        } else {
            // When not chosen, a 1-pixel line is inset by the growth plus half a pixel, so it lies
            // on the picture's edge rather than the grown one.
            const QRectF ring =
                QRectF(rect()).adjusted(grow + 0.5, grow + 0.5, -grow - 0.5, -grow - 0.5);
            painter.setPen(QPen(QtColors::color(look.colors().line), 1));
            painter.drawRoundedRect(ring, ThemeStyleCard::ringRadius - 0.5,
                                    ThemeStyleCard::ringRadius - 0.5);
        }
    }

  private:
    ThemeStyleCard* card_;
};

// The options card: its rows on the settings card background, a hairline between each two.
class OptionsCard final : public QWidget {
  public:
    // The layout is made with the first row, so a card without rows has no layout.
    void addRow(QWidget* row) {
        if (layout() == nullptr) {
            auto* column = new QVBoxLayout(this);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(1);
        }
        layout()->addWidget(row);
        // rows_ keeps the layout order; paintEvent reads the row positions from it.
        rows_.push_back(row);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const SettingsLook look = SettingsLook::of(this);
        const QRectF bounds(rect());
        SettingsCardBackground::fill(painter, bounds, look);
        const auto stroke = look.card().stroke;
        // One hairline for each row after the first, in the 1-pixel gap just above it; for
        // example, three rows give two lines, each inset optionsInsetH from both sides.
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            const int y = rows_[i]->y() - 1;
            painter.fillRect(QRectF(optionsInsetH, y, width() - 2 * optionsInsetH, 1),
                             QtColors::color(stroke.rgb, stroke.opacity));
        }
        // The border is stroked last, so it lies over the fill and the hairlines.
        SettingsCardBackground::stroke(painter, bounds, look);
    }

  private:
    std::vector<QWidget*> rows_;
};

// One row of the options card: padded, at least 38 high.
QWidget* optionsRow(QWidget* leading, QWidget* trailing) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(optionsInsetH, optionsInsetV, optionsInsetH, optionsInsetV);
    layout->setSpacing(8);
    layout->addWidget(leading, 0, Qt::AlignVCenter);
    // The stretch pushes the trailing control to the right edge, whatever the width of the leading
    // widget.
    layout->addStretch(1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    row->setMinimumHeight(optionsRowHeight);
    return row;
}

// A title over its help line.
QWidget* titleBlock(const char* title, const char* help) {
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(new SettingsLabel(QString::fromUtf8(title), DesignTokens::WindowType::body,
                                        SettingsLabel::Role::ink));
    auto* line = helpLine(QString::fromUtf8(help), SettingsLabel::Role::secondary);
    // Kept on one line here, so a long help text widens the row instead of wrapping.
    line->setWordWrap(false);
    layout->addWidget(line);
    return block;
}

// A symbol drawn in the secondary colour.
class SymbolView final : public QWidget {
  public:
    SymbolView(const char* symbol, double side) : symbol_(symbol) {
        // A fixed square, with the side truncated to whole pixels.
        setFixedSize(static_cast<int>(side), static_cast<int>(side));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QtSymbols::paint(painter, symbol_, QRectF(rect()),
                         QtColors::color(SettingsLook::of(this).colors().secondary));
    }

  private:
    const char* symbol_;
};

}  // namespace

// ---- Style card ---------------------------------------------------------------------------

ThemeStyleCard::ThemeStyleCard(Style style, const DisplaySettings* display, QWidget* parent)
    : QAbstractButton(parent),
      style_(style),
      scene_(new ThemeSceneView(ThemeScene{}, display, this)),
      ring_(new CardRing(this)),
      caption_(new SettingsLabel(QtText::toQString(style.title()), DesignTokens::WindowType::title,
                                 SettingsLabel::Role::ink, this)),
      note_(new SettingsLabel(QtText::toQString(style.note()), DesignTokens::WindowType::help,
                              SettingsLabel::Role::secondary, this)) {
    // Checkable so the checked state can mirror the stored style; draw sets it with signals
    // blocked.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QtText::toQString(ThemePage::cardLabel(style)));
    caption_->setWordWrap(false);
    // The check mark goes before the title, in the room the caption's width leaves at its left.
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    note_->setWordWrap(false);
    note_->setAlignment(Qt::AlignCenter);
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Kept above the scene view, so the ring draws over the picture's edge.
    ring_->raise();
}

void ThemeStyleCard::draw(const StripTheme& theme, const ThemePage::Layout& layout) {
    // The card is chosen when the stored theme's style is this card's style.
    selected_ = theme.style == style_;
    {
        // Blocking signals keeps setChecked from emitting toggled, so showing the stored style
        // does not look like a new choice.
        const QSignalBlocker quiet(this);
        setChecked(selected_);
    }
    card_ = layout.card;
    scene_->setScene(ThemePage::cardScene(style_, theme, layout));
    updateGeometry();
    // Called directly with no event, because a new card size or selection moves the children even
    // when the widget's own size stays the same.
    resizeEvent(nullptr);
    update();
    ring_->update();
}

int ThemeStyleCard::heightFor(const ThemePage::Layout& layout) const {
    // The height is the picture plus the growth at top and bottom, 2 + 4 pixels, the caption, 4
    // pixels and the note. For example, a 100-high card with growth 3, a 20-high caption and a
    // 16-high note gives 106 + 6 + 20 + 4 + 16 = 152.
    const double picture = layout.card.height + 2 * ringGrowth;
    return static_cast<int>(std::ceil(picture + 2 + 4 + caption_->sizeHint().height() + 4 +
                                      note_->sizeHint().height()));
}

QSize ThemeStyleCard::sizeHint() const {
    // heightFor reads only layout.card, so the other layout fields are left empty.
    const ThemePage::Layout layout{0, card_, {}, 0, 0};
    return {static_cast<int>(card_.width + 2 * ringGrowth), heightFor(layout)};
}

void ThemeStyleCard::resizeEvent(QResizeEvent*) {
    const int grow = static_cast<int>(ringGrowth);
    const int w = static_cast<int>(card_.width);
    const int h = static_cast<int>(card_.height);
    // The scene is inset by the growth, and the ring covers the grown area around it.
    scene_->setGeometry(grow, grow, w, h);
    ring_->setGeometry(0, 0, w + 2 * grow, h + 2 * grow);
    int y = h + 2 * grow + 2 + 4;
    const int captionHeight = caption_->sizeHint().height();
    // The caption shows the check mark before the title when chosen; both centred together.
    const QFontMetricsF metrics(caption_->font());
    // The caption is narrowed to its text, plus the check and the gap when chosen, and then
    // centred. For example, 80-wide chosen text gives 80 + 10 + 3 = 93, plus 2 is 95, capped at
    // the card width. Right alignment leaves the check's room at its left.
    const double text =
        metrics.horizontalAdvance(caption_->text()) + (selected_ ? checkSide + captionSpacing : 0);
    const double captionWidth = std::min(static_cast<double>(width()), std::ceil(text) + 2);
    caption_->setGeometry(static_cast<int>((width() - captionWidth) / 2), y,
                          static_cast<int>(captionWidth), captionHeight);
    y += captionHeight + 4;
    note_->setGeometry(0, y, width(), note_->sizeHint().height());
}

void ThemeStyleCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    if (selected_) {
        const QRect caption = caption_->geometry();
        // The check sits at the caption's left edge, centred on it vertically and one pixel lower.
        const QRectF check(caption.left(), caption.center().y() - checkSide / 2 + 1, checkSide,
                           checkSide);
        QtSymbols::paint(painter, "checkmark", check, QtColors::color(look.colors().ink));
    }
    // The focus ring shows only when the window marks that focus moved by keyboard.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(QtColors::color(look.colors().accent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(ring_->geometry()).adjusted(1, 1, -1, -1),
                                ringRadius + ringGrowth - 1, ringRadius + ringGrowth - 1);
    }
}

// ---- Tint swatch --------------------------------------------------------------------------

ThemeTintSwatch::ThemeTintSwatch(Tint tint, QWidget* parent)
    : QAbstractButton(parent), tint_(tint) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setText(QtText::toQString(StripTheme::GlassTint(tint).title()));
    // The visible text is the tint's title, and the accessible name comes from
    // ThemePage::tintLabel.
    setAccessibleName(QtText::toQString(ThemePage::tintLabel(tint)));
    setFont(QtFonts::font(DesignTokens::WindowType::help));
}

// Blocking signals stops setChecked from emitting toggled; update repaints the selection ring and
// the title weight.
void ThemeTintSwatch::setSelected(bool selected) {
    selected_ = selected;
    const QSignalBlocker quiet(this);
    setChecked(selected);
    update();
}

QSize ThemeTintSwatch::sizeHint() const {
    // Measured with the demibold font, so the width does not change when selection makes the title
    // bold. The width is the larger of the padded circle and the text.
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(bold);
    const double box = side + 2 * padding;
    const double width = std::max(box, std::ceil(metrics.horizontalAdvance(text())) + 2);
    return {static_cast<int>(width), static_cast<int>(std::ceil(box + 2 + metrics.height()))};
}

void ThemeTintSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    const auto& colors = look.colors();
    if (!isEnabled()) {
        painter.setOpacity(disabledControlOpacity);
    }
    const double box = side + 2 * padding;
    // The padded box is centred horizontally at the top, and the circle sits inside it by padding
    // on each side.
    const QRectF padded((width() - box) / 2, 0, box, box);
    const QRectF circle = padded.adjusted(padding, padding, -padding, -padding);
    switch (tint_) {
        case Tint::vuviduzoBlue:
            painter.setBrush(QtColors::color(ThemePage::brandBlue(look.dark)));
            break;
        case Tint::frost:
            painter.setBrush(QtColors::color(StripPalette::palette(look.dark, false).chrome));
            break;
        case Tint::none:
            painter.setBrush(Qt::NoBrush);
            break;
    }
    painter.setPen(QPen(QtColors::color(colors.line), 1));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    // No tint draws an 18-long slash across the empty circle, rotated 45° about its centre.
    if (tint_ == Tint::none) {
        painter.save();
        painter.translate(circle.center());
        painter.rotate(45);
        painter.fillRect(QRectF(-0.75, -9, 1.5, 18), QtColors::color(colors.secondary));
        painter.restore();
    }
    if (selected_) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QtColors::color(ThemePage::brandBlue(look.dark)), 2));
        painter.drawEllipse(padded.adjusted(1, 1, -1, -1));
    }
    // The focus ring is skipped while selected, because it would fall exactly on the selection
    // ring.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange) && !selected_) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QtColors::color(colors.accent, 0.6), 2));
        painter.drawEllipse(padded.adjusted(1, 1, -1, -1));
    }
    QFont title = font();
    title.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
    painter.setFont(title);
    painter.setPen(QtColors::color(selected_ ? colors.ink : colors.secondary));
    // The title sits below the padded box with a 2-pixel gap, which matches the height sizeHint
    // allows.
    painter.drawText(QRectF(0, box + 2, width(), height() - box - 2),
                     Qt::AlignHCenter | Qt::AlignTop, text());
}

// ---- Segments -----------------------------------------------------------------------------

ThemeSegments::ThemeSegments(std::vector<QString> titles, QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(QtFonts::font(DesignTokens::WindowType::body));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Moves only the highlight and emits nothing, so refresh can set it without triggering a new
// choice.
void ThemeSegments::setCurrent(int index) {
    current_ = index;
    update();
}

QRectF ThemeSegments::segment(int index) const {
    // The segments have equal widths; for example, 300 wide with three titles gives 100 each, and
    // segment 2 starts at x 200.
    const double each = static_cast<double>(width()) / static_cast<double>(titles_.size());
    return {each * index, 0, each, static_cast<double>(height())};
}

QSize ThemeSegments::sizeHint() const {
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const auto& title : titles_) {
        widest = std::max(widest, metrics.horizontalAdvance(title));
    }
    // Each segment is the widest title plus 24, so all segments are equal; the control is 24 high.
    const double each = std::ceil(widest) + 24;
    return {static_cast<int>(each * static_cast<double>(titles_.size())), 24};
}

void ThemeSegments::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = SettingsLook::of(this).colors();
    if (!isEnabled()) {
        painter.setOpacity(disabledControlOpacity);
    }
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QtColors::color(colors.line), 1));
    painter.setBrush(QtColors::color(colors.ink, 0.05));
    painter.drawRoundedRect(track, 6, 6);
    for (int i = 0; i < static_cast<int>(titles_.size()); ++i) {
        const QRectF part = segment(i);
        if (i == current_) {
            painter.setPen(QPen(QtColors::color(colors.line), 1));
            painter.setBrush(QtColors::color(colors.surface));
            painter.drawRoundedRect(part.adjusted(2, 2, -2, -2), 4.5, 4.5);
        } else if (i > 0 && i - 1 != current_) {
            painter.fillRect(QRectF(part.left() - 0.5, 6, 1, height() - 12),
                             QtColors::color(colors.line));
        }
        QFont font = this->font();
        font.setWeight(i == current_ ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(QtColors::color(colors.ink));
        painter.drawText(part, Qt::AlignCenter, titles_[static_cast<std::size_t>(i)]);
    }
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(QtColors::color(colors.accent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void ThemeSegments::mousePressEvent(QMouseEvent* event) {
    for (int i = 0; i < static_cast<int>(titles_.size()); ++i) {
        if (segment(i).contains(event->position())) {
            // Only a different segment emits chosen; the highlight moves only when setCurrent is
            // called.
            if (i != current_) {
                Q_EMIT chosen(i);
            }
            return;
        }
    }
}

void ThemeSegments::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(titles_.size()) - 1;
    // Left and right step one segment and stop at the ends; other keys go to QWidget's own
    // handling.
    if (event->key() == Qt::Key_Left && current_ > 0) {
        Q_EMIT chosen(current_ - 1);
    } else if (event->key() == Qt::Key_Right && current_ < last) {
        Q_EMIT chosen(current_ + 1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

// ---- Page ---------------------------------------------------------------------------------

ThemeTab::ThemeTab(const SettingsPageContext& context, bool drawsGlass, QWidget* parent)
    : QWidget(parent),
      context_(context),
      drawsGlass_(drawsGlass),
      layout_(ThemePage::layout(ThemePage::startWidth)),
      styleHeading_(new SettingsSectionHeader(QString::fromUtf8(ThemePage::styleHeading), this)),
      previewHeading_(new QWidget(this)),
      preview_(new ThemeSceneView(ThemeScene{}, context.display, this)),
      options_(new OptionsCard),
      appearance_(nullptr),
      swatchBox_(new QWidget),
      selection_(new QComboBox),
      actions_(new QWidget(this)),
      noteSymbol_(new SymbolView("accessibility", 14)),
      note_(helpLine(QString(), SettingsLabel::Role::secondary)),
      reset_(new WindowButton(QString::fromUtf8(ThemePage::reset), WindowButton::Style::bordered)),
      show_(new WindowButton(QString::fromUtf8(ThemePage::showOnScreen),
                             WindowButton::Style::prominent)) {
    setAccessibleName(QStringLiteral("Theme"));
    setMinimumWidth(static_cast<int>(ThemePage::minContentWidth + 2 * ThemePage::insetH));

    // One card per entry of cards_, styled by Style::allCases() at the same index. A click passes
    // the stored theme and the card's style to ThemePage::withStyle.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const Style style = Style::allCases()[i];
        cards_[i] = new ThemeStyleCard(style, context.display, this);
        connect(cards_[i], &QAbstractButton::clicked, this, [this, style] {
            choose(ThemePage::withStyle(context_.model.prefs()->theme, style));
        });
    }

    // The preview's heading: "Preview", and the caption on the same baseline at the far end.
    auto* heading = new QHBoxLayout(previewHeading_);
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(new SettingsSectionHeader(QString::fromUtf8(ThemePage::previewHeading)), 0,
                       Qt::AlignBaseline);
    heading->addStretch(1);
    auto* caption =
        helpLine(QString::fromUtf8(ThemePage::previewCaption), SettingsLabel::Role::secondary);
    caption->setWordWrap(false);
    caption->setContentsMargins(0, 0, static_cast<int>(SettingsKit::sectionTextInset), 0);
    heading->addWidget(caption, 0, Qt::AlignBaseline);

    // Appearance.
    std::vector<QString> appearances;
    for (const auto value : Appearance::allCases()) {
        appearances.push_back(QtText::toQString(Appearance(value).title()));
    }
    // Segment indices follow Appearance::allCases(). refresh relies on this when it casts
    // theme.appearance to the current index, and the chosen handler relies on it when it looks the
    // index up.
    appearance_ = new ThemeSegments(std::move(appearances));
    appearance_->setAccessibleName(QString::fromUtf8(ThemePage::appearanceTitle));
    connect(appearance_, &ThemeSegments::chosen, this, [this](int index) {
        choose(
            ThemePage::withAppearance(context_.model.prefs()->theme,
                                      Appearance::allCases().at(static_cast<std::size_t>(index))));
    });
    // options_ was created as an OptionsCard in the initialiser, so this cast holds. It gets its
    // parent here because it was created without one.
    auto* card = static_cast<OptionsCard*>(options_);
    card->setParent(this);
    card->addRow(
        optionsRow(new SettingsLabel(QString::fromUtf8(ThemePage::appearanceTitle),
                                     DesignTokens::WindowType::body, SettingsLabel::Role::ink),
                   appearance_));

    // Glass tint.
    auto* swatches = new QHBoxLayout(swatchBox_);
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(12);
    // Swatches are created in Tint::allCases() order, each bound to its own tint.
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        const Tint tint = Tint::allCases()[i];
        swatches_[i] = new ThemeTintSwatch(tint);
        swatches->addWidget(swatches_[i], 0, Qt::AlignVCenter);
        connect(swatches_[i], &QAbstractButton::clicked, this,
                [this, tint] { choose(ThemePage::withTint(context_.model.prefs()->theme, tint)); });
    }
    card->addRow(optionsRow(titleBlock(ThemePage::tintTitle, ThemePage::tintHelp), swatchBox_));

    // Selection colour.
    selection_->setAccessibleName(QString::fromUtf8(ThemePage::selectionTitle));
    selection_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto value : Selection::allCases()) {
        selection_->addItem(QtText::toQString(Selection(value).title()));
    }
    // Index -1, from an emptied combo box, is ignored. refresh blocks this signal while it sets
    // the stored index.
    connect(selection_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) {
            return;
        }
        choose(ThemePage::withSelection(context_.model.prefs()->theme,
                                        Selection::allCases().at(static_cast<std::size_t>(index))));
    });
    card->addRow(
        optionsRow(titleBlock(ThemePage::selectionTitle, ThemePage::selectionHelp), selection_));

    // The note and the two buttons.
    auto* actions = new QHBoxLayout(actions_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    auto* noteBox = new QWidget;
    auto* noteRow = new QHBoxLayout(noteBox);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(6);
    noteRow->addWidget(noteSymbol_, 0, Qt::AlignTop);
    noteRow->addWidget(note_, 1, Qt::AlignTop);
    noteBox->setMaximumWidth(noteWidth);
    actions->addWidget(noteBox, 1, Qt::AlignVCenter | Qt::AlignLeading);
    actions->addStretch(0);
    actions->addWidget(reset_, 0, Qt::AlignVCenter);
    actions->addWidget(show_, 0, Qt::AlignVCenter);
    show_->setToolTip(QString::fromUtf8(ThemePage::showOnScreenHelp));
    // Reset chooses the default theme, and choose does nothing more than refresh when that is
    // already stored.
    connect(reset_, &QAbstractButton::clicked, this,
            [this] { choose(StripTheme::defaultTheme()); });
    connect(show_, &QAbstractButton::clicked, this, [this] {
        // Show on Screen does nothing when the model has no handler set.
        if (context_.model.onShowOnScreen) {
            context_.model.onShowOnScreen();
        }
    });

    // Every preference change calls refresh, not only a change of theme.
    prefsSink_ = context_.model.prefs().subscribe([this](const auto&) { refresh(); });
    // refresh fills the cards and the preview from layout_ before relayout measures their heights.
    refresh();
    relayout();
}

ThemeTab::~ThemeTab() = default;

ThemePage::Display ThemeTab::display() const {
    const DisplaySettings* settings = context_.display;
    // Without display settings: no increased contrast, no reduced transparency, and the first
    // glass system version, in the same field order as the return below.
    if (settings == nullptr) {
        return {false, false, DesignTokens::Glass::firstOS, drawsGlass_};
    }
    return {settings->increaseContrast(), settings->reduceTransparency(),
            settings->osMajorVersion(), drawsGlass_};
}

void ThemeTab::choose(const StripTheme& theme) {
    StripPreferences next = context_.model.prefs().get();
    // Only a changed theme is written to the model, whose subscription then calls refresh.
    if (next.theme == theme) {
        refresh();  // a control may show its own idea of the choice: show the stored one
        return;
    }
    next.theme = theme;
    context_.model.setPrefs(next);
}

void ThemeTab::refresh() {
    // Everything below is read from the stored theme and the current display settings, never from
    // the controls themselves.
    const StripTheme& theme = context_.model.prefs()->theme;
    const ThemePage::Display shown = display();
    const SettingsLook look = SettingsLook::of(this);

    for (ThemeStyleCard* card : cards_) {
        card->draw(theme, layout_);
    }
    preview_->setScene(ThemePage::previewScene(theme, layout_));
    preview_->setAccessibleName(QtText::toQString(ThemePage::previewLabel(theme)));

    // Relies on the segments following Appearance::allCases() order.
    appearance_->setCurrent(static_cast<int>(theme.appearance));
    appearance_->setEnabled(ThemePage::appearanceEnabled(theme));
    const auto appearanceTip = ThemePage::appearanceTooltip(theme);
    appearance_->setToolTip(appearanceTip ? QtText::toQString(*appearanceTip) : QString());

    for (ThemeTintSwatch* swatch : swatches_) {
        swatch->setSelected(swatch->tint() == theme.glassTint);
    }
    // The whole swatch row is enabled or disabled together, depending on both the theme and the
    // display settings.
    swatchBox_->setEnabled(ThemePage::tintsEnabled(theme, shown));

    {
        // Blocked so setting the stored index does not call choose again.
        const QSignalBlocker quiet(selection_);
        selection_->setCurrentIndex(static_cast<int>(theme.selection));
    }
    selection_->setEnabled(ThemePage::selectionEnabled(shown));
    const auto selectionTip = ThemePage::selectionTooltip(shown);
    selection_->setToolTip(selectionTip ? QtText::toQString(*selectionTip) : QString());

    note_->setText(QtText::toQString(ThemePage::note(shown)));
    reset_->setEnabled(ThemePage::resetEnabled(theme));
    // The buttons take their colours from the current look on each refresh, which a palette change
    // also triggers.
    reset_->setColors(look.colors());
    show_->setColors(look.colors());
    update();
}

void ThemeTab::relayout() {
    // The parts are stacked from the top at a fixed x and width, with 8 pixels after each and 4
    // more after the cards, the preview and the options.
    const int x = static_cast<int>(ThemePage::insetH);
    const int width = static_cast<int>(layout_.width);
    int y = static_cast<int>(ThemePage::insetTop);
    const int spacing = 8;
    const int grow = static_cast<int>(ThemeStyleCard::ringGrowth);

    styleHeading_->setGeometry(x, y, width, styleHeading_->sizeHint().height());
    y += styleHeading_->height() + spacing;

    const int cardWidth = static_cast<int>(layout_.card.width);
    const int cardHeight = cards_[0]->heightFor(layout_);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const int left =
            x + static_cast<int>(i) * (cardWidth + static_cast<int>(ThemePage::cardGap));
        // Each card is offset by the ring growth, so its picture rather than its ring lines up
        // with the headings. For example, with a card width of 150, a gap of 12 and growth 3, card
        // 1's widget starts at x + 159 and its picture at x + 162.
        cards_[i]->setGeometry(left - grow, y - grow, cardWidth + 2 * grow, cardHeight);
    }
    // Advances by the card height minus the growth, since the card widget began that much above y.
    y += cardHeight - grow + spacing + 4;

    previewHeading_->setGeometry(x, y, width, previewHeading_->sizeHint().height());
    y += previewHeading_->height() + spacing;

    preview_->setGeometry(x, y, width, static_cast<int>(layout_.preview.height));
    y += preview_->height() + spacing + 4;

    options_->setGeometry(x, y, width, options_->sizeHint().height());
    y += options_->height() + spacing + 4;

    const int actions = actionsHeight(width);
    actions_->setGeometry(x, y, width, actions);
    y += actions;

    contentHeight_ = y + static_cast<int>(SettingsKit::pageInsetBottom);
    // The total becomes the minimum height, so an enclosing scroll area scrolls rather than
    // squeezing the page.
    setMinimumHeight(contentHeight_);
    updateGeometry();
}

QSize ThemeTab::sizeHint() const {
    return {static_cast<int>(layout_.width + 2 * ThemePage::insetH), contentHeight_};
}

int ThemeTab::actionsHeight(int width) const {
    // heightForWidth lets the wrapping note report its height at this width; otherwise the size
    // hint is used.
    return actions_->layout()->hasHeightForWidth() ? actions_->layout()->heightForWidth(width)
                                                   : actions_->sizeHint().height();
}

// Leaves out only the preview's own height, so the viewport height minus this result is the room
// the preview can take.
int ThemeTab::heightBesidePreview(const ThemePage::Layout& layout) const {
    // As `relayout` stacks the parts.
    const int spacing = 8;
    const int grow = static_cast<int>(ThemeStyleCard::ringGrowth);
    int y = static_cast<int>(ThemePage::insetTop);
    y += styleHeading_->sizeHint().height() + spacing;
    y += cards_[0]->heightFor(layout) - grow + spacing + 4;
    y += previewHeading_->sizeHint().height() + spacing;
    y += spacing + 4;
    y += options_->sizeHint().height() + spacing + 4;
    y += actionsHeight(static_cast<int>(layout.width));
    return y + static_cast<int>(SettingsKit::pageInsetBottom);
}

void ThemeTab::fit() {
    // This widget's parent is taken as the viewport; when that parent's parent is a scroll area,
    // the layout is fitted to the height left for the preview. refresh runs only when the layout
    // changed, because it redraws every card and the preview; relayout always runs.
    ThemePage::Layout next = ThemePage::layout(available_);
    QWidget* viewport = parentWidget();
    if (viewport != nullptr && qobject_cast<QAbstractScrollArea*>(viewport->parentWidget())) {
        next = ThemePage::fitted(next, viewport->height() - heightBesidePreview(next));
    }
    if (!(next == layout_)) {
        layout_ = next;
        refresh();
    }
    relayout();
}

void ThemeTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page's own width is the width the layout may use.
    available_ = static_cast<double>(width());
    fit();
}

void ThemeTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A viewport shorter than the page does not resize the page: watch it to fit the preview.
    QWidget* viewport = parentWidget();
    // Moves the event filter from the old parent to the new one, so only the current viewport is
    // watched.
    if (viewport != viewport_) {
        if (viewport_) {
            viewport_->removeEventFilter(this);
        }
        viewport_ = viewport;
        if (viewport_) {
            viewport_->installEventFilter(this);
        }
    }
    fit();
}

bool ThemeTab::eventFilter(QObject* watched, QEvent* event) {
    // A viewport resize refits the preview; the event is then passed on rather than consumed.
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        fit();
    }
    return QWidget::eventFilter(watched, event);
}

void ThemeTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window follows the display settings by a new look: read them again with it.
    if (event->type() == QEvent::PaletteChange) {
        refresh();
    }
}

}  // namespace vz
