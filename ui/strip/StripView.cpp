/*
 * Builds the strip's whole content and keeps it in step with the strip model. follow subscribes to
 * the model's values, and most changes only post a refresh to the main loop. refresh then decides
 * what the inside shows: an expanded live control, or a main row plus the editing footer. That row
 * holds the call controls and one of the permission row, a message, the empty row or the button
 * row. Children are made once, hidden under the view until a stack takes them. relayoutAll lays
 * the stacks out from the innermost outward and fixes the view to the chrome's size.
 */
#include "ui/strip/StripView.hpp"

#include <QPainter>
#include <utility>

#include "core/live/LiveModel.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/base/QtText.hpp"
#include "ui/live/LiveControlRow.hpp"
#include "ui/live/LiveControlViews.hpp"
#include "ui/live/StripIconChip.hpp"
#include "ui/meeting/MeetingClusterView.hpp"
#include "ui/strip/StripAppChip.hpp"
#include "ui/strip/StripCaption.hpp"
#include "ui/strip/StripChipButton.hpp"
#include "ui/strip/StripChipFace.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripMessage.hpp"
#include "ui/strip/StripPermissionRow.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/ThemedSurface.hpp"

namespace vz {

namespace {

using M = StripMetrics;
// The divider stands in the gap before the trailing group, this far before its leading edge.
constexpr double dividerOffset = -6.5;

// The expanded now-playing row's title: the player's name, or the app standing in for it.
std::string playerTitle(const NowPlaying& state) {
    // With no player name, the title falls back to one of two fixed app names, chosen by the
    // player kind.
    return state.playerName.value_or(state.player == MediaPlayer::spotify ? "Spotify" : "Music");
}

const char* liveTitle(LiveControlKind kind) {
    switch (kind) {
        case LiveControlKind::nowPlaying:
            return "Now Playing";
        case LiveControlKind::volume:
            return "Volume";
        case LiveControlKind::zoom:
            return "Zoom";
    }
    // Reached only for a value outside the enum, which gives an empty title.
    return "";
}

}  // namespace

// The app chip, the keys and the trailing group, with the divider before the trailing group.
class StripView::ButtonRow final : public StripStack {
  public:
    ButtonRow(StripStack* trailing, QWidget* parent)
        : StripStack(Axis::horizontal, M::groupSpacing, parent), trailing_(trailing) {}

    // There is no divider when the trailing group is absent, hidden, or not currently inside this
    // row.
    std::optional<double> dividerX() const {
        if (trailing_ == nullptr || trailing_->isHidden() || trailing_->parentWidget() != this) {
            return std::nullopt;
        }
        // Placed 6.5 before the trailing group's left edge, in the spacing gap between it and the
        // keys.
        return trailing_->geometry().left() + dividerOffset;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // Only the divider is painted here; the row's children draw themselves.
        if (const auto x = dividerX()) {
            QPainter p(this);
            StripDivider::paint(p, *x, height() / 2.0, stripPalette());
        }
    }

  private:
    StripStack* trailing_;
};

const char* StripView::liveSymbol(LiveControlKind kind) {
    switch (kind) {
        case LiveControlKind::nowPlaying:
            return "play.circle";
        case LiveControlKind::volume:
            return "speaker.wave.2";
        case LiveControlKind::zoom:
            return "plus.magnifyingglass";
    }
    return "";
}

// The accessible label is the same text as the expanded row's title.
const char* StripView::liveLabel(LiveControlKind kind) {
    return liveTitle(kind);
}

std::optional<StripView::NoticeAction> StripView::noticeAction(
    const std::optional<std::string>& notice, const std::optional<UUID>& editAction,
    const std::optional<std::string>& link) {
    // An action is offered only with a notice. An edit action wins over a link, and with neither
    // there is no action.
    if (!notice) {
        return std::nullopt;
    }
    if (editAction) {
        return NoticeAction::editCustomCommand;
    }
    if (link) {
        return NoticeAction::openLink;
    }
    return std::nullopt;
}

StripView::StripView(StripModel& model, MainLoop& loop, DisplaySettings* display, QWidget* parent)
    : StripWidget(parent), model_(model), loop_(loop), display_(display) {
    // The stacks, rows and controls start without a parent. The loop below makes each a hidden
    // child of the view, while inner_ goes into the chrome instead.
    chrome_ = new StripChrome(DesignTokens::Glass::Surface::strip, this);
    inner_ = new StripStack(StripStack::Axis::vertical, StripChrome::spacing);
    mainRow_ = new StripStack(StripStack::Axis::horizontal, M::buttonSpacing);
    trailing_ = new StripStack(StripStack::Axis::horizontal, M::buttonSpacing);
    // The button row keeps the trailing stack so that it can find where to draw the divider.
    buttonRow_ = new ButtonRow(trailing_, nullptr);
    emptyRow_ = new StripStack(StripStack::Axis::horizontal, M::buttonSpacing);
    row_ = new StripRow();
    appChip_ = new StripAppChip("", std::nullopt, StripLayout::ChipStyle::full);
    search_ = new StripSearchButton("");
    connect(search_, &QAbstractButton::clicked, this, &StripView::searchRequested);
    permission_ = new StripPermissionRow();
    connect(permission_, &StripPermissionRow::settingsRequested, this,
            &StripView::accessibilitySettingsRequested);
    // Key presses go straight to the model, and context menus are filled here with pin and removal
    // actions.
    connect(row_, &StripRow::buttonPressed, this,
            [this](const StripButton& button) { model_.press(button); });
    connect(row_, &StripRow::menuRequested, this,
            [this](QMenu* menu, const StripButton& button) { fillMenu(*menu, button); });
    connect(row_, &StripRow::shownDigitsChanged, this, &StripView::shownDigitsChanged);
    footer_ = new StripCaption(editingHint, "pencil");
    footer_->setAccessibleName(QString::fromUtf8(editingLabel));
    for (QWidget* w : std::initializer_list<QWidget*>{row_, appChip_, search_, permission_, footer_,
                                                      trailing_, buttonRow_, emptyRow_, mainRow_}) {
        w->setParent(this);
        w->hide();
    }
    chrome_->setContent(inner_);
    surface_ = new ThemedSurface(model_, display_, this);
    // An appearance change keeps the current touch target side and replaces only the appearance.
    connect(surface_, &ThemedSurface::environmentChanged, this,
            [this](const DesignTokens::Glass::Environment& appearance) {
                StripEnvironment environment = this->environment();
                environment.appearance = appearance;
                setEnvironment(environment);
            });
    // follow reads surface_'s environment, so the surface has to exist first; the first refresh
    // then runs with the environment already set.
    follow();
    refresh();
}

StripView::~StripView() {
    // Ends lifetime_, whose guard wraps the refresh that scheduleRefresh posts to the loop.
    lifetime_.end();
}

void StripView::setSlots(Slots slots) {
    slots_ = std::move(slots);
    refresh();
}

void StripView::scheduleRefresh() {
    // Any number of changes before the loop runs collapse into one refresh, because the flag stays
    // set until refresh clears it.
    if (pending_) {
        return;
    }
    pending_ = true;
    loop_.post(lifetime_.guard([this] { refreshIfPending(); }));
}

void StripView::refreshIfPending() {
    // A refresh that ran directly in the meantime has already cleared the flag, so the posted one
    // does nothing.
    if (pending_) {
        refresh();
    }
}

void StripView::fillMenu(QMenu& menu, const StripButton& button) {
    const auto target = model_.target().get();
    const PinStore& pins = model_.pins().get();
    PinMenu::Actions actions;
    // The menu's actions may run after this view is gone, so each holds a QPointer and emits only
    // while the view still exists.
    QPointer<StripView> self(this);
    actions.pin = [self](const StripButton& b, PinScope scope) {
        if (self) {
            Q_EMIT self->pinRequested(b, scope);
        }
    };
    actions.unpin = [self](const StripButton& b) {
        if (self) {
            Q_EMIT self->unpinRequested(b);
        }
    };
    actions.removeAction = [self](const UUID& id) {
        if (self) {
            Q_EMIT self->actionRemovalRequested(id);
        }
    };
    actions.removePreset = [self](const StripButton& b) {
        if (self) {
            Q_EMIT self->presetRemovalRequested(b);
        }
    };
    PinMenu::fill(
        menu, button, target,
        [&pins, &target](const StripButton& b, PinScope scope) {
            // Pins are checked against the front app's bundle id, or with none when there is no
            // target.
            return pins.isPinned(b.path, scope, target ? target->bundleID : std::nullopt);
        },
        actions);
}

void StripView::follow() {
    // The model values below only schedule a refresh, so several changes in one turn of the loop
    // give a single rebuild.
    auto redraw = [this](const auto&) { scheduleRefresh(); };
    subscriptions_.push_back(model_.target().subscribe(redraw));
    subscriptions_.push_back(model_.isTrusted().subscribe(redraw));
    subscriptions_.push_back(model_.isReading().subscribe(redraw));
    subscriptions_.push_back(model_.buttons().subscribe(redraw));
    subscriptions_.push_back(model_.notice().subscribe(redraw));
    subscriptions_.push_back(model_.noticeLink().subscribe(redraw));
    subscriptions_.push_back(model_.noticeEditAction().subscribe(redraw));
    subscriptions_.push_back(model_.appChip().subscribe(redraw));
    subscriptions_.push_back(model_.badges().subscribe(redraw));
    subscriptions_.push_back(model_.keyCap().subscribe(redraw));
    subscriptions_.push_back(model_.showsSearch().subscribe(redraw));
    subscriptions_.push_back(model_.liveChips().subscribe(redraw));
    subscriptions_.push_back(model_.prefs().subscribe(redraw));
    subscriptions_.push_back(model_.pins().subscribe(redraw));
    // The touch target side updates the environment directly rather than through a refresh.
    subscriptions_.push_back(model_.touchTargetSide().subscribe([this](const double& side) {
        StripEnvironment environment = this->environment();
        environment.touchTargetSide = side;
        setEnvironment(environment);
    }));
    if (MeetingModel* meeting = model_.meeting()) {
        subscriptions_.push_back(meeting->call.subscribe(redraw));
        subscriptions_.push_back(meeting->leaveArmed.subscribe(redraw));
    }
    if (LiveModel* live = model_.live()) {
        subscriptions_.push_back(live->session().subscribe(
            [this, last = live->session()->expanded](const LiveControlSession& session) mutable {
                // Drags and touches change the session too; only a change of the kind redraws.
                if (session.expanded != last) {
                    last = session.expanded;
                    scheduleRefresh();
                }
            }));
        subscriptions_.push_back(live->nowPlaying().subscribe([this](const auto& state) {
            // Now-playing data appearing or disappearing swaps the waiting row for the real one,
            // or back, so it needs a refresh. Any other update only retitles the row that is
            // shown.
            if (liveKind_ == LiveControlKind::nowPlaying && liveKnown_ != state.has_value()) {
                scheduleRefresh();
            } else if (liveControl_ && liveKind_ == LiveControlKind::nowPlaying && state) {
                liveControl_->setTitle(playerTitle(*state));
            }
        }));
    }
    // Seeds the environment with the model's current touch side and the surface's current
    // appearance.
    StripEnvironment environment = this->environment();
    environment.touchTargetSide = model_.touchTargetSide().get();
    environment.appearance = surface_->environment();
    setEnvironment(environment);
}

void StripView::environmentChanged() {
    // Every child holding a palette gets the new one. The stacks are laid out again only once
    // chrome_ is set.
    if (meeting_ != nullptr) {
        meeting_->setStripPalette(stripPalette());
    }
    for (auto& [kind, chip] : chips_) {
        LivePaletted::apply(chip, stripPalette());
    }
    if (liveControl_) {
        liveControl_->setStripPalette(stripPalette());
    }
    if (chrome_ != nullptr) {
        relayoutAll();
    }
}

void StripView::refreshNotice() {
    const auto& notice = model_.notice().get();
    const auto& edit = model_.noticeEditAction().get();
    const auto& link = model_.noticeLink().get();
    auto shownNow = std::make_tuple(notice, edit, link);
    // An unchanged notice, edit action and link leave the chrome's notice as it is, with its
    // current action.
    if (noticeShown_ && *noticeShown_ == shownNow) {
        return;
    }
    noticeShown_ = shownNow;
    std::optional<StripNoticeAction> action;
    QPointer<StripView> self(this);
    // With no action chosen, the openLink branch runs. It adds an action only when both a notice
    // and a link exist, so otherwise the chrome gets none.
    switch (noticeAction(notice, edit, link).value_or(NoticeAction::openLink)) {
        case NoticeAction::editCustomCommand:
            if (edit) {
                // The edit action first checks that the view still exists. It then records the
                // edit request and asks for the custom command settings.
                action.emplace(editActionTitle, [self, id = *edit] {
                    if (!self) {
                        return;
                    }
                    self->model_.setEditActionRequest(id);
                    if (self) {
                        Q_EMIT self->customCommandSettingsRequested();
                    }
                });
            }
            break;
        case NoticeAction::openLink:
            if (notice && link) {
                action.emplace(SparseMenuHint::actionTitle, [self] {
                    if (self) {
                        self->model_.openNoticeLink();
                    }
                });
            }
            break;
    }
    chrome_->setNotice(notice, std::move(action));
}

void StripView::refreshLiveChips() {
    LiveModel* live = model_.live();
    std::vector<LiveControlKind> kinds;
    if (live != nullptr) {
        kinds = model_.liveChips().get();
    }
    // Chips are rebuilt only when the list of kinds differs in length or order; the same kinds
    // keep their existing chips.
    bool same = kinds.size() == chips_.size();
    for (std::size_t i = 0; same && i < kinds.size(); ++i) {
        same = chips_[i].first == kinds[i];
    }
    if (same) {
        return;
    }
    for (auto& [kind, chip] : chips_) {
        // Old chips are hidden at once and deleted on a later turn of the event loop.
        chip->hide();
        chip->deleteLater();
    }
    chips_.clear();
    for (LiveControlKind kind : kinds) {
        // New chips start hidden and with the current palette, until a stack takes them.
        StripIconChip* chip = LiveControlViews::chip(*live, kind, this);
        LivePaletted::apply(chip, stripPalette());
        chip->hide();
        chips_.emplace_back(kind, chip);
    }
}

void StripView::dropLiveControl() {
    if (liveControl_) {
        liveControl_->hide();
        liveControl_->deleteLater();
        liveControl_ = nullptr;
    }
    liveKind_.reset();
    liveKnown_ = false;
}

void StripView::refreshLiveControl(LiveControlKind kind) {
    // This path runs only from refresh, once the live session is expanded, and that needs a live
    // model.
    LiveModel& live = *model_.live();
    const auto& playing = live.nowPlaying().get();
    // Only now playing can be unknown, until the player first answers; the other kinds are always
    // known.
    const bool known = kind != LiveControlKind::nowPlaying || playing.has_value();
    // The same kind in the same known state keeps the existing row; any change drops it and builds
    // a new one.
    if (liveControl_ && liveKind_ == kind && liveKnown_ == known) {
        return;
    }
    dropLiveControl();
    liveKind_ = kind;
    liveKnown_ = known;
    LiveControlRow* row = nullptr;
    if (known) {
        row = LiveControlViews::row(live, kind, this);
        if (kind == LiveControlKind::nowPlaying) {
            row->setTitle(playerTitle(*playing));
        }
    } else {
        // Until the player first answers: what the row waits for.
        row = new LiveControlRow(kind, std::nullopt,
                                 new StripMessage("Checking\u2026", liveSymbol(kind), true), this);
        // The waiting row's close button collapses the expanded control, if a live model still
        // exists.
        connect(row, &LiveControlRow::closeRequested, this, [this] {
            if (model_.live() != nullptr) {
                model_.live()->collapse();
            }
        });
    }
    row->setStripPalette(stripPalette());
    StripEnvironmentTarget::passOn(row, environment());
    liveControl_ = row;
}

void StripView::refresh() {
    // Clearing pending_ first lets a model change made during this refresh schedule another one.
    pending_ = false;
    ++rebuilds_;
    const bool trusted = model_.isTrusted().get();
    refreshNotice();
    refreshLiveChips();

    // The search button's tooltip names the search hot key.
    const std::string hotKey = model_.prefs()->searchHotKey.displayText();
    if (hotKey != searchHotKeyText_) {
        searchHotKeyText_ = hotKey;
        search_->setToolTip(QtText::toQString(StripSearchButton::tooltip(hotKey)));
    }

    // An expanded live control takes the whole inside.
    LiveModel* live = model_.live();
    const auto expanded =
        live != nullptr ? live->session()->expanded : std::optional<LiveControlKind>();
    // An expanded live control replaces the main row and the footer, but only while accessibility
    // support is trusted.
    if (expanded && trusted) {
        content_ = Content::liveControl;
        refreshLiveControl(*expanded);
        inner_->setViews({liveControl_});
        relayoutAll();
        return;
    }
    // Any other state deletes the live row.
    dropLiveControl();

    // The controls of a running call.
    std::vector<QWidget*> main;
    MeetingModel* meeting = model_.meeting();
    const bool inCall = meeting != nullptr && meeting->call.get().has_value();
    if (inCall && trusted) {
        const MeetingCall& call = *meeting->call.get();
        // The call cluster is made on the first call and reused afterwards; each refresh gives it
        // the current call and leave state.
        if (meeting_ == nullptr) {
            meeting_ = new MeetingClusterView(call, meeting->leaveArmed.get(), this);
            connect(meeting_, &MeetingClusterView::commandPressed, this,
                    [this](MeetingCommand command) {
                        if (MeetingModel* m = model_.meeting()) {
                            m->press(command);
                        }
                    });
            meeting_->setStripPalette(stripPalette());
        }
        meeting_->setCall(call);
        meeting_->setLeaveArmed(meeting->leaveArmed.get());
        main.push_back(meeting_);
    } else if (meeting_ != nullptr) {
        meeting_->hide();
    }

    // What the strip shows for the app in front.
    const StripModel::RowState state = model_.rowState();
    std::vector<QWidget*> trailing;
    // In any state other than buttons, the key row gets empty contents without animation.
    if (state.kind != StripModel::RowState::Kind::buttons) {
        row_->set({}, false);
    }
    // The message is made again only when it says something else.
    StripMessage* previous = message_;
    message_ = nullptr;
    // A message with the same text and progress flag is reused rather than made again; its symbol
    // is not compared.
    auto makeMessage = [this, &previous](const char* text, const char* symbol, bool progress) {
        if (previous != nullptr && previous->text() == QString::fromUtf8(text) &&
            previous->progress() == progress) {
            message_ = std::exchange(previous, nullptr);
        } else {
            message_ = new StripMessage(text, symbol, progress, this);
        }
        return message_;
    };
    switch (state.kind) {
        case StripModel::RowState::Kind::untrusted:
            content_ = Content::permission;
            main.push_back(permission_);
            break;
        case StripModel::RowState::Kind::noTarget:
            content_ = Content::noTarget;
            main.push_back(makeMessage("No app in front", "macwindow", false));
            break;
        case StripModel::RowState::Kind::reading:
            content_ = Content::reading;
            main.push_back(makeMessage("Reading menus\u2026", "ellipsis", true));
            break;
        case StripModel::RowState::Kind::empty: {
            content_ = Content::empty;
            std::vector<QWidget*> empty{
                makeMessage("No commands for this app. Search its menus to pin one.",
                            "square.dashed", false),
                search_};
            for (auto& [kind, chip] : chips_) {
                empty.push_back(chip);
            }
            emptyRow_->setViews(empty);
            main.push_back(emptyRow_);
            break;
        }
        case StripModel::RowState::Kind::buttons: {
            content_ = Content::buttons;
            std::vector<QWidget*> group;
            const auto& target = model_.target().get();
            // The app chip shows only when a chip style is set, no call is running and there is an
            // app in front.
            if (model_.appChip().get() != StripLayout::ChipStyle::none && !inCall && target) {
                appChip_->set(target->name, model_.targetIcon(), model_.appChip().get());
                group.push_back(appChip_);
            }
            StripRow::Contents contents;
            contents.buttons = state.buttons;
            contents.badges = model_.badges().get();
            contents.flashes = &model_.flashes();
            // The arrange state comes from the slot, so it is read again on each refresh.
            if (slots_.rowArrange) {
                contents.arrange = slots_.rowArrange();
            }
            contents.keyCap = model_.keyCap().get();
            row_->set(std::move(contents), model_.rowChangeAnimates());
            group.push_back(row_);
            if (model_.showsSearch().get()) {
                trailing.push_back(search_);
            }
            for (auto& [kind, chip] : chips_) {
                trailing.push_back(chip);
            }
            // The trailing group joins the row only when it holds search or chips; otherwise no
            // divider is drawn.
            if (!trailing.empty()) {
                trailing_->setViews(trailing);
                group.push_back(trailing_);
            }
            buttonRow_->setViews(group);
            main.push_back(buttonRow_);
            break;
        }
    }
    // States that did not use the trailing or empty rows clear them, which hides their views.
    if (trailing.empty()) {
        trailing_->setViews({});
    }
    if (content_ != Content::empty) {
        emptyRow_->setViews({});
    }
    mainRow_->setViews(main);
    // A previous message that was not reused is hidden and deleted only after the new views are
    // set.
    if (previous != nullptr) {
        previous->hide();
        previous->deleteLater();
    }
    std::vector<QWidget*> inside{mainRow_};
    // The editing footer goes under the main row while the editing slot reports editing.
    if (slots_.editing && slots_.editing()) {
        inside.push_back(footer_);
    }
    inner_->setViews(inside);
    relayoutAll();
}

void StripView::relayoutAll() {
    // Inner stacks go first so that each outer stack measures its children's new sizes; the chrome
    // comes last.
    for (StripStack* stack : {trailing_, emptyRow_, static_cast<StripStack*>(buttonRow_), mainRow_,
                              inner_, static_cast<StripStack*>(chrome_)}) {
        stack->relayout();
    }
    chrome_->move(0, 0);
    const QSize size = chrome_->sizeHint();
    // The view takes exactly the chrome's size, and sizeChanged fires only when that size differs
    // from the last one emitted.
    setFixedSize(size);
    if (size != lastSize_) {
        lastSize_ = size;
        Q_EMIT sizeChanged(size);
    }
    buttonRow_->update();
    update();
}

bool StripView::shown(const QWidget* widget) const {
    // A widget counts as shown when it is not hidden itself and is visible up through the chrome.
    // A widget inside a hidden stack, or not under the chrome at all, is not shown.
    return widget != nullptr && !widget->isHidden() && widget->isVisibleTo(chrome_);
}

StripAppChip* StripView::appChip() const {
    return shown(appChip_) ? appChip_ : nullptr;
}

StripSearchButton* StripView::searchButton() const {
    return shown(search_) ? search_ : nullptr;
}

std::vector<StripIconChip*> StripView::liveChips() const {
    std::vector<StripIconChip*> out;
    for (const auto& [kind, chip] : chips_) {
        if (shown(chip)) {
            out.push_back(chip);
        }
    }
    return out;
}

MeetingClusterView* StripView::meetingCluster() const {
    return shown(meeting_) ? meeting_ : nullptr;
}

StripMessage* StripView::message() const {
    return shown(message_) ? message_ : nullptr;
}

StripPermissionRow* StripView::permissionRow() const {
    return shown(permission_) ? permission_ : nullptr;
}

StripCaption* StripView::footer() const {
    return shown(footer_) ? footer_ : nullptr;
}

std::optional<double> StripView::dividerX() const {
    if (!shown(buttonRow_)) {
        return std::nullopt;
    }
    const auto x = buttonRow_->dividerX();
    if (!x) {
        return std::nullopt;
    }
    // The row gives x in its own coordinates; adding the row's offset within this view converts
    // it.
    return buttonRow_->mapTo(this, QPoint(0, 0)).x() + *x;
}

void StripView::finishAnimations() {
    row_->finishAnimations();
    const auto chips = findChildren<StripChipButton*>();
    (void)chips;
}

QSize StripView::sizeHint() const {
    // Before the chrome exists, the hint is an empty size.
    return chrome_ != nullptr ? chrome_->sizeHint() : QSize();
}

}  // namespace vz
