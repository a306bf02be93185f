#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "core/live/LiveControlKind.hpp"
#include "ui/live/LivePaletted.hpp"

namespace vz {

class StripIconChip;

// The row an expanded live control takes on the strip: the control's symbol and title, the
// control itself in the remaining width, and a close chip ("Close Now Playing", named after the
// kind whatever the title says), padded 10 at both ends, 8 apart. It is 48 tall and as wide as
// LiveControlMetrics gives for its kind (400; the zoom row 320 to 620 by its steps' widths). For
// assistive technology it is one container named after its title. Its close chip's press is
// told by `closeRequested`.
class LiveControlRow final : public QWidget, public LivePaletted {
    Q_OBJECT
  public:
    // Takes `content` as its child. Without a title the kind's own ("Now Playing", "Volume",
    // "Zoom") is shown.
    LiveControlRow(LiveControlKind kind, std::optional<std::string> title, QWidget* content,
                   QWidget* parent = nullptr);

    LiveControlKind kind() const { return kind_; }
    const std::string& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    QWidget* content() const { return content_; }
    StripIconChip* closeChip() const { return close_; }

    // The palette for the row and every view in it.
    void setStripPalette(const StripPalette& palette) { LivePaletted::apply(this, palette); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paletteChanged() override { update(); }

  private:
    double titleWidth() const;
    void layOut();

    LiveControlKind kind_;
    std::string title_;
    // The title as drawn: one line, without controls that hide or reorder text.
    QString shownTitle_;
    QWidget* content_;
    StripIconChip* close_ = nullptr;
};

}  // namespace vz
