/*
 * Stacks a labelled key recorder row over a warning line and keeps the warning in step with the
 * settings' warning maps. It subscribes to both the slot warnings and the button warnings, and a
 * change to either reruns refresh. refresh looks up this row's own target in the map for its kind
 * and shows the message found there, or none.
 */
#include "ui/settings/SettingsKeyRecorderRow.hpp"

#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsWarningLine.hpp"

namespace vz {

SettingsKeyRecorderRow::SettingsKeyRecorderRow(const QString& label, ShortcutSettings& settings,
                                               StripModel& model,
                                               SettingsKeyRecorder::Target target, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      target_(target),
      recorder_(new SettingsKeyRecorder(settings, model, target, label)),
      row_(new SettingsRow(label, recorder_)),
      warning_(new SettingsWarningLine) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(DesignTokens::Window::helpGap));
    layout->addWidget(row_);
    layout->addWidget(warning_);
    const auto changed = [this](const auto&) { refresh(); };
    slotWarnings_ = settings_.warnings.subscribe(changed);
    buttonWarnings_ = settings_.buttonWarnings.subscribe(changed);
    refresh();
}

void SettingsKeyRecorderRow::refresh() {
    // The text starts empty, so a target with no entry in its map passes no text to the warning
    // line.
    std::optional<std::string> text;
    if (const auto* slot = std::get_if<ShortcutSettings::Slot>(&target_)) {
        if (auto found = settings_.warnings->find(*slot); found != settings_.warnings->end()) {
            text = found->second;
        }
    } else {
        const auto& target = std::get<ButtonTarget>(target_);
        if (auto found = settings_.buttonWarnings->find(target);
            found != settings_.buttonWarnings->end()) {
            text = found->second;
        }
    }
    warning_->setText(text);
}

}  // namespace vz
