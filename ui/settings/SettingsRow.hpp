#pragma once

#include <QWidget>
#include <initializer_list>

namespace vz {

// A row that pairs a label with a control: the label at the leading edge, the control at the
// trailing edge, 12 apart at the least, centred on each other. A disabled row shows its label at
// half opacity (its settings labels dim with it); the control keeps its own disabled look. Every
// labelled row of a settings page is one of these.
class SettingsRow : public QWidget {
    Q_OBJECT
  public:
    // A label of its own is made for a text.
    SettingsRow(const QString& label, QWidget* control, QWidget* parent = nullptr);
    SettingsRow(QWidget* label, QWidget* control, QWidget* parent = nullptr);

    QWidget* label() const { return label_; }
    QWidget* control() const { return control_; }
    // The opacity the label's text is drawn at now.
    double labelOpacity() const;

    // The opacity of the first settings label in `label` (itself or inside it); 1 for none.
    static double labelOpacity(const QWidget* label);
    // A control made of several widgets side by side, `spacing` apart; with `stretch`, they keep
    // to the leading edge of the room they are given.
    static QWidget* group(std::initializer_list<QWidget*> widgets, int spacing,
                          bool stretch = false);

  private:
    QWidget* label_;
    QWidget* control_;
};

}  // namespace vz
