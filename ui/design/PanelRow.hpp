#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "core/design/TypeToken.hpp"

namespace vz {

class PanelView;

// A row of a panel's list (a menu command in the search, a shortcut in the cheat sheet): filled
// in the selection colour while selected and faintly while under the pointer, with a title (in
// semibold while selected) over a second line in the secondary colour. It tells its view when
// the pointer enters it and when it leaves; the next row's entry may come before the last row's
// exit, so a row clears the hover only while it is its own.
class PanelRow : public QWidget {
    Q_OBJECT
  public:
    // The row's sizes, in points.
    struct Metrics {
        double insetH = 8;
        double cornerRadius = 10;
        // Between the title and the second line.
        double titleSpacing = 0;
        // The fill under the pointer: the secondary label colour at this opacity.
        double hoverOpacity = 0.08;
    };
    using Type = DesignTokens::TypeToken;
    static constexpr Type titleFont{15, Type::Weight::regular};
    static constexpr Type selectedTitleFont{15, Type::Weight::semibold};
    static constexpr Type subtitleFont{11, Type::Weight::regular};
    static constexpr Type shortcutFont{12, Type::Weight::regular};

    // The row's id, as its view's hover names it.
    const std::string& id() const { return id_; }
    virtual bool isSelected() const = 0;
    bool isHovered() const;

    // The height of the title alone, or of the title over a second line.
    static double titlesHeight(bool withSubtitle, double titleSpacing);

  protected:
    PanelRow(PanelView* view, Metrics metrics, QWidget* parent);

    void setId(std::string id) { id_ = std::move(id); }
    const Metrics& metrics() const { return metrics_; }
    // The title's font as drawn: semibold while selected.
    const Type& shownTitleFont() const { return isSelected() ? selectedTitleFont : titleFont; }

    // The selection or hover fill.
    void paintBackground(QPainter& painter) const;
    // The title over the second line (none when empty), centred in the row's height, from the
    // left inset and each shortened to `width`.
    void paintTitles(QPainter& painter, const QString& title, const QString& subtitle,
                     double width) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    PanelView* view_;

  private:
    Metrics metrics_;
    std::string id_;
};

}  // namespace vz
