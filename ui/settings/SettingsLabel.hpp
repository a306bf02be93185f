#pragma once

#include <QLabel>

#include "core/design/TypeToken.hpp"

namespace vz {

// A text of the settings kit in one of the window type tokens and a colour of the window palette
// (ink, secondary, or the warning colour), following the look of the view it stands in; at half
// opacity while it is disabled (the label of a disabled row). It wraps when it is given less
// width than it needs; a label set not to wrap stays one line and, given less width than its
// text needs, ends it with an ellipsis, so that no text from outside can widen a row past its
// window. A wrapping label may be held to a number of lines, the last of them then ending with an
// ellipsis when the text needs more.
class SettingsLabel : public QLabel {
    Q_OBJECT
  public:
    enum class Role { ink, secondary, warning };

    SettingsLabel(const QString& text, const DesignTokens::TypeToken& type, Role role,
                  QWidget* parent = nullptr);

    Role role() const { return role_; }
    // The opacity the text is drawn at now.
    double textOpacity() const;
    // At most `lines` lines for a label that wraps; 0, the default, for as many as it needs.
    void setMaximumLines(int lines);
    // The text as it is drawn now: for a label that does not wrap, cut with an ellipsis to its
    // width; for one held to a number of lines, those lines, joined by line breaks.
    QString shownText() const;

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();
    bool holdsLines() const { return wordWrap() && maximumLines_ > 0; }
    QStringList shownLines(int width) const;

    Role role_;
    int maximumLines_ = 0;

    bool following_ = false;
};

}  // namespace vz
