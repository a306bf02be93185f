/*
 * Holds the built-in per-app presets of menu paths and keystrokes, and matches live menu titles
 * against them. Titles are compared by toggle key: the title's English key, with a leading word of
 * a show/hide-style pair replaced by the whole pair, so "Show Sidebar" and "Hide Sidebar" fall in
 * one slot. A slot may list several alternative paths. Its first path is the slot's key, which is
 * used to recognise hidden slots and to map an alternative back in currentSlotKey. find locates a
 * bundle id's preset for preset, currentSlotKey and keys.
 */
#include "core/configuration/MenuPreset.hpp"

#include <algorithm>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MorePresets.hpp"

namespace vz {

namespace {

using Path = MenuPreset::Path;

// No bundle id gives none. Otherwise the first preset in all() with an equal id wins.
const MenuPreset* find(std::optional<std::string_view> bundleID) {
    if (!bundleID) {
        return nullptr;
    }
    const auto& presets = MenuPreset::all();
    auto found = std::find_if(presets.begin(), presets.end(), [&](const MenuPreset& preset) {
        return preset.bundleID == *bundleID;
    });
    return found == presets.end() ? nullptr : &*found;
}

// The lengths must agree, and each title is reduced to its toggle key and compared exactly with
// the key at the same position.
bool hasToggleKeys(const Path& path, const std::vector<std::string>& keys) {
    if (path.size() != keys.size()) {
        return false;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (MenuPreset::toggleKey(path[i]) != keys[i]) {
            return false;
        }
    }
    return true;
}

// Whether the text goes on past `offset` with a letter or a number. An offset that falls inside a
// character (a mark that belongs to the letter before it) counts as going on: the text does not
// begin with the shorter key as a whole character.
bool continuesWord(std::string_view text, std::size_t offset) {
    // Callers pass 0 < offset < text.size(), as keyMatches does, so both reads are in range.
    auto next = static_cast<unsigned char>(text[offset]);
    auto previous = static_cast<unsigned char>(text[offset - 1]);
    // When both bytes around offset are ASCII and are not a CR LF pair, which is a single
    // character, the next byte alone decides.
    if (next < 0x80 && previous < 0x80 && !(previous == '\r' && next == '\n')) {
        return Text::isAsciiLetterOrDigit(static_cast<char>(next));
    }
    // Otherwise it walks grapheme clusters, adding up their byte sizes, to find one that starts
    // exactly at offset. An offset inside a cluster is passed over, and the result is true.
    std::size_t position = 0;
    for (const auto& character : Text::graphemes(text)) {
        if (position == offset) {
            char32_t first = Text::codePoints(character).front();
            return Text::isLetter(first) || Text::isNumber(first);
        }
        if (position > offset) {
            break;
        }
        position += character.size();
    }
    return true;
}

// The slots of these presets post their keystrokes to the app's process, not through the
// system event tap.
PresetSlot appSlot(std::vector<Path> paths, std::string_view keys, const char* symbol,
                   const char* label) {
    return PresetSlot(std::move(paths), keys, false, symbol, label);
}

PresetSlot appSlot(std::vector<Path> paths, const char* symbol, const char* label) {
    // A slot with menu paths and no keystroke.
    return PresetSlot(std::move(paths), symbol, std::string(label));
}

// A slot with a keystroke only.
PresetSlot appKeysOnly(std::string_view keys, const char* symbol, const char* label) {
    return PresetSlot::keysOnly(keys, false, symbol, label);
}

}  // namespace

const MenuPreset& MenuPreset::safari() {
    // A function-local static, built on first use. The two translation paths form one slot, whose
    // key is the first of them.
    static const MenuPreset preset{
        "com.apple.Safari",
        {
            appSlot({{"View", "Show Reader"}}, "⇧⌘R", "doc.plaintext", "Reader"),
            appSlot({{"Window", "Pin Tab"}}, "pin", "Pin Tab"),
            appSlot({{"Window", "Duplicate Tab"}}, "plus.square.on.square", "Duplicate"),
            appSlot({{"View", "Translation", "Translate to English"},
                     {"View", "Translation", "Translate"}},
                    "character.bubble", "Translate"),
            appSlot({{"Develop", "Empty Caches"}}, "trash", "Clear Cache"),
            appKeysOnly("⌘L ⌘C", "link", "Copy Link"),
        },
    };
    return preset;
}

const MenuPreset& MenuPreset::finder() {
    static const MenuPreset preset{
        "com.apple.finder",
        {
            appSlot({{"File", "New Folder with Selection"}}, "⌃⌘N", "folder.badge.plus", "Group"),
            appKeysOnly("⌥⌘C", "doc.on.clipboard", "Copy Path"),
            appKeysOnly("⇧⌘.", "eye.slash", "Hidden Files"),
            appSlot({{"File", "Compress"}}, "doc.zipper", "Compress"),
            appSlot({{"Go", "AirDrop"}}, "⇧⌘R", "dot.radiowaves.left.and.right", "AirDrop"),
            appSlot({{"Finder", "Services", "New Terminal at Folder"}}, "terminal", "Terminal"),
        },
    };
    return preset;
}

const MenuPreset& MenuPreset::preview() {
    // Several slots list alternatives, e.g. Rotate Left then Rotate Right. The first is the slot's
    // key, and keys() matches either path.
    static const MenuPreset preset{
        "com.apple.Preview",
        {
            appSlot({{"View", "Show Markup Toolbar"}}, "pencil.tip.crop.circle", "Markup"),
            appSlot({{"Tools", "Adjust Size"}}, "arrow.up.left.and.arrow.down.right",
                    "Adjust Size"),
            appSlot({{"Tools", "Rotate Left"}, {"Tools", "Rotate Right"}}, "rotate.left", "Rotate"),
            appSlot({{"File", "Export as PDF"}, {"File", "Export to PDF"}}, "doc.richtext",
                    "Export PDF"),
            appSlot({{"View", "Show Sidebar"}, {"View", "Thumbnails"}}, "sidebar.left", "Sidebar"),
            appSlot({{"Tools", "Show Inspector"}}, "info.circle", "Inspector"),
        },
    };
    return preset;
}

const std::vector<MenuPreset>& MenuPreset::more() {
    return MorePresets::all();
}

const std::vector<MenuPreset>& MenuPreset::all() {
    // Copies the three built-in presets, then the further ones, into one list built once. find
    // searches it in this order, so an earlier preset wins when two share a bundle id.
    static const std::vector<MenuPreset> presets = [] {
        std::vector<MenuPreset> out = {safari(), finder(), preview()};
        const auto& further = more();
        out.insert(out.end(), further.begin(), further.end());
        return out;
    }();
    return presets;
}

const std::vector<std::pair<std::string, std::string>>& MenuPreset::togglePairs() {
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"show", "hide"},  {"pin", "unpin"},        {"mute", "unmute"},     {"enter", "exit"},
        {"start", "stop"}, {"turn on", "turn off"}, {"freeze", "unfreeze"},
    };
    return pairs;
}

std::optional<MenuPreset> MenuPreset::preset(std::optional<std::string_view> bundleID) {
    const MenuPreset* found = find(bundleID);
    if (!found) {
        return std::nullopt;
    }
    return *found;
}

// A slot with no paths gives an empty path.
Path MenuPreset::slotKey(const PresetSlot& slot) {
    return slot.paths.empty() ? Path{} : slot.paths.front();
}

// The toggle key of a possibly localized title: its English key, passed through
// toggleKeyOfEnglishKey.
std::string MenuPreset::toggleKey(std::string_view title) {
    return toggleKeyOfEnglishKey(MenuLocalization::englishKeyOf(title));
}

std::string MenuPreset::toggleKeyOfEnglishKey(std::string key) {
    for (const auto& [on, off] : togglePairs()) {
        for (const std::string* word : {&on, &off}) {
            // A word hits when it is the whole key or is followed by a space, so "show sidebar"
            // and "hide sidebar" both become "show/hide sidebar", while "showcase" is left as it
            // is. Pairs are tried in order, the on word before the off word.
            bool hit = key == *word || (key.size() > word->size() && key.starts_with(*word) &&
                                        key[word->size()] == ' ');
            if (hit) {
                // Only the leading word is replaced, and the rest of the key is kept with its
                // space.
                return on + "/" + off + key.substr(word->size());
            }
        }
    }
    return key;
}

// Whole titles are compared by toggle key, without the prefix matching that matches() allows.
bool MenuPreset::sameSlot(const Path& a, const Path& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (toggleKey(a[i]) != toggleKey(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> MenuPreset::toggleKeys(const Path& path) {
    std::vector<std::string> out;
    out.reserve(path.size());
    for (const auto& title : path) {
        out.push_back(toggleKey(title));
    }
    return out;
}

// The path is returned unchanged when it already is some slot's key or matches nothing. Only a
// non-first alternative is mapped to its slot's first path. The key loop runs over every slot
// before any alternative is tried, so a path that is one slot's key is never remapped to another
// slot that lists it as an alternative.
Path MenuPreset::currentSlotKey(const Path& path, std::optional<std::string_view> bundleID) {
    const MenuPreset* preset = find(bundleID);
    if (!preset) {
        return path;
    }
    auto keys = toggleKeys(path);
    for (const auto& slot : preset->slots) {
        if (hasToggleKeys(slotKey(slot), keys)) {
            return path;
        }
    }
    for (const auto& slot : preset->slots) {
        for (const auto& alternative : slot.paths) {
            if (hasToggleKeys(alternative, keys)) {
                return slotKey(slot);
            }
        }
    }
    return path;
}

// An empty preset path never matches, and the depths must agree. Each level uses keyMatches, so a
// preset title may be a word-boundary prefix of the item's title.
bool MenuPreset::matches(const Path& itemPath, const Path& presetPath) {
    if (itemPath.size() != presetPath.size() || presetPath.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < presetPath.size(); ++i) {
        if (!keyMatches(toggleKey(itemPath[i]), toggleKey(presetPath[i]))) {
            return false;
        }
    }
    return true;
}

bool MenuPreset::keyMatches(std::string_view itemKey, std::string_view presetKey) {
    if (presetKey.empty() || !itemKey.starts_with(presetKey)) {
        return false;
    }
    // For example, preset "compress" matches item "compress 3 items", where a space follows, but
    // not "compressed", where a letter follows.
    return itemKey.size() == presetKey.size() || !continuesWord(itemKey, presetKey.size());
}

// Tries three stages in order: the exact title, the same toggle key, then the part before any
// quoted text. Within each stage the first index wins, and an earlier stage wins over an earlier
// position.
std::optional<std::size_t> MenuPreset::resolve(std::string_view title,
                                               const std::vector<std::string>& among) {
    auto exact = std::find(among.begin(), among.end(), title);
    if (exact != among.end()) {
        return static_cast<std::size_t>(exact - among.begin());
    }
    // No candidates give none before the toggle key is computed.
    if (among.empty()) {
        return std::nullopt;
    }
    std::string key = toggleKey(title);
    for (std::size_t i = 0; i < among.size(); ++i) {
        if (toggleKey(among[i]) == key) {
            return i;
        }
    }
    for (std::size_t i = 0; i < among.size(); ++i) {
        std::string prefix = MenuPicker::unquotedPrefix(among[i]);
        // A title without quoted text comes back whole and was compared above.
        if (prefix != among[i] && toggleKey(prefix) == key) {
            return i;
        }
    }
    return std::nullopt;
}

// The slot is hidden when any stored path names the same slot as its key, compared by toggle key.
bool MenuPreset::isHidden(const PresetSlot& slot, const std::vector<Path>& hidden) {
    Path key = slotKey(slot);
    return std::any_of(hidden.begin(), hidden.end(),
                       [&](const Path& path) { return sameSlot(path, key); });
}

std::string MenuPreset::displayPath(const Path& path, std::optional<std::string_view> bundleID) {
    // A keystroke path shows its keys when the preset's slot is found, and a generic text
    // otherwise. A menu path joins its titles, without quoted text, with " › ".
    if (isKeysPath(path)) {
        auto found = keys(path, bundleID);
        return found ? "Shortcut " + found->displayText() : "Keyboard shortcut";
    }
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            out += " › ";
        }
        out += MenuPicker::unquotedPrefix(path[i]);
    }
    return out;
}

// Recognised by the marker as the first title, so an empty path counts as a menu path.
bool MenuPreset::isKeysPath(const Path& path) {
    return !path.empty() && path.front() == PresetKeys::pathMarker;
}

// Any alternative path of a slot with the same toggle keys returns that slot's keys. The first
// slot, in preset order, that lists such a path wins.
std::optional<PresetKeys> MenuPreset::keys(const Path& slotPath,
                                           std::optional<std::string_view> bundleID) {
    const MenuPreset* preset = find(bundleID);
    if (!preset) {
        return std::nullopt;
    }
    auto wanted = toggleKeys(slotPath);
    for (const auto& slot : preset->slots) {
        for (const auto& path : slot.paths) {
            if (hasToggleKeys(path, wanted)) {
                return slot.keys;
            }
        }
    }
    return std::nullopt;
}

}  // namespace vz
