#include "core/settings/PinsPage.hpp"

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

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

// A removed preset command as its row reads, each menu title one clean line.
std::string removedTitle(const PinsPage::Path& path, const std::string& bundleID) {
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

PinsPage::Layout PinsPage::layout(const PinStore& pins, const AppName& name) {
    // Names and bundle ids come from desktop entries and the settings file.
    const auto shownName = [&](const std::string& bundleID) {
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
    if (!pins.globalPins.empty()) {
        layout.sections.push_back(Section{std::nullopt, globalHeader, pins.globalPins});
    }
    // The map keeps its keys in ascending order: the identifiers', not the names shown.
    for (const auto& [bundleID, paths] : pins.appPins) {
        if (!paths.empty()) {
            layout.sections.push_back(
                Section{bundleID, std::string(appHeaderPrefix) + shownName(bundleID), paths});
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
        out.push_back(PinID{path}.text());
    }
    return out;
}

}  // namespace vz
