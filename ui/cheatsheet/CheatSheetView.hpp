#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/cheatsheet/CheatSheetState.hpp"
#include "core/design/TypeToken.hpp"
#include "ui/base/HomeScreenSpace.hpp"
#include "ui/design/PanelView.hpp"

namespace vz {

class CheatSheetList;

// The cheat sheet: a header with the front app's name and a filter field, the app's keyboard
// shortcuts grouped by menu in up to three columns, and a footer with the key hints or the
// sentence about the last add or pin. It draws one cheat-sheet state and writes only its query
// and selection; running, adding and pinning go through the state. Return, Tab, Escape and the
// arrow keys are the panel's and never reach it. Nothing moves: hover, selection, the message and
// the list change at once.
//
// Drawn for a picture, the field is plain text and the list is laid out at its full height,
// without scrolling.
class CheatSheetView final : public PanelView {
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
    };

    explicit CheatSheetView(CheatSheetState& state, bool forPicture = false,
                            QWidget* parent = nullptr);
    ~CheatSheetView() override;

    CheatSheetState& state() const { return state_; }
    bool forPicture() const { return forPicture_; }

    // Whether the filter field has the keyboard focus.
    bool fieldFocused() const;

    // The app's name as the header shows it (shortened only when even alone it does not fit),
    // and whether the subtitle fits beside it.
    QString shownAppName() const;
    bool showsSubtitle() const;

    // How Qt's global coordinates map to the screen's (points, y up), to tell the pointer's
    // movement over the sheet; by default Qt's primary screen is the main display.
    void setScreenSpace(const HomeScreenSpace& space) { space_ = space; }

    CheatSheetList* list() const { return list_; }
    // The element that carries the app's name as the sheet's heading.
    QWidget* appNameElement() const { return appName_; }

    QSize sizeHint() const override;

    // Follows the pointer's movement over a part of the sheet (and the part's own parts).
    void track(QWidget* part);

  protected:
    void appearanceChanged() override;
    void hoverChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void observe();
    void layoutChildren();
    void showQuery();
    void showColumns();
    void showEmptyState();
    void showMessage();
    void refreshSize();
    void refreshNames();
    double sheetWidth() const;
    double headerHeight() const;
    double listAreaHeight() const;
    double searchBoxWidth() const;
    // The room the app's name and the subtitle share.
    double titleRoom() const;

    CheatSheetState& state_;
    bool forPicture_;
    HomeScreenSpace space_;
    CheatSheetList* list_;
    QWidget* appName_;
    QSize lastHint_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
