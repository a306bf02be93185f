/*
 * Turns an accepted offer into new stores. For a swap, it first removes the replaced button with
 * the strip's remove edit and remembers the next set button as an anchor. It then ensures the app
 * has a stored set, loads the app's editor model, rejects a command already present and picks the
 * insertion index. Finally it inserts a new menu item and writes the model back. The caller's
 * stores are only read; the result carries the working copy, whether a set was materialized, and
 * the title.
 */
#include "core/suggestions/SuggestionApply.hpp"

#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/editing/StripEditorModel.hpp"

namespace vz {

namespace {

using Ref = ArrangeSlot::Ref;

}  // namespace

std::optional<StripArrangeEdit::Result> SuggestionApply::add(
    const std::vector<std::string>& path, const std::string& title,
    const std::vector<ArrangeSlot>& givenSlots, std::optional<int> replacing,
    const std::string& bundleID, const std::string& appName, const ArrangeStores& stores,
    const std::vector<HotKey>& reserved, const ProcessEnvironment& process) {
    // With no bundle id there is no app set to write into.
    if (bundleID.empty()) {
        return std::nullopt;
    }
    // Working copies let any refused step return none with the caller's values untouched.
    ArrangeStores working = stores;
    std::vector<ArrangeSlot> slots = givenSlots;
    bool materialized = false;

    // The swapped-out button goes first; the next set button after it marks where the new
    // command belongs.
    std::optional<std::optional<Ref>> anchor;
    // `anchor` stays empty when nothing is replaced or no set slot follows the removed one. It
    // holds an empty ref when the following set slot has none.
    if (replacing) {
        const auto removed =
            StripArrangeEdit::apply(StripArrangeEdit::Operation::remove(*replacing), slots,
                                    bundleID, appName, working, reserved, process);
        if (!removed) {
            return std::nullopt;
        }
        working = removed->stores;
        materialized = removed->materialized;
        // The anchor search runs over the slots before the erase, starting just after the removed
        // index, which must be valid for `slots`.
        const auto at = static_cast<std::size_t>(*replacing);
        for (std::size_t j = at + 1; j < slots.size(); ++j) {
            if (slots[j].group == ArrangeGroup::set) {
                anchor = slots[j].ref;
                break;
            }
        }
        // Erased so that `materialize` and the last-set search below see the strip without the
        // removed button.
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // The flag set by the removal is kept when this step materializes nothing.
    if (StripArrangeEdit::materialize(working, slots, bundleID, appName).second) {
        materialized = true;
    }
    auto model = StripEditorModel::load(EditorScope::app(bundleID, appName), working.sets,
                                        working.pins, working.actions);
    const std::vector<std::string> cleaned = MenuPicker::unquotedPath(path);

    std::vector<std::optional<Ref>> refs;
    // Any existing menu item whose paths match the cleaned path by `sameSlot` stops the add.
    // `refs` collects each item's ref in model order for the index lookups below.
    for (const auto& item : model.items()) {
        if (const auto* menu = item.content.asMenu()) {
            const bool same =
                std::any_of(menu->paths.begin(), menu->paths.end(),
                            [&](const auto& p) { return MenuPreset::sameSlot(p, cleaned); });
            if (same) {
                return std::nullopt;
            }
        }
        refs.push_back(StripArrangeEdit::itemRef(item));
    }

    const int count = static_cast<int>(model.items().size());
    std::optional<int> index;
    // Inserting at the anchor's index puts the new item just before the set button that followed
    // the removed one, in the removed button's place.
    if (anchor && *anchor) {
        index = StripArrangeEdit::itemIndex(**anchor, refs);
    }
    // Fallback: right after the last set slot of the live strip, or at the end of the model when
    // that slot has no ref or its ref is not found. Example: the last set slot's item at model
    // index 3 gives index 4.
    if (!index) {
        index = count;
        auto lastSet = std::find_if(slots.rbegin(), slots.rend(), [](const ArrangeSlot& s) {
            return s.group == ArrangeGroup::set;
        });
        if (lastSet != slots.rend() && lastSet->ref) {
            if (auto at = StripArrangeEdit::itemIndex(*lastSet->ref, refs)) {
                index = *at + 1;
            }
        }
    }

    const EditorItem item(UUID::random(), EditorItem::Content::menu({cleaned}));
    if (!model.insert(item, *index)) {
        return std::nullopt;
    }
    model.apply(working.sets, working.pins, working.actions, reserved, process);
    // An add that leaves the stores equal to the input reports none rather than an empty edit.
    if (working == stores) {
        return std::nullopt;
    }
    return StripArrangeEdit::Result{std::move(working), materialized, title};
}

std::string SuggestionApply::toastText(const std::string& title,
                                       const std::optional<std::string>& swappedOut) {
    if (swappedOut) {
        return "Swapped \u201C" + *swappedOut + "\u201D for \u201C" + title + "\u201D";
    }
    return "Added \u201C" + title + "\u201D";
}

}  // namespace vz
