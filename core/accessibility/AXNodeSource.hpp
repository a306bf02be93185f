#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/accessibility/AXNodeElement.hpp"
#include "core/accessibility/AXSource.hpp"

namespace vz {

// A source over in-memory node trees, one per process id, for running the menu walk, the press
// and the menu reader without the desktop. Reads answer from the node's maps; a node that
// `failsReads` answers nothing and refuses presses; a node without its own pid is owned by the
// process its application was asked for. Presses are recorded by node id and accepted unless an
// outcome is set for the node's id. Copies share the trees, the switches and the record, so a
// copy handed to a reader's queue reports to the original. Set the trees, the own process id
// and the message hook before handing the source to another thread.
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

    // The ids of the pressed nodes, in order (unconfirmed presses included: they take effect).
    std::vector<std::string> presses() const;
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
    std::optional<std::int32_t> ownProcessID() const override;

  private:
    struct State {
        std::map<std::int32_t, std::shared_ptr<const AXNode>> apps;
        std::atomic<bool> trusted{true};
        std::optional<std::int32_t> ownPid;
        std::function<void(const AXNode*)> hook;
        std::atomic<std::size_t> messages{0};
        mutable std::mutex mutex;  // guards the outcomes and the record
        std::map<std::string, AXPressOutcome, std::less<>> outcomes;
        std::vector<std::string> presses;
    };

    // The node a message reaches; none when the node is gone, fails reads or trust is missing.
    const AXNode* reach(const AXNodeElement& element) const;

    std::shared_ptr<State> state_;
};

}  // namespace vz
