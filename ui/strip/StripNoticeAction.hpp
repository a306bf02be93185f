#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vz {

// The small button at the end of a notice: its title and what it does.
struct StripNoticeAction {
    std::string title;
    std::function<void()> run;

    StripNoticeAction(std::string title, std::function<void()> run)
        : title(std::move(title)), run(std::move(run)) {}
};

}  // namespace vz
