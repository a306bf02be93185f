#pragma once

#include <QRadioButton>

namespace vz {

// A radio button of the settings kit whose text may name something from outside (an app): given
// less width than its text needs, it draws the text cut with an ellipsis rather than clipped, and
// it can be made that narrow. Its text, and so its accessible name, stays whole.
class SettingsRadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit SettingsRadioButton(const QString& text = QString(), QWidget* parent = nullptr);

    // The text as it is drawn now.
    QString shownText() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vz
