#pragma once

#include <QLabel>

#include "core/design/TypeToken.hpp"

namespace vz {

// A text of the settings kit in one of the window type tokens and a colour of the window palette
// (ink, secondary, or the warning colour), following the look of the view it stands in; at half
// opacity while it is disabled (the label of a disabled row). It wraps when it is given less
// width than it needs.
class SettingsLabel : public QLabel {
    Q_OBJECT
  public:
    enum class Role { ink, secondary, warning };

    SettingsLabel(const QString& text, const DesignTokens::TypeToken& type, Role role,
                  QWidget* parent = nullptr);

    Role role() const { return role_; }
    // The opacity the text is drawn at now.
    double textOpacity() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void follow();

    Role role_;
    bool following_ = false;
};

}  // namespace vz
