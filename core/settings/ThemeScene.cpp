/*
 * Builds the sample keys every scene shares and the frames of a scene's parts from its size, scale
 * and strip position. Each frame is measured anew from the scene's fields on every call, and
 * `wordmark` and `strip` rely on `notch` for their top-position offsets. The samples are computed
 * once per process and shared by all scenes, and `shownSamples` cuts them down to the scene's
 * `keys`.
 */
#include "core/settings/ThemeScene.hpp"

#include <algorithm>

#include "core/configuration/MenuPreset.hpp"
#include "core/settings/VuviduzoWordmark.hpp"

namespace vz {

namespace {

// Every occurrence of `word` taken out of `text`.
std::string removing(std::string text, const std::string& word) {
    // The search resumes at the erase point, so "Show Show X" loses both words and becomes "X".
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
    return text;
}

}  // namespace

const std::vector<StripButton>& ThemeScene::samples() {
    // The lambda runs once, on first use; later calls return the same vector.
    static const std::vector<StripButton> buttons = [] {
        std::vector<StripButton> out;
        const auto& slots = MenuPreset::safari().slots;
        const std::size_t count = std::min<std::size_t>(5, slots.size());
        for (std::size_t i = 0; i < count; ++i) {
            const PresetSlot& slot = slots[i];
            const std::vector<std::string> path =
                slot.paths.empty() ? std::vector<std::string>{} : slot.paths.front();
            // A slot without its own label takes its first path's last step with "Show " taken
            // out, so "Show Sidebar" reads "Sidebar"; a slot with no path gets an empty path and
            // an empty label.
            std::string label =
                slot.label.value_or(path.empty() ? std::string() : removing(path.back(), "Show "));
            out.push_back(StripButton::fromMenuPath(path, std::move(label), slot.symbol));
        }
        return out;
    }();
    return buttons;
}

std::vector<StripButton> ThemeScene::shownSamples() const {
    const auto& all = samples();
    // A negative `keys` counts as 0, so the result is empty instead of wrapping to a huge count.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(keys, 0)), all.size());
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
}

Rect ThemeScene::notch() const {
    const double width = size.width * 0.17;
    // Example: at scale 0.5 the notch is 15 high; at scale 0.1 it would be 3, so the floor of 6
    // applies.
    const double height = std::max(scale * 30, 6.0);
    return {(size.width - width) / 2, 0, width, height};
}

Rect ThemeScene::wordmark() const {
    const double width = size.width * (showsTag ? 0.31 : 0.74);
    const double height = width / VuviduzoWordmark::aspectRatio;
    double top = showsTag ? 70 : 34;
    // With the strip at the bottom, the wordmark sits 12 below the notch instead of at the fixed
    // 70 or 34.
    if (position == StripPosition::bottom) {
        top = notch().height + 12;
    }
    return {(size.width - width) / 2, top, width, height};
}

Rect ThemeScene::dock() const {
    const double width = size.width * 0.42;
    return {(size.width - width) / 2, size.height - dockInset - dockHeight, width, dockHeight};
}

Rect ThemeScene::strip(Size ideal) const {
    const double width = ideal.width * scale;
    const double height = ideal.height * scale;
    const double x = (size.width - width) / 2;
    if (position == StripPosition::bottom) {
        // Example: a 496 × 164 scene at scale 0.5 with an ideal strip of 400 × 40 gives a 200 × 20
        // strip at x 148, y 164 − 24 − 20 = 120.
        return {x, size.height - 24 - height, width, height};
    }
    return {x, notch().height + 3 * scale, width, height};
}

}  // namespace vz
