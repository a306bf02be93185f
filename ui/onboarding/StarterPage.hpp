#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/Subscription.hpp"
#include "ui/onboarding/WelcomeContext.hpp"

class QVBoxLayout;

namespace vz {

class MiniStrip;
class NotchAppNoticeView;
class WelcomeBox;
class WelcomeText;

// The last page: what the user's strip holds for the app in front (a picture of its first six
// buttons), and up to three tips: the hot keys, opening from the notch (or the notice about
// another notch app, with its fixes), and the cheat sheet. It follows the strip model while it
// shows.
class StarterPage final : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::size_t pictured = 6;

    StarterPage(const WelcomeContext& context, QWidget* parent = nullptr);

    WelcomeText* line() const { return line_; }
    MiniStrip* strip() const { return strip_; }
    // The tips' symbols, in order (the notch notice counts as "info.circle").
    std::vector<std::string> tipSymbols() const;
    NotchAppNoticeView* notice() const { return notice_; }

    // "Starter strip: " and the buttons' labels.
    static std::string stripLabel(const std::vector<StripButton>& buttons);

  private:
    void refresh();
    void fillTips();

    WelcomeContext context_;
    WelcomeText* line_;
    MiniStrip* strip_;
    WelcomeBox* tips_;
    NotchAppNoticeView* notice_ = nullptr;
    std::vector<std::string> tipSymbols_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
