#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/strip/PerfSummary.hpp"

namespace vz {

class PerfRecorder;

// What a perf run writes at its end: the summaries of every recorded series as the report's
// members, and the drop trace's lines as the text beside it. Pure; any thread.
struct PerfReport {
    PerfReport() = delete;

    // The one line a run writes to standard error when any of its files cannot be written (or
    // its settings store cannot be made).
    static constexpr const char* failureMessage = "perftest: could not write output";
    // The line a perf run adds when it does not start because another copy of the program runs.
    static constexpr const char* alreadyRunningMessage =
        "perftest: no report was written; quit the running Vuviduzo first, then start the run "
        "again.";
    // The drop trace's file is the report's path followed by this.
    static constexpr const char* dropSuffix = ".drop.txt";

    // One summary per recorded series, except the slider's time stamps ("slider.event_at",
    // "slider.write_at"), which become their rates ("slider.events_per_s",
    // "slider.writes_per_s", each one sample of the rate) when a rate can be taken; and
    // "main.stall_ms" and "main.stall_ms.press" are always there, all zeros without a stall.
    static std::map<std::string, PerfSummary> summaries(const PerfRecorder& recorder);
    // The lines joined by line feeds, without one after the last; empty for no lines.
    static std::string dropText(const std::vector<std::string>& lines);
};

}  // namespace vz
