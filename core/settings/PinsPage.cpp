/*
 * Builds the Pins page's sections, footers, row notes and removed-command rows from the pin store,
 * the custom actions and the app sets. layout drives it: for each non-empty list it asks
 * StripComposition what stands ahead on the strip. sectionFooter then states where the list's
 * first pin lands, and notes explains each pin that gets no place. Every call works on its
 * arguments alone.
 */
#include "core/settings/PinsPage.hpp"

#include <algorithm>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

// Joins the full titles with no shortening, unlike title(), so a drag's text keeps the exact path;
// an empty path gives an empty string.
std::string PinsPage::PinID::text() const {
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += path[i];
    }
    return joined;
}

namespace {

using Entry = StripComposition::Entry;

// counted(1, ...) gives "1 custom command" and counted(2, ...) gives "2 custom commands"; zero
// takes the plural.
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

Entry::Kind kindOf(bool everyApp) {
    return everyApp ? Entry::Kind::globalPin : Entry::Kind::appPin;
}

// A removed preset command as its row reads, each menu title one clean line.
std::string removedTitle(const PinsPage::Path& path, const std::string& bundleID) {
    // A keys path is shortened as one line after the preset formats it; other paths have each menu
    // title shortened before they are joined.
    if (MenuPreset::isKeysPath(path)) {
        return Text::displayLine(MenuPreset::displayPath(path, bundleID), MenuTarget::longestTitle);
    }
    PinsPage::Path shown;
    shown.reserve(path.size());
    for (const auto& component : path) {
        shown.push_back(Text::displayLine(component, MenuTarget::longestTitle));
    }
    return MenuPreset::displayPath(shown, bundleID);
}

}  // namespace

std::string PinsPage::sectionFooter(const StripComposition::Ahead& ahead, bool everyApp) {
    const Entry::Kind kind = kindOf(everyApp);
    std::optional<int> first;
    for (const auto& entry : ahead.entries) {
        // Keeps the smallest place among this list's placed entries; entries of the other kind, or
        // without a place, are skipped.
        if (entry.kind == kind && entry.place) {
            first = first ? std::min(*first, *entry.place) : *entry.place;
        }
    }
    const int commands = ahead.commands();
    std::string text = std::string(reorderHint) + " ";
    // When no pin of this list has a place and the strip is not full, only the bare hint returns,
    // without `text`'s trailing space.
    if (!first) {
        if (!ahead.full()) {
            return reorderHint;
        }
        return text + "These pins won't show: " +
               counted(commands, "custom command takes", "custom commands take") +
               " all six places on the strip.";
    }
    // Worked: places 3 and 5 give "The first pin takes place 3 on the strip, after 2 custom
    // commands."
    text += "The first pin takes place " + std::to_string(*first) + " on the strip";
    if (*first > 1) {
        text += ", after " + counted(*first - 1, "custom command", "custom commands");
    }
    text += ".";
    if (everyApp) {
        text += " In an app with pins or custom commands of its own, these come after them.";
    }
    return text;
}

std::vector<std::optional<std::string>> PinsPage::notes(const StripComposition::Ahead& ahead,
                                                        bool everyApp,
                                                        const std::vector<Path>& paths,
                                                        const ShowsIn& showsIn) {
    const Entry::Kind kind = kindOf(everyApp);
    std::vector<std::optional<std::string>> out;
    int above = 0;
    for (const auto& path : paths) {
        const Entry* entry = ahead.pin(kind, path);
        // A path gets no note when it is not among the entries, when it has a place, or whenever
        // the strip is not full; `above` still counts each placed pin so that later notes can name
        // them.
        if (!entry || entry->place || !ahead.full()) {
            out.emplace_back(std::nullopt);
            above += entry && entry->place ? 1 : 0;
            continue;
        }
        const int commands = ahead.commands();
        std::string takers;
        if (commands >= 1) {
            takers = counted(commands, "custom command", "custom commands");
        }
        // Worked: 4 commands and 2 placed pins before this path give "4 custom commands and the 2
        // pins above"; no commands and one pin give "the pin above".
        if (above >= 1) {
            takers += (takers.empty() ? "the " : " and the ") +
                      (above == 1 ? std::string("pin") : counted(above, "pin", "pins")) + " above";
        }
        const std::string why = "the strip's six places go to " + takers + ".";
        // An empty ShowsIn, as app sections pass, or no app listed, gives the "Won't show" form.
        const std::string apps = showsIn ? showsIn(path) : std::string();
        out.emplace_back(apps.empty() ? "Won't show: " + why
                                      : "Shows only in " + apps + ": elsewhere " + why);
    }
    return out;
}

PinsPage::Layout PinsPage::layout(const PinStore& pins, const std::vector<CustomAction>& actions,
                                  const AppSetStore& sets, const AppName& name) {
    // Names and bundle ids come from desktop entries and the settings file.
    const auto shownName = [&](const std::string& bundleID) {
        // With no `name` function, or no name found, the bundle id is shown instead, cut to one
        // line.
        std::optional<std::string> found = name ? name(bundleID) : std::nullopt;
        return Text::displayLine(found.value_or(bundleID), MenuTarget::longestName);
    };
    Layout layout;
    // An app whose list became empty has no entry, but a stray empty list shows no section.
    bool anyAppPins = false;
    for (const auto& [bundleID, paths] : pins.appPins) {
        anyAppPins = anyAppPins || !paths.empty();
    }
    layout.empty = pins.globalPins.empty() && !anyAppPins;
    // Computes the section's ahead for its bundle id (none for every app's list), with that app's
    // own commands from the sets.
    const auto placed = [&](Section section) {
        const bool everyApp = !section.bundleID;
        const auto ahead = StripComposition::ahead(
            section.bundleID, pins, actions, StripComposition::ownCommands(section.bundleID, sets));
        section.footer = sectionFooter(ahead, everyApp);
        // Every app's pin may still show where an app's own places hold a command above it.
        const ShowsIn showsIn = [&](const Path& path) {
            std::string apps;
            // For an every-app pin with no default place, the ahead is recomputed for each app
            // with a set, and each app where the pin gets a place is named, joined by ", ".
            for (const auto& [bundleID, set] : sets.sets()) {
                const auto there = StripComposition::ahead(
                    bundleID, pins, actions, StripComposition::ownCommands(bundleID, sets));
                const auto* entry = there.pin(Entry::Kind::globalPin, path);
                if (entry && entry->place) {
                    apps += (apps.empty() ? "" : ", ") + shownName(bundleID);
                }
            }
            return apps;
        };
        // Only every app's list gets the per-app check; an app's own list passes an empty ShowsIn.
        section.notes = notes(ahead, everyApp, section.paths, everyApp ? showsIn : ShowsIn{});
        return section;
    };
    if (!pins.globalPins.empty()) {
        layout.sections.push_back(placed(Section{std::nullopt, globalHeader, pins.globalPins}));
    }
    // The map keeps its keys in ascending order: the identifiers', not the names shown.
    for (const auto& [bundleID, paths] : pins.appPins) {
        if (!paths.empty()) {
            layout.sections.push_back(placed(
                Section{bundleID, std::string(appHeaderPrefix) + shownName(bundleID), paths}));
        }
    }
    for (const auto& [bundleID, paths] : pins.hiddenPresets) {
        for (const auto& path : paths) {
            layout.removed.push_back(
                Removed{bundleID, path, removedTitle(path, bundleID), shownName(bundleID)});
        }
    }
    return layout;
}

std::string PinsPage::title(const Path& path) {
    // Each title on its own, so that a long one leaves room for the others.
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += Text::displayLine(path[i], MenuTarget::longestTitle);
    }
    return joined;
}

std::string PinsPage::emptyDetail(const std::string& hotKey) {
    return std::string(emptyDetailBefore) + hotKey + emptyDetailAfter;
}

// Worked: index 0 of 1 gives nothing, index 1 of 3 gives both actions, and index 2 of 3 gives only
// Move Up.
std::vector<std::string> PinsPage::rowActions(std::size_t index, std::size_t count) {
    std::vector<std::string> actions;
    if (index >= 1) {
        actions.emplace_back(moveUp);
    }
    if (index + 1 < count) {
        actions.emplace_back(moveDown);
    }
    return actions;
}

std::vector<std::string> PinsPage::ids(const std::vector<Path>& paths) {
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (const auto& path : paths) {
        // Each id is PinID's text, so it matches what a drag carries.
        out.push_back(PinID{path}.text());
    }
    return out;
}

}  // namespace vz
