#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/Data.hpp"
#include "core/base/Expected.hpp"
#include "core/strip/PerfSummary.hpp"

namespace vz {

// Seconds on the monotonic clock that animations and frame timing use. Every start time handed to
// PerfRecorder::recordSince comes from it.
double perfNow();

// Named series of timing samples, in milliseconds. Keeps nothing unless it is enabled, so that
// recording costs a lock and a flag read in normal use. Safe from any thread.
class PerfRecorder {
  public:
    explicit PerfRecorder(bool enabled = false);
    PerfRecorder(const PerfRecorder&) = delete;
    PerfRecorder& operator=(const PerfRecorder&) = delete;

    // The process-wide recorder, off and empty until the performance test turns it on.
    static PerfRecorder& shared();

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Appends the value to the series when enabled.
    void record(const std::string& name, double value);
    // Records the milliseconds since a perfNow() start.
    void recordSince(const std::string& name, double start);
    // A copy of the series; empty when it does not exist.
    std::vector<double> values(const std::string& name) const;
    // Forgets every series; the switch stays as it is.
    void reset();
    // The summary of every non-empty series.
    std::map<std::string, PerfSummary> summaries() const;

    // The report form: one pretty-printed object with sorted keys, each series holding "max",
    // "n", "p50" and "p95". Fails for a value JSON cannot hold (not finite).
    static Expected<Data, std::string> json(const std::map<std::string, PerfSummary>& summaries);

  private:
    mutable std::mutex lock_;
    std::map<std::string, std::vector<double>, std::less<>> samples_;
    bool enabled_;
};

}  // namespace vz
