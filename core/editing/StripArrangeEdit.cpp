/*
 * Turns a move or removal of one strip slot into new store contents. apply checks the slot, turns
 * a move's gap into anchors naming a neighbouring slot of the same group, then edits a copy of the
 * stores: the command list or the app's pins directly, or, through the editor model, every app's
 * pins and the app's set, after materialize has stored the set. Each anchor is found again by
 * reference in the list being edited, since those lists need not share the strip's indices.
 */
#include "core/editing/StripArrangeEdit.hpp"

#include <algorithm>

#include "core/configuration/MenuPreset.hpp"
#include "core/editing/StripArrangement.hpp"
#include "core/editing/StripEditorModel.hpp"

namespace vz {

namespace {

using Ref = ArrangeSlot::Ref;
using Refs = std::vector<std::optional<Ref>>;
using Path = std::vector<std::string>;

// Where a moved entry goes: before the before-anchor, else after the after-anchor.
struct Anchors {
    // The outer optional says whether this anchor was chosen; the inner one is that slot's
    // reference, which may be none.
    std::optional<std::optional<Ref>> before;
    std::optional<std::optional<Ref>> after;
};

std::optional<int> gapOf(const Anchors& anchors, const Refs& refs) {
    // A chosen before-anchor decides alone: a none reference, or one not in the list, gives no gap
    // without trying the after-anchor.
    if (anchors.before) {
        if (!*anchors.before) {
            return std::nullopt;
        }
        return StripArrangeEdit::itemIndex(**anchors.before, refs);
    }
    if (anchors.after && *anchors.after) {
        if (auto at = StripArrangeEdit::itemIndex(**anchors.after, refs)) {
            return *at + 1;
        }
    }
    return std::nullopt;
}

// Moves the entry at `from` to the gap `to`, counted before it is taken out.
template <class T>
void moveEntry(std::vector<T>& list, int from, int to) {
    T moving = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    // Erasing first shifts later gaps down by one: in [a, b, c, d], moving 0 to gap 3 inserts at 2
    // and yields [b, c, a, d].
    const int landing = from < to ? to - 1 : to;
    list.insert(list.begin() + landing, std::move(moving));
}

Refs pathRefs(const std::vector<Path>& paths) {
    Refs out;
    for (const auto& path : paths) {
        out.emplace_back(Ref::path(path));
    }
    return out;
}

// Whether a set item holds the reference: a menu item by any of its paths, a command by its id.
bool holds(const AppSetItem& item, const Ref& ref) {
    // A command reference matches only an item with that command id; a path reference never
    // matches a command item.
    if (const auto* action = ref.asAction()) {
        return item.action == action->id;
    }
    if (item.action) {
        return false;
    }
    const Path& path = ref.asPath()->titles;
    return std::any_of(item.paths.begin(), item.paths.end(),
                       [&](const Path& p) { return MenuPreset::sameSlot(p, path); });
}

// The app's set as the row shows it without a stored set: the preset's slots, without the ones
// the user hid.
AppSet defaultSet(const ArrangeStores& stores, const std::string& bundleID,
                  const std::string& appName) {
    AppSet set = AppSet::seeded(bundleID, appName, MenuPreset::preset(bundleID));
    const auto& hidden = stores.pins.hiddenPresetsFor(bundleID);
    // Only menu items are hidden, matched by their first path; an item without paths is compared
    // as an empty path.
    std::erase_if(set.items, [&](const AppSetItem& item) {
        if (item.action) {
            return false;
        }
        const Path first = item.paths.empty() ? Path{} : item.paths.front();
        return std::any_of(hidden.begin(), hidden.end(),
                           [&](const Path& h) { return MenuPreset::sameSlot(first, h); });
    });
    return set;
}

}  // namespace

std::optional<Ref> StripArrangeEdit::itemRef(const EditorItem& item) {
    if (const auto* menu = item.content.asMenu()) {
        // Such an item has no reference, and itemIndex skips none entries, so it is never found.
        if (menu->paths.empty()) {
            return std::nullopt;
        }
        return Ref::path(menu->paths.front());
    }
    if (const auto* action = item.content.asAction()) {
        return Ref::action(action->id);
    }
    return Ref::path(item.content.asPin()->path);
}

std::optional<int> StripArrangeEdit::itemIndex(const Ref& ref, const Refs& refs) {
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const auto& entry = refs[i];
        // Skipped entries keep their positions, so the returned index still matches the list
        // passed in.
        if (!entry) {
            continue;
        }
        if (const auto* action = ref.asAction()) {
            if (const auto* other = entry->asAction(); other && other->id == action->id) {
                return static_cast<int>(i);
            }
        } else if (const auto* other = entry->asPath();
                   other && MenuPreset::sameSlot(other->titles, ref.asPath()->titles)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::pair<bool, bool> StripArrangeEdit::materialize(ArrangeStores& stores,
                                                    const std::vector<ArrangeSlot>& slots,
                                                    const std::string& bundleID,
                                                    const std::string& appName) {
    const auto stored = stores.sets.set(bundleID);
    const bool created = !stored;
    const AppSet base = stored ? *stored : defaultSet(stores, bundleID, appName);

    std::vector<AppSetItem> items = base.items;
    // p is the position of the last set slot found in the items, and automatic slots are inserted
    // right after it. Items [A, C] with strip A, automatic B, C: A sets p to 0, B goes in at 1,
    // and C is found at 2, giving [A, B, C]. Automatic slots before any held item go to the front.
    int p = -1;
    for (const auto& slot : slots) {
        if (slot.group != ArrangeGroup::set || !slot.ref) {
            continue;
        }
        auto held = std::find_if(items.begin(), items.end(),
                                 [&](const AppSetItem& item) { return holds(item, *slot.ref); });
        if (held != items.end()) {
            p = static_cast<int>(held - items.begin());
        } else if (slot.automatic && slot.ref->asPath() && items.size() < AppSet::maxItems) {
            items.insert(items.begin() + (p + 1),
                         AppSetItem(UUID::random(), {slot.ref->asPath()->titles}, std::nullopt,
                                    std::nullopt, std::nullopt));
            ++p;
        }
    }
    // A stored set that gained no items and already has auto-fill off is left as it is.
    if (stored && items == stored->items && !stored->autoFill) {
        return {false, false};
    }
    if (!base.bundleID.empty()) {
        stores.sets.store(AppSet{base.bundleID, base.appName, std::move(items), false}.cleaned());
    }
    return {true, created};
}

std::optional<StripArrangeEdit::Result> StripArrangeEdit::apply(
    const Operation& operation, const std::vector<ArrangeSlot>& slots,
    const std::optional<std::string>& bundleID, const std::string& appName,
    const ArrangeStores& stores, const std::vector<HotKey>& reserved,
    const ProcessEnvironment& process) {
    const int i = operation.from;
    if (i < 0 || i >= static_cast<int>(slots.size())) {
        return std::nullopt;
    }
    const ArrangeSlot& slot = slots[static_cast<std::size_t>(i)];
    // Slots without a group or a reference, such as context buttons, cannot be moved or removed.
    if (!slot.group || !slot.ref) {
        return std::nullopt;
    }
    const bool moving = operation.kind == Operation::Kind::move;

    Anchors anchors;
    if (moving) {
        const auto span = StripArrangement::span(i, slots);
        if (!span) {
            return std::nullopt;
        }
        // Gaps i and i + 1 lie on either side of the slot itself, so dropping there leaves the
        // order as it was.
        const int d = std::clamp(operation.to, span->lower, span->upper);
        if (d == i || d == i + 1) {
            return std::nullopt;
        }
        std::optional<std::size_t> last;
        // The first other same-group slot at or after gap d becomes the before-anchor, and the
        // group's last other slot the fallback after-anchor. Group slots 2, 3, 4 with i = 2 and d
        // = 5: none lies at or after 5, so the entry goes after slot 4's.
        for (std::size_t j = 0; j < slots.size(); ++j) {
            if (static_cast<int>(j) == i || slots[j].group != slot.group) {
                continue;
            }
            if (static_cast<int>(j) >= d && !anchors.before) {
                anchors.before = slots[j].ref;
            }
            last = j;
        }
        if (!anchors.before && last) {
            anchors.after = slots[*last].ref;
        }
    }

    ArrangeStores changed = stores;
    bool materialized = false;
    switch (*slot.group) {
        case ArrangeGroup::pinnedAction: {
            const auto* ref = slot.ref->asAction();
            if (!ref) {
                return std::nullopt;
            }
            auto& actions = changed.actions;
            auto found = std::find_if(actions.begin(), actions.end(),
                                      [&](const CustomAction& a) { return a.id == ref->id; });
            if (found == actions.end()) {
                return std::nullopt;
            }
            const int k = static_cast<int>(found - actions.begin());
            if (!moving) {
                // Removing a pinned command only unpins it; it stays in the command list.
                found->pinned = false;
                break;
            }
            Refs refs;
            // The gap is found among all commands, pinned or not, since that whole list is what
            // moveEntry reorders.
            for (const auto& action : actions) {
                refs.emplace_back(Ref::action(action.id));
            }
            const auto g = gapOf(anchors, refs);
            if (!g) {
                return std::nullopt;
            }
            moveEntry(actions, k, *g);
            break;
        }
        case ArrangeGroup::appPin: {
            const auto* ref = slot.ref->asPath();
            if (!bundleID || !ref) {
                return std::nullopt;
            }
            auto pins = changed.pins.pins(*bundleID);
            auto found = std::find_if(pins.begin(), pins.end(), [&](const Path& p) {
                return MenuPreset::sameSlot(p, ref->titles);
            });
            if (found == pins.end()) {
                return std::nullopt;
            }
            if (!moving) {
                changed.pins.setPinned(ref->titles, PinScope::app, bundleID, false);
                break;
            }
            const auto g = gapOf(anchors, pathRefs(pins));
            if (!g) {
                return std::nullopt;
            }
            moveEntry(pins, static_cast<int>(found - pins.begin()), *g);
            changed.pins.appPins[*bundleID] = std::move(pins);
            break;
        }
        case ArrangeGroup::globalPin:
        case ArrangeGroup::set: {
            const bool inSet = *slot.group == ArrangeGroup::set;
            if (inSet) {
                if (!bundleID) {
                    return std::nullopt;
                }
                // Materializing into the copy first means the model loads a stored set that
                // already holds the row's automatic buttons, so the slot can be found in it.
                materialized = materialize(changed, slots, *bundleID, appName).second;
            }
            const EditorScope scope =
                inSet ? EditorScope::app(*bundleID, appName) : EditorScope::everywhere();
            auto model = StripEditorModel::load(scope, changed.sets, changed.pins, changed.actions);
            Refs refs;
            for (const auto& item : model.items()) {
                refs.push_back(itemRef(item));
            }
            const auto x = itemIndex(*slot.ref, refs);
            if (!x) {
                return std::nullopt;
            }
            if (moving) {
                const auto g = gapOf(anchors, refs);
                if (!g) {
                    return std::nullopt;
                }
                model.move(*x, *g);
            } else {
                model.remove(*x);
            }
            model.apply(changed.sets, changed.pins, changed.actions, reserved, process);
            break;
        }
    }
    // Whole stores are compared, so a set that materialize alone changed still counts as a change.
    if (changed == stores) {
        return std::nullopt;
    }
    return Result{std::move(changed), materialized, slot.name};
}

}  // namespace vz
