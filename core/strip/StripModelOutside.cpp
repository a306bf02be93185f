// Commands run outside a click (button hot keys, the cheat sheet) and the access services.
#include "core/accessibility/MenuPicker.hpp"
#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"

namespace vz {

// Each guard returns quietly: no frontmost app, a target with no candidate, or a gate that refuses
// the front app's bundle for the candidate's scope.
void StripModel::runButtonHotKey(const ButtonTarget& target) {
    auto front = workspace_ ? workspace_->frontmostApplication() : std::nullopt;
    if (!front) {
        return;
    }
    const auto candidate = ButtonHotKeyCandidate::find(target, hotKeyCandidates());
    if (!candidate) {
        return;
    }
    // The gate is told whether the front app is this process, judged by comparing process IDs.
    const bool frontIsSelf = front->processIdentifier == ownPid();
    if (!ButtonHotKeyGate::mayFire(ButtonTarget::Scope(candidate->bundleID),
                                   front->bundleIdentifier, frontIsSelf)) {
        return;
    }
    // An action target runs the custom action with that id. If no action has that id, nothing
    // happens.
    if (const auto* action = target.asAction()) {
        auto found = std::find_if(actions_->begin(), actions_->end(),
                                  [&](const CustomAction& a) { return a.id == action->id; });
        if (found == actions_->end()) {
            return;
        }
        const CustomAction command = *found;
        // When begin refuses the id, the action is still running. A busy notice replaces any
        // notice and nothing new starts.
        if (!actionsInFlight_.begin(command.id)) {
            notice_.set(ActionInFlight::busyMessage(command.name));
            clearNoticeExtras();
            return;
        }
        if (notice_.get()) {
            notice_.set(std::nullopt);
            clearNoticeExtras();
        }
        // The feedback has no button to flash, since the run did not start from a click. Its token
        // becomes the in-flight token.
        const std::int64_t token = beginFeedback(std::nullopt);
        inFlightToken_ = token;
        startCustomTask(command, front->processIdentifier, token, true);
        return;
    }
    // Menu commands need accessibility trust. The custom action path above does not check it.
    if (!isTrusted_.get()) {
        return;
    }
    runMenuCommand(candidate->paths, front->processIdentifier, UsageSource::strip,
                   front->bundleIdentifier, candidate->name);
}

// The paths go into one shared vector so each step of the asynchronous walk and the final callback
// read the same list without copying it. The run is recorded with the given source.
void StripModel::runMenuCommand(std::vector<std::vector<std::string>> paths, std::int32_t pid,
                                UsageSource source, std::optional<std::string> bundleID,
                                std::string title, std::optional<MenuItemInfo> item) {
    auto shared = std::make_shared<std::vector<std::vector<std::string>>>(std::move(paths));
    pressMenuPaths(
        shared, 0, pid,
        guarded([this, shared, pid, source, bundleID = std::move(bundleID),
                 title = std::move(title), item = std::move(item)](
                    std::optional<std::vector<std::string>> pressed, PressResult result) {
            finishMenuCommand(*shared, std::move(pressed), result, pid, source, bundleID, title,
                              item);
        }));
}

// Paths are tried in order, and keys paths are skipped. The first press that answers anything but
// notFound ends the walk. Example: paths [keys, A, B]. Index 0 is skipped and A is pressed. A
// answers notFound, so B is pressed. B answers pressed, giving done(B, pressed).
void StripModel::pressMenuPaths(
    std::shared_ptr<std::vector<std::vector<std::string>>> paths, std::size_t index,
    std::int32_t pid,
    std::function<void(std::optional<std::vector<std::string>>, PressResult)> done) {
    while (index < paths->size() && MenuPreset::isKeysPath((*paths)[index])) {
        ++index;
    }
    if (index == paths->size()) {
        // Nothing pressed, or every pressed path was not found.
        done(std::nullopt, PressResult::notFound);
        return;
    }
    // The press answers asynchronously. A notFound answer recurses with the next index. Any other
    // answer reports that path and result.
    reader_->press(pid, (*paths)[index],
                   guarded([this, paths, index, pid, done = std::move(done)](PressResult result) {
                       if (result == PressResult::notFound) {
                           pressMenuPaths(paths, index + 1, pid, done);
                           return;
                       }
                       done((*paths)[index], result);
                   }));
}

void StripModel::finishMenuCommand(const std::vector<std::vector<std::string>>& paths,
                                   std::optional<std::vector<std::string>> pressed,
                                   PressResult result, std::int32_t pid, UsageSource source,
                                   const std::optional<std::string>& bundleID,
                                   const std::string& title,
                                   const std::optional<MenuItemInfo>& item) {
    switch (result) {
        case PressResult::notFound: {
            // Only strip runs fall back, and only to the keys of the first path for this bundle.
            if (source == UsageSource::strip && !paths.empty()) {
                auto keys = MenuPreset::keys(paths.front(), bundleID);
                if (keys) {
                    // The slot sends keys where its menu command is missing.
                    if (notice_.get()) {
                        notice_.set(std::nullopt);
                        clearNoticeExtras();
                    }
                    const std::int64_t token = beginFeedback(std::nullopt);
                    inFlightToken_ = token;
                    // A running press is cancelled before the keys task starts. This branch
                    // returns before the cache erase and rescan at the end.
                    cancelPressTask();
                    startKeysTask(*keys, title, pid, token, true);
                    return;
                }
            }
            notice_.set(notFoundNotice(title));
            clearNoticeExtras();
            break;
        }
        case PressResult::disabled:
            notice_.set(disabledNotice(title));
            clearNoticeExtras();
            break;
        case PressResult::failed:
            notice_.set(failedNotice(title));
            clearNoticeExtras();
            break;
        case PressResult::pressed:
        case PressResult::unconfirmed: {
            // A search run with a known item and bundle is recorded straight from that item.
            // onSearchRun fires only when suggestions are enabled and record returns true.
            if (item && bundleID && source == UsageSource::search) {
                SuggestionCenter* center = suggest();
                if (center && center->enabled &&
                    center->record(*item, *bundleID, UsageSource::search, clock_.now()) &&
                    onSearchRun) {
                    onSearchRun(*item, *bundleID);
                }
                break;
            }
            // The items come from this pid's cached scan, or an empty list when none is cached.
            // With an empty list recordUsage finds no item and returns false.
            auto cached = cache_.find(pid);
            const std::vector<MenuItemInfo> none;
            const auto& items = cached == cache_.end() ? none : cached->second.items;
            // onStripRun fires only when the run was recorded, came from the strip and has a
            // bundle ID.
            if (pressed && recordUsage(*pressed, items, bundleID, source) &&
                source == UsageSource::strip && bundleID && onStripRun) {
                onStripRun(*pressed, *bundleID);
            }
            break;
        }
    }
    // The pid's cached scan is dropped so the rescan reads the menu after the press.
    cache_.erase(pid);
    if (isVisible_) {
        scan(true);
    }
}

// ---- Access ------------------------------------------------------------------------------------

void StripModel::promptForAccess() {
    // Nothing happens when the reader is already trusted or there is no accessibility service.
    if (reader_->isTrusted() || !accessibility_) {
        return;
    }
    accessibility_->isProcessTrustedWithOptions(true);
}

// The verdict is always delivered through loop_.post, so done never runs inside this call, even
// when trust is missing.
void StripModel::checkAccess(std::function<void(AccessHealth::Verdict)> done) {
    refreshTrust();
    if (!isTrusted_.get()) {
        loop_.post(guarded([done = std::move(done)] { done(AccessHealth::Verdict::notAllowed); }));
        return;
    }
    // At most two pids are read: the target app's, then the running file manager's unless it is
    // the same process.
    auto pids = std::make_shared<std::vector<std::int32_t>>();
    if (target_.get()) {
        pids->push_back(target_.get()->pid);
    }
    if (auto files = firstRunning(fileManagerBundleID)) {
        if (std::find(pids->begin(), pids->end(), files->processIdentifier) == pids->end()) {
            pids->push_back(files->processIdentifier);
        }
    }
    readForAccessCheck(pids, 0, std::make_shared<std::vector<std::optional<int>>>(),
                       std::move(done));
}

// Pids are scanned one after another, adding one count per pid in order. A failed scan adds
// nullopt. Example: pids [a, b], where a yields 12 items and b fails, gives counts [12, nullopt].
// The verdict is computed once index reaches the end.
void StripModel::readForAccessCheck(std::shared_ptr<std::vector<std::int32_t>> pids,
                                    std::size_t index,
                                    std::shared_ptr<std::vector<std::optional<int>>> counts,
                                    std::function<void(AccessHealth::Verdict)> done) {
    if (index == pids->size()) {
        const auto verdict = AccessHealth::verdict(isTrusted_.get(), *counts);
        loop_.post(guarded([done = std::move(done), verdict] { done(verdict); }));
        return;
    }
    const std::int32_t pid = (*pids)[index];
    reader_->scan(pid, guarded([this, pids, index, counts, pid, done = std::move(done)](
                                   std::optional<std::vector<MenuItemInfo>> items) mutable {
                      std::optional<int> count;
                      if (items) {
                          count = static_cast<int>(items->size());
                      }
                      counts->push_back(count);
                      // Health is recorded only for scans that returned at least one item.
                      if (count && *count >= 1) {
                          recordHealth(pid, count);
                      }
                      readForAccessCheck(pids, index + 1, counts, std::move(done));
                  }));
}

void StripModel::openAccessibilityPrivacyPane() {
    // No pane to open here: the request is what grants access (the desktop's assistive-technology
    // switch), and it is shown at most once anyway.
    promptForAccess();
}

// With no target the bundle ID passed is nullopt.
bool StripModel::pauseAllows(Date at) const {
    return pause_->allows(targetBundleID(), at);
}

std::optional<std::string> StripModel::targetBundleID() const {
    return target_.get() ? target_.get()->bundleID : std::nullopt;
}

// ---- Suggestions after a run from search -------------------------------------------------------

std::optional<Suggestion> StripModel::suggestionAfterSearchRun(const MenuItemInfo& item,
                                                               const std::string& bundleID,
                                                               const SuggestGate& gate, Date now) {
    // No suggestion is made once the target is no longer the app the search ran in.
    if (!target_.get() || target_.get()->bundleID != bundleID) {
        return std::nullopt;
    }
    SuggestionCenter* center = suggest();
    if (!center) {
        return std::nullopt;
    }
    const auto path = MenuPicker::unquotedPath(item.path);
    // A command counts as already on the strip if any non-custom button in the full, untrimmed row
    // has the same slot (compared on unquoted paths), if the app's set contains it, or if it is
    // pinned for the app or globally.
    bool onStrip = std::any_of(fullRow_.begin(), fullRow_.end(), [&](const StripButton& b) {
        return !b.custom && MenuPreset::sameSlot(MenuPicker::unquotedPath(b.path), path);
    });
    if (!onStrip) {
        auto set = appSets_->set(bundleID);
        onStrip = set && set->contains(path);
    }
    onStrip = onStrip || pins_->isPinned(path, PinScope::app, bundleID) ||
              pins_->isPinned(path, PinScope::global, bundleID);
    const auto slots = arrangementSlots();
    // The row counts as full when fitting trimmed it or when there are more than five arrangement
    // slots.
    const bool full = rowTrimmed_ || slots.size() > 5;
    return Suggester::suggestion(UsageItemKey(bundleID, path), target_.get()->name, center->log,
                                 center->state.get(), gate, onStrip, slots, full, now);
}

// ---- Button hot-key lookups --------------------------------------------------------------------

std::optional<ButtonHotKeyProblem> StripModel::keystrokeClash(const ButtonHotKey& entry) const {
    // Actions that are not keystrokes, or whose payload does not parse, are skipped. The first
    // clash found is returned, naming that action as the target.
    for (const auto& action : actions_.get()) {
        if (action.kind != CustomActionKind::keystroke) {
            continue;
        }
        const auto keystroke = Keystroke::parse(action.payload);
        if (keystroke && KeystrokeLoopGuard::clash(*keystroke, {entry.hotKey})) {
            return ButtonHotKeyProblem{ButtonHotKeyProblem::sameAsKeystroke,
                                       ButtonTarget::action(action.id)};
        }
    }
    return std::nullopt;
}

bool StripModel::hasHotKeyCandidate(const ButtonTarget& target,
                                    const std::vector<ButtonHotKeyCandidate>& in) {
    return ButtonHotKeyCandidate::find(target, in).has_value();
}

// Returns the candidate's name for that action's target, or nullopt when the list has no candidate
// for it.
std::optional<std::string> StripModel::hotKeyCandidateName(
    const UUID& action, const std::vector<ButtonHotKeyCandidate>& in) {
    auto candidate = ButtonHotKeyCandidate::find(ButtonTarget::action(action), in);
    if (!candidate) {
        return std::nullopt;
    }
    return candidate->name;
}

}  // namespace vz
