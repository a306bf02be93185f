#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Subscription.hpp"
#include "ui/editor/EditorPaletteTile.hpp"

class QGridLayout;
class QVBoxLayout;

namespace vz {

class EditorCreateButton;
class SettingsLabel;
class StripEditorController;
class WindowButton;

// The strip editor page's "Make it yours" section, placed under the stage: cards for commands
// the edited strip does not hold yet (the app's preset slots, launcher links, the user's custom
// commands) in two columns, or one line saying why there are none; "Browse all commands →" on an
// app's strip; and, under "Also available", the button that shows one chip for each kind of new
// command. Every card or chip is added at the end of the strip, or dragged onto the stage.
//
// It observes the editor's controller and redraws on every change of the edited strip; it does
// nothing once the controller is gone. Main thread.
class EditorSuggestionsView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double topPadding = 32;
    static constexpr double spacing = 12;
    static constexpr double alsoAvailableGap = 20;
    static constexpr int cardColumns = 2;
    static constexpr double cardGap = 12;
    static constexpr int chipColumns = 3;
    static constexpr double chipGap = 8;

    // `scopeName` is the edited app's display name, or "every app".
    EditorSuggestionsView(StripEditorController& controller, std::string scopeName,
                          QWidget* parent = nullptr);
    ~EditorSuggestionsView() override;

    // The page names the scope again when it switches apps.
    void setScopeName(std::string scopeName);
    const std::string& scopeName() const { return scopeName_; }

    bool creating() const { return creating_; }
    void setCreating(bool creating);

    // ---- Parts, as shown now ------------------------------------------------------------------
    const std::vector<EditorPaletteTile*>& cards() const { return cards_; }
    const std::vector<EditorPaletteTile*>& chips() const { return chips_; }
    // The line shown in place of the cards; hidden while there are cards.
    SettingsLabel* emptyLine() const { return emptyLine_; }
    WindowButton* browseButton() const { return browse_; }
    EditorCreateButton* createButton() const { return create_; }

    // Stands in for the desktop's drag loop in every tile (tests).
    EditorPaletteTile::RunDrag runDrag;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    std::string shownScopeName(const StripEditorController& controller) const;
    StripEditorController* controller() const;
    void followLook();
    void refresh();
    void refreshChips();
    void clearTiles(std::vector<EditorPaletteTile*>& tiles);
    void wire(EditorPaletteTile* tile);

    StripEditorController* controller_;
    std::weak_ptr<const bool> alive_;
    std::string scopeName_;
    bool creating_ = false;

    WindowButton* browse_;
    QWidget* cardGrid_;
    QGridLayout* cardLayout_;
    SettingsLabel* emptyLine_;
    EditorCreateButton* create_;
    SettingsLabel* chipsLead_;
    QWidget* chipGrid_;
    QGridLayout* chipLayout_;
    std::vector<EditorPaletteTile*> cards_;
    std::vector<EditorPaletteTile*> chips_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
