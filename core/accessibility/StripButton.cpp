#include "core/accessibility/StripButton.hpp"

namespace vz {

namespace {

void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

template <class T>
void combineOptional(std::size_t& seed, const std::optional<T>& value) {
    combine(seed, value ? std::hash<T>{}(*value) + 1 : 0);
}

void combinePath(std::size_t& seed, const std::vector<std::string>& path) {
    combine(seed, path.size());
    for (const auto& component : path) {
        combine(seed, std::hash<std::string>{}(component));
    }
}

}  // namespace

std::string StripButton::id() const {
    std::string out;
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
    vz::combine(seed, text(button.menu));
    vz::combinePath(seed, button.path);
    vz::combine(seed, button.enabled);
    vz::combineOptional(seed, button.shortcut);
    vz::combineOptional(seed, button.pin);
    vz::combine(seed, text(button.symbol));
    vz::combine(seed, text(button.label));
    vz::combine(seed, button.presetSlot ? 1 : 0);
    if (button.presetSlot) {
        vz::combinePath(seed, *button.presetSlot);
    }
    vz::combineOptional(seed, button.context);
    vz::combineOptional(seed, button.custom);
    vz::combineOptional(seed, button.presetKeys);
    return seed;
}
