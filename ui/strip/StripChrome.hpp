#pragma once

#include <optional>
#include <string>

#include "core/design/Glass.hpp"
#include "ui/strip/StripNoticeAction.hpp"
#include "ui/strip/StripStack.hpp"

namespace vz {

class StripNotice;

// The body of the strip: its content with an optional notice line under it, padded by 8 on
// every side, on the surface's rounded shape (corner radius 20) drawn as the glass decision
// says, at its ideal size. A notice action is kept only while there is a notice.
class StripChrome final : public StripStack {
    Q_OBJECT
  public:
    explicit StripChrome(DesignTokens::Glass::Surface surface, QWidget* parent = nullptr);

    // Puts a view in place of the content (the old one is removed, not deleted).
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    // Shows the notice line, or removes it; an action without a notice is dropped.
    void setNotice(const std::optional<std::string>& notice,
                   std::optional<StripNoticeAction> action);
    // The notice line; none without a notice.
    StripNotice* notice() const { return notice_; }
    DesignTokens::Glass::Surface surface() const { return surface_; }

    static constexpr double spacing = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DesignTokens::Glass::Surface surface_;
    QWidget* content_ = nullptr;
    StripNotice* notice_ = nullptr;
};

}  // namespace vz
