#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/TypeToken.hpp"
#include "core/search/MenuSearchState.hpp"
#include "ui/design/PanelEmptyState.hpp"

class QLineEdit;

namespace vz {

class MenuSearchClearButton;
class MenuSearchList;
class MenuSearchEmptyState;
class MenuSearchFooter;

// The view inside the search panel: the search field, the ranked menu commands of the app in
// front with a pin control on each row, an empty or reading state, and a footer with the outcome
// of the last pin or the key hints. It draws one search state and writes only its query and
// selection; pinning goes through the state. Return, Enter, Escape and the arrow keys are the
// panel's: they never reach the view. No motion: every change shows at once.
class MenuSearchView final : public QWidget {
    Q_OBJECT
  public:
    // The width of the panel's content and the height of the result list (points).
    static constexpr double width = 520;
    static constexpr double listHeight = 300;

    // The view's own sizes, in points.
    struct Layout {
        static constexpr double cornerRadius = 24;
        static constexpr double fieldInsetH = 20;
        static constexpr double fieldInsetV = 16;
        static constexpr double fieldSpacing = 8;
        static constexpr double fieldSymbol = 17;
        static constexpr double clearSymbol = 16;
        static constexpr double listInset = 6;
        static constexpr double rowSpacing = 2;
        static constexpr double rowInsetH = 8;
        static constexpr double rowInsetV = 5;
        static constexpr double rowSpacingH = 8;
        static constexpr double rowCornerRadius = 10;
        static constexpr double titleSpacing = 1;
        // Wide enough for this desktop's key names ("Ctrl+Shift+S"), which take about twice the
        // room of the home platform's glyphs.
        static constexpr double shortcutWidth = 96;
        static constexpr double shortcutMinimumScale = 0.75;
        static constexpr double pinColumnWidth = 104;
        static constexpr double pinSymbol = 12;
        static constexpr double pinButtonHeight = 20;
        static constexpr double pinButtonPaddingH = 6;
        static constexpr double pinButtonSpacing = 4;
        static constexpr double pinIndicator = 9;
        static constexpr double hoverOpacity = 0.08;
        static constexpr double headerInsetH = 8;
        static constexpr double headerInsetTop = 4;
        static constexpr double emptySpacing = PanelEmptyState::spacing;
        static constexpr double emptySymbol = PanelEmptyState::symbolSide;
        static constexpr double footerInsetH = 20;
        static constexpr double footerInsetV = 12;
        static constexpr double footerSpacing = 12;
        static constexpr double hintSpacing = 4;
        static constexpr double footerSymbol = 12;
        static constexpr int messageLines = 2;

        using Type = DesignTokens::TypeToken;
        static constexpr Type title{15, Type::Weight::regular};
        static constexpr Type selectedTitle{15, Type::Weight::semibold};
        static constexpr Type breadcrumb{11, Type::Weight::regular};
        static constexpr Type shortcut{12, Type::Weight::regular};
        static constexpr Type header{11, Type::Weight::semibold};
        static constexpr Type pinLabel{11, Type::Weight::regular};
        static constexpr Type emptyTitle = PanelEmptyState::title;
        static constexpr Type emptyDetail = PanelEmptyState::detail;
        static constexpr Type hintKey{11, Type::Weight::semibold};
    };

    // Texts of the view.
    static constexpr const char* fieldHint =
        "Return pins the selected command for this app, Command-Return everywhere";
    static constexpr const char* clearTooltip = "Clear the search";
    static constexpr const char* clearName = "Clear search";
    static constexpr const char* suggestedTitle = "Suggested";
    static constexpr const char* noMatches = "No matching commands";
    static constexpr const char* lookingForCommands = "Looking for commands that fit\u2026";
    static constexpr const char* tryShorter =
        "Try a shorter word, or part of the menu\u2019s name.";
    static constexpr const char* readingMenus = "Reading menus\u2026";

    explicit MenuSearchView(MenuSearchState& state, QWidget* parent = nullptr);
    ~MenuSearchView() override;

    MenuSearchState& state() const { return state_; }

    // The surroundings the panel is drawn in: appearance, contrast, theme and system accent.
    void setAppearance(const DesignTokens::Glass::Environment& environment);
    const DesignTokens::Glass::Environment& appearance() const { return environment_; }
    // The strip palette of the panel surface.
    StripPalette stripPalette() const;

    // The row under the pointer, by its result's id.
    const std::optional<std::string>& hovered() const { return hovered_; }
    void setHovered(std::optional<std::string> id);

    // The app's name as the pin menu names it: the snapshot's, "This App" without one.
    std::string appNameForPins() const;

    // Called when the view asks for another size (a two-line message in the footer).
    std::function<void()> onPreferredSizeChanged;

    QLineEdit* field() const { return field_; }
    MenuSearchClearButton* clearButton() const { return clear_; }
    MenuSearchList* list() const { return list_; }
    MenuSearchEmptyState* emptyState() const { return empty_; }
    MenuSearchFooter* footer() const { return footer_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void observe();
    void applyColors();
    void layoutChildren();
    void showQuery();
    void showResults();
    double fieldRowHeight() const;
    double fieldHeight() const;

    MenuSearchState& state_;
    DesignTokens::Glass::Environment environment_;
    std::optional<std::string> hovered_;
    QLineEdit* field_;
    MenuSearchClearButton* clear_;
    MenuSearchList* list_;
    MenuSearchEmptyState* empty_;
    MenuSearchFooter* footer_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
