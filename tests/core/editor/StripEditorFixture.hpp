/*
 * Gives the strip editor tests an in-memory source that stands in for the strip model, and a
 * fixture that builds a controller over it. FakeEditorSource holds the app sets, pins and custom
 * actions and answers the controller's reads from them. It records each store replace, hot-key
 * restore, menu read, pick and privacy-pane request so tests can count them. Menu reads are kept
 * with their callbacks until the test answers each through answerRead, so a load finishes only
 * when the test chooses. StripEditorFixture wires the source, a manual loop, a simulated key
 * monitor and a workspace into a controller built by make, and collects its pick panels in panels.
 */
#pragma once

// The strip editor's controller over a strip model in memory: the three stores, the button hot
// keys, menu reads the test answers one by one, and counts of every write.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/base/Signal.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/editor/StripEditorSource.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimWorkspace.hpp"

namespace vz::test {

class FakeEditorSource final : public StripEditorSource {
  public:
    // Tests may write these fields directly to seed state. Doing so publishes nothing, because
    // only setStores and replaceStores emit the change signal.
    AppSetStore sets;
    PinStore pinStore;
    std::vector<CustomAction> actionList;
    ButtonHotKeyStore hotKeys;
    SimProcessEnvironment process;
    StripScreenChoice screen = StripScreenChoice::builtIn;
    StripPosition position = StripPosition::top;

    // Records of the controller's writes. It counts replaceStores calls, keeps each hot-key list
    // passed to restoreButtonHotKeys, and keeps the notice that each restore returns unchanged.
    int replaces = 0;
    std::vector<std::vector<ButtonHotKey>> restores;
    std::optional<std::string> restoreNotice;
    // A menu read still waiting for its answer. answerRead clears done after calling it, so a
    // second answer to the same read is caught.
    struct Read {
        std::string bundleID;
        std::function<void(MenuPickLoad)> done;
    };
    std::vector<Read> reads;
    std::vector<std::pair<std::vector<std::string>, std::string>> picked;
    int privacyPaneOpened = 0;

    const AppSetStore& appSets() const override { return sets; }
    const PinStore& pins() const override { return pinStore; }
    const std::vector<CustomAction>& actions() const override { return actionList; }
    const ButtonHotKeyStore& buttonHotKeys() const override { return hotKeys; }
    // The default hot key is the only reserved one here.
    std::vector<HotKey> reservedHotKeys() const override { return {HotKey::defaultHotKey()}; }
    std::vector<ButtonHotKeyCandidate> hotKeyCandidates() const override {
        return ButtonHotKeyCandidate::all(actionList, pinStore, sets);
    }
    const ProcessEnvironment* processEnvironment() const override { return &process; }
    StripScreenChoice stripScreen() const override { return screen; }
    StripPosition stripPosition() const override { return position; }
    // Every character 7 points wide.
    StripLayout::TextWidth textWidth() const override {
        return [](std::string_view text, const StripMetrics::Font&) {
            return 7.0 * static_cast<double>(text.size());
        };
    }
    // Any non-empty name counts as an existing symbol.
    bool symbolExists(std::string_view name) const override { return !name.empty(); }
    // observers() counts the subscriptions that are still connected, so a test can check the
    // controller lets go of this one.
    Subscription observeStores(std::function<void()> changed) override {
        return storesChanged_.connect(std::move(changed));
    }
    // As the strip model does: each store that differs is published at once.
    void replaceStores(const ArrangeStores& stores) override {
        ++replaces;
        setStores(stores);
    }
    std::optional<std::string> restoreButtonHotKeys(
        const std::vector<ButtonHotKey>& saved) override {
        restores.push_back(saved);
        return restoreNotice;
    }
    void readPickEntries(const std::string& bundleID,
                         std::function<void(MenuPickLoad)> done) override {
        reads.push_back({bundleID, std::move(done)});
    }
    void recordPicked(const std::vector<std::string>& path, const std::string& bundleID) override {
        picked.emplace_back(path, bundleID);
    }
    void openAccessibilityPrivacyPane() override { ++privacyPaneOpened; }

    // A change made elsewhere (another window, an import).
    void setStores(const ArrangeStores& stores) {
        // The comparison is made before the assignments, because afterwards the stores would
        // always compare equal. A replace with identical stores therefore sends no notification.
        const bool changed =
            stores.sets != sets || stores.pins != pinStore || stores.actions != actionList;
        sets = stores.sets;
        pinStore = stores.pins;
        actionList = stores.actions;
        if (changed) {
            storesChanged_.emit();
        }
    }
    ArrangeStores stores() const { return {sets, pinStore, actionList}; }
    void answerRead(std::size_t index, MenuPickLoad load) {
        ASSERT_LT(index, reads.size());
        // std::exchange takes the callback and leaves an empty one behind, so answering the same
        // index twice fails the ASSERT_TRUE below. A failed ASSERT returns only from this helper.
        auto done = std::exchange(reads[index].done, {});
        ASSERT_TRUE(done) << "read " << index << " answered twice";
        done(std::move(load));
    }
    std::size_t observers() const { return storesChanged_.subscriberCount(); }

  private:
    Signal<> storesChanged_;
};

// The panel as the controller sees it.
struct FakePickWindow final : MenuPickWindow {
    std::string appName;
    int shows = 0;
    int closes = 0;
    // Holds the value the inherited closing flag had at the moment close was called.
    bool closingWhenClosed = false;

    void show() override { ++shows; }
    void close() override {
        ++closes;
        closingWhenClosed = closing;
    }
};

inline const std::string appID = "com.example.editor";
inline const EditorScope appScope = EditorScope::app(appID, "Editor");
inline const std::string safariID = "com.apple.Safari";
inline const EditorScope safariScope = EditorScope::app(safariID, "Safari");

inline AppSetItem setItem(const std::string& menu, const std::string& title) {
    // Each item gets a fresh random id, so two items with the same menu and title still differ.
    // The item has one path of menu then title.
    return AppSetItem(UUID::random(), {{menu, title}}, std::nullopt, std::nullopt, std::nullopt);
}

// The path must not be empty. For example, {"Insert","Table","Insert Table"} gives menu "Insert",
// title "Insert Table" and breadcrumb "Insert › Table", which is every element except the last,
// joined.
inline MenuPickEntry pickEntry(std::vector<std::string> path, bool enabled = true) {
    MenuPickEntry entry;
    entry.title = path.back();
    entry.menu = path.front();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        entry.breadcrumb += (i > 0 ? " › " : "") + path[i];
    }
    entry.path = std::move(path);
    entry.enabled = enabled;
    entry.symbol = "command";
    return entry;
}

struct StripEditorFixture : ::testing::Test {
    ManualLoop loop;
    FakeEditorSource source;
    SimLocalKeyMonitor keys;
    std::shared_ptr<SimWorkspace> workspace = std::make_shared<SimWorkspace>();
    std::vector<std::shared_ptr<FakePickWindow>> panels;
    std::optional<double> openScreenWidth;
    std::unique_ptr<StripEditorController> controller;

    // The set is stored before any controller exists, so storing it notifies nobody.
    StripEditorFixture() {
        // The editor's app has a set of two commands.
        source.sets.store(AppSet{appID,
                                 "Editor",
                                 {setItem("Insert", "Insert Table"), setItem("View", "Show Ruler")},
                                 true});
    }

    // Each call replaces the previous controller. Set openScreenWidth before calling to give the
    // controller a fixed maximum width.
    StripEditorController& make(const EditorScope& scope = appScope) {
        StripEditorController::Dependencies deps{
            .model = source,
            .loop = loop,
            .keys = keys,
            .workspace = workspace,
        };
        if (openScreenWidth) {
            // The lambda reads openScreenWidth when it is called, not when make runs.
            deps.maxWidthForOpenScreen = [this](StripScreenChoice, StripPosition) {
                return *openScreenWidth;
            };
        }
        deps.makePickPanel = [this](StripEditorController&, const std::string& appName) {
            auto panel = std::make_shared<FakePickWindow>();
            panel->appName = appName;
            panels.push_back(panel);
            return panel;
        };
        controller = std::make_unique<StripEditorController>(std::move(deps), scope);
        return *controller;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& item : controller->editor->items()) {
            out.push_back(controller->editor->name(item));
        }
        return out;
    }
    UUID idAt(std::size_t index) const { return controller->editor->items().at(index).id; }
    // Gives the last element of each stored item's first path, or nothing when the fixture app has
    // no stored set.
    std::vector<std::string> storedTitles() const {
        std::vector<std::string> out;
        if (auto set = source.sets.set(appID)) {
            for (const auto& item : set->items) {
                out.push_back(item.paths.front().back());
            }
        }
        return out;
    }
    // Loads the app's pick list with these commands.
    void loadPick(std::vector<MenuPickEntry> entries) {
        controller->loadMenuPick();
        source.answerRead(source.reads.size() - 1, MenuPickLoad::loaded(std::move(entries)));
    }
};

}  // namespace vz::test
