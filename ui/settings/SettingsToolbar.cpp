/*
 * Builds the toolbar row and keeps it in step with a SettingsNavigation. The buttons and the
 * Ctrl+[ and Ctrl+] shortcuts call goBack and goForward. Subscriptions to the navigation's tab and
 * history rerun refresh, which sets both buttons' enabled state and the title. The navigation is
 * held by reference, so it must outlive the toolbar; the subscriptions are kept in subscriptions_
 * alongside it.
 */
#include "ui/settings/SettingsToolbar.hpp"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>

#include "core/settings/SettingsWindowLayout.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsPageTitle.hpp"
#include "ui/settings/SettingsToolButton.hpp"

namespace vz {

SettingsToolbar::SettingsToolbar(SettingsNavigation& navigation, QWidget* parent)
    : QWidget(parent),
      navigation_(navigation),
      row_(new QHBoxLayout(this)),
      back_(new SettingsToolButton("chevron.left")),
      forward_(new SettingsToolButton("chevron.right")),
      title_(new SettingsPageTitle) {
    using L = SettingsWindowLayout;
    // The height is fixed from the layout, whatever the title's font asks for.
    setFixedHeight(static_cast<int>(L::toolbarHeight));
    setAccessibleName(QStringLiteral("Toolbar"));
    row_->setSpacing(static_cast<int>(L::toolbarSpacing));

    back_->setAccessibleName(QStringLiteral("Back"));
    // The keys are written in the home platform's glyphs; tooltip passes them through
    // KeyNames::text so they read as this desktop names keys.
    back_->setToolTip(tooltip(QStringLiteral("Back"), "⌘["));
    // Keys of the window: back and forward at once (a button's own shortcut clicks it later).
    // Each calls its step by name: GCC 12 with the undefined-behaviour checks miscompiled a call
    // through a member-function pointer taken from a list of pairs here (a null `this`).
    auto* backKeys = new QShortcut(
        QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_BracketLeft)), this);
    // The shortcut is parented to the toolbar, so with QShortcut's default window context it fires
    // while the toolbar's window is active.
    connect(backKeys, &QShortcut::activated, this, [this] { navigation_.goBack(); });
    auto* forwardKeys = new QShortcut(
        QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_BracketRight)), this);
    connect(forwardKeys, &QShortcut::activated, this, [this] { navigation_.goForward(); });
    forward_->setAccessibleName(QStringLiteral("Forward"));
    forward_->setToolTip(tooltip(QStringLiteral("Forward"), "⌘]"));
    connect(back_, &QAbstractButton::clicked, this, [this] { navigation_.goBack(); });
    connect(forward_, &QAbstractButton::clicked, this, [this] { navigation_.goForward(); });

    row_->addWidget(back_);
    row_->addWidget(forward_);
    row_->addWidget(title_, 1);
    // This sets the margins once here; later calls change only the leading side, and the trailing
    // side is always toolbarTrailing.
    setLeadingInset(L::toolbarLeading);

    subscriptions_.push_back(navigation_.tab.subscribe([this](const SettingsTab&) { refresh(); }));
    subscriptions_.push_back(
        navigation_.history.subscribe([this](const SettingsHistory&) { refresh(); }));
    // Run once now so the buttons and title are right before any change is announced.
    refresh();
}

QString SettingsToolbar::tooltip(const QString& name, std::string_view keys) {
    return name + QStringLiteral(" (") + QString::fromStdString(KeyNames::text(keys)) +
           QStringLiteral(")");
}

void SettingsToolbar::setLeadingInset(double inset) {
    leading_ = inset;
    // Both insets are truncated to whole pixels; leading_ keeps the unrounded value.
    row_->setContentsMargins(static_cast<int>(inset), 0,
                             static_cast<int>(SettingsWindowLayout::toolbarTrailing), 0);
}

void SettingsToolbar::refresh() {
    const SettingsHistory& history = navigation_.history.get();
    // At either end of the history its button is disabled, and the shortcut's step is left to the
    // navigation.
    back_->setEnabled(history.canGoBack());
    forward_->setEnabled(history.canGoForward());
    title_->setText(QtText::toQString(navigation_.tab.get().title()));
    // The accessible name follows the title text on every refresh.
    title_->setAccessibleName(title_->text());
}

}  // namespace vz
