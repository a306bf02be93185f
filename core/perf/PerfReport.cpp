/*
 * Turns a recorder's samples into the report's summaries and joins the drop-trace lines into the
 * report's text.
 */
#include "core/perf/PerfReport.hpp"

#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfStats.hpp"

namespace vz {

std::map<std::string, PerfSummary> PerfReport::summaries(const PerfRecorder& recorder) {
    std::map<std::string, PerfSummary> out = recorder.summaries();
    static const std::pair<const char*, const char*> rates[] = {
        {"slider.event_at", "slider.events_per_s"},
        {"slider.write_at", "slider.writes_per_s"},
    };
    // Raw timestamp series are left out of the report; only the rates derived from them appear.
    for (const auto& [stamps, rate] : rates) {
        out.erase(stamps);
    }
    for (const auto& [stamps, rate] : rates) {
        // A rate becomes a summary with the rate in each of its first three fields and 1 in the
        // last; a series with no rate gets no entry.
        if (auto perSecond = PerfStats::ratePerSecond(recorder.values(stamps))) {
            out[rate] = PerfSummary{*perSecond, *perSecond, *perSecond, 1};
        }
    }
    // try_emplace keeps recorded stalls and adds a zero summary only for a stall metric with no
    // samples, so both always appear.
    for (const char* stall : {"main.stall_ms", "main.stall_ms.press"}) {
        out.try_emplace(stall, PerfSummary{0, 0, 0, 0});
    }
    return out;
}

std::string PerfReport::dropText(const std::vector<std::string>& lines) {
    std::string text;
    // Lines are joined by newlines with none after the last; no lines give an empty string.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return text;
}

}  // namespace vz
