/*
 * Builds the app chooser's rows and the text that replaces an empty list. `rows` drops unlisted or
 * id-less apps and names each on one line. It keeps those whose folded name or id holds the folded
 * search and sorts them by folded name, then by id.
 */
#include "core/settings/AppChooserList.hpp"

#include <algorithm>

#include "core/base/Text.hpp"

namespace vz {

std::vector<AppChooserList::Row> AppChooserList::rows(
    const std::vector<InstalledApplications::App>& apps, std::string_view search) {
    // The search is trimmed and folded once, so each app folds only its own name and id; a blank
    // search leaves `wanted` empty and keeps every listed app.
    const std::string wanted = Text::folded(Text::trimmingWhitespaceAndNewlines(search));
    struct Sorted {
        std::string key;
        Row row;
    };
    std::vector<Sorted> kept;
    for (const auto& app : apps) {
        if (!app.listed || app.id.empty()) {
            continue;
        }
        Row row{app.id, Text::displayLine(app.name, longestName), app.icon};
        // A name that cleans to nothing falls back to the id, cut to the same length.
        if (row.name.empty()) {
            row.name = Text::displayLine(app.id, longestName);
        }
        std::string key = Text::folded(row.name);
        if (!wanted.empty() && key.find(wanted) == std::string::npos &&
            Text::folded(app.id).find(wanted) == std::string::npos) {
            continue;
        }
        kept.push_back({std::move(key), std::move(row)});
    }
    // Ties on the folded name, such as two apps both shown as "Files", are ordered by id, so the
    // result does not depend on the input order.
    std::sort(kept.begin(), kept.end(), [](const Sorted& a, const Sorted& b) {
        return a.key != b.key ? a.key < b.key : a.row.id < b.row.id;
    });
    std::vector<Row> out;
    out.reserve(kept.size());
    for (auto& item : kept) {
        out.push_back(std::move(item.row));
    }
    return out;
}

std::string AppChooserList::emptyText(std::string_view search) {
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(search);
    if (trimmed.empty()) {
        return "No apps are installed in the desktop’s menus.";
    }
    return "No app matches “" + Text::displayLine(trimmed, 60) + "”.";
}

}  // namespace vz
