// The automatic row choice of the menu picker.
#include <algorithm>
#include <map>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/ButtonFace.hpp"

namespace vz {

namespace {

using Path = MenuPicker::Path;

constexpr std::size_t buttonLabelLength = 11;
constexpr std::size_t slotLabelLength = 12;

bool sameToggleKeys(const Path& a, const Path& b) {
    return MenuPreset::sameSlot(a, b);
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
    const MenuItemInfo* best = nullptr;
    int bestRank = -1;
    for (const auto& candidate : candidates) {
        int rank = (sameToggleKeys(candidate.path, path) ? 2 : 0) + (candidate.enabled ? 1 : 0);
        if (rank > bestRank) {
            best = &candidate;
            bestRank = rank;
        }
    }
    return best ? std::optional<MenuItemInfo>(*best) : std::nullopt;
}

std::string MenuPicker::coreWords(std::string_view title) {
    std::string key = MenuPreset::toggleKey(title);
    std::erase(key, '/');
    auto words = lowercasedWords(key);
    if (words.empty()) {
        return {};
    }
    std::string out = words[0];
    if (words.size() > 1 && !stopWords().contains(words[1])) {
        out += ' ';
        out += words[1];
    }
    return out;
}

std::string MenuPicker::sameCommandKey(const Path& path, std::string_view title) {
    std::string key =
        MenuLocalization::englishKeyOf(path.empty() ? std::string_view() : path.front());
    key += '\x1F';
    key += coreWords(title);
    return key;
}

std::optional<std::string> MenuPicker::shortcutKey(const MenuItemInfo& item) {
    if (!item.cmdChar || item.cmdChar->empty()) {
        return std::nullopt;
    }
    return Text::uppercased(*item.cmdChar) + "#" + std::to_string(item.modifiers);
}

int MenuPicker::modifierCount(const MenuItemInfo& item) {
    int count = 0;
    count += (item.modifiers & 4) ? 1 : 0;  // Control
    count += (item.modifiers & 1) ? 1 : 0;  // Shift
    count += (item.modifiers & 2) ? 1 : 0;  // Option
    count += (item.modifiers & 8) ? 0 : 1;  // Command, unless the no-Command bit is set
    return count;
}

std::vector<MenuItemInfo> MenuPicker::pick(const std::vector<MenuItemInfo>& items, int cap,
                                           const std::vector<Taken>& taken) {
    if (cap < 1) {
        return {};
    }
    TextSet titleKeys;
    TextSet commandKeys;
    TextSet shortcutKeys;
    for (const auto& [path, title] : taken) {
        titleKeys.insert(MenuLocalization::englishKeyOf(title));
        commandKeys.insert(sameCommandKey(path, title));
    }
    // Per tier, the items of each top-level menu in walk order, menus in ascending order.
    std::map<int, std::vector<const MenuItemInfo*>> tiers[3];
    for (const auto& item : items) {
        if (!isEligible(item)) {
            continue;
        }
        std::string titleKey = MenuLocalization::englishKeyOf(item.title);
        std::string commandKey = sameCommandKey(item.path, item.title);
        if (titleKeys.contains(titleKey) || commandKeys.contains(commandKey)) {
            continue;
        }
        if (auto key = shortcutKey(item)) {
            if (shortcutKeys.contains(*key)) {
                continue;
            }
            shortcutKeys.insert(std::move(*key));
        }
        titleKeys.insert(std::move(titleKey));
        commandKeys.insert(std::move(commandKey));
        int tier = 0;
        if (item.path.size() <= 2) {
            if (!item.hasShortcut) {
                tier = 1;
            } else if (modifierCount(item) < 2) {
                tier = 2;
            }
        }
        tiers[tier][item.menuIndex].push_back(&item);
    }
    std::vector<MenuItemInfo> out;
    const auto limit = static_cast<std::size_t>(cap);
    for (const auto& tier : tiers) {
        for (std::size_t pass = 0; out.size() < limit; ++pass) {
            bool took = false;
            for (const auto& [menuIndex, list] : tier) {
                if (pass < list.size()) {
                    out.push_back(*list[pass]);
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

std::vector<StripButton> MenuPicker::row(const RowRequest& request) {
    const int cap = std::min(request.cap, defaultCap);
    if (cap < 1) {
        return {};
    }
    const auto limit = static_cast<std::size_t>(cap);
    std::optional<std::string_view> bundleID;
    if (request.bundleID) {
        bundleID = *request.bundleID;
    } else if (request.preset) {
        bundleID = request.preset->bundleID;
    }
    const std::vector<MenuItemInfo> scanned = screened(request.items, bundleID);

    std::vector<const MenuItemInfo*> allowed;
    for (const auto& item : scanned) {
        if (isSafe(item) && !isUserContent(item)) {
            allowed.push_back(&item);
        }
    }

    std::vector<StripButton> out;
    PathSet used;

    // Pins: the exact path first, then the same command under its other name.
    for (const auto& [pins, scope] : {std::pair{&request.appPins, PinScope::app},
                                      std::pair{&request.globalPins, PinScope::global}}) {
        for (const auto& stored : *pins) {
            if (out.size() >= limit) {
                break;
            }
            Path pin = unquotedPath(stored);
            const MenuItemInfo* found = nullptr;
            for (const MenuItemInfo* item : allowed) {
                if (item->path == pin && !used.contains(item->path)) {
                    found = item;
                    break;
                }
            }
            if (!found) {
                for (const MenuItemInfo* item : allowed) {
                    if (!used.contains(item->path) &&
                        sameToggleKeys(unquotedPath(item->path), pin)) {
                        found = item;
                        break;
                    }
                }
            }
            if (found) {
                used.insert(found->path);
                out.push_back(button(*found, scope));
            }
        }
    }

    // Preset slots may also reach the curated exceptions, which pins never do.
    std::vector<const MenuItemInfo*> candidates = allowed;
    for (const auto& item : scanned) {
        if (isCuratedException(item) &&
            std::find(allowed.begin(), allowed.end(), &item) == allowed.end()) {
            candidates.push_back(&item);
        }
    }

    if (request.preset) {
        for (const auto& slot : request.preset->slots) {
            if (out.size() >= limit) {
                break;
            }
            if (MenuPreset::isHidden(slot, request.hiddenPresets)) {
                continue;
            }
            if (slot.fixed) {
                bool onRow = std::any_of(out.begin(), out.end(), [&](const StripButton& b) {
                    return b.path == slot.fixed->path;
                });
                if (!onRow) {
                    out.push_back(*slot.fixed);
                }
                continue;
            }
            std::optional<MenuItemInfo> chosen;
            for (const auto& path : slot.paths) {
                std::vector<MenuItemInfo> matching;
                for (const MenuItemInfo* item : candidates) {
                    if (!used.contains(item->path) && MenuPreset::matches(item->path, path)) {
                        matching.push_back(*item);
                    }
                }
                chosen = bestMatch(matching, path);
                if (chosen) {
                    break;
                }
            }
            if (chosen) {
                used.insert(chosen->path);
                StripButton made = button(*chosen, std::nullopt);
                made.symbol = slot.symbol;
                if (slot.label) {
                    made.label = ButtonFace::label(*slot.label, slotLabelLength);
                }
                made.presetSlot = slot.paths.empty() ? Path{} : slot.paths.front();
                out.push_back(std::move(made));
            } else if (!scanned.empty() && slot.keys) {
                out.push_back(keysButton(slot, *slot.keys));
            }
        }
    }

    if (request.autoFill && out.size() < limit) {
        std::vector<Taken> taken;
        taken.reserve(out.size());
        for (const auto& made : out) {
            taken.emplace_back(made.path, made.title);
        }
        std::vector<Path> hidden;
        if (request.preset) {
            for (const auto& slot : request.preset->slots) {
                if (MenuPreset::isHidden(slot, request.hiddenPresets)) {
                    hidden.insert(hidden.end(), slot.paths.begin(), slot.paths.end());
                }
            }
        }
        std::vector<MenuItemInfo> pool;
        for (const auto& item : scanned) {
            if (used.contains(item.path) || request.notAutomatic.contains(item.path)) {
                continue;
            }
            if (std::any_of(hidden.begin(), hidden.end(), [&](const Path& path) {
                    return MenuPreset::matches(item.path, path);
                })) {
                continue;
            }
            pool.push_back(item);
        }
        for (const auto& item : pick(pool, cap - static_cast<int>(out.size()), taken)) {
            out.push_back(button(item, std::nullopt));
        }
    }
    return out;
}

}  // namespace vz
