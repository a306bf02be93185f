#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/design/StripButtonState.hpp"
#include "core/panel/PressFlashBoard.hpp"
#include "core/panel/StripRowArrange.hpp"
#include "ui/strip/StripKey.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

// The row of command keys: the first six buttons, 6 points apart, each a `StripKey` identified by
// its button's id (a key that stays keeps its hover and flash; a new one fades in, a gone one
// fades out when the change is animated). It decides the digit badges (or takes them), gives each
// key its tooltip, context menu and texts for assistive technology, draws the looks of arranging
// (offsets, the dragged key, the selection, hiding) and reports the keys' frames to the arranger.
// Its keys' presses and context menus are passed on as its own signals.
class StripRow final : public StripWidget {
    Q_OBJECT
  public:
    static constexpr std::size_t maxKeys = 6;

    struct Contents {
        std::vector<StripButton> buttons;
        // The badged indices; none: every enabled key among the first six.
        std::optional<std::set<int>> badges;
        // Keys drawn with a fixed look instead of as buttons, by index.
        std::map<int, StripButtonState> states;
        // The press flashes by button id; none: every key stays idle.
        PressFlashBoard* flashes = nullptr;
        std::optional<StripRowArrange> arrange;
        std::optional<double> keyCap;
    };

    explicit StripRow(QWidget* parent = nullptr);

    // Shows new contents; `animated` lets keys that come and go fade (and scale unless Reduce
    // Motion is on) and keys that stay glide to their new places.
    void set(Contents contents, bool animated = false);

    // The keys shown, in order (leaving keys are not among them).
    const std::vector<StripKey*>& keys() const { return keys_; }
    StripKey* key(const std::string& id) const;
    // The badged indices the row uses.
    static std::set<int> badgesFor(const std::vector<StripButton>& buttons,
                                   const std::optional<std::set<int>>& badges);
    // The digits the row shows on screen now: for each digit's index (0 for "1"), the id of the
    // button whose key was last drawn with that badge, the more opaque one while a key fading
    // out and one fading in both show it.
    const std::map<int, std::string>& shownDigits() const { return shownDigits_; }
    // Ends every running animation at its target.
    void finishAnimations();
    // Reports the keys' frames to the arranger (after any move).
    void reportFrames();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // A key was clicked.
    void buttonPressed(const StripButton& button);
    // A key's context menu is being made: the receiver adds its items (at once).
    void menuRequested(QMenu* menu, const StripButton& button);
    // The digits shown on screen changed.
    void shownDigitsChanged(const std::map<int, std::string>& digits);

  protected:
    void environmentChanged() override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void layoutKeys(bool animated);
    void updateShownDigits();

    Contents contents_;
    std::vector<StripKey*> keys_;
    std::vector<QPointer<StripKey>> leaving_;
    std::map<int, std::string> shownDigits_;
};

}  // namespace vz
