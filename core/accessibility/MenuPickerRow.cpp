// The automatic row choice of the menu picker.
#include <algorithm>
#include <bit>
#include <map>
#include <memory_resource>
#include <unordered_set>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

using Path = MenuPicker::Path;
using Items = std::vector<const MenuItemInfo*>;

constexpr std::size_t buttonLabelLength = 11;
constexpr std::size_t slotLabelLength = 12;

// A same-command key: the English key of the top-level menu (kept by the pass) and the title's
// core words.
struct CommandKey {
    std::string_view menu;
    std::string words;
    bool operator==(const CommandKey&) const = default;
};

struct CommandKeyHash {
    std::size_t operator()(const CommandKey& key) const noexcept {
        std::hash<std::string_view> hash;
        return hash(key.menu) * 31 + hash(key.words);
    }
};

std::string_view menuKey(MenuScreening& screening, const Path& path) {
    return screening.englishKey(path.empty() ? std::string_view() : std::string_view(path[0]));
}

CommandKey commandKey(MenuScreening& screening, const Path& path, std::string_view title) {
    return {menuKey(screening, path), screening.coreWords(title)};
}

// Whether two paths name the same command under the toggle keys.
bool sameSlot(MenuScreening& screening, const Path& a, const Path& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (screening.toggleKey(a[i]) != screening.toggleKey(b[i])) {
            return false;
        }
    }
    return true;
}

// MenuPreset::matches with the item's keys from the pass; `presetKeys` are the toggle keys of
// the preset path.
bool matches(MenuScreening& screening, const Path& itemPath,
             const std::vector<std::string>& presetKeys) {
    if (itemPath.size() != presetKeys.size() || presetKeys.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < presetKeys.size(); ++i) {
        if (!MenuPreset::keyMatches(screening.toggleKey(itemPath[i]), presetKeys[i])) {
            return false;
        }
    }
    return true;
}

// Whether the item's path, without quoted text, has the pin's toggle keys.
bool answersPin(MenuScreening& screening, const Path& itemPath,
                const std::vector<std::string>& pinKeys) {
    if (itemPath.size() != pinKeys.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pinKeys.size(); ++i) {
        const std::string& title = itemPath[i];
        // Only a title with quoted text changes without it (and is not kept in the pass).
        bool equal = screening.hasQuotedText(title)
                         ? MenuPreset::toggleKey(MenuPicker::unquotedPrefix(title)) == pinKeys[i]
                         : screening.toggleKey(title) == pinKeys[i];
        if (!equal) {
            return false;
        }
    }
    return true;
}

const MenuItemInfo* bestMatch(MenuScreening& screening, const Items& candidates, const Path& path) {
    const MenuItemInfo* best = nullptr;
    int bestRank = -1;
    for (const MenuItemInfo* candidate : candidates) {
        int rank =
            (sameSlot(screening, candidate->path, path) ? 2 : 0) + (candidate->enabled ? 1 : 0);
        if (rank > bestRank) {
            best = candidate;
            bestRank = rank;
        }
    }
    return best;
}

// The number a numbered list entry's title begins with ("1 calendar.gnumeric" gives 1): digits,
// then white space, then more text; none for any other title.
std::optional<std::size_t> listNumber(std::string_view title) {
    constexpr std::size_t longest = 4;
    std::size_t digits = 0;
    std::size_t number = 0;
    while (digits < title.size() && title[digits] >= '0' && title[digits] <= '9') {
        if (++digits > longest) {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::size_t>(title[digits - 1] - '0');
    }
    if (digits == 0 || number == 0 || digits >= title.size() ||
        (title[digits] != ' ' && title[digits] != '\t')) {
        return std::nullopt;
    }
    if (Text::trimmingWhitespace(title.substr(digits)).empty()) {
        return std::nullopt;
    }
    return number;
}

// The items that are entries of a numbered list: each menu's entries numbered 1, 2, … without a
// gap, up to the first missing number.
std::unordered_set<const MenuItemInfo*> numberedIn(const Items& items) {
    std::unordered_set<const MenuItemInfo*> out;
    // The numbers each menu holds, by the path of the menu.
    std::map<std::vector<std::string_view>, std::vector<bool>> menus;
    std::vector<std::pair<const MenuItemInfo*, std::size_t>> entries;
    for (const MenuItemInfo* item : items) {
        auto number = listNumber(item->title);
        if (!number || item->path.empty()) {
            continue;
        }
        std::vector<std::string_view> menu(item->path.begin(), item->path.end() - 1);
        auto& seen = menus[std::move(menu)];
        if (seen.size() <= *number) {
            seen.resize(*number + 1, false);
        }
        seen[*number] = true;
        entries.emplace_back(item, *number);
    }
    for (const auto& [item, number] : entries) {
        const auto& seen =
            menus.find(std::vector<std::string_view>(item->path.begin(), item->path.end() - 1))
                ->second;
        bool unbroken = true;
        for (std::size_t n = 1; n <= number && unbroken; ++n) {
            unbroken = seen[n];
        }
        if (unbroken) {
            out.insert(item);
        }
    }
    return out;
}

// Whether the item sits in a submenu (below its top-level menu) that shows toolbars or sets
// view options.
bool inSettingsMenu(MenuScreening& screening, const MenuItemInfo& item) {
    for (std::size_t i = 1; i + 1 < item.path.size(); ++i) {
        const std::string& key = screening.englishKey(item.path[i]);
        if (key == "view options") {
            return true;
        }
        for (const std::string& word : lowercasedWords(key)) {
            if (word == "toolbar" || word == "toolbars") {
                return true;
            }
        }
    }
    return false;
}

// Whether the item holds a state (or shows one with its mark), or sits in a settings submenu.
bool changesSetting(MenuScreening& screening, const MenuItemInfo& item) {
    return item.holdsState || item.hasMark || inSettingsMenu(screening, item);
}

// The automatic choice over the items, with the eligibility and setting tests and the keys of an
// item's own title given. `scan` is the whole scan the items come from, whose menus tell the
// numbered lists.
template <class Eligible, class Setting, class TitleKey, class CoreWords>
Items choose(MenuScreening& screening, const Items& scan, const Items& items, int cap,
             const std::vector<MenuPicker::Taken>& taken, Eligible eligible, Setting isSetting,
             TitleKey titleKeyOf, CoreWords coreWordsOf) {
    if (cap < 1) {
        return {};
    }
    // Settings and list entries are passed over before they are tested against the row: they
    // are not commands, so they block none.
    const auto numbered = numberedIn(scan);
    // An item's own title is kept by the pass only while it is tested: the keys are copied,
    // into an arena that lives as long as the choice.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<std::string> titleKeys(&arena);
    std::pmr::unordered_set<CommandKey, CommandKeyHash> commandKeys(&arena);
    std::pmr::unordered_set<std::string> shortcutKeys(&arena);
    titleKeys.reserve(items.size() + taken.size());
    commandKeys.reserve(items.size() + taken.size());
    shortcutKeys.reserve(items.size());
    for (const auto& [path, title] : taken) {
        titleKeys.insert(screening.englishKey(title));
        commandKeys.insert(commandKey(screening, path, title));
    }
    // Per tier, the items of each top-level menu in walk order, menus in ascending order.
    std::map<int, Items> tiers[3];
    for (const MenuItemInfo* item : items) {
        if (!eligible(*item) || isSetting(*item) || numbered.contains(item)) {
            continue;
        }
        const std::string& titleKey = titleKeyOf(*item);
        CommandKey sameCommand{menuKey(screening, item->path), coreWordsOf(*item)};
        if (titleKeys.contains(titleKey) || commandKeys.contains(sameCommand)) {
            continue;
        }
        if (auto key = MenuPicker::shortcutKey(*item)) {
            if (!shortcutKeys.insert(std::move(*key)).second) {
                continue;
            }
        }
        titleKeys.insert(titleKey);
        commandKeys.insert(std::move(sameCommand));
        int tier = 0;
        if (item->path.size() <= 2) {
            if (!item->hasShortcut) {
                tier = 1;
            } else if (MenuPicker::modifierCount(*item) < 2) {
                tier = 2;
            }
        }
        tiers[tier][item->menuIndex].push_back(item);
    }
    Items out;
    const auto limit = static_cast<std::size_t>(cap);
    for (const auto& tier : tiers) {
        for (std::size_t pass = 0; out.size() < limit; ++pass) {
            bool took = false;
            for (const auto& [menuIndex, list] : tier) {
                if (pass < list.size()) {
                    out.push_back(list[pass]);
                    took = true;
                    if (out.size() >= limit) {
                        return out;
                    }
                }
            }
            if (!took) {
                break;
            }
        }
    }
    return out;
}

}  // namespace

StripButton MenuPicker::button(const MenuItemInfo& item, std::optional<PinScope> pin) {
    StripButton out;
    out.title = unquotedPrefix(item.title);
    out.menu = unquotedPrefix(item.menu);
    out.path = unquotedPath(item.path);
    out.enabled = item.enabled;
    out.shortcut = shortcutText(item.cmdChar, item.modifiers);
    out.pin = pin;
    out.symbol = ButtonFace::symbol(out.title);
    out.label = ButtonFace::label(out.title, buttonLabelLength);
    return out;
}

StripButton MenuPicker::keysButton(const PresetSlot& slot, const PresetKeys& keys) {
    Path path = slot.paths.empty() ? Path{} : slot.paths.front();
    StripButton out;
    out.title = slot.label ? *slot.label : path.empty() ? std::string() : path.back();
    out.menu =
        path.empty() || path.front() == PresetKeys::pathMarker ? std::string() : path.front();
    out.path = path;
    out.presetSlot = path;
    out.enabled = true;
    out.shortcut = keys.displayText();
    out.symbol = slot.symbol;
    out.label = ButtonFace::label(out.title, slotLabelLength);
    out.presetKeys = keys;
    return out;
}

std::optional<MenuItemInfo> MenuPicker::bestMatch(const std::vector<MenuItemInfo>& candidates,
                                                  const Path& path) {
    MenuScreening screening;
    Items pointers;
    for (const auto& candidate : candidates) {
        pointers.push_back(&candidate);
    }
    const MenuItemInfo* best = vz::bestMatch(screening, pointers, path);
    return best ? std::optional<MenuItemInfo>(*best) : std::nullopt;
}

std::string MenuPicker::coreWords(std::string_view title) {
    return MenuScreening().coreWords(title);
}

std::string MenuPicker::sameCommandKey(const Path& path, std::string_view title) {
    MenuScreening screening;
    CommandKey key = commandKey(screening, path, title);
    std::string out(key.menu);
    out += '\x1F';
    out += key.words;
    return out;
}

std::optional<std::string> MenuPicker::shortcutKey(const MenuItemInfo& item) {
    if (!item.cmdChar || item.cmdChar->empty()) {
        return std::nullopt;
    }
    return Text::uppercased(*item.cmdChar) + "#" + std::to_string(item.modifiers);
}

int MenuPicker::modifierCount(const MenuItemInfo& item) {
    return std::popcount(Keys::modifiersOfMenuItem(item.modifiers));
}

bool MenuPicker::isSetting(const MenuItemInfo& item) {
    MenuScreening screening;
    return changesSetting(screening, item);
}

std::vector<MenuItemInfo> MenuPicker::pick(const std::vector<MenuItemInfo>& items, int cap,
                                           const std::vector<Taken>& taken) {
    MenuScreening screening(items.size() + 64);
    Items pointers;
    pointers.reserve(items.size());
    for (const auto& item : items) {
        pointers.push_back(&item);
    }
    std::vector<MenuItemInfo> out;
    for (const MenuItemInfo* item : choose(
             screening, pointers, pointers, cap, taken,
             [&](const MenuItemInfo& item) { return screening.isEligible(item); },
             [&](const MenuItemInfo& item) { return changesSetting(screening, item); },
             [&](const MenuItemInfo& item) -> const std::string& {
                 return screening.titleEnglishKey(item);
             },
             [&](const MenuItemInfo& item) -> const std::string& {
                 return screening.titleCoreWords(item);
             })) {
        out.push_back(*item);
    }
    return out;
}

namespace {

// A row being made: the request, the scan without the items it never offers, one screening pass
// for the whole row (the caller's for the scan, when it keeps one), and the buttons chosen so far
// with their paths.
struct RowBuild {
    RowBuild(const MenuPicker::RowRequest& request, std::size_t limit)
        : request(request),
          limit(limit),
          kept(request.screened.get()),
          screening(kept ? kept->screening() : own.emplace(request.items.size() + 64)) {
        const auto& items = request.items;
        if (request.bundleID) {
            bundleID = *request.bundleID;
        } else if (request.preset) {
            bundleID = request.preset->bundleID;
        }
        const bool aiApp = bundleID && MenuPicker::aiAppBundleIDs().contains(*bundleID);
        scanned.reserve(items.size());
        for (const auto& item : items) {
            if (!aiApp || !MenuPicker::isAIAppPersonal(item, bundleID)) {
                scanned.push_back(&item);
            }
        }
        if (!kept) {
            allowedState.assign(items.size(), -1);
        }
    }

    std::size_t indexOf(const MenuItemInfo& item) const {
        return static_cast<std::size_t>(&item - request.items.data());
    }

    bool full() const { return out.size() >= limit; }

    // Whether the item is safe and not the user's content, found when first needed.
    bool isAllowed(const MenuItemInfo& item) {
        std::int8_t& state = (kept ? kept->allowed : allowedState)[indexOf(item)];
        if (state < 0) {
            state = screening.isSafe(item) && !screening.isUserContent(item) ? 1 : 0;
        }
        return state == 1;
    }

    void add(const MenuItemInfo& item, StripButton button) {
        used.insert(item.path);
        out.push_back(std::move(button));
    }

    // May be chosen automatically, kept for the scan when the caller keeps one.
    bool isEligible(const MenuItemInfo& item) {
        auto test = [&] {
            return item.enabled && !screening.isRoutine(item) && isAllowed(item) &&
                   !screening.hasQuotedPath(item);
        };
        if (!kept) {
            return test();
        }
        std::int8_t& state = kept->eligible[indexOf(item)];
        if (state < 0) {
            state = test() ? 1 : 0;
        }
        return state == 1;
    }

    // Whether the item changes a setting, as the app's run has shown its state.
    bool changesSetting(const MenuItemInfo& item) {
        if (!request.stateItems.empty() && request.stateItems.contains(item.path)) {
            return true;
        }
        if ((item.holdsState || item.hasMark) &&
            (request.commandItems.empty() || !request.commandItems.contains(item.path))) {
            return true;
        }
        return inSettingsMenu(screening, item);
    }

    // The English key and the core words of the item's own title.
    const std::string& titleKey(const MenuItemInfo& item) {
        if (!kept) {
            return screening.titleEnglishKey(item);
        }
        auto& found = kept->titleKeys[indexOf(item)];
        if (!found) {
            found = screening.titleEnglishKey(item);
        }
        return *found;
    }
    const std::string& coreWords(const MenuItemInfo& item) {
        if (!kept) {
            return screening.titleCoreWords(item);
        }
        auto& found = kept->coreWords[indexOf(item)];
        if (!found) {
            found = screening.titleCoreWords(item);
        }
        return *found;
    }

    const MenuPicker::RowRequest& request;
    const std::size_t limit;
    std::optional<std::string_view> bundleID;
    Items scanned;
    MenuPicker::ScanScreening* kept;
    std::optional<MenuScreening> own;
    MenuScreening& screening;
    std::vector<std::int8_t> allowedState;
    std::vector<StripButton> out;
    MenuPicker::PathSet used;
};

// The pins, this app's and then every app's: the exact path first, then the same command under
// its other name.
void addPins(RowBuild& row) {
    for (const auto& [pins, scope] : {std::pair{&row.request.appPins, PinScope::app},
                                      std::pair{&row.request.globalPins, PinScope::global}}) {
        for (const auto& stored : *pins) {
            if (row.full()) {
                return;
            }
            const Path pin = MenuPicker::unquotedPath(stored);
            const MenuItemInfo* found = nullptr;
            for (const MenuItemInfo* item : row.scanned) {
                if (item->path == pin && !row.used.contains(item->path) && row.isAllowed(*item)) {
                    found = item;
                    break;
                }
            }
            if (!found) {
                const auto pinKeys = MenuPreset::toggleKeys(pin);
                for (const MenuItemInfo* item : row.scanned) {
                    if (answersPin(row.screening, item->path, pinKeys) &&
                        !row.used.contains(item->path) && row.isAllowed(*item)) {
                        found = item;
                        break;
                    }
                }
            }
            if (found) {
                row.add(*found, MenuPicker::button(*found, scope));
            }
        }
    }
}

// The preset's slots that the user has not removed: allowed items, then the curated exceptions
// that are not (pins never reach those); a slot with keystrokes and no item sends its keys.
void addPresetSlots(RowBuild& row) {
    const auto& preset = *row.request.preset;
    Items candidates;
    Items curated;
    for (const MenuItemInfo* item : row.scanned) {
        if (row.isAllowed(*item)) {
            candidates.push_back(item);
        } else if (MenuPicker::isCuratedException(*item)) {
            curated.push_back(item);
        }
    }
    candidates.insert(candidates.end(), curated.begin(), curated.end());

    for (const auto& slot : preset.slots) {
        if (row.full()) {
            return;
        }
        if (MenuPreset::isHidden(slot, row.request.hiddenPresets)) {
            continue;
        }
        if (slot.fixed) {
            bool onRow = std::any_of(row.out.begin(), row.out.end(), [&](const StripButton& made) {
                return made.path == slot.fixed->path;
            });
            if (!onRow) {
                row.out.push_back(*slot.fixed);
            }
            continue;
        }
        const MenuItemInfo* chosen = nullptr;
        for (const auto& path : slot.paths) {
            std::vector<std::string> keys;
            keys.reserve(path.size());
            for (const auto& title : path) {
                keys.push_back(row.screening.toggleKey(title));
            }
            Items matching;
            for (const MenuItemInfo* item : candidates) {
                if (!row.used.contains(item->path) && matches(row.screening, item->path, keys)) {
                    matching.push_back(item);
                }
            }
            chosen = bestMatch(row.screening, matching, path);
            if (chosen) {
                break;
            }
        }
        if (chosen) {
            StripButton made = MenuPicker::button(*chosen, std::nullopt);
            made.symbol = slot.symbol;
            if (slot.label) {
                made.label = ButtonFace::label(*slot.label, slotLabelLength);
            }
            made.presetSlot = slot.paths.empty() ? Path{} : slot.paths.front();
            row.add(*chosen, std::move(made));
        } else if (!row.scanned.empty() && slot.keys) {
            row.out.push_back(MenuPicker::keysButton(slot, *slot.keys));
        }
    }
}

// Automatic picks up to the cap, from the items not on the row, not excluded from automatic
// choice and not in a removed preset slot.
void addAutomaticPicks(RowBuild& row, int cap) {
    std::vector<MenuPicker::Taken> taken;
    taken.reserve(row.out.size());
    for (const auto& made : row.out) {
        taken.emplace_back(made.path, made.title);
    }
    std::vector<std::vector<std::string>> hidden;
    if (row.request.preset) {
        for (const auto& slot : row.request.preset->slots) {
            if (MenuPreset::isHidden(slot, row.request.hiddenPresets)) {
                for (const auto& path : slot.paths) {
                    hidden.push_back(MenuPreset::toggleKeys(path));
                }
            }
        }
    }
    const auto& notAutomatic = row.request.notAutomatic;
    Items pool;
    pool.reserve(row.scanned.size());
    for (const MenuItemInfo* item : row.scanned) {
        if ((!row.used.empty() && row.used.contains(item->path)) ||
            (!notAutomatic.empty() && notAutomatic.contains(item->path)) ||
            std::any_of(hidden.begin(), hidden.end(), [&](const auto& keys) {
                return matches(row.screening, item->path, keys);
            })) {
            continue;
        }
        pool.push_back(item);
    }
    for (const MenuItemInfo* item : choose(
             row.screening, row.scanned, pool, cap - static_cast<int>(row.out.size()), taken,
             [&](const MenuItemInfo& item) { return row.isEligible(item); },
             [&](const MenuItemInfo& item) { return row.changesSetting(item); },
             [&](const MenuItemInfo& item) -> const std::string& { return row.titleKey(item); },
             [&](const MenuItemInfo& item) -> const std::string& { return row.coreWords(item); })) {
        row.out.push_back(MenuPicker::button(*item, std::nullopt));
    }
}

}  // namespace

MenuPicker::ScanScreening::ScanScreening(std::size_t items)
    : allowed(items, -1),
      eligible(items, -1),
      titleKeys(items),
      coreWords(items),
      screening_(std::make_unique<MenuScreening>(items + 64)) {}

MenuPicker::ScanScreening::~ScanScreening() = default;

namespace {

// Whether a menu title may read as a face: the same first letter, where both are plain letters.
bool mayReadAs(std::string_view title, std::string_view face) {
    if (title.empty() || face.empty()) {
        return false;
    }
    const auto lower = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    };
    const auto a = static_cast<unsigned char>(title.front());
    const auto b = static_cast<unsigned char>(face.front());
    return a >= 0x80 || b >= 0x80 || lower(a) == lower(b);
}

// The title without a trailing ellipsis, cut by characters with "…" when longer than `max`:
// unlike a face shortened by whole words, it keeps where the title differs from a shorter one.
std::string cutFace(std::string_view title, std::size_t max) {
    std::string text = withoutTrailingEllipsis(title);
    if (Text::graphemeCount(text) <= max) {
        return text;
    }
    return Text::trimmingWhitespace(Text::graphemePrefix(text, max - 1)) + "\u2026";
}

// A face made from a title can read as another command of the app: "Find Previous" shortened
// to "Find" where the app has a Find command, or a submenu's "New…" beside File's New. A person
// would then press one command taking it for the other, so such a face shows where the command
// differs: the title cut by characters, or, when the whole title is another command's, with the
// menu it sits in before it. The faces of a preset's slots are the preset's choice and stay.
void distinguishFaces(std::vector<StripButton>& row, const std::vector<MenuItemInfo>& items) {
    for (StripButton& button : row) {
        if (button.context || button.custom || button.presetSlot || button.path.size() < 2 ||
            button.label.empty() ||
            button.label != ButtonFace::label(button.title, buttonLabelLength)) {
            continue;
        }
        const std::string face = normalizedTitle(button.label);
        const bool readsAsAnother =
            std::any_of(items.begin(), items.end(), [&](const MenuItemInfo& item) {
                return mayReadAs(item.title, button.label) &&
                       normalizedTitle(MenuPicker::unquotedPrefix(item.title)) == face &&
                       MenuPicker::unquotedPath(item.path) != button.path;
            });
        if (!readsAsAnother) {
            continue;
        }
        if (normalizedTitle(button.title) != face) {
            button.label = cutFace(button.title, buttonLabelLength);
        } else {
            const std::string& menu = button.path[button.path.size() - 2];
            button.label = ButtonFace::label(
                menu + " " + ButtonFace::label(button.title, std::string::npos), buttonLabelLength);
        }
    }
}

}  // namespace

std::vector<StripButton> MenuPicker::row(const RowRequest& request) {
    const int cap = std::min(request.cap, defaultCap);
    if (cap < 1) {
        return {};
    }
    RowBuild row(request, static_cast<std::size_t>(cap));
    addPins(row);
    if (request.preset) {
        addPresetSlots(row);
    }
    if (request.autoFill && !row.full()) {
        addAutomaticPicks(row, cap);
    }
    distinguishFaces(row.out, request.items);
    return std::move(row.out);
}

}  // namespace vz
