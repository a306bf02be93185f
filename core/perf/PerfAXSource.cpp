/*
 * Serves a fixed synthetic menu tree as an accessibility source for perf runs. The constructor
 * builds the tree once and stores it in a Shared block, together with the recorder, hooks, press
 * counter and mutex; copies of the source point at that same block. Attribute reads go to an
 * AXNodeSource over the tree, and every pid maps to the same root. Both press entry points go
 * through pressOnce. It takes a press index under the lock, records whether the press ran on the
 * main thread, and sleeps the scripted latency for that index.
 */
#include "core/perf/PerfAXSource.hpp"

#include <chrono>
#include <thread>

#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfTestConfig.hpp"

namespace vz {

namespace {

// The menus of the synthetic app: title, then each item with its Command key (empty: none).
struct MenuSpec {
    const char* title;
    std::vector<std::pair<const char*, const char*>> items;
};

const std::vector<MenuSpec>& menuSpecs() {
    // Built on first use and kept for the process's life.
    static const std::vector<MenuSpec> specs{
        {"Apple", {{"About This Mac", ""}}},
        {"File",
         {{"New Window", "N"},
          {"New Tab", "T"},
          {"Open\u2026", "O"},
          {"Save", "S"},
          {"Export\u2026", ""},
          {"Print\u2026", "P"}}},
        {"Edit", {{"Undo", "Z"}, {"Copy", "C"}, {"Paste", "V"}, {"Find\u2026", "F"}}},
        {"View", {{"Show Sidebar", ""}, {"Zoom In", "+"}, {"Zoom Out", "-"}}},
        {"Format", {{"Bold", "B"}, {"Italic", "I"}, {"Underline", "U"}}},
    };
    return specs;
}

}  // namespace

PerfAXSource::PerfAXSource(PerfRecorder& recorder, Hooks hooks)
    : shared_(std::make_shared<Shared>()) {
    shared_->root = std::make_shared<const AXNode>(application());
    shared_->recorder = &recorder;
    // Without a sleep hook, a press blocks the calling thread for the given seconds, so each press
    // really takes its latency.
    if (!hooks.sleep) {
        hooks.sleep = [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        };
    }
    shared_->hooks = std::move(hooks);
}

AXNode PerfAXSource::application() {
    std::vector<AXNode> menus;
    for (const MenuSpec& shape : menuSpecs()) {
        std::vector<AXNode> items;
        for (const auto& [title, key] : shape.items) {
            std::optional<std::string> cmdChar;
            // An empty key string means no Command character; "N" becomes cmdChar "N".
            if (*key != '\0') {
                cmdChar = key;
            }
            // Modifiers 0: Command alone.
            items.push_back(AXNode::item(title, true, cmdChar, 0));
        }
        menus.push_back(AXNode::menu(shape.title, std::move(items)));
    }
    return AXNode::app(std::move(menus));
}

int PerfAXSource::presses() const {
    std::lock_guard lock(shared_->lock);
    return shared_->presses;
}

AXNodeElement PerfAXSource::application(std::int32_t pid) const {
    // Every pid gets the same root node, tagged with the pid asked about, which owner returns
    // unchanged.
    return AXNodeElement{shared_->root.get(), pid};
}

std::optional<std::int32_t> PerfAXSource::owner(const AXNodeElement& element) const {
    return element.pid;
}

std::optional<std::string> PerfAXSource::string(const AXNodeElement& element,
                                                std::string_view attribute) const {
    // Each read is answered by the AXNodeSource in Shared from the element's node.
    return shared_->reads.string(element, attribute);
}

std::optional<bool> PerfAXSource::boolean(const AXNodeElement& element,
                                          std::string_view attribute) const {
    return shared_->reads.boolean(element, attribute);
}

std::optional<std::int64_t> PerfAXSource::integer(const AXNodeElement& element,
                                                  std::string_view attribute) const {
    return shared_->reads.integer(element, attribute);
}

std::optional<AXNodeElement> PerfAXSource::element(const AXNodeElement& element,
                                                   std::string_view attribute) const {
    return shared_->reads.element(element, attribute);
}

std::optional<std::vector<AXNodeElement>> PerfAXSource::elements(const AXNodeElement& element,
                                                                 std::string_view attribute) const {
    return shared_->reads.elements(element, attribute);
}

std::optional<std::int64_t> PerfAXSource::rangeLength(const AXNodeElement& element,
                                                      std::string_view attribute) const {
    return shared_->reads.rangeLength(element, attribute);
}

bool PerfAXSource::press(const AXNodeElement&) const {
    // Every press succeeds once its latency has been slept out.
    pressOnce();
    return true;
}

AXPressOutcome PerfAXSource::pressOutcome(const AXNodeElement&) const {
    pressOnce();
    return AXPressOutcome::accepted;
}

std::optional<std::string> PerfAXSource::url(const AXNodeElement&, std::string_view) const {
    // No element of the synthetic tree has a URL.
    return std::nullopt;
}

AXSetOutcome PerfAXSource::setBool(const AXNodeElement&, std::string_view, bool) const {
    // Writes are refused, so the tree never changes.
    return AXSetOutcome::failed;
}

void PerfAXSource::pressOnce() const {
    int index = 0;
    {
        std::lock_guard lock(shared_->lock);
        // Post-increment under the lock: the first press across all copies gets index 0 and the
        // next gets 1, so latencies follow press order.
        index = shared_->presses++;
    }
    // A missing isMainThread hook counts as off the main thread and records 0.
    const bool onMain = shared_->hooks.isMainThread && shared_->hooks.isMainThread();
    shared_->recorder->record("press.ax_ran_on_main", onMain ? 1 : 0);
    // Outside the lock, so that presses on other threads do not wait for this one.
    shared_->hooks.sleep(PerfTestConfig::mockPressLatency(index));
}

}  // namespace vz
