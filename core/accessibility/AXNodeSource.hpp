#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/accessibility/AXNodeElement.hpp"
#include "core/accessibility/AXSource.hpp"

namespace vz {

// A source over in-memory node trees, one per process id, for running the menu walk, the press,
// the menu reader and the meeting probes without the desktop. Reads answer from the node's maps;
// a node that `failsReads` answers nothing and refuses presses and writes; a node without its own
// pid is owned by the process its application was asked for. Presses are recorded by node id and
// accepted unless an outcome is set for the node's id. A Boolean the node lists as settable may
// be written: the written value is what later reads answer, and the write is recorded. Copies
// share the trees, the switches and the records, so a copy handed to a reader's queue reports to
// the original. Set the trees, the own process id and the hooks before handing the source to
// another thread.
class AXNodeSource final : public AXSource<AXNodeElement> {
  public:
    AXNodeSource();
    // A source that presents `app` as the application of `pid`.
    AXNodeSource(std::int32_t pid, AXNode app);

    void addApp(std::int32_t pid, AXNode app);
    void setTrusted(bool trusted);
    void setOwnProcessID(std::optional<std::int32_t> pid);
    // The outcome of presses of the nodes with that id.
    void setPressOutcome(const std::string& nodeID, AXPressOutcome outcome);
    // Called before every message to an element (each read and each press) with the node it
    // goes to (null for an element that has gone away), on the calling thread; tests move a
    // fake clock with it, as each message takes time.
    void setMessageHook(std::function<void(const AXNode*)> hook);
    // Called before every message to a node that has a delay, with that delay in seconds, on the
    // calling thread; tests move a fake clock with it.
    void setDelayHook(std::function<void(double)> hook);

    // One write of a Boolean attribute that the node accepted.
    struct BoolWrite {
        std::string nodeID;
        std::string attribute;
        bool value = false;
        bool operator==(const BoolWrite&) const = default;
    };

    // The ids of the pressed nodes, in order (unconfirmed presses included: they take effect).
    std::vector<std::string> presses() const;
    // The accepted Boolean writes, in order.
    std::vector<BoolWrite> writes() const;
    // How many messages were sent.
    std::size_t messageCount() const;

    bool isTrusted() const override;
    AXNodeElement application(std::int32_t pid) const override;
    std::optional<std::int32_t> owner(const AXNodeElement& element) const override;
    std::optional<std::string> string(const AXNodeElement& element,
                                      std::string_view attribute) const override;
    std::optional<bool> boolean(const AXNodeElement& element,
                                std::string_view attribute) const override;
    std::optional<std::int64_t> integer(const AXNodeElement& element,
                                        std::string_view attribute) const override;
    std::optional<AXNodeElement> element(const AXNodeElement& element,
                                         std::string_view attribute) const override;
    std::optional<std::vector<AXNodeElement>> elements(const AXNodeElement& element,
                                                       std::string_view attribute) const override;
    std::optional<std::int64_t> rangeLength(const AXNodeElement& element,
                                            std::string_view attribute) const override;
    bool press(const AXNodeElement& element) const override;
    AXPressOutcome pressOutcome(const AXNodeElement& element) const override;
    std::optional<std::string> url(const AXNodeElement& element,
                                   std::string_view attribute) const override;
    AXSetOutcome setBool(const AXNodeElement& element, std::string_view attribute,
                         bool value) const override;
    std::optional<std::int32_t> ownProcessID() const override;

  private:
    struct State {
        std::map<std::int32_t, std::shared_ptr<const AXNode>> apps;
        std::atomic<bool> trusted{true};
        std::optional<std::int32_t> ownPid;
        std::function<void(const AXNode*)> hook;
        std::function<void(double)> delayHook;
        std::atomic<std::size_t> messages{0};
        mutable std::mutex mutex;  // guards the outcomes, the written values and the records
        std::map<std::string, AXPressOutcome, std::less<>> outcomes;
        std::map<std::pair<const AXNode*, std::string>, bool, std::less<>> written;
        std::vector<std::string> presses;
        std::vector<BoolWrite> writes;
    };

    // The node a message reaches; none when the node is gone, fails reads or trust is missing.
    const AXNode* reach(const AXNodeElement& element) const;

    std::shared_ptr<State> state_;
};

}  // namespace vz
