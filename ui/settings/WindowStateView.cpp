/*
 * Lays out a centred column (stretch, symbol, title, detail, row of buttons, stretch) that a
 * window shows in place of its content. `setState` replaces everything at once: it stores the
 * symbol and role that the private symbol widget reads when it paints, sizes both labels to their
 * text at a fixed width, and rebuilds the button row from the given actions. The query methods
 * read their answers back from the labels and buttons, not from stored copies.
 */
#include "ui/settings/WindowStateView.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace vz {

namespace {

// The state's symbol, in its role's colour or the secondary colour.
class StateSymbol final : public QWidget {
  public:
    explicit StateSymbol(WindowStateView* state) : QWidget(state), state_(state) {
        // The side is rounded up, so a fractional `symbolSide` still gets a square that covers it.
        const int side = static_cast<int>(std::ceil(WindowStateView::symbolSide));
        setFixedSize(side, side);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const SettingsLook look = SettingsLook::of(this);
        // With no role the symbol uses the secondary colour; the look is fetched at each paint, so
        // a change of look shows at the next repaint.
        const RGB& rgb =
            state_->role() ? look.statusColors().rgb(*state_->role()) : look.colors().secondary;
        QtSymbols::paint(p, state_->symbol(), QRectF(rect()), QtColors::color(rgb));
    }

  private:
    WindowStateView* state_;
};

}  // namespace

WindowStateView::WindowStateView(QWidget* parent)
    : QWidget(parent),
      symbolView_(new StateSymbol(this)),
      title_(new SettingsLabel(QString(), DesignTokens::WindowType::stateTitle,
                               SettingsLabel::Role::ink, this)),
      detail_(new SettingsLabel(QString(), DesignTokens::WindowType::help,
                                SettingsLabel::Role::secondary, this)),
      actions_(new QHBoxLayout()) {
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    detail_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A wrapped label in a centred column gets its hint's height, not the height of its width:
    // the title (which wraps when long) and the detail are as wide as the detail, and as tall as
    // their text at that width.
    title_->setFixedWidth(static_cast<int>(detailWidth));
    detail_->setFixedWidth(static_cast<int>(detailWidth));
    actions_->setSpacing(static_cast<int>(spacing));
    // The button row gets half the spacing as a top margin, so with spacing 8 the buttons sit 8 +
    // 4 = 12 below the detail.
    actions_->setContentsMargins(0, static_cast<int>(spacing) / 2, 0, 0);

    auto* column = new QVBoxLayout(this);
    const int margin = static_cast<int>(DesignTokens::Window::contentInset);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(static_cast<int>(spacing));
    // Equal stretches above and below keep the content vertically centred.
    column->addStretch(1);
    column->addWidget(symbolView_, 0, Qt::AlignHCenter);
    column->addWidget(title_, 0, Qt::AlignHCenter);
    column->addWidget(detail_, 0, Qt::AlignHCenter);
    column->addLayout(actions_);
    column->addStretch(1);
}

void WindowStateView::setState(std::string symbol, const QString& title, const QString& detail,
                               std::optional<WindowPalette::Role> role,
                               std::vector<Action> actions) {
    symbol_ = std::move(symbol);
    role_ = role;
    title_->setText(title);
    // This must come after `setText`: the height is measured for the new text at the fixed width,
    // so a wrapped title reserves exactly its lines.
    title_->setFixedHeight(title_->heightForWidth(title_->width()));
    detail_->setText(detail);
    detail_->setFixedHeight(detail_->heightForWidth(detail_->width()));
    // A hidden label takes no place in the column, so an empty detail leaves no gap.
    detail_->setVisible(!detail.isEmpty());
    for (SettingsPushButton* button : buttons_) {
        actions_->removeWidget(button);
        // The buttons are deleted later, not now, because `setState` may be running inside one of
        // their own click handlers.
        button->deleteLater();
    }
    buttons_.clear();
    // The buttons were already taken out, so only the old stretches are left here to delete.
    while (actions_->count() > 0) {
        delete actions_->takeAt(0);
    }
    if (!actions.empty()) {
        // Stretches on both sides centre the buttons; with no actions the row stays empty.
        actions_->addStretch(1);
        for (auto& action : actions) {
            auto* button = new SettingsPushButton(action.title, false, this);
            connect(button, &QPushButton::clicked, this, [run = std::move(action.run)] {
                // An action with an empty function gives a button that does nothing.
                if (run) {
                    run();
                }
            });
            actions_->addWidget(button);
            buttons_.push_back(button);
        }
        actions_->addStretch(1);
    }
    // The symbol widget is not told of the new symbol or role, so it has to be repainted by hand.
    symbolView_->update();
    update();
}

QString WindowStateView::title() const {
    return title_->text();
}

QString WindowStateView::detail() const {
    return detail_->text();
}

QStringList WindowStateView::actionTitles() const {
    QStringList titles;
    for (const SettingsPushButton* button : buttons_) {
        titles << button->text();
    }
    return titles;
}

// Buttons are matched by their text; when two actions share a title, the first one wins.
SettingsPushButton* WindowStateView::button(const QString& title) const {
    for (SettingsPushButton* button : buttons_) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace vz
