#pragma once

#include <QString>
#include <QWidget>

#include "core/design/TypeToken.hpp"

namespace vz {

class PanelView;

// A heading over a group of rows in a panel's list (the menu search's "Suggested", a menu's name
// in the cheat sheet): one line in the secondary label colour, shortened at its end when it does
// not fit. For assistive technology it is a heading named by its text.
class PanelHeading final : public QWidget {
    Q_OBJECT
  public:
    // The space around the text, in points.
    struct Insets {
        double horizontal = 0;
        double top = 0;
        double bottom = 0;
    };
    static constexpr DesignTokens::TypeToken font{11, DesignTokens::TypeToken::Weight::semibold};

    PanelHeading(PanelView* view, Insets insets, QWidget* parent);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    // The heading's height: the line and the insets above and below.
    double preferredHeight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PanelView* view_;
    Insets insets_;
    QString text_;
};

}  // namespace vz
