/*
 * Builds, once, a table of the built-in preset slot lists of earlier builds, keyed by bundle id.
 * `earlierSlots` looks an app up in it. Each entry is a list of earlier slot lists, so one app can
 * carry more than one earlier revision.
 */
#include "core/configuration/PresetHistory.hpp"

#include <map>

namespace vz {

namespace {

using Path = PresetSlot::Path;
using SlotList = std::vector<PresetSlot>;

// These two overloads build a menu slot without a fixed button or keys, with or without an
// explicit label.
PresetSlot earlier(std::vector<Path> paths, const char* symbol) {
    return PresetSlot(std::move(paths), symbol, std::nullopt);
}

PresetSlot earlier(std::vector<Path> paths, const char* symbol, const char* label) {
    return PresetSlot(std::move(paths), symbol, std::string(label));
}

// Keeps at most the first path of each slot, so a slot without paths stays empty.
SlotList firstPathsOnly(SlotList slots) {
    for (auto& slot : slots) {
        slot.paths.resize(std::min<std::size_t>(slot.paths.size(), 1));
    }
    return slots;
}

const std::map<std::string, std::vector<SlotList>>& table() {
    // A function-local static is built on the first call only, and that initialisation is
    // thread-safe in C++.
    static const std::map<std::string, std::vector<SlotList>> history = [] {
        const SlotList safari = {
            earlier({{"View", "Show Reader"}}, "doc.plaintext"),
            earlier({{"View", "Show Sidebar"}}, "sidebar.left"),
            earlier({{"File", "Share"}}, "square.and.arrow.up", "Share"),
            earlier({{"Window", "Duplicate Tab"}, {"File", "Duplicate Tab"}},
                    "plus.square.on.square", "Duplicate"),
            earlier({{"Window", "Pin Tab"}, {"File", "Pin Tab"}}, "pin", "Pin Tab"),
            earlier({{"View", "Translation", "Translate"}, {"View", "Translate"}}, "translate",
                    "Translate"),
            earlier({{"Develop", "Show Web Inspector"}}, "hammer", "Inspector"),
        };
        const SlotList finder = {
            earlier({{"File", "Get Info"}}, "info.circle", "Get Info"),
            earlier({{"File", "Compress"}}, "archivebox", "Compress"),
            earlier({{"File", "Quick Look"}}, "eye", "Quick Look"),
            earlier({{"File", "New Folder"}}, "folder.badge.plus", "New Folder"),
            earlier({{"Go", "Go to Folder"}}, "arrow.right.circle", "Go To"),
            earlier({{"View", "Show Path Bar"}},
                    "point.topleft.down.to.point.bottomright.curvepath", "Path Bar"),
        };
        const SlotList preview = {
            earlier({{"View", "Show Markup Toolbar"},
                     {"Tools", "Show Markup Toolbar"},
                     {"Tools", "Annotate"}},
                    "pencil.tip.crop.circle", "Markup"),
            earlier({{"Tools", "Adjust Size"}}, "arrow.up.left.and.arrow.down.right",
                    "Adjust Size"),
            earlier({{"Tools", "Rotate Left"}, {"Tools", "Rotate Right"}}, "rotate.left", "Rotate"),
            earlier({{"File", "Export as PDF"}}, "doc.richtext", "Export PDF"),
            earlier({{"View", "Show Sidebar"}, {"View", "Thumbnails"}, {"View", "Show Thumbnails"}},
                    "sidebar.left", "Sidebar"),
            earlier({{"Tools", "Show Inspector"}}, "info.circle", "Inspector"),
        };
        // The first bundle id holds two earlier lists: the slots with their alternative paths, and
        // the same slots cut down to their first paths. Each other app holds one list.
        return std::map<std::string, std::vector<SlotList>>{
            {"com.apple.Safari", {safari, firstPathsOnly(safari)}},
            {"com.apple.finder", {finder}},
            {"com.apple.Preview", {preview}},
        };
    }();
    return history;
}

}  // namespace

const std::vector<std::vector<PresetSlot>>& PresetHistory::earlierSlots(
    const std::string& bundleID) {
    // Unknown apps get a static empty list, so the returned reference stays valid.
    static const std::vector<SlotList> none;
    auto it = table().find(bundleID);
    return it == table().end() ? none : it->second;
}

}  // namespace vz
