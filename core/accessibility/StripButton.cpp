/*
 * Builds plain menu-command buttons, joins a button's path into its id, and hashes every field, so
 * that buttons equal under the defaulted field-wise equality hash alike.
 */
#include "core/accessibility/StripButton.hpp"

#include "core/base/Hashing.hpp"

namespace vz {

namespace {

// Mixing the count first keeps paths of different lengths from feeding the same sequence into the
// seed.
void combinePath(std::size_t& seed, const std::vector<std::string>& path) {
    hashCombine(seed, path.size());
    for (const auto& component : path) {
        hashCombine(seed, std::hash<std::string>{}(component));
    }
}

}  // namespace

StripButton StripButton::fromMenuPath(std::vector<std::string> menuPath, std::string label,
                                      std::string symbol) {
    StripButton button;
    if (!menuPath.empty()) {
        button.title = menuPath.back();
        button.menu = menuPath.front();
    }
    // The path is moved only after back() and front() have been copied out of it.
    button.path = std::move(menuPath);
    button.enabled = true;
    button.label = std::move(label);
    button.symbol = std::move(symbol);
    return button;
}

std::string StripButton::id() const {
    std::string out;
    // A one-element path yields its title alone, and an empty path yields an empty id.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            out += pathSeparator;
        }
        out += path[i];
    }
    return out;
}

}  // namespace vz

std::size_t std::hash<vz::StripButton>::operator()(const vz::StripButton& button) const noexcept {
    std::hash<std::string> text;
    std::size_t seed = text(button.title);
    vz::hashCombine(seed, text(button.menu));
    vz::combinePath(seed, button.path);
    vz::hashCombine(seed, button.enabled);
    vz::hashCombineOptional(seed, button.shortcut);
    vz::hashCombineOptional(seed, button.pin);
    vz::hashCombine(seed, text(button.symbol));
    vz::hashCombine(seed, text(button.label));
    // A presence flag goes in first, so an absent slot and a present empty path hash differently.
    vz::hashCombine(seed, button.presetSlot ? 1 : 0);
    if (button.presetSlot) {
        vz::combinePath(seed, *button.presetSlot);
    }
    vz::hashCombineOptional(seed, button.context);
    vz::hashCombineOptional(seed, button.custom);
    vz::hashCombineOptional(seed, button.presetKeys);
    return seed;
}
