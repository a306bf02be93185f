#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/design/Glass.hpp"
#include "core/suggestions/Suggestion.hpp"

namespace vz {

class SuggestionCardButton;
class SuggestionCardText;

// One card under the strip: an offer to add or swap in a command, or a shortcut tip. It shows an
// icon, the card's question and reason and two or three small buttons on the strip's toast
// surface, and tells the answer and the pointer's hover through its signals (on the main
// thread); it keeps no state of its own. Its size is its ideal size: the text column is always
// `Layout::textWidth` wide.
class SuggestionCardView final : public QWidget {
    Q_OBJECT
  public:
    // The card's own sizes, in points.
    struct Layout {
        static constexpr double textWidth = 320;
        static constexpr double spacing = 8;
        static constexpr double paddingH = 6;
        static constexpr double paddingV = 2;
        static constexpr double textSpacing = 2;
        static constexpr double buttonSpacing = 4;
        // The frame of the 15-point symbol.
        static constexpr double symbolSize = 15;
        static constexpr double symbolFrame = 18;
        static constexpr double questionSize = 13;
        static constexpr double whySize = 12;
        static constexpr int questionLines = 2;
        static constexpr int whyLines = 3;
        // A small control.
        static constexpr double buttonFontSize = 11;
        static constexpr double buttonHeight = 20;
        static constexpr double buttonPaddingH = 8;
        static constexpr double buttonCornerRadius = 5;
    };

    // Which button a hint belongs to.
    enum class Button { stopTips, gotIt, never, notNow, swap, add };

    explicit SuggestionCardView(const Suggestion& suggestion, QWidget* parent = nullptr);

    const Suggestion& suggestion() const { return suggestion_; }

    // The surroundings the card is drawn in: appearance, contrast, theme and system accent.
    void setAppearance(const DesignTokens::Glass::Environment& environment);
    const DesignTokens::Glass::Environment& appearance() const { return environment_; }
    // The accent of the window palette of the appearance: the icon's colour and the primary
    // button's fill.
    RGB accent() const;
    // The strip palette of the toast surface: the texts' colours.
    StripPalette palette() const;

    // "keyboard" for a tip, "arrow.left.arrow.right.square" for a swap offer,
    // "plus.square.on.square" for an add offer.
    static std::string symbolName(const Suggestion& suggestion);
    // The buttons of a card, in order, the primary one last.
    static std::vector<Button> buttonsOf(const Suggestion& suggestion);
    static std::string title(Button button);
    // What the screen reader says about a button.
    static std::string hint(Button button, const Suggestion& suggestion);

    // The buttons as laid out, in order.
    std::vector<SuggestionCardButton*> buttons() const { return buttons_; }
    SuggestionCardText* textColumn() const { return text_; }
    // The frame of the symbol within the card.
    QRectF symbolFrame() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    // The primary button: Add, Swap, or Got It for a tip.
    void accepted();
    // Not Now.
    void postponed();
    // Never for This, or Stop Tips for a tip.
    void declined();
    // The pointer entered the card (true) or left it (false): the card holds while it is over it.
    void holdChanged(bool held);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyColors();
    void layoutChildren();
    double contentHeight() const;
    double buttonsWidth() const;

    Suggestion suggestion_;
    DesignTokens::Glass::Environment environment_;
    SuggestionCardText* text_ = nullptr;
    std::vector<SuggestionCardButton*> buttons_;
};

}  // namespace vz
