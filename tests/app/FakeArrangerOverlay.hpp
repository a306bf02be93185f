#pragma once

// The arranger's layer of button pictures, standing in for the painted one: it records what it is
// asked, and the test ends a motion by hand.

#include <functional>
#include <optional>
#include <vector>

#include "app/StripArrangerOverlay.hpp"

namespace vz::test {

struct FakeOverlay final : StripArrangerOverlay {
    bool canBegin = true;
    bool active = false;
    int begun = 0;
    std::vector<std::vector<double>> reflows;
    std::vector<bool> outside;
    std::optional<double> landing;
    bool removing = false;
    std::function<void()> completion;
    int finished = 0;

    bool begin(const std::vector<Rect>&, int, bool) override {
        ++begun;
        active = canBegin;
        return canBegin;
    }
    void moveLifted(double) override {}
    void setOutside(bool value) override { outside.push_back(value); }
    void reflow(const std::vector<double>& offsets) override { reflows.push_back(offsets); }
    void remove(std::function<void()> done) override {
        removing = true;
        completion = std::move(done);
    }
    void settle(double offset, std::function<void()> done) override {
        landing = offset;
        completion = std::move(done);
    }
    void finish() override {
        ++finished;
        active = false;
        completion = nullptr;
    }
    bool isActive() const override { return active; }

    void endMotion() {
        auto done = std::move(completion);
        completion = nullptr;
        if (done) {
            done();
        }
    }
};

}  // namespace vz::test
