// Button hot keys assigned and restored through the model, and the notch-app notice.
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

// The main and search keys from the prefs come first, then each button entry's key in store order.
// Duplicates are kept.
std::vector<HotKey> StripModel::reservedHotKeys() const {
    std::vector<HotKey> keys = {prefs_->hotKey, prefs_->searchHotKey};
    for (const auto& entry : buttonHotKeys_->entries()) {
        keys.push_back(entry.hotKey);
    }
    return keys;
}

// A key is first checked against keystroke actions, so a clash returns before the store is
// touched. Clearing a key (nullopt) skips that check. The store is changed on a copy, and only a
// copy the store accepted is saved to defaults and installed. A refused key therefore leaves the
// live hot keys as they were.
std::optional<ButtonHotKeyProblem> StripModel::setButtonHotKey(const std::optional<HotKey>& key,
                                                               const ButtonTarget& target) {
    if (key) {
        if (auto clash = keystrokeClash(ButtonHotKey{target, *key})) {
            return clash;
        }
    }
    ButtonHotKeyStore store = buttonHotKeys_.get();
    if (auto problem = store.set(key, target, prefs_->hotKey, prefs_->searchHotKey)) {
        return problem;
    }
    store.save(defaults_);
    setButtonHotKeys(std::move(store));
    return std::nullopt;
}

std::optional<std::string> StripModel::restoreButtonHotKeys(
    const std::vector<ButtonHotKey>& saved) {
    // The candidate list is built once and used both by the restore filter and by the name lookup
    // for the message.
    const auto candidates = hotKeyCandidates();
    const ButtonHotKeyStore before = buttonHotKeys_.get();
    ButtonHotKeyStore store = before;
    const auto refused = store.restore(
        saved, [&](const ButtonTarget& target) { return hasHotKeyCandidate(target, candidates); },
        prefs_->hotKey, prefs_->searchHotKey,
        [this](const ButtonHotKey& entry) { return keystrokeClash(entry); });

    // An entry counts as restored only if it was not refused, had no key before, and has one now.
    // Keys that were already set are never reported below.
    std::vector<ButtonHotKey> restored;
    for (const auto& entry : saved) {
        const bool wasRefused = std::any_of(refused.begin(), refused.end(), [&](const auto& r) {
            return r.first.target == entry.target;
        });
        if (!wasRefused && !before.hotKey(entry.target) && store.hotKey(entry.target)) {
            restored.push_back(entry);
        }
    }
    // The store is saved and re-registered only when the restore changed it.
    if (store != buttonHotKeys_.get()) {
        store.save(defaults_);
        // Registers the keys wanted now, so the refusals of the system are known below.
        setButtonHotKeys(std::move(store));
    }

    std::vector<ButtonHotKey> lost;
    for (const auto& [entry, problem] : refused) {
        lost.push_back(entry);
    }
    // Without a hot-key center only the store's refusals are reported. With one, a restored key
    // that the center could not register also counts as lost.
    if (hotKeys_) {
        for (const auto& entry : restored) {
            if (hotKeys_->buttonBook().failed.contains(entry.target)) {
                lost.push_back(entry);
            }
        }
    }
    if (lost.empty()) {
        return std::nullopt;
    }
    // Only the first lost entry is named. For example, three lost entries give "… could not be
    // restored (and 2 more). Set it again in Settings."
    const ButtonHotKey& first = lost.front();
    const auto candidate = ButtonHotKeyCandidate::find(first.target, candidates);
    std::string text = "Shortcut " + first.hotKey.displayText() + " for “" +
                       (candidate ? candidate->name : std::string("a command")) +
                       "” could not be restored";
    if (lost.size() >= 2) {
        text += " (and " + std::to_string(lost.size() - 1) + " more)";
    }
    return text + ". Set it again in Settings.";
}

// ---- The notch notice
// ----------------------------------------------------------------------------

std::optional<NotchAppNotice> StripModel::notchNotice() const {
    // Whether the strip's screen has a hover zone is read from the notch screens and the strip
    // screen in the shown prefs.
    return NotchApps::notice(
        notchApps_.get(), prefs_.get(),
        ScreenPlacement::hasHoverZone(notchScreens_.get(), shownPrefs_->stripScreen));
}

// The fix is applied to the current prefs and the result replaces them. The announcement is sent
// only when a listener is set.
void StripModel::applyNotchFix(NotchAppFix fix) {
    setPrefs(fix.apply(prefs_.get()));
    if (onAnnouncement) {
        onAnnouncement(fix.announcement(), announcementPriority);
    }
}

}  // namespace vz
