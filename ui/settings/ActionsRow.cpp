/*
 * Builds and drives one row of the custom commands list. The constructor lays out the symbol, a
 * column of text lines, the switch group, "Edit…" and the delete button, and wires each control to
 * its callback; a callback left empty makes that control do nothing. `show` fills the row from a
 * command and `setStripNote` adds or removes the extra line, and both recompute the row's minimum
 * height. `pinned_` changes only in `show`: switch clicks and clicks on the switch text only
 * report the wanted state through `setPinned`. A factory installed once per process gives
 * assistive technology the row's moves as named actions.
 */
#include "ui/settings/ActionsRow.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/settings/SettingsKit.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSymbolButton.hpp"
#include "ui/settings/SettingsSymbolImage.hpp"
#include "ui/settings/SettingsWarningLine.hpp"

namespace vz {

namespace {

// The row as assistive technology sees it: one element holding its controls, with the moves.
class ActionsRowAccessible final : public QAccessibleWidget {
  public:
    // The row is reported as a list item, so its controls are read as one element.
    explicit ActionsRowAccessible(ActionsRow* row)
        : QAccessibleWidget(row, QAccessible::ListItem) {}

    // The action names are whatever the `moves` callback offers at this moment.
    QStringList actionNames() const override { return row()->moveNames(); }
    void doAction(const QString& name) override { row()->doMove(name); }
    // Moves are offered as actions only, with no key bindings.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // The cast holds because the factory builds this interface only for objects whose class name
    // is "vz::ActionsRow".
    ActionsRow* row() const { return static_cast<ActionsRow*>(widget()); }
};

// Qt asks each installed factory about each accessible object. Returning null for anything else
// leaves it to the other factories or to the default interface.
QAccessibleInterface* actionsRowFactory(const QString& className, QObject* object) {
    if (object != nullptr && className == QLatin1String("vz::ActionsRow")) {
        return new ActionsRowAccessible(static_cast<ActionsRow*>(object));
    }
    return nullptr;
}

}  // namespace

ActionsRow::ActionsRow(Callbacks callbacks, QWidget* parent)
    : QWidget(parent),
      callbacks_(std::move(callbacks)),
      symbol_(new SettingsSymbolImage(DesignTokens::Window::rowIconWidth, 20)),
      name_(new SettingsLabel(QString(), SettingsKit::labelType, SettingsLabel::Role::ink)),
      description_(new SettingsLabel(QString(), DesignTokens::WindowType::help,
                                     SettingsLabel::Role::secondary)),
      warning_(new SettingsWarningLine),
      stripNote_(new SettingsLabel(QString(), DesignTokens::WindowType::help,
                                   SettingsLabel::Role::secondary)),
      switchGroup_(new QWidget),
      shownText_(new SettingsLabel("Show in strip", DesignTokens::WindowType::help,
                                   SettingsLabel::Role::secondary)),
      switch_(new SettingsSwitch),
      edit_(new SettingsPushButton("Edit…", false)),
      delete_(new SettingsSymbolButton("minus.circle", SettingsSymbolButton::Tint::danger, 16,
                                       QStringLiteral("−"))) {
    // A function-local static runs the lambda only on the first row built, so the factory is
    // installed once however many rows are made.
    static const bool installed = [] {
        QAccessible::installFactory(actionsRowFactory);
        return true;
    }();
    (void)installed;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);

    // One line each: the card gives a row the height its lines ask for before they wrap.
    name_->setWordWrap(false);
    description_->setWordWrap(false);
    // The warning line's inner label, if it has one, is kept to one line like the others.
    if (auto* warningText = warning_->findChild<SettingsLabel*>()) {
        warningText->setWordWrap(false);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name_);
    texts->addWidget(description_);
    texts->addWidget(warning_);
    stripNote_->hide();
    texts->addWidget(stripNote_);
    row->addLayout(texts, 1);

    auto* group = new QHBoxLayout(switchGroup_);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(4);
    shownText_->setWordWrap(false);
    // The row filters this label's events so that `eventFilter` can turn a left click on the text
    // into a pin toggle.
    shownText_->installEventFilter(this);
    group->addWidget(shownText_);
    group->addWidget(switch_);
    switchGroup_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(switchGroup_, 0, Qt::AlignVCenter);
    // `clicked` carries the switch's new checked state, which is passed on as the wanted pinned
    // state.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
        if (callbacks_.setPinned) {
            callbacks_.setPinned(on);
        }
    });

    row->addWidget(edit_, 0, Qt::AlignVCenter);
    connect(edit_, &QPushButton::clicked, this, [this] {
        if (callbacks_.edit) {
            callbacks_.edit();
        }
    });

    delete_->setToolTip("Delete");
    row->addWidget(delete_, 0, Qt::AlignVCenter);
    connect(delete_, &QToolButton::clicked, this, [this] {
        if (callbacks_.remove) {
            callbacks_.remove();
        }
    });
}

void ActionsRow::show(const CustomAction& action, const QString& description,
                      const std::optional<std::string>& layoutWarning, const std::string& symbol) {
    pinned_ = action.pinned;
    symbol_->setSymbol(symbol);
    const QString name = DisplayText::line(action.name);
    name_->setText(name);
    description_->setText(description);
    // The row shows a fixed warning text; the detailed layout warning goes only into the tooltip.
    warning_->setText(layoutWarning
                          ? std::optional<std::string>("Recorded with another keyboard layout")
                          : std::nullopt);
    warning_->setToolTip(layoutWarning ? DisplayText::toolTip(QtText::toQString(*layoutWarning))
                                       : QString());
    switch_->setChecked(action.pinned);
    switch_->setAccessibleName("Show " + name + " in the strip");
    switchGroup_->setToolTip(action.pinned ? "Shown in the strip" : "Not shown in the strip");
    delete_->setAccessibleName("Delete " + name);
    setAccessibleName(name);
    setAccessibleDescription(description);
    // The card keeps the height a row had when it came in: room for the warning line too.
    layout()->invalidate();
    // Invalidating first makes the size hint count a warning line that was just shown or hidden.
    setMinimumHeight(layout()->sizeHint().height());
}

void ActionsRow::setStripNote(const std::optional<std::string>& note) {
    // The note names apps, from desktop entries and the settings file.
    const QString text = DisplayText::line(note.value_or(std::string()));
    // Nothing changes when both the text and the visibility already match, so no layout pass is
    // needed. `isVisibleTo(this)` gives the right answer even while the row itself is hidden.
    if (stripNote_->text() == text && stripNote_->isVisibleTo(this) == note.has_value()) {
        return;
    }
    stripNote_->setText(text);
    stripNote_->setVisible(note.has_value());
    // With a note, the description reads as the two texts joined by ". ", for example "Runs a
    // script. " followed by the note.
    setAccessibleDescription(note ? description_->text() + QStringLiteral(". ") + text
                                  : description_->text());
    layout()->invalidate();
    setMinimumHeight(layout()->sizeHint().height());
}

QStringList ActionsRow::moveNames() const {
    return callbacks_.moves ? callbacks_.moves() : QStringList();
}

void ActionsRow::doMove(const QString& name) {
    // A name not among the moves offered now, such as a stale one, does nothing.
    if (callbacks_.move && moveNames().contains(name)) {
        callbacks_.move(name);
    }
}

bool ActionsRow::eventFilter(QObject* watched, QEvent* event) {
    // A click on the "Show in strip" text flips the switch.
    if (watched == shownText_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (callbacks_.setPinned) {
            // The toggle starts from `pinned_`, the state from the last `show`, not from the
            // switch's own checked state.
            callbacks_.setPinned(!pinned_);
        }
        // Returning true consumes the release so the label does nothing more with it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vz
