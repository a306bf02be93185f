#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "ui/strip/StripNoticeAction.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

class StripSmallButton;

// The notice line under the row: a warning symbol, the notice in at most two lines 380 wide, and
// an optional small button that runs the notice's action. One element for assistive technology
// that holds its text and its button.
class StripNotice final : public StripWidget {
    Q_OBJECT
  public:
    StripNotice(const std::string& text, std::optional<StripNoticeAction> action,
                QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    const QStringList& lines() const { return lines_; }
    // The action's button; none without an action.
    StripSmallButton* actionButton() const { return button_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr double spacing = 4;
    static constexpr double paddingH = 4;
    static constexpr double paddingBottom = 2;
    static constexpr int maxLines = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void environmentChanged() override;

  private:
    void relayout();
    double textWidth() const;
    double glyphSide() const;

    QString text_;
    std::optional<StripNoticeAction> action_;
    QStringList lines_;
    StripSmallButton* button_ = nullptr;
};

}  // namespace vz
