#pragma once

#include <QAbstractButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/Subscription.hpp"
#include "core/design/StripButtonState.hpp"
#include "core/panel/PressFlashState.hpp"
#include "core/panel/StripRowArrange.hpp"
#include "ui/strip/StripButtonLabel.hpp"
#include "ui/strip/StripEnvironmentTarget.hpp"

class QMenu;

namespace vz {

class HoverTrackingView;
class StripFade;

// One key of the strip row: a button drawn with `StripButtonLabel` in the state that the pointer,
// the press and the key's press flash give it (`StripButtonStyle`). It shrinks to 0.96 while the
// pressed look holds (not under Reduce Motion), lays the success or failure flash over itself,
// and tracks the pointer with a `HoverTrackingView`, telling the interaction hooks of real hover
// and press changes. A key with a fixed state is a static face: no press, hover, tooltip or menu.
// Presses and the context menu's items are asked for by signals.
// Its identity in the row is its button's id, so it keeps hover and flash while the row changes
// around it.
class StripKey final : public QAbstractButton, public StripEnvironmentTarget {
    Q_OBJECT
  public:
    explicit StripKey(QWidget* parent = nullptr);
    ~StripKey() override;

    struct Setup {
        StripButton button;
        std::optional<int> number;
        bool reservesNumber = false;
        std::optional<double> maxWidth;
        // A fixed look: a static face.
        std::optional<StripButtonState> fixedState;
        // The key's flash state; none: the shared idle state.
        std::shared_ptr<PressFlashState> flash;
    };
    void setup(Setup setup);
    void setEnvironment(const StripEnvironment& environment) override;
    const StripEnvironment& currentEnvironment() const override { return environment_; }

    // The look of arranging for this key (none outside arranging).
    void setArrange(const std::optional<StripRowArrange>& arrange, int index);

    const StripButton& button() const { return setup_.button; }
    const std::optional<int>& number() const { return setup_.number; }
    bool isStatic() const { return setup_.fixedState.has_value(); }
    bool hovering() const { return hovering_; }
    PressPhase flashPhase() const;
    StripButtonState state() const;
    bool pressedLook() const;
    // The scale the key moves to (0.96 while the pressed look holds, else 1).
    double targetScale() const;
    double shownScale() const;
    StripButtonLabel face() const;
    double faceWidth() const;
    HoverTrackingView* tracker() const { return tracker_; }

    // What assistive technology reads.
    std::string accessibilityValue() const;
    const std::vector<StripRowArrange::Action>& accessibilityActions() const { return actions_; }

    // Fades the key in from nothing (scaling up from 0.9 unless Reduce Motion is on), or out.
    void appear(bool animated);
    void disappear(std::function<void()> done);
    double shownOpacity() const;
    // Ends every running animation at its target (for pictures).
    void finishAnimations();

    // What the key last put on screen: its digit badge's number while it was drawn at least
    // half opaque (none otherwise, or once hidden), the opacity and the frame it was drawn at (in
    // its parent). A click counts only where the key was drawn, and the digits press the keys
    // that show them.
    std::optional<int> drawnNumber() const;
    double drawnOpacity() const { return drawnOpacity_; }
    const QRect& drawnFrame() const { return drawnFrame_; }

    // Fills a menu with the key's context menu (what a secondary click opens), through
    // `menuRequested`.
    void fillMenu(QMenu& menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // A click on a key that is not static.
    void buttonPressed(const StripButton& button);
    // The key's context menu is being made: the receiver adds its items (at once).
    void menuRequested(QMenu* menu, const StripButton& button);
    // What the key shows on screen changed (`drawnNumber`, `drawnOpacity`).
    void drawnChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    // The tooltip's text: the command's path, its keys as this desktop writes them and the
    // digit.
    std::string help(std::optional<int> number) const;
    void setHovering(bool hovering);
    void refresh(bool animated);
    void setDrawn(std::optional<int> number, double opacity, QRect frame);

    Setup setup_;
    StripEnvironment environment_;
    Subscription flashSubscription_;
    HoverTrackingView* tracker_ = nullptr;
    bool hovering_ = false;
    StripFade* fill_ = nullptr;
    StripFade* scale_ = nullptr;
    StripFade* flashOpacity_ = nullptr;
    StripFade* presence_ = nullptr;
    PressPhase lastFlash_ = PressPhase::idle;
    bool lastPressedLook_ = false;
    bool hidden_ = false;
    bool dragged_ = false;
    bool out_ = false;
    bool selected_ = false;
    std::vector<StripRowArrange::Action> actions_;
    std::function<void()> disappeared_;
    std::optional<int> drawnNumber_;
    double drawnOpacity_ = 0;
    QRect drawnFrame_;
};

}  // namespace vz
