/*
 * Builds a row with a label that stretches and wraps on the leading side and an optional control
 * aligned to the trailing edge. The text constructor makes a `SettingsLabel` and delegates to the
 * widget constructor. A control with no accessible name takes the label's text. `labelOpacity`
 * reports the text opacity of the label or of its first inner `SettingsLabel`, and `group` packs
 * widgets into one row.
 */
#include "ui/settings/SettingsRow.hpp"

#include <QHBoxLayout>

#include "core/settings/SettingsKit.hpp"
#include "ui/settings/SettingsLabel.hpp"

namespace vz {

SettingsRow::SettingsRow(const QString& label, QWidget* control, QWidget* parent)
    : SettingsRow(new SettingsLabel(label, SettingsKit::labelType, SettingsLabel::Role::ink),
                  control, parent) {}

SettingsRow::SettingsRow(QWidget* label, QWidget* control, QWidget* parent)
    : QWidget(parent), label_(label), control_(control) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(SettingsKit::rowSpacing));
    // The label takes the room the control leaves (and wraps in it).
    layout->addWidget(label_, 1);
    // The control may be null, giving a label-only row.
    if (control_ != nullptr) {
        layout->addWidget(control_, 0, Qt::AlignVCenter | Qt::AlignTrailing);
        if (control_->accessibleName().isEmpty()) {
            // The name is copied only when the label widget is a `QLabel`; a composite label
            // leaves the control unnamed.
            if (const auto* text = qobject_cast<QLabel*>(label_)) {
                control_->setAccessibleName(text->text());
            }
        }
    }
}

double SettingsRow::labelOpacity() const {
    return labelOpacity(label_);
}

double SettingsRow::labelOpacity(const QWidget* label) {
    if (const auto* text = qobject_cast<const SettingsLabel*>(label)) {
        return text->textOpacity();
    }
    // A composite label is searched for its first `SettingsLabel` child. Finding none gives full
    // opacity, 1.
    if (const auto* inner = label->findChild<const SettingsLabel*>()) {
        return inner->textOpacity();
    }
    return 1;
}

QWidget* SettingsRow::group(std::initializer_list<QWidget*> widgets, int spacing, bool stretch) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    // A trailing stretch keeps the group packed at the leading edge instead of spread across its
    // width.
    if (stretch) {
        layout->addStretch(1);
    }
    return box;
}

}  // namespace vz
