#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/settings/ThemePage.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QComboBox;

namespace vz {

class SettingsLabel;
class SettingsSectionHeader;
class ThemeSceneView;
class WindowButton;

// One style of the Theme page's row of cards: the strip pictured in that style (with the page's
// other choices), outlined, and ringed in the brand blue when chosen; under it the style's title
// (with a check mark when chosen) and its note. The whole card takes the click.
class ThemeStyleCard final : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr double ringGrowth = 3;
    static constexpr double ringRadius = 11;
    static constexpr double ringWidth = 2.5;

    ThemeStyleCard(StripTheme::Style style, const DisplaySettings* display,
                   QWidget* parent = nullptr);

    StripTheme::Style style() const { return style_; }
    bool isSelected() const { return selected_; }
    ThemeSceneView* scene() const { return scene_; }
    SettingsLabel* caption() const { return caption_; }
    // Draws the card for the theme at the page's card size.
    void draw(const StripTheme& theme, const ThemePage::Layout& layout);
    int heightFor(const ThemePage::Layout& layout) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    StripTheme::Style style_;
    bool selected_ = false;
    Size card_;
    ThemeSceneView* scene_;
    QWidget* ring_;
    SettingsLabel* caption_;
    SettingsLabel* note_;
};

// A glass tint's swatch: a circle of the tint's colour (crossed out for None) over the tint's
// title, ringed in the brand blue when chosen.
class ThemeTintSwatch final : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr double side = 20;
    static constexpr double padding = 3;

    explicit ThemeTintSwatch(StripTheme::GlassTint tint, QWidget* parent = nullptr);

    StripTheme::GlassTint tint() const { return tint_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    StripTheme::GlassTint tint_;
    bool selected_ = false;
};

// A segmented picker: one segment per choice, the chosen one raised on the surface colour.
class ThemeSegments final : public QWidget {
    Q_OBJECT
  public:
    explicit ThemeSegments(std::vector<QString> titles, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    const std::vector<QString>& titles() const { return titles_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    void chosen(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRectF segment(int index) const;

    std::vector<QString> titles_;
    int current_ = 0;
};

// The Theme page: the four styles as cards, a live preview of the strip, the appearance, glass
// tint and selection colour in one card, and a line on what the system overrules beside
// "Reset" and "Show on Screen". Every choice assigns a whole new theme to the model's
// preferences at once; everything is drawn again from what the model publishes. Its sizes follow
// the width it is given.
class ThemeTab final : public QWidget {
    Q_OBJECT
  public:
    // `drawsGlass`: whether this system draws glass; windows here cannot, so the page says the
    // strip stays solid.
    explicit ThemeTab(const SettingsPageContext& context, bool drawsGlass = false,
                      QWidget* parent = nullptr);
    ~ThemeTab() override;

    double available() const { return available_; }
    const ThemePage::Layout& pageLayout() const { return layout_; }
    ThemePage::Display display() const;

    const std::array<ThemeStyleCard*, 4>& cards() const { return cards_; }
    ThemeSceneView* preview() const { return preview_; }
    ThemeSegments* appearance() const { return appearance_; }
    const std::array<ThemeTintSwatch*, 3>& swatches() const { return swatches_; }
    QWidget* swatchBox() const { return swatchBox_; }
    QComboBox* selection() const { return selection_; }
    SettingsLabel* note() const { return note_; }
    WindowButton* resetButton() const { return reset_; }
    WindowButton* showButton() const { return show_; }

    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void relayout();
    // The layout for the measured width, its preview fitted to the height of the scroll view the
    // page stands in (none outside one); redraws when it changed, then lays the page out.
    void fit();
    // The page's height less its preview's, for a layout.
    int heightBesidePreview(const ThemePage::Layout& layout) const;
    int actionsHeight(int width) const;
    void choose(const StripTheme& theme);

    SettingsPageContext context_;
    bool drawsGlass_;
    double available_ = ThemePage::startWidth;
    ThemePage::Layout layout_;
    Subscription prefsSink_;
    int contentHeight_ = 0;
    // The scroll view's viewport whose height the preview is fitted to.
    QPointer<QWidget> viewport_;

    SettingsSectionHeader* styleHeading_;
    std::array<ThemeStyleCard*, 4> cards_{};
    QWidget* previewHeading_;
    ThemeSceneView* preview_;
    QWidget* options_;
    ThemeSegments* appearance_;
    QWidget* swatchBox_;
    std::array<ThemeTintSwatch*, 3> swatches_{};
    QComboBox* selection_;
    QWidget* actions_;
    QWidget* noteSymbol_;
    SettingsLabel* note_;
    WindowButton* reset_;
    WindowButton* show_;
};

}  // namespace vz
