#include "ui/settings/SettingsPlaceholderPage.hpp"

#include <QPainter>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/design/WindowKit.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

// The page's symbol in the secondary colour.
class PlaceholderSymbol final : public QWidget {
  public:
    PlaceholderSymbol(std::string symbol, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)) {
        // The square side comes from the state icon token and is truncated to whole pixels.
        const int side = static_cast<int>(DesignTokens::WindowType::stateIcon.size);
        setFixedSize(side, side);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour is looked up at every paint, so a change of the window look shows at the next
        // repaint.
        QtSymbols::paint(p, symbol_, QRectF(rect()),
                         QtColors::color(SettingsLook::of(this).colors().secondary));
    }

  private:
    std::string symbol_;
};

}  // namespace

SettingsPlaceholderPage::SettingsPlaceholderPage(SettingsTab tab, QWidget* parent)
    : QWidget(parent), tab_(tab) {
    auto* outer = new QVBoxLayout(this);
    const int padding = static_cast<int>(WindowKit::statePadding);
    outer->setContentsMargins(padding, padding, padding, padding);
    // Equal stretch before and after the block centres it vertically at any page height.
    outer->addStretch(1);

    auto* block = new QWidget;
    // The fixed width bounds the column the two labels are set in, whatever the page's width.
    block->setFixedWidth(static_cast<int>(WindowKit::stateMaxWidth));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(WindowKit::stateSpacing));
    // The symbol is parented to the block, so it is destroyed with the page.
    column->addWidget(new PlaceholderSymbol(tab.symbol(), block), 0, Qt::AlignHCenter);
    auto* heading = new SettingsLabel(
        QString::fromUtf8(title), DesignTokens::WindowType::stateTitle, SettingsLabel::Role::ink);
    auto* line = new SettingsLabel(detail(tab), DesignTokens::WindowType::help,
                                   SettingsLabel::Role::secondary);
    // Both text lines get the same centred, top-aligned placement.
    for (auto* label : {heading, line}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(label);
    }
    outer->addWidget(block, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    setAccessibleName(QString::fromUtf8(title));
    setAccessibleDescription(line->text());
}

// Splices the tab's title between fixed wording. A tab whose `title()` is "Pins" gives a sentence
// beginning "The Pins settings come in a later version of".
QString SettingsPlaceholderPage::detail(SettingsTab tab) {
    return QStringLiteral("The ") + QtText::toQString(tab.title()) +
           QStringLiteral(" settings come in a later version of Vuviduzo.");
}

}  // namespace vz
