// Building the row of strip buttons for the app in front and fitting it to the strip.
#include <algorithm>

#include "core/configuration/AppRowSource.hpp"
#include "core/configuration/SymbolCheck.hpp"
#include "core/meeting/MeetingTitles.hpp"
#include "core/panel/RowDiff.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/strip/ContextActions.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripComposition.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

namespace {

// How many resolved rows are kept for reuse.
constexpr std::size_t rowMemoSize = 4;

}  // namespace

std::vector<StripButton> StripModel::resolveRow() const {
    const std::optional<std::string> bundleID =
        target_.get() ? target_.get()->bundleID : std::optional<std::string>{};
    // Without a symbol catalog, any non-empty name counts as existing.
    const AppSet::SymbolTest symbolExists = [catalog = symbols_](std::string_view name) {
        return catalog ? SymbolCheck::exists(name, *catalog) : !name.empty();
    };
    const AppRowSource source =
        AppRowSource::resolve(bundleID, appSets_.get(), pins_.get(), actions_.get(), symbolExists);
    return StripComposition::row(bundleID, actions_.get(), source.setActions, [&](int cap) {
        // The items and a fresh screening sized to them are reloaded when the stamp is 0 or has
        // changed. Rows built from one scan therefore share its screening.
        if (itemsStamp_ == 0 || rowItemsStamp_ != itemsStamp_) {
            rowRequest_.items = items_.get();
            rowItemsStamp_ = itemsStamp_;
            // What the rows learn of a scan holds for as long as the scan does.
            rowRequest_.screened =
                std::make_shared<MenuPicker::ScanScreening>(rowRequest_.items.size());
        }
        rowRequest_.appPins = pins_->pins(bundleID);
        rowRequest_.globalPins = pins_->globalPins;
        rowRequest_.preset = source.preset;
        rowRequest_.hiddenPresets = source.hiddenPresets;
        rowRequest_.cap = cap;
        rowRequest_.autoFill = source.autoFill;
        rowRequest_.bundleID = bundleID;
        const std::optional<std::pair<std::int32_t, std::uint64_t>> stateKey =
            target_.get() ? std::optional(std::pair(target_.get()->pid, stateVersion_))
                          : std::nullopt;
        // The state and command sets are reloaded only when the pid or state version changes. With
        // no target, or no entry for the pid, both are empty.
        if (stateKey != rowStateKey_) {
            rowStateKey_ = stateKey;
            const auto known = stateKey ? stateItems_.find(stateKey->first) : stateItems_.end();
            rowRequest_.stateItems =
                known != stateItems_.end() ? known->second.settings : MenuPicker::PathSet{};
            rowRequest_.commandItems =
                known != stateItems_.end() ? known->second.commands : MenuPicker::PathSet{};
        }
        return ContextActions::row(context_.get(), rowRequest_);
    });
}

void StripModel::rebuildRow() {
    const double start = perfNow();
    const std::optional<MenuTarget>& target = target_.get();
    const std::optional<std::string> bundleID =
        target ? target->bundleID : std::optional<std::string>{};

    std::vector<StripButton> row;
    // A memo is used only if the stamp is nonzero and the same bundle, context, stores version and
    // state version are found. Rows built with stamp 0 are never stored.
    auto memo = std::find_if(rowMemo_.begin(), rowMemo_.end(), [&](const RowMemo& m) {
        return itemsStamp_ != 0 && m.stamp == itemsStamp_ && m.bundleID == bundleID &&
               m.context == context_.get() && m.storesVersion == storesVersion_ &&
               m.stateVersion == stateVersion_;
    });
    if (memo != rowMemo_.end()) {
        row = memo->row;
    } else {
        row = resolveRow();
        if (itemsStamp_ != 0) {
            // The oldest memo goes first, so at most four are kept. A fifth row evicts the
            // earliest.
            if (rowMemo_.size() >= rowMemoSize) {
                rowMemo_.erase(rowMemo_.begin());
            }
            rowMemo_.push_back(
                RowMemo{itemsStamp_, bundleID, context_.get(), storesVersion_, stateVersion_, row});
        }
    }

    // During a call in the target app its meeting commands leave the row: the meeting cluster
    // shows them.
    const std::optional<MeetingCall> call =
        meeting_ ? meeting_->call.get() : std::optional<MeetingCall>{};
    if (call && target && target->pid == call->pid) {
        // Only plain menu buttons are removed. Context, custom and pinned buttons stay even when
        // their titles are meeting commands.
        std::erase_if(row, [&](const StripButton& button) {
            return !button.context && !button.custom && !button.pin &&
                   MeetingTitles::isMeetingCommand(button.title);
        });
    }
    // The untrimmed row is kept for the on-strip checks of suggestions.
    fullRow_ = row;

    std::vector<LiveControlKind> live;
    if (prefs_->liveControls && live_) {
        live = live_->available().get();
    }
    const StripLayout::ButtonWidth width = [this](const StripButton& button, std::size_t index) {
        return StripLayout::measuredWidth(button, index, StripMetrics::monospacedLabels,
                                          textWidth_);
    };
    const int liveCount = static_cast<int>(live.size());
    // During a call the meeting cluster's reserve sits at the trailing end. Otherwise room is left
    // for the app chip with the target's name.
    StripLayout::Fitted fitted =
        call ? StripLayout::fitWithTrailing(
                   row, liveCount,
                   call->hasControls ? meetingReserveWithControls : meetingReserveWithoutControls,
                   stripMaxWidth_, width)
             : StripLayout::fitWithAppChip(row, liveCount,
                                           target ? std::optional(target->name) : std::nullopt, 0,
                                           stripMaxWidth_, width, textWidth_);

    if (fitted.buttons != buttons_.get()) {
        const RowDiff diff = RowDiff::diff(buttons_.get(), fitted.buttons);
        const double now = clock_.monotonic();
        // The row animates only when the change is structural, the strip is visible, the old row
        // was not empty and the animation window has opened.
        rowAnimates_ = diff.isStructural() && isVisible_ && !buttons_->empty() &&
                       now >= rowAnimationAllowedAfter;
        if (rowAnimates_) {
            rowAnimationEnds_ = now + rowAnimationDuration;
        }
        buttons_.set(fitted.buttons);
        updateReading();
        std::set<std::string> ids;
        for (const auto& button : buttons_.get()) {
            ids.insert(button.id());
        }
        // Flashes are kept only for buttons still in the row.
        flashes_.keep(ids);
    }
    noteShownPicks();
    rowTrimmed_ = fitted.buttons.size() < row.size();
    showsSearch_.setIfChanged(fitted.showsSearch);
    appChip_.setIfChanged(fitted.chip);
    keyCap_.setIfChanged(fitted.keyCap);
    // The live chips are cut to the count that fitted, and a negative count is treated as 0.
    // Example: 3 available with liveChips 1 leaves 1.
    live.resize(std::min(live.size(), static_cast<std::size_t>(std::max(fitted.liveChips, 0))));
    liveChips_.setIfChanged(std::move(live));
    PerfRecorder::shared().recordSince("row.rebuild_main_ms", start);
}

// The paths of plain menu buttons now shown are added to the target pid's state entry. The entry
// is created only when at least one such button exists.
void StripModel::noteShownPicks() {
    if (!target_.get()) {
        return;
    }
    StateItems* known = nullptr;
    for (const StripButton& button : buttons_.get()) {
        if (button.pin || button.presetSlot || button.context || button.custom ||
            button.presetKeys) {
            continue;
        }
        if (!known) {
            known = &stateItems_[target_.get()->pid];
        }
        known->shown.insert(button.path);
    }
}

}  // namespace vz
