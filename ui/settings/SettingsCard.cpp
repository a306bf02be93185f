/*
 * Stacks widgets as the rows of a card, wrapping each one in a private Row frame that pads it,
 * sets its minimum height, draws its top hairline and mirrors its visibility. rows_ is kept in the
 * same order as the vertical layout, and insert, remove and reorder update both together. Public
 * calls speak in content widgets while rows_ holds their frames, so each call first finds the
 * frame by its content. The card paints its rounded background and border beneath the rows.
 */
#include "ui/settings/SettingsCard.hpp"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/design/QtColors.hpp"
#include "ui/settings/SettingsCardBackground.hpp"

namespace vz {

// The frame of one row: its padding, its least height and its hairline.
class SettingsCard::Row final : public QWidget {
  public:
    Row(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
        auto* layout = new QVBoxLayout(this);
        const int h = static_cast<int>(SettingsKit::rowInsetH);
        const int v = static_cast<int>(SettingsKit::rowInsetV);
        layout->setContentsMargins(h, v, h, v);
        layout->setSpacing(0);
        layout->addWidget(content);
        setMinimumHeight(static_cast<int>(SettingsKit::rowMinHeight));
        // A row that is hidden takes no place in the card.
        content->installEventFilter(this);
        // Starts in step with the content, so a widget hidden before it is added leaves its frame
        // hidden as well.
        setVisible(!content->isHidden());
    }

    QWidget* content() const { return content_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShowToParent and HideToParent follow explicit show and hide calls on the content. The
        // frame copies them, so the layout closes the gap a hidden row leaves.
        if (watched == content_ &&
            (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
            setVisible(event->type() == QEvent::ShowToParent);
        }
        // The event is always passed on, never consumed.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const auto stroke = SettingsLook::of(this).card().stroke;
        // The line sits at y 0 across the width minus the inset on each side. With an inset of 10,
        // a 300-wide row draws it from x 10 to 290.
        painter.fillRect(QRectF(SettingsKit::hairlineInset, 0,
                                width() - 2 * SettingsKit::hairlineInset, SettingsKit::hairline),
                         QtColors::color(stroke.rgb, stroke.opacity));
    }

  private:
    QWidget* content_;
};

SettingsCard::SettingsCard(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // No cap at the size hint: rows whose labels wrap need more than the hint, which counts
    // each label as one line.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SettingsCard::addRow(QWidget* row) {
    insertRow(static_cast<int>(rows_.size()), row);
}

void SettingsCard::insertRow(int index, QWidget* row) {
    // Out-of-range indices are clamped: -3 becomes 0, and 99 on a three-row card becomes 3, the
    // end.
    index = std::clamp(index, 0, static_cast<int>(rows_.size()));
    auto* frame = new Row(row, this);
    rows_.insert(rows_.begin() + index, frame);
    layout_->insertWidget(index, frame);
}

void SettingsCard::removeRow(QWidget* row) {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [row](const Row* frame) { return frame->content() == row; });
    if (found == rows_.end()) {
        return;
    }
    Row* frame = *found;
    rows_.erase(found);
    layout_->removeWidget(frame);
    // The filter comes off first, so the released widget no longer reports to a frame that is
    // about to go.
    row->removeEventFilter(frame);
    // Unparenting pulls the widget out of its frame before deleteLater destroys the frame, so the
    // widget survives and belongs to the caller.
    row->setParent(nullptr);
    frame->deleteLater();
}

std::vector<QWidget*> SettingsCard::rows() const {
    std::vector<QWidget*> out;
    for (const Row* frame : rows_) {
        out.push_back(frame->content());
    }
    return out;
}

void SettingsCard::setRowOrder(const std::vector<QWidget*>& order) {
    std::vector<Row*> next;
    for (QWidget* row : order) {
        const auto found = std::find_if(rows_.begin(), rows_.end(), [row](const Row* frame) {
            return frame->content() == row;
        });
        // Widgets that are not rows, and repeats, are dropped, so next holds each frame at most
        // once.
        if (found != rows_.end() && std::find(next.begin(), next.end(), *found) == next.end()) {
            next.push_back(*found);
        }
    }
    // Unless every row was named, the call changes nothing.
    if (next.size() != rows_.size()) {
        return;
    }
    rows_ = std::move(next);
    // Removing every frame and then adding them back in order rebuilds the layout in the new
    // sequence. The frames keep their parent throughout.
    for (Row* frame : rows_) {
        layout_->removeWidget(frame);
    }
    for (Row* frame : rows_) {
        layout_->addWidget(frame);
    }
    update();
}

void SettingsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const SettingsLook look = SettingsLook::of(this);
    const QRectF bounds(rect());
    SettingsCardBackground::fill(painter, bounds, look);
    SettingsCardBackground::stroke(painter, bounds, look);
}

}  // namespace vz
