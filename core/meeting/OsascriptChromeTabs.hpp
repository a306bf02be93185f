#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/meeting/ChromeTabURLs.hpp"
#include "platform/api/ProcessLauncher.hpp"

namespace vz {

// The tab query through the system's script runner: it runs the runner with one fixed script
// that asks a running Chrome (named by bundle id, never launched) for its active tabs'
// addresses, one per line. A refusal of the automation permission (the runner's error output
// holds -1743 or -1744) is told apart from other failures. The runner's path is injectable;
// where it does not exist the query ends as failed.
class OsascriptChromeTabs final : public ChromeTabURLs {
  public:
    static constexpr std::string_view defaultProgram = "/usr/bin/osascript";
    // The time limit once the detector knows whether Chrome may be automated, and before.
    static constexpr double timeout = 1.0;
    static constexpr double firstTimeout = 30.0;
    // The most either output stream may hold; past it the query fails and the runner is stopped.
    static constexpr std::size_t outputLimit = 1 << 20;

    // The script: ten lines joined by line feeds.
    static std::string_view tabScript();

    explicit OsascriptChromeTabs(std::shared_ptr<ProcessLauncher> launcher,
                                 std::string program = std::string(defaultProgram));

    // `run` on a thread of its own; the outcome goes to `done` there.
    void activeTabURLs(double limit, std::function<void(TabURLOutcome)> done) override;
    // The blocking query: the runner with "-e" and the whole script as one argument, standard
    // input on the null device, both output streams read together within the time limit.
    TabURLOutcome run(double limit) const;

    // The addresses in the script's output: one per line (any line break), blanks around them
    // trimmed, empty lines and lines that are no absolute address skipped, in order.
    static std::vector<std::string> parse(std::string_view text);

  private:
    std::shared_ptr<ProcessLauncher> launcher_;
    std::string program_;
};

}  // namespace vz
