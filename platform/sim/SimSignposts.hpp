/*
 * Records profiling marks in memory for tests. Each begin, end and event call appends a Mark under
 * one mutex, and marks() hands back a copy of the list in call order. The enabled flag starts
 * true, is kept under the same mutex and is reported by isEnabled.
 */
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/api/Signposts.hpp"

namespace vz {

// A profiling log that records every mark while enabled, for tests.
class SimSignposts final : public Signposts {
  public:
    // One recorded call; the defaulted == lets tests compare whole mark lists at once.
    struct Mark {
        enum class Kind : std::uint8_t { begin, end, event };
        Kind kind;
        std::string name;
        std::uint64_t id;
        bool operator==(const Mark&) const = default;
    };

    bool isEnabled() const override {
        std::lock_guard lock(mutex_);
        return enabled_;
    }
    void setEnabled(bool enabled) {
        std::lock_guard lock(mutex_);
        enabled_ = enabled;
    }
    void beginInterval(std::string_view name, std::uint64_t id) override {
        add(Mark::Kind::begin, name, id);
    }
    void endInterval(std::string_view name, std::uint64_t id) override {
        add(Mark::Kind::end, name, id);
    }
    // Events carry no id, so they are stored with 0.
    void event(std::string_view name) override { add(Mark::Kind::event, name, 0); }

    std::vector<Mark> marks() const {
        std::lock_guard lock(mutex_);
        return marks_;
    }

  private:
    void add(Mark::Kind kind, std::string_view name, std::uint64_t id) {
        std::lock_guard lock(mutex_);
        marks_.push_back(Mark{kind, std::string(name), id});
    }

    mutable std::mutex mutex_;
    bool enabled_ = true;
    std::vector<Mark> marks_;
};

}  // namespace vz
