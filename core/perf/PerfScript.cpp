/*
 * Computes the perf script's fixed inputs from plain values: button centres from laid-out widths,
 * a wrapped hover index, a frame interval from a refresh rate, and three list comparisons that
 * tell whether a move, a removal or a refill took effect. Each function depends only on its
 * arguments, with no shared state and no required order of calls.
 */
#include "core/perf/PerfScript.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

std::vector<Point> PerfScript::buttonPoints(const std::vector<Key>& keys, Point start,
                                            std::optional<double> keyCap) {
    std::vector<Point> points;
    double x = start.x;
    // Keys past maxPoints are never looked at, so a disabled key among the first six still uses up
    // one of the six places.
    const std::size_t count = std::min(keys.size(), maxPoints);
    for (std::size_t i = 0; i < count; ++i) {
        double width = keys[i].width;
        if (keyCap && *keyCap < width) {
            width = *keyCap;
        }
        // A disabled key adds no point but still advances x below, so later centres keep their
        // place: widths 40 and 40 from x 0, with the first disabled, give one point at 46 + 20 =
        // 66.
        if (keys[i].enabled) {
            points.push_back(Point{x + width / 2, start.y});
        }
        x += width + buttonGap;
    }
    return points;
}

std::size_t PerfScript::hoverIndex(int step, std::size_t count) {
    if (count == 0) {
        return 0;
    }
    const long long n = static_cast<long long>(count);
    // Adding n before the second modulo brings negative steps into range: step -1 with count 3
    // gives (-1 % 3 + 3) % 3 = 2.
    return static_cast<std::size_t>(((step % n) + n) % n);
}

double PerfScript::frameInterval(std::optional<double> framesPerSecond) {
    if (!framesPerSecond || std::isnan(*framesPerSecond)) {
        return 1000.0 / 60.0;
    }
    // Rates below 2, including zero and negative ones, become 1, so the division never gives
    // infinity or a negative interval; 120 gives 8.33 ms.
    const double fps = *framesPerSecond < 2 ? 1 : *framesPerSecond;
    return 1000.0 / fps;
}

bool PerfScript::committed(const std::vector<std::string>& before,
                           const std::vector<std::string>& after) {
    if (after == before) {
        return false;
    }
    std::vector<std::string> a = before;
    std::vector<std::string> b = after;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool PerfScript::removed(const std::optional<std::string>& pulled,
                         const std::vector<std::string>& after) {
    return pulled && std::find(after.begin(), after.end(), *pulled) == after.end();
}

bool PerfScript::refilled(const std::vector<std::string>& before,
                          const std::vector<std::string>& after) {
    return std::any_of(after.begin(), after.end(), [&before](const std::string& id) {
        return std::find(before.begin(), before.end(), id) == before.end();
    });
}

}  // namespace vz
