#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/TypeToken.hpp"
#include "ui/design/PanelFooter.hpp"

class QLineEdit;

namespace vz {

class PanelEmptyState;

// The base of the views of the panels that open over the strip (the menu search, the cheat
// sheet): a filter field over a list, the empty state shown in place of the list, and a footer.
// It keeps the surroundings the view is drawn in, paints the panel surface under everything
// (glass drawn the way a picture of it is, since nothing shows what lies behind a window), knows
// the list row under the pointer, and makes the field, the empty state and the footer. Its parts
// read their colours from `stripPalette()`. It announces a change of its preferred size with
// `preferredSizeChanged`, so that its panel can follow.
class PanelView : public QWidget {
    Q_OBJECT
  public:
    // The surroundings the panel is drawn in: appearance, contrast, theme and system accent.
    void setAppearance(const DesignTokens::Glass::Environment& environment);
    const DesignTokens::Glass::Environment& appearance() const { return environment_; }
    // The strip palette of the panel surface.
    StripPalette stripPalette() const;

    // The row under the pointer, by its id.
    const std::optional<std::string>& hovered() const { return hovered_; }
    void setHovered(std::optional<std::string> id);

    QLineEdit* field() const { return field_; }
    PanelEmptyState* emptyState() const { return empty_; }
    PanelFooter* footer() const { return footer_; }

    // The view is as large as it wants to be.
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // The view asks for another size (other columns, a two-line message).
    void preferredSizeChanged();

  protected:
    PanelView(double cornerRadius, QWidget* parent);

    // After the appearance changed, to recolour the subclass's parts (the view, the field, the
    // empty state and the footer are done).
    virtual void appearanceChanged() {}
    // After the row under the pointer changed.
    virtual void hoverChanged() {}

    // A search field without a frame of its own, in the given font, on the panel surface.
    QLineEdit* makeField(const DesignTokens::TypeToken& font, const char* hint);
    // The empty state with the panel's symbol, hidden behind the list until shown.
    PanelEmptyState* makeEmptyState(std::string symbol);
    PanelFooter* makeFooter(const PanelFooter::Metrics& metrics,
                            std::vector<PanelFooter::Hint> hints,
                            std::optional<PanelFooter::Hint> trailingHint = std::nullopt);
    // Shows a query in the field unless it shows it already (so that typing keeps its caret).
    static void showText(QLineEdit* field, const std::string& text);
    // The height of the field's line.
    static double fieldHeight(const QLineEdit* field);

    // Shown, the field takes the keyboard (unless it is hidden).
    void showEvent(QShowEvent* event) override;

    // The panel surface over the whole view.
    void paintSurface(QPainter& painter) const;
    // A hairline divider across the view with its top at `y`.
    void paintDivider(QPainter& painter, double y) const;

    QLineEdit* field_ = nullptr;
    PanelEmptyState* empty_ = nullptr;
    PanelFooter* footer_ = nullptr;

  private:
    double cornerRadius_;
    DesignTokens::Glass::Environment environment_;
    std::optional<std::string> hovered_;
};

}  // namespace vz
