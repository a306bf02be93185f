#pragma once

// The strip model over the simulated desktop's workspace, a menu reader whose answers the test
// hands out one by one, the manual loop and in-memory defaults.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/meeting/MeetingDetector.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"
#include "tests/support/StripButtons.hpp"

namespace vz::test {

using Items = std::vector<MenuItemInfo>;

// A menu reader that keeps every request until the test answers it.
class HeldReader final : public MenuReading {
  public:
    struct Scan {
        std::int32_t pid;
        ScanDone done;
    };
    struct Press {
        std::int32_t pid;
        std::vector<std::string> path;
        std::optional<ContextAction> action;
        PressDone done;
    };

    bool trusted = true;
    std::optional<MenuTarget> fixed;
    std::vector<Scan> scans;
    std::vector<Press> presses;

    bool isTrusted() const override { return trusted; }
    void scan(std::int32_t pid, ScanDone done) override { scans.push_back({pid, std::move(done)}); }
    void press(std::int32_t pid, std::vector<std::string> path, PressDone done) override {
        presses.push_back({pid, std::move(path), std::nullopt, std::move(done)});
    }
    void pressContext(std::int32_t pid, ContextAction action, PressDone done) override {
        presses.push_back({pid, {}, std::move(action), std::move(done)});
    }
    std::optional<MenuTarget> fixedTarget() const override { return fixed; }

    // Answers the scan request at that index (on the main thread, as the real reader does).
    void answer(std::size_t index, std::optional<Items> items) {
        ASSERT_LT(index, scans.size());
        auto done = std::move(scans[index].done);
        ASSERT_TRUE(done) << "scan " << index << " answered twice";
        done(std::move(items));
    }
    void answerLast(std::optional<Items> items) { answer(scans.size() - 1, std::move(items)); }
    void answerPress(std::size_t index, PressResult result) {
        ASSERT_LT(index, presses.size());
        auto done = std::move(presses[index].done);
        ASSERT_TRUE(done);
        done(result);
    }
};

// Defaults that count the writes of each key (from any thread: the persistence queue writes on
// its own).
class CountingDefaults final : public Defaults {
  public:
    MemoryDefaults inner;

    std::map<std::string, int> writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    int writesOf(const std::string& key) const {
        std::lock_guard lock(mutex_);
        auto it = writes_.find(key);
        return it == writes_.end() ? 0 : it->second;
    }

    const std::string& domainName() const override { return inner.domainName(); }
    std::optional<DefaultsValue> value(const std::string& key) const override {
        return inner.value(key);
    }
    void set(const std::string& key, DefaultsValue value) override {
        count(key);
        inner.set(key, std::move(value));
    }
    void remove(const std::string& key) override {
        count(key);
        inner.remove(key);
    }
    DefaultsValue::Dictionary dictionaryRepresentation() const override {
        return inner.dictionaryRepresentation();
    }
    std::optional<DefaultsValue::Dictionary> persistentDomain(
        const std::string& name) const override {
        return inner.persistentDomain(name);
    }
    void removePersistentDomain(const std::string& name) override {
        inner.removePersistentDomain(name);
    }
    void setPersistentDomain(const DefaultsValue::Dictionary& values,
                             const std::string& name) override {
        inner.setPersistentDomain(values, name);
    }
    void synchronize() override {}

  private:
    void count(const std::string& key) {
        std::lock_guard lock(mutex_);
        ++writes_[key];
    }

    mutable std::mutex mutex_;
    std::map<std::string, int> writes_;
};

inline MenuItemInfo item(const std::string& menu, const std::string& title,
                         std::optional<std::string> key = std::nullopt, int menuIndex = 3) {
    MenuItemInfo::Fields fields;
    fields.title = title;
    fields.menu = menu;
    fields.cmdChar = key;
    fields.hasShortcut = key.has_value();
    fields.menuIndex = menuIndex;
    return MenuItemInfo(fields);
}

// An editor's menus that fill a row.
inline Items editorItems() {
    return {item("File", "Export as PDF…"), item("Insert", "Insert Table"),
            item("Insert", "Insert Chart"), item("View", "Show Ruler"),
            item("Format", "Align Left"),   item("Arrange", "Group Shapes")};
}

inline constexpr std::int32_t ownPid = 100;
inline constexpr std::int32_t editorPid = 501;
inline const std::string editorID = "com.example.editor";
inline constexpr std::int32_t viewerPid = 502;
inline const std::string ownBundleID = "app.vuviduzo.Vuviduzo";

struct StripModelTest : ::testing::Test {
    ManualLoop loop;
    CountingDefaults defaults;
    std::shared_ptr<SimDesktop> desktop = std::make_shared<SimDesktop>();
    std::shared_ptr<SimWorkspaceEvents> workspace = std::make_shared<SimWorkspaceEvents>(desktop);
    std::shared_ptr<HeldReader> reader = std::make_shared<HeldReader>();
    std::unique_ptr<StripModel> model;

    StripModelTest() {
        desktop->setOwnPid(ownPid);
        desktop->launch(ownPid, ownBundleID, "Vuviduzo");
        desktop->launch(editorPid, editorID, "Editor");
        desktop->launch(viewerPid, "com.example.viewer", "Viewer");
        workspace->setFrontmost(editorPid);
    }
    // The reader's unanswered completions hold press jobs that hold the reader: dropping them
    // ends that cycle, so nothing of a case outlives it.
    ~StripModelTest() override {
        model.reset();
        reader->scans.clear();
        reader->presses.clear();
    }

    StripModel::Dependencies dependencies() {
        return StripModel::Dependencies{
            .loop = loop,
            .clock = loop,
            .defaults = defaults,
            .reader = reader,
            .applications = std::make_shared<SimRunningApplications>(desktop),
            .workspace = workspace,
            .ownBundleID = ownBundleID,
        };
    }

    // Meeting controls over the simulated desktop, where no meeting app runs.
    std::unique_ptr<MeetingModel> meetingModel() {
        return std::make_unique<MeetingModel>(MeetingModel::Dependencies{
            loop, loop, workspace, nullptr,
            std::make_unique<MeetingDetector>(std::make_shared<SimAccessibility>(desktop), ownPid,
                                              nullptr, loop)});
    }

    StripModel& make() { return make(dependencies()); }
    StripModel& make(StripModel::Dependencies deps) {
        model = std::make_unique<StripModel>(std::move(deps));
        return *model;
    }

    // Shows the strip and answers the scan that showing asks for.
    void showWith(const Items& items) {
        model->setVisible(true);
        ASSERT_FALSE(reader->scans.empty());
        reader->answerLast(items);
    }
};

}  // namespace vz::test

namespace vz::test {

// A context probe whose answers the test hands out.
struct HeldProbe {
    struct Request {
        std::int32_t pid;
        std::optional<std::string> bundleID;
        std::function<void(StripContext)> done;
    };
    std::vector<Request> requests;

    StripModel::ContextProbeFunction function() {
        return [this](std::int32_t pid, std::optional<std::string> bundleID,
                      std::function<void(StripContext)> done) {
            requests.push_back({pid, std::move(bundleID), std::move(done)});
        };
    }
    void answer(std::size_t index, StripContext context) {
        ASSERT_LT(index, requests.size());
        auto done = std::move(requests[index].done);
        ASSERT_TRUE(done);
        done(context);
    }
    void answerLast(StripContext context) { answer(requests.size() - 1, context); }
};

// A custom command shown on the strip of every app (or of one).
inline CustomAction customCommand(const std::string& name,
                                  std::optional<std::string> bundleID = std::nullopt) {
    return CustomAction(UUID::nameBased(name), name, "link", CustomActionKind::url,
                        "https://example.com/" + name, std::move(bundleID), true);
}

// The editor's menus with commands that context buttons use.
inline Items writerItems() {
    Items items = editorItems();
    items.push_back(item("Format", "Bold"));
    items.push_back(item("Format", "Italic"));
    items.push_back(item("Edit", "Look Up"));
    items.push_back(item("Edit", "Translate"));
    return items;
}

}  // namespace vz::test
