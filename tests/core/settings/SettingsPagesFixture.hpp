#pragma once

// The strip model of the core fixture with a suggestion centre and meeting controls, as the
// settings pages see it, and alerts that wait for the test to answer them.

#include <functional>
#include <memory>
#include <vector>

#include "core/commands/AlertPresenter.hpp"
#include "core/suggestions/SuggestionCenter.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {

// Keeps every alert until the test answers it.
class QuestionsHeld final : public AlertPresenter {
  public:
    struct Asked {
        Alert alert;
        std::function<void(int)> done;
    };
    std::vector<Asked> asked;

    void present(const Alert& alert, std::function<void(int)> done) override {
        asked.push_back({alert, std::move(done)});
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& entry : asked) {
            out.push_back(entry.alert.message);
        }
        return out;
    }
    void answerLast(int response) {
        auto done = std::move(asked.back().done);
        done(response);
    }
};

struct SettingsPagesFixture : StripModelTest {
    SimScreenReader screenReader;
    SuggestionCenter* center = nullptr;
    QuestionsHeld alerts;

    SettingsPagesFixture() { makeModel(dependencies()); }

    void makeModel(StripModel::Dependencies deps) {
        deps.suggestions = [this](Defaults& d, PersistenceQueue& p, bool enabled) {
            auto made = std::make_unique<SuggestionCenter>(d, p, enabled, loop, loop, screenReader);
            center = made.get();
            return made;
        };
        deps.meeting = meetingModel();
        make(std::move(deps));
        center = model->suggest();
    }

    // Records one run of a command from the cheat sheet.
    void recordRun(const std::string& bundleID, const std::string& menu, const std::string& title) {
        center->log.record(item(menu, title), bundleID, UsageSource::search, loop.now());
    }
    void refuse(const std::string& bundleID, std::vector<std::string> path) {
        center->state.modify([&](SuggestState& state) {
            state.never.push_back(UsageItemKey{bundleID, path});
        });
    }
    void setPrefs(const std::function<void(StripPreferences&)>& edit) {
        StripPreferences prefs = model->prefs().get();
        edit(prefs);
        model->setPrefs(prefs);
    }
};

}  // namespace vz::test
