#pragma once

#include <QIcon>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Subscription.hpp"
#include "core/base/UUID.hpp"
#include "core/live/LiveControlKind.hpp"
#include "core/panel/StripRowArrange.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "ui/live/LiveControlRow.hpp"
#include "ui/strip/PinMenu.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

class MeetingClusterView;
class StripAppChip;
class StripCaption;
class StripChipButton;
class StripChrome;
class StripIconChip;
class StripMessage;
class StripModel;
class StripPermissionRow;
class StripRow;
class StripSearchButton;
class StripStack;
class ThemedSurface;

// The strip as a person sees it, drawn from the strip model's published state: the themed chrome
// with the notice line, and inside it either an expanded live control, or the meeting controls,
// then what the strip shows for the app in front (the permission row, a message, the empty state
// with the search button, or the app chip, the row of keys and the trailing search button and
// live chips), with the arranger's footer under it. It keeps no state of its own: the changes the
// model publishes in one turn of the main loop are drawn once, at the end of it, and every user
// action goes out through one call of the model or one of its signals. It can sit in any parent
// widget and takes its ideal size.
class StripView final : public StripWidget {
    Q_OBJECT
  public:
    // The places later parts of the strip fill.
    struct Slots {
        // The arranger's inputs of the row; none outside arranging.
        std::function<std::optional<StripRowArrange>()> rowArrange;
        // Whether the keyboard edit mode is on (the footer shows its hint).
        std::function<bool()> editing;
    };

    // What the strip shows inside its chrome.
    enum class Content { permission, noTarget, buttons, reading, empty, liveControl };

    // The notice's action.
    enum class NoticeAction { editCustomCommand, openLink };
    static std::optional<NoticeAction> noticeAction(const std::optional<std::string>& notice,
                                                    const std::optional<UUID>& editAction,
                                                    const std::optional<std::string>& link);
    static constexpr const char* editActionTitle = "Edit Custom Command\u2026";
    static constexpr const char* editingHint =
        "\u2190 \u2192 select  \u2325 move  \u232B remove  \u2318Z undo  \u21A9 done";
    static constexpr const char* editingLabel =
        "Editing the strip. Left and right arrows select, Alt and an arrow moves, Backspace "
        "removes, Ctrl+Z undoes, Return finishes.";
    static const char* liveSymbol(LiveControlKind kind);
    static const char* liveLabel(LiveControlKind kind);

    // `display` may be absent; the model, the loop and the display settings must outlive the
    // view.
    StripView(StripModel& model, MainLoop& loop, DisplaySettings* display,
              QWidget* parent = nullptr);
    ~StripView() override;

    void setSlots(Slots slots);
    // Redraws from the model now (the owner calls it after the arranger changed; the model's,
    // the live controls' and the meeting's own changes are followed, once a turn).
    void refresh();
    // Redraws now when a change of the model waits for the end of the turn (before the view is
    // measured).
    void refreshIfPending();
    bool refreshPending() const { return pending_; }

    // How often the view rebuilt its content from the model so far.
    int rebuildCount() const { return rebuilds_; }

    Content content() const { return content_; }
    ThemedSurface& surface() const { return *surface_; }
    StripChrome* chrome() const { return chrome_; }
    StripRow* row() const { return row_; }
    // Present only while shown.
    StripAppChip* appChip() const;
    StripSearchButton* searchButton() const;
    std::vector<StripIconChip*> liveChips() const;
    MeetingClusterView* meetingCluster() const;
    StripMessage* message() const;
    StripPermissionRow* permissionRow() const;
    StripCaption* footer() const;
    // The row of the expanded live control, while one shows.
    LiveControlRow* liveControl() const { return liveControl_; }
    // Where the divider before the trailing group stands (its leading edge, in the view); none
    // without a trailing group.
    std::optional<double> dividerX() const;
    // Ends every running animation (for pictures).
    void finishAnimations();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // The search button.
    void searchRequested();
    // The permission row's button: the Privacy › Accessibility settings.
    void accessibilitySettingsRequested();
    // The notice's action for a custom command (the model's edit request is set first).
    void customCommandSettingsRequested();
    // The context menu's edits of the pins and the strip.
    void pinRequested(const StripButton& button, PinScope scope);
    void unpinRequested(const StripButton& button);
    void actionRemovalRequested(const UUID& id);
    void presetRemovalRequested(const StripButton& button);
    // The ideal size changed.
    void sizeChanged(QSize size);
    // The digits the row shows on screen changed (`StripRow::shownDigits`).
    void shownDigitsChanged(const std::map<int, std::string>& digits);

  protected:
    void environmentChanged() override;

  private:
    class ButtonRow;

    void follow();
    // A published change: the view is redrawn once, at the end of the turn.
    void scheduleRefresh();
    void fillMenu(QMenu& menu, const StripButton& button);
    void refreshNotice();
    void refreshLiveChips();
    // The row of the expanded kind (made again when the kind or what now playing knows changed).
    void refreshLiveControl(LiveControlKind kind);
    void dropLiveControl();
    void relayoutAll();
    bool shown(const QWidget* widget) const;

    StripModel& model_;
    MainLoop& loop_;
    DisplaySettings* display_;
    Slots slots_;
    ThemedSurface* surface_ = nullptr;
    std::vector<Subscription> subscriptions_;
    Content content_ = Content::noTarget;
    QSize lastSize_;
    int rebuilds_ = 0;
    bool pending_ = false;
    Lifetime lifetime_;

    StripChrome* chrome_ = nullptr;
    StripStack* inner_ = nullptr;
    StripStack* mainRow_ = nullptr;
    ButtonRow* buttonRow_ = nullptr;
    StripStack* trailing_ = nullptr;
    StripStack* emptyRow_ = nullptr;
    StripRow* row_ = nullptr;
    StripAppChip* appChip_ = nullptr;
    StripSearchButton* search_ = nullptr;
    std::vector<std::pair<LiveControlKind, StripIconChip*>> chips_;
    MeetingClusterView* meeting_ = nullptr;
    StripMessage* message_ = nullptr;
    StripPermissionRow* permission_ = nullptr;
    StripCaption* footer_ = nullptr;
    QPointer<LiveControlRow> liveControl_;
    std::optional<LiveControlKind> liveKind_;
    // Whether the now-playing row shows a known state (not "Checking…").
    bool liveKnown_ = false;
    std::string searchHotKeyText_;
    // The notice as last shown: text, edit id, link.
    std::optional<
        std::tuple<std::optional<std::string>, std::optional<UUID>, std::optional<std::string>>>
        noticeShown_;
};

}  // namespace vz
