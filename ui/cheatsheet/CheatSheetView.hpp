#pragma once

#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Subscription.hpp"
#include "core/cheatsheet/CheatSheetState.hpp"
#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/TypeToken.hpp"
#include "ui/design/PanelEmptyState.hpp"

class QLineEdit;

namespace vz {

class CheatSheetList;
class CheatSheetEmptyState;
class CheatSheetFooter;

// The cheat sheet: a header with the front app's name and a filter field, the app's keyboard
// shortcuts grouped by menu in up to three columns, and a footer with the key hints or the
// sentence about the last add or pin. It draws one cheat-sheet state and writes only its query
// and selection; running, adding and pinning go through the state. Return, Tab, Escape and the
// arrow keys are the panel's and never reach it. Nothing moves: hover, selection, the message and
// the list change at once.
//
// Drawn for a picture, the field is plain text and the list is laid out at its full height,
// without scrolling.
class CheatSheetView final : public QWidget {
    Q_OBJECT
  public:
    // The width of one column, and the most the list grows before it scrolls (points).
    static constexpr double columnWidth = 288;
    static constexpr double maxListHeight = 460;
    // The sheet's width for a number of columns: room for at least two, and the margins.
    static constexpr double width(std::size_t columns) {
        return columnWidth * static_cast<double>(std::max<std::size_t>(columns, 2)) + 40;
    }
    // The widget's own width, beside the sheet's width for a number of columns.
    using QWidget::width;

    // The view's own sizes, in points.
    struct Layout {
        static constexpr double cornerRadius = 24;
        static constexpr double headerInsetH = 24;
        static constexpr double headerInsetV = 20;
        static constexpr double headerSpacing = 12;
        static constexpr double headerMinSpacer = 20;
        static constexpr double tileSide = 36;
        static constexpr double tileRadius = 8;
        static constexpr double tileSymbol = 14;
        static constexpr double boxInsetH = 12;
        static constexpr double boxInsetV = 8;
        static constexpr double boxSpacing = 8;
        static constexpr double boxRadius = 10;
        static constexpr double boxSymbol = 14;
        static constexpr double fieldWidth = 200;
        static constexpr double listInset = 20;
        static constexpr double scrollBarWidth = 10;
        static constexpr double scrollThumbWidth = 6;
        static constexpr double sectionSpacing = 28;
        static constexpr double stackSpacing = 2;
        static constexpr double headingInsetH = 12;
        static constexpr double headingBelow = 4;
        static constexpr double rowInsetH = 12;
        static constexpr double rowSpacing = 8;
        static constexpr double rowMinSpacer = 4;
        static constexpr double rowRadius = 10;
        static constexpr double rowButtonSide = 20;
        static constexpr double rowButtonSpacing = 2;
        static constexpr double rowButtonSymbol = 11;
        static constexpr double hoverOpacity = 0.08;
        static constexpr double emptyMinHeight = 160;
        static constexpr double emptySpacing = PanelEmptyState::spacing;
        static constexpr double emptySymbol = PanelEmptyState::symbolSide;
        static constexpr double footerInsetH = 24;
        static constexpr double footerInsetV = 16;
        static constexpr double footerSpacing = 20;
        static constexpr double hintSpacing = 4;
        static constexpr double labelSpacing = 6;
        static constexpr int messageLines = 2;

        using Type = DesignTokens::TypeToken;
        static constexpr Type appName{22, Type::Weight::semibold};
        static constexpr Type subtitle{13, Type::Weight::regular};
        static constexpr Type field{13, Type::Weight::regular};
        static constexpr Type heading{11, Type::Weight::semibold};
        static constexpr Type title{15, Type::Weight::regular};
        static constexpr Type selectedTitle{15, Type::Weight::semibold};
        static constexpr Type submenu{11, Type::Weight::regular};
        static constexpr Type shortcut{12, Type::Weight::regular};
        static constexpr Type emptyTitle = PanelEmptyState::title;
        static constexpr Type emptyDetail = PanelEmptyState::detail;
        static constexpr Type footer{11, Type::Weight::regular};
        static constexpr Type hintKey{11, Type::Weight::semibold};
    };

    explicit CheatSheetView(CheatSheetState& state, bool forPicture = false,
                            QWidget* parent = nullptr);
    ~CheatSheetView() override;

    CheatSheetState& state() const { return state_; }
    bool forPicture() const { return forPicture_; }

    // The surroundings the sheet is drawn in: appearance, contrast, theme and system accent.
    void setAppearance(const DesignTokens::Glass::Environment& environment);
    const DesignTokens::Glass::Environment& appearance() const { return environment_; }
    // The strip palette of the sheet's surface.
    StripPalette stripPalette() const;

    // The row under the pointer, by its entry's id.
    const std::optional<std::string>& hovered() const { return hovered_; }
    void setHovered(std::optional<std::string> id);
    // Whether the filter field has the keyboard focus.
    bool fieldFocused() const;

    // The app's name as the header shows it (shortened only when even alone it does not fit),
    // and whether the subtitle fits beside it.
    QString shownAppName() const;
    bool showsSubtitle() const;

    // Where a point of Qt's global coordinates lies on the screen (points, y up); by default
    // measured from the primary display's top.
    std::function<Point(const QPointF&)> screenLocation;
    // Called when the view's preferred size changes (other columns, a two-line message).
    std::function<void()> onPreferredSizeChanged;

    QLineEdit* field() const { return field_; }
    CheatSheetList* list() const { return list_; }
    CheatSheetEmptyState* emptyState() const { return empty_; }
    CheatSheetFooter* footer() const { return footer_; }
    // The element that carries the app's name as the sheet's heading.
    QWidget* appNameElement() const { return appName_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Follows the pointer's movement over a part of the sheet (and the part's own parts).
    void track(QWidget* part);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void observe();
    void applyColors();
    void layoutChildren();
    void showQuery();
    void showColumns();
    void refreshSize();
    void refreshNames();
    double sheetWidth() const;
    double headerHeight() const;
    double listAreaHeight() const;
    double searchBoxWidth() const;
    double fieldHeight() const;
    // The room the app's name and the subtitle share.
    double titleRoom() const;

    CheatSheetState& state_;
    bool forPicture_;
    DesignTokens::Glass::Environment environment_;
    std::optional<std::string> hovered_;
    QLineEdit* field_;
    CheatSheetList* list_;
    CheatSheetEmptyState* empty_;
    CheatSheetFooter* footer_;
    QWidget* appName_;
    QSize lastHint_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
