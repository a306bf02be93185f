/*
 * Finds, for the context the strip sees (a text selection, an address field or selected files),
 * the menu commands that act on it, and places them on a strip row as context buttons. candidates
 * walks the context's kinds in order, taking for each the first enabled item in the right menu
 * whose English title words match an accepted variant and that passes screening. row asks
 * MenuPicker for rows with fewer slots until enough candidates are left to append. It turns picked
 * items that are candidates into context buttons in place, then appends the rest. pressIfUnchanged
 * reads the context again and presses only if it still matches the one shown.
 */
#include "core/strip/ContextActions.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

using Kind = ContextAction::Kind;
using Words = std::vector<std::string>;

struct KindInfo {
    std::string_view raw;
    std::string_view title;
    std::string_view symbol;
};

// The table is indexed by the enum's numeric value, so its 13 rows must stay in Kind's declared
// order.
const KindInfo& info(Kind kind) {
    static const KindInfo table[] = {
        {"bold", "Bold", "bold"},
        {"italic", "Italic", "italic"},
        {"link", "Link", "link"},
        {"lookUp", "Look Up", "character.book.closed"},
        {"translate", "Translate", "translate"},
        {"searchWeb", "Search Web", "globe"},
        {"share", "Share", "square.and.arrow.up"},
        {"compress", "Compress", "archivebox"},
        {"quickLook", "Quick Look", "eye"},
        {"getInfo", "Get Info", "info.circle"},
        {"rename", "Rename", "pencil"},
        {"copyURL", "Copy URL", "doc.on.doc"},
        {"openIn", "Open in ", "arrow.up.forward.app"},
    };
    return table[static_cast<std::size_t>(kind)];
}

// The words a kind's command title may have: each variant whole, or as the title's first words.
struct Variants {
    std::vector<Words> lists;
    bool prefix;
};

const Variants& variants(Kind kind) {
    static const std::vector<Variants> table = [] {
        // There is one slot for each of the 13 kinds, filled by index. openIn has no word lists
        // because its items are matched by menu position and browser title instead.
        std::vector<Variants> t(13);
        t[static_cast<std::size_t>(Kind::bold)] = {{{"bold"}}, false};
        t[static_cast<std::size_t>(Kind::italic)] = {{{"italic"}}, false};
        // Link accepts any of four whole titles, such as "Add Link" or "Insert Link", but no
        // longer title, because prefix is false.
        t[static_cast<std::size_t>(Kind::link)] = {
            {{"add", "link"}, {"link"}, {"edit", "link"}, {"insert", "link"}}, false};
        // With prefix true, a title like "Look Up “word”" still matches, since only the leading
        // words must equal the variant; searchWeb needs "search with" and accepts any engine name
        // after it.
        t[static_cast<std::size_t>(Kind::lookUp)] = {{{"look", "up"}}, true};
        t[static_cast<std::size_t>(Kind::translate)] = {{{"translate"}}, true};
        t[static_cast<std::size_t>(Kind::searchWeb)] = {{{"search", "with"}}, true};
        t[static_cast<std::size_t>(Kind::share)] = {{{"share"}}, false};
        t[static_cast<std::size_t>(Kind::compress)] = {{{"compress"}}, true};
        t[static_cast<std::size_t>(Kind::quickLook)] = {{{"quick", "look"}}, true};
        t[static_cast<std::size_t>(Kind::getInfo)] = {{{"get", "info"}}, true};
        t[static_cast<std::size_t>(Kind::rename)] = {{{"rename"}}, true};
        // Copy URL matches only a title that is exactly "Copy"; menuFits further limits it to an
        // item directly in the Edit menu.
        t[static_cast<std::size_t>(Kind::copyURL)] = {{{"copy"}}, false};
        t[static_cast<std::size_t>(Kind::openIn)] = {{}, false};
        return t;
    }();
    return table[static_cast<std::size_t>(kind)];
}

// The English key of a menu title, or its normal form when the table has none.
std::string menuKey(std::string_view title) {
    return MenuLocalization::englishKeyOf(title);
}

// An item of the Services submenu of the application menu.
bool isServicesItem(const MenuItemInfo& item) {
    // A three-part path (application menu, Services, entry) selects the submenu's entries; the
    // middle part is compared by its English key, so a localized "Services" still matches.
    return item.menuIndex == 1 && item.path.size() == 3 && menuKey(item.path[1]) == "services";
}

// The keys of top-level menu titles already looked up; a scan has few distinct ones.
using KeyCache = std::unordered_map<std::string, std::string>;

// Without a cache the key is written into the caller's `own` and a reference to that is returned,
// so `own` must outlive its use. With a cache the reference points into the map, and unordered_map
// keeps element references valid across later inserts.
const std::string& cachedKey(KeyCache* cache, const std::string& title, std::string& own) {
    if (!cache) {
        own = menuKey(title);
        return own;
    }
    auto found = cache->find(title);
    if (found == cache->end()) {
        found = cache->emplace(title, menuKey(title)).first;
    }
    return found->second;
}

bool menuFits(Kind kind, const MenuItemInfo& item, KeyCache* cache = nullptr) {
    if (item.path.empty()) {
        return false;
    }
    std::string own;
    // Only top-level titles are cached; the second-level titles checked for Services and Open Page
    // With go through menuKey on every call.
    const std::string& first = cachedKey(cache, item.path[0], own);
    switch (kind) {
        case Kind::bold:
        case Kind::italic:
        case Kind::link:
            return first == "format";
        case Kind::lookUp:
        case Kind::translate:
        case Kind::searchWeb:
            // Text lookups come either from the Edit menu or from any Services entry.
            return first == "edit" || isServicesItem(item);
        case Kind::share:
        case Kind::compress:
        case Kind::quickLook:
        case Kind::getInfo:
        case Kind::rename:
            return first == "file";
        case Kind::copyURL:
            // A path of two parts means an item directly in Edit, not one inside a submenu.
            return first == "edit" && item.path.size() == 2;
        case Kind::openIn:
            // Open in needs exactly Develop, then Open Page With, then the browser.
            return first == "develop" && item.path.size() == 3 &&
                   menuKey(item.path[1]) == "open page with";
    }
    return false;
}

Words titleWords(const MenuItemInfo& item) {
    // The title is translated to English before it is split into words, so the English variants
    // also match localized menus.
    return lowercasedWords(MenuLocalization::english(item.title));
}

// The first variant the item's English title words match.
const Words* matchedVariant(Kind kind, const Words& words) {
    const Variants& accepted = variants(kind);
    for (const Words& variant : accepted.lists) {
        // A prefix variant needs at least as many words and equal leading words, so
        // ["look","up","x"] matches ["look","up"]; a whole variant needs the two lists to be
        // equal.
        const bool matches = accepted.prefix
                                 ? words.size() >= variant.size() &&
                                       std::equal(variant.begin(), variant.end(), words.begin())
                                 : words == variant;
        if (matches) {
            return &variant;
        }
    }
    return nullptr;
}

std::string capitalized(const Words& words) {
    std::string title;
    for (const auto& word : words) {
        if (!title.empty()) {
            title += ' ';
        }
        // Only the first grapheme is uppercased and the rest of the word lowercased, so
        // ["look","up"] becomes "Look Up"; taking a grapheme keeps a multi-byte first letter
        // whole.
        const std::string first = Text::graphemePrefix(word, 1);
        title += Text::uppercased(first);
        title += Text::lowercased(std::string_view(word).substr(first.size()));
    }
    return title;
}

// The screening of the command in its English wording: Services entries, whose titles quote the
// selection, without the quoted-text and user-content tests.
bool passesScreening(const MenuItemInfo& item, const Words& variant) {
    // Screening runs on a copy whose title and last path part are the variant in capitalized
    // English, so the check sees the plain command name rather than a localized or quoting title.
    MenuItemInfo canonical = item;
    canonical.title = capitalized(variant);
    if (isServicesItem(item)) {
        // A Services entry's path is cut to two parts: the top menu and the canonical title.
        canonical.path = {item.path[0], canonical.title};
        return MenuScreening().isSafe(canonical);
    }
    canonical.path.back() = canonical.title;
    return MenuScreening().isAllowed(canonical);
}

bool isOpenInItem(const MenuItemInfo& item, KeyCache* cache) {
    // This accepts any enabled item under Develop › Open Page With that screening allows, whatever
    // browser it names.
    return item.enabled && menuFits(Kind::openIn, item, cache) && MenuScreening().isAllowed(item);
}

// `words` gives the item's title words (worked out once per item by a caller that asks often).
template <class WordsOf>
bool permitsWith(const ContextAction& action, const MenuItemInfo& item, KeyCache* cache,
                 const WordsOf& wordsOf) {
    if (!item.enabled || !menuFits(action.kind, item, cache)) {
        return false;
    }
    if (action.kind == Kind::openIn) {
        // An Open in action matches only the item whose title equals its browser exactly; an
        // action without a browser never matches.
        return action.browser && item.title == *action.browser && MenuScreening().isAllowed(item);
    }
    // wordsOf lets candidates reuse title words already worked out for an item, while permits
    // computes them again on each call.
    const Words* variant = matchedVariant(action.kind, wordsOf(item));
    return variant && passesScreening(item, *variant);
}

}  // namespace

const std::vector<ContextAction::Kind>& ContextActions::allKinds() {
    static const std::vector<Kind> kinds = {
        Kind::bold,      Kind::italic,  Kind::link,     Kind::lookUp,    Kind::translate,
        Kind::searchWeb, Kind::share,   Kind::compress, Kind::quickLook, Kind::getInfo,
        Kind::rename,    Kind::copyURL, Kind::openIn};
    return kinds;
}

std::string_view ContextActions::rawValue(Kind kind) {
    return info(kind).raw;
}

std::string_view ContextActions::symbol(Kind kind) {
    return info(kind).symbol;
}

std::vector<ContextAction::Kind> ContextActions::kinds(const StripContext& context) {
    // The kinds are returned in the order candidates tries them, which is also the order in which
    // row appends context buttons.
    switch (context.kind) {
        case StripContext::Kind::none:
            return {};
        case StripContext::Kind::textSelection:
            return {Kind::bold,   Kind::italic,    Kind::link,
                    Kind::lookUp, Kind::translate, Kind::searchWeb};
        case StripContext::Kind::addressField:
            return {Kind::copyURL, Kind::openIn};
        case StripContext::Kind::finderFiles:
            return {Kind::share, Kind::compress, Kind::quickLook, Kind::getInfo, Kind::rename};
    }
    return {};
}

std::string ContextActions::label(const ContextAction& action, const StripContext& context) {
    // Only two or more selected files put a count in the label: three files give "Compress 3
    // Items", and one file gets the plain "Compress".
    if (action.kind == Kind::compress && context.kind == StripContext::Kind::finderFiles &&
        context.count >= 2) {
        return "Compress " + std::to_string(context.count) + " Items";
    }
    if (action.kind == Kind::openIn) {
        // Without a browser the label reads "Open in Browser".
        return "Open in " + action.browser.value_or("Browser");
    }
    return std::string(info(action.kind).title);
}

bool ContextActions::permits(const ContextAction& action, const MenuItemInfo& item) {
    // No cache is passed, so each call works out the menu keys and the title words again.
    return permitsWith(action, item, nullptr, [](const MenuItemInfo& i) { return titleWords(i); });
}

std::optional<MenuItemInfo> ContextActions::match(const ContextAction& action,
                                                  const std::vector<MenuItemInfo>& items) {
    // The first permitted item in list order wins; an empty list or no match gives no value.
    for (const auto& item : items) {
        if (permits(action, item)) {
            return item;
        }
    }
    return std::nullopt;
}

ContextActions::Path ContextActions::contextPath(Kind kind) {
    // A context button's path is the separator plus "context", followed by the kind's raw name, so
    // the path identifies the kind rather than a menu item.
    return {std::string(1, StripButton::pathSeparator) + "context", std::string(rawValue(kind))};
}

StripButton ContextActions::button(const ContextAction& action, const StripContext& context,
                                   bool enabled) {
    StripButton made;
    made.title = label(action, context);
    made.label = made.title;
    made.menu = "Context";
    made.path = contextPath(action.kind);
    made.enabled = enabled;
    made.symbol = std::string(symbol(action.kind));
    made.context = action;
    return made;
}

std::vector<std::pair<ContextAction, MenuItemInfo>> ContextActions::candidates(
    const StripContext& context, const std::vector<MenuItemInfo>& items) {
    std::vector<std::pair<ContextAction, MenuItemInfo>> found;
    // One key cache, and one word slot per item, serve the whole scan, since each item can be
    // tested once for every kind.
    KeyCache keys;
    std::vector<std::optional<Words>> words(items.size());
    auto wordsOf = [&](const MenuItemInfo& item) -> const Words& {
        // The slot is found from the item's offset in `items`, so wordsOf must only be given
        // references into that same vector, as the loop below does.
        auto& slot = words[static_cast<std::size_t>(&item - items.data())];
        if (!slot) {
            slot = titleWords(item);
        }
        return *slot;
    };
    for (Kind kind : kinds(context)) {
        for (const auto& item : items) {
            if (kind == Kind::openIn) {
                // For openIn no browser is given in advance: the first fitting item supplies it,
                // with its title taken as the browser.
                if (isOpenInItem(item, &keys)) {
                    found.emplace_back(ContextAction{kind, item.title}, item);
                    break;
                }
            } else if (ContextAction action{kind, std::nullopt};
                       permitsWith(action, item, &keys, wordsOf)) {
                // Each kind yields at most one candidate, the first item that fits.
                found.emplace_back(action, item);
                break;
            }
        }
    }
    return found;
}

std::vector<StripButton> ContextActions::row(const RowRequest& request) {
    MenuPicker::RowRequest base{.items = request.items,
                                .appPins = request.appPins,
                                .globalPins = request.globalPins,
                                .preset = request.preset,
                                .hiddenPresets = request.hiddenPresets,
                                .cap = request.cap,
                                .autoFill = request.autoFill,
                                .bundleID = request.bundleID};
    return row(request.context, base);
}

std::vector<StripButton> ContextActions::row(const StripContext& context,
                                             MenuPicker::RowRequest& base) {
    // This row never has more than six buttons, whatever cap the request asks for.
    const int capAll = std::min(base.cap, 6);
    base.cap = capAll;
    // base is changed in place; notAutomatic is cleared so that only this call's candidate paths
    // are in it.
    base.notAutomatic.clear();
    const auto found = candidates(context, base.items);
    if (found.empty()) {
        return MenuPicker::row(base);
    }
    for (const auto& [action, item] : found) {
        // Each candidate's full path, quotes included, is placed in notAutomatic before any row is
        // asked for.
        base.notAutomatic.insert(item.path);
    }
    // Pins come first in a row and are found the same way whatever follows them, so a row of
    // the pins alone counts the pinned buttons of the full row without its automatic choice.
    int pinned = 0;
    {
        // The preset and autoFill are moved out and then put back, so only the pins row runs
        // without them and the full-row calls below still use them.
        std::optional<MenuPreset> preset = std::move(base.preset);
        const bool autoFill = base.autoFill;
        base.preset.reset();
        base.autoFill = false;
        const auto pins = MenuPicker::row(base);
        base.preset = std::move(preset);
        base.autoFill = autoFill;
        pinned = static_cast<int>(
            std::count_if(pins.begin(), pins.end(), [](const StripButton& b) { return b.pin; }));
    }
    // k is how many context slots to try first; with a cap of 6, 2 pins and 3 candidates it is
    // min(4, 3, maxSlots), and when pins fill the cap it is 0.
    int k = pinned >= capAll
                ? 0
                : std::min({capAll - pinned, static_cast<int>(found.size()), maxSlots});
    // A row's buttons carry their paths without the quoted selection an app may put in a title
    // (Look Up “strip”), so the candidates are compared the same way.
    std::vector<std::vector<std::string>> foundPaths;
    foundPaths.reserve(found.size());
    for (const auto& [action, item] : found) {
        foundPaths.push_back(MenuPicker::unquotedPath(item.path));
    }
    // Each pass gives MenuPicker k fewer slots, to leave room for k appended buttons. The loop
    // stops once at least k candidates are neither converted nor already on the row; k of 0 always
    // stops it.
    for (;; --k) {
        base.cap = capAll - k;
        std::vector<StripButton> out = MenuPicker::row(base);
        std::vector<bool> used(found.size(), false);
        for (auto& button : out) {
            if (button.pin) {
                continue;
            }
            for (std::size_t c = 0; c < found.size(); ++c) {
                // A picked, unpinned button whose path equals a candidate's unquoted path becomes
                // that context button in place and keeps its slot; each candidate is used at most
                // once.
                if (!used[c] && foundPaths[c] == button.path) {
                    const ContextAction& action = found[c].first;
                    button.title = label(action, context);
                    button.label = button.title;
                    button.path = contextPath(action.kind);
                    button.context = action;
                    used[c] = true;
                    break;
                }
            }
        }
        std::vector<std::size_t> remaining;
        for (std::size_t c = 0; c < found.size(); ++c) {
            // A candidate whose path is already on the row, such as a pin, which is never
            // converted above, is not appended a second time.
            const bool onRow = std::any_of(out.begin(), out.end(), [&](const StripButton& b) {
                return b.path == foundPaths[c];
            });
            if (!used[c] && !onRow) {
                remaining.push_back(c);
            }
        }
        // With too few candidates left, k drops by one and the row is asked for again with one
        // more slot for MenuPicker.
        if (static_cast<int>(remaining.size()) >= k) {
            for (int i = 0; i < k; ++i) {
                // Appended context buttons are always enabled.
                out.push_back(
                    button(found[remaining[static_cast<std::size_t>(i)]].first, context, true));
            }
            return out;
        }
    }
}

void ContextActions::pressIfUnchanged(
    const StripContext& shown,
    const std::function<void(std::function<void(StripContext)>)>& recheck, PressStep press,
    std::function<void(Recheck)> done) {
    // shown is copied into the callback, and press and done are moved in, because the check may
    // answer after this call has returned.
    recheck([shown, press = std::move(press), done = std::move(done)](StripContext now) mutable {
        // If the context has changed, done receives the new context and no press is made.
        if (now != shown) {
            done(Recheck::contextChanged(now));
            return;
        }
        // done moves on into the press callback, so the press result reaches it wrapped as
        // pressed.
        press([done = std::move(done)](PressResult result) { done(Recheck::pressed(result)); });
    });
}

}  // namespace vz
