#pragma once

#include <QAbstractButton>
#include <string>
#include <vector>

#include "core/design/TypeToken.hpp"
#include "core/settings/SettingsTab.hpp"

namespace vz {

// What the sidebar's tile and row of a page share: the page, whether it is the page shown, and
// the option names the search matched on it. Pressing it chooses the page; its tooltip and name
// are the page's title; assistive technology reads it as selectable, and selected while its
// page shows.
class SettingsPageButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SettingsPageButton(SettingsTab tab, QWidget* parent = nullptr);

    SettingsTab tab() const { return tab_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    const std::vector<std::string>& matches() const { return matches_; }
    void setMatches(std::vector<std::string> matches);
    // The line under the title; empty when there is none.
    QString matchesLine() const;

    // How large the title is drawn in `width`: its size, shrunk to fit down to `minimumScale`
    // (it is cut at the end past that).
    static double titleScale(const QString& title, const DesignTokens::TypeToken& type,
                             double width, double minimumScale);
    // Draws the title on one line in `box`, shrunk or cut as `titleScale` says.
    static void paintTitle(QPainter& painter, const QRectF& box, const QString& title,
                           const DesignTokens::TypeToken& type, double minimumScale);

  protected:
    void paintMatches(QPainter& painter, const QRectF& box) const;
    // The height of the title's and the matches line's texts, and the gap between them.
    double textHeight(const DesignTokens::TypeToken& title, double gap) const;

  private:
    SettingsTab tab_;
    bool selected_ = false;
    std::vector<std::string> matches_;
};

// A page as a tile of the sidebar's grid: its symbol on a round badge over its title and the
// matches line; filled and outlined in the accent colour while its page shows.
class SettingsTabTile final : public SettingsPageButton {
    Q_OBJECT
  public:
    static constexpr double padding = 12;
    static constexpr double spacing = 8;
    static constexpr double minimumHeight = 78;
    static constexpr double badgeSide = 30;
    // The symbol at the icons' own design size: scaled below it, their one-pixel lines thin
    // into a faint blur, worst on the dark palette.
    static constexpr double badgeSymbol = 16;
    static constexpr double radius = 12;

    explicit SettingsTabTile(SettingsTab tab, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A page as a compact row of the sidebar's list: a small coloured tile with its symbol, its title
// and the matches line; on the selection colour while its page shows.
class SettingsTabRow final : public SettingsPageButton {
    Q_OBJECT
  public:
    static constexpr double insetH = 8;
    static constexpr double spacing = 8;
    static constexpr double minimumHeight = 34;
    static constexpr double tileSide = 22;
    // As the tile's badge symbol: at the icons' design size, their lines whole pixels.
    static constexpr double tileSymbol = 16;
    static constexpr double tileRadius = 6;
    static constexpr double radius = 10;

    explicit SettingsTabRow(SettingsTab tab, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vz
