#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/editing/EditorDragPayload.hpp"

class QDrag;

namespace vz {

// One thing the strip editor's "Make it yours" panel offers: a card (a ready-made command, with
// its symbol, title, detail and a plus badge) or a chip (a kind of new command, symbol and
// title). A click, Return, its context menu's "Add to Strip" or its accessibility press adds it
// at the end of the strip; dragging it carries its payload to the editor's stage. While the
// strip is full it is disabled, and a card is drawn faint.
class EditorPaletteTile final : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Style { card, chip };

    // Runs the drag to its end; `QDrag::exec` unless a test stands in for the desktop.
    using RunDrag = std::function<Qt::DropAction(QDrag&)>;
    // Told when a drag begins (the controller's `dragging`) and when it ended.
    using DragBegins = std::function<void(const EditorDragPayload&)>;
    using DragEnds = std::function<void(const EditorDragPayload&)>;

    // Card measures.
    static constexpr double cardPaddingH = 16;
    static constexpr double cardPaddingV = 12;
    static constexpr double cardSpacing = 12;
    static constexpr double cardSymbolWidth = 22;
    static constexpr double cardSymbolSide = 18;
    static constexpr double cardRadius = 12;
    static constexpr double badgeSide = 26;
    static constexpr double badgeRadius = 7;
    static constexpr double badgeMinimumGap = 4;
    static constexpr double textSpacing = 2;
    // Chip measures.
    static constexpr double chipPaddingH = 12;
    static constexpr double chipPaddingV = 8;
    static constexpr double chipSpacing = 8;
    static constexpr double chipSymbolWidth = 18;
    static constexpr double chipSymbolSide = 15;
    static constexpr double chipRadius = 10;
    static constexpr double borderWidth = 1;
    // A full strip's card.
    static constexpr double disabledCardOpacity = 0.55;

    EditorPaletteTile(Style style, std::string title, std::string detail, std::string symbol,
                      EditorDragPayload payload, QWidget* parent = nullptr);

    Style style() const { return style_; }
    const std::string& title() const { return title_; }
    // The card's second line (with keys as this desktop names them); empty for a chip.
    QString detailText() const;
    const std::string& symbol() const { return symbol_; }
    const EditorDragPayload& payload() const { return payload_; }
    // The opacity the tile is drawn at now.
    double faceOpacity() const;
    bool hovering() const { return hovering_; }

    RunDrag runDrag;
    DragBegins dragBegins;
    DragEnds dragEnds;
    // Starts a drag of the payload (what a pointer moved past the drag distance does).
    void startDrag();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QString addActionName();

  Q_SIGNALS:
    // Add it at the end of the strip.
    void addRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    double textBlockHeight() const;

    Style style_;
    std::string title_;
    std::string detail_;
    std::string symbol_;
    EditorDragPayload payload_;
    bool hovering_ = false;
    std::optional<QPoint> pressedAt_;
    bool dragged_ = false;
};

}  // namespace vz
