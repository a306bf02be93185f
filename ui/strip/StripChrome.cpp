/*
 * Lays out the strip's body as a vertical stack with 4 points between items and the chrome padding
 * on every side. It keeps the content first and the notice line, when there is one, after it. It
 * paints the surface's rounded glass shape behind both. Changing the content or the notice re-adds
 * views so that this order holds.
 */
#include "ui/strip/StripChrome.hpp"

#include <QPainter>

#include "core/panel/StripMetrics.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/strip/StripNotice.hpp"

namespace vz {

StripChrome::StripChrome(DesignTokens::Glass::Surface surface, QWidget* parent)
    : StripStack(Axis::vertical, spacing, parent), surface_(surface) {
    const double pad = StripMetrics::chromePadding;
    setPadding(QMarginsF(pad, pad, pad, pad));
}

void StripChrome::setContent(QWidget* content) {
    // Setting the same view again does nothing, and the order stays as it is.
    if (content == content_) {
        return;
    }
    // The old content is taken out of the stack and hidden but not deleted, since its owner keeps
    // it.
    if (content_ != nullptr) {
        remove(content_);
        content_->hide();
    }
    content_ = content;
    if (content_ == nullptr) {
        return;
    }
    // The content comes first, above the notice.
    std::vector<QWidget*> after;
    // The notice is pulled out and added again after the new content, so the content ends up above
    // it.
    if (notice_ != nullptr) {
        remove(notice_);
        after.push_back(notice_);
    }
    add(content_);
    for (QWidget* view : after) {
        add(view);
    }
}

void StripChrome::setNotice(const std::optional<std::string>& notice,
                            std::optional<StripNoticeAction> action) {
    if (!notice) {
        action.reset();
    }
    // The old notice line is always replaced, never updated: it is removed, hidden and deleted
    // once control returns to the event loop.
    if (notice_ != nullptr) {
        remove(notice_);
        notice_->hide();
        notice_->deleteLater();
        notice_ = nullptr;
    }
    if (notice) {
        notice_ = new StripNotice(*notice, std::move(action), this);
        add(notice_);
    }
    // Lays the stack out again so that the added or removed notice line shows.
    relayout();
}

void StripChrome::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The drawing comes from the surface kind and the current appearance, so a change of theme
    // shows at the next paint.
    const DesignTokens::Glass::Drawing drawing =
        DesignTokens::Glass::drawing(surface_, environment().appearance);
    SurfacePainter::paint(p, QRectF(rect()), StripMetrics::chromeCornerRadius, drawing, palette());
}

}  // namespace vz
