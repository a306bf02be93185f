#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/PanelServices.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/Point.hpp"
#include "core/design/Glass.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/search/SearchSnapshot.hpp"

namespace vz {

class KeyPanel;
class KeyPanelSession;
class PanelFollower;
class PanelPlacement;
class PanelView;
class StripModel;

// What the controllers of the panels that open over the strip and take the keyboard share (the
// menu search, the cheat sheet): the panel's session and placement, the strip's theme and the
// display settings that its view follows, and an opening that reads the front app's menus
// before it shows anything. A subclass turns the keys into its actions, places and fills its
// panel, and closes it.
//
// A main-thread object. The functions it hands to the session, the follower and the menu read do
// nothing once it is gone.
class KeyPanelController : public QObject {
    Q_OBJECT
  public:
    ~KeyPanelController() override;
    KeyPanelController(const KeyPanelController&) = delete;
    KeyPanelController& operator=(const KeyPanelController&) = delete;

    bool isOpen() const { return isOpen_; }
    bool isOpening() const { return opening_; }

    // The top of the strip band on a screen, when the strip is (or would open) at its bottom.
    std::function<std::optional<double>(const PlacementScreen&)> stripBandTop =
        [](const PlacementScreen&) { return std::nullopt; };
    // The pointer, in global screen coordinates (y up); none when unknown. Qt's cursor by
    // default; tests replace it.
    std::function<std::optional<Point>()> pointerLocation;

    // A key pressed in the panel while it is open, as the home platform's key code and event
    // flags: whether the panel took it.
    virtual bool handleKey(std::uint16_t keyCode, std::uint64_t flags) = 0;

    KeyPanel& panel() const;
    KeyPanelSession& session() const { return *session_; }
    // The app remembered when the opening began.
    const std::optional<RunningApplication>& previousApp() const;
    // The surroundings the view is drawn in now.
    DesignTokens::Glass::Environment environment() const;

  Q_SIGNALS:
    // True when the panel opens (before it is placed and shown), false after it was hidden.
    void openChanged(bool open);

  protected:
    // `view` becomes the panel's content; its corners are rounded by `cornerRadius`.
    KeyPanelController(std::shared_ptr<StripModel> model, PanelView* view, double cornerRadius,
                       const PanelServices& services);

    // Closes the panel, as on its cancel operation (with `reactivate`) or when another app took
    // the keyboard (without).
    virtual void dismiss(bool reactivate) = 0;

    // Reads the front app's menus for an opening; `then` gets them unless the opening was given
    // up meanwhile.
    void readMenus(std::function<void(std::optional<SearchSnapshot>)> then);
    // Gives up an opening that still reads the menus.
    void giveUpOpening();
    // The panel opened: it is told, before the subclass places and shows it.
    void markOpen();
    // Hides an open panel: false when it was not open. The subclass then empties its state and
    // calls `markClosed`.
    bool hidePanel();
    // The panel closed: it is told, and the remembered app gets the keyboard back with
    // `reactivate`.
    void markClosed(bool reactivate);
    // Lets the panel and its view go, and stops following the appearance. A subclass whose view
    // draws state of its own calls it first in its destructor, while that state still exists.
    void releasePanel();

    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }

    Lifetime lifetime_;
    std::shared_ptr<StripModel> model_;
    MainLoop& loop_;
    const Clock& clock_;
    std::unique_ptr<KeyPanelSession> session_;
    std::unique_ptr<PanelPlacement> placement_;

  private:
    void applyAppearance(const DesignTokens::Glass::Environment& environment);

    PanelView* view_;
    bool isOpen_ = false;
    bool opening_ = false;
    std::uint64_t openGeneration_ = 0;
    // Follows the strip's theme and the display settings (made last, let go first).
    std::unique_ptr<PanelFollower> appearance_;
};

}  // namespace vz
