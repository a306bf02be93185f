#pragma once

#include <QLabel>

#include "core/design/TypeToken.hpp"

namespace vz {

// A text of the settings kit in one of the window type tokens and a colour of the window palette
// (ink, secondary, or the warning colour), following the look of the view it stands in; at half
// opacity while it is disabled (the label of a disabled row). It wraps when it is given less
// width than it needs; a label set not to wrap stays one line and, given less width than its
// text needs, ends it with an ellipsis, so that no text from outside can widen a row past its
// window.
class SettingsLabel : public QLabel {
    Q_OBJECT
  public:
    enum class Role { ink, secondary, warning };

    SettingsLabel(const QString& text, const DesignTokens::TypeToken& type, Role role,
                  QWidget* parent = nullptr);

    Role role() const { return role_; }
    // The opacity the text is drawn at now.
    double textOpacity() const;
    // The text as it is drawn now: for a label that does not wrap, cut with an ellipsis to its
    // width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();

    Role role_;

    bool following_ = false;
};

}  // namespace vz
