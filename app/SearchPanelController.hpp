#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/KeyPanelController.hpp"
#include "core/search/MenuSearchState.hpp"

namespace vz {

class MenuSearchView;

// The search panel: find a command in the menus of the app in front by typing, and pin it to
// the strip for that app or for every app. The controller reads the front app's menus through
// the strip model, shows the panel next to the strip band on the screen under the pointer, turns
// Return, Enter, Escape and the arrow keys into search actions, records successful pins in the
// usage log, and on closing gives the keyboard back to the app that was in front when the search
// began. The panel, its view and the search state are made once and kept; closing only hides
// the panel.
//
// A main-thread object. The functions it hands to the panel, the search state and the menu read
// do nothing once it is gone.
class SearchPanelController final : public KeyPanelController {
    Q_OBJECT
  public:
    // It uses the loop, the clock, the app in front, the activation, the running apps, and the
    // optional displays, display settings, language model and main display's Qt origin.
    using Services = PanelServices;

    SearchPanelController(std::shared_ptr<StripModel> model, Services services);
    ~SearchPanelController() override;

    // Opens the panel over the front app's menus once they are read; a beep when they cannot
    // be. Nothing while the panel is open or an opening is pending.
    void showSearchPanel();
    // Closes the panel (and cancels a pending opening); with `reactivate`, the app that was in
    // front when the search began comes back to the front, unless it has quit.
    void closeSearchPanel(bool reactivate);

    // The alert sound (Qt's by default; tests replace it).
    std::function<void()> beep;

    // The keys while the panel is open: Return and keypad Enter pin the selection (for every app
    // with Command), Escape closes, Up and Down move the selection. Other keys, and keys for
    // other windows, go on unchanged (false).
    bool handleKey(std::uint16_t keyCode, std::uint64_t flags) override;

    MenuSearchState& state() { return *state_; }
    MenuSearchView& view() { return *view_; }

  protected:
    void dismiss(bool reactivate) override { closeSearchPanel(reactivate); }

  private:
    // The state and its view, made before the panel is made around the view.
    struct Parts {
        std::unique_ptr<MenuSearchState> state;
        MenuSearchView* view;
    };
    static Parts makeParts(MainLoop& loop);
    SearchPanelController(std::shared_ptr<StripModel> model, const Services& services, Parts parts);

    void installFunctions();
    void present();
    void position();
    void followPreferredSize();
    PinOutcome pin(const SearchResult& result, PinScope scope);
    bool isPinned(const SearchResult& result, PinScope scope) const;

    std::shared_ptr<LanguageModel> languageModel_;
    std::unique_ptr<MenuSearchState> state_;
    MenuSearchView* view_;
};

}  // namespace vz
