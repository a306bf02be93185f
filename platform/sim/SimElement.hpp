#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/api/Accessibility.hpp"

namespace vz {

class SimApp;
class SimDesktop;

// One interface element of a simulated app: typed attributes by their platform names ("AXRole",
// "AXTitle", "AXEnabled", ...), attributes that name other elements, children, the actions it
// performs and the failure switches that tests set. Elements belong to their app and live as
// long as it runs. Every setter takes the desktop's lock, so a test may flip a switch while
// another thread reads the desktop.
class SimElement {
  public:
    // A stored attribute: a plain value, one element, or a list of elements.
    using Stored = std::variant<AXAttributeValue, SimElement*, std::vector<SimElement*>>;

    SimElement(const SimElement&) = delete;
    SimElement& operator=(const SimElement&) = delete;

    std::uint64_t token() const { return token_; }
    SimApp& app() const { return app_; }
    // The process that reports owning the element: its app's, unless set otherwise.
    std::int32_t ownerPid() const;
    SimElement* parent() const { return parent_; }
    const std::vector<SimElement*>& children() const { return children_; }

    // A text attribute as stored; none when absent or not a text.
    std::optional<std::string> text(std::string_view attribute) const;
    const Stored* find(std::string_view attribute) const;
    bool performs(std::string_view action) const { return actions_.contains(action); }
    bool isSettable(std::string_view attribute) const { return settable_.contains(attribute); }

    // Makes a child with the given "AXRole", appended to the children.
    SimElement& addChild(std::string role);
    void set(std::string attribute, AXAttributeValue value);
    void setText(std::string attribute, std::string value);
    void setBool(std::string attribute, bool value);
    void setNumber(std::string attribute, double value);
    void setElement(std::string attribute, SimElement& element);
    void setElements(std::string attribute, std::vector<SimElement*> elements);
    void remove(std::string_view attribute);
    // Lets clients write the attribute.
    void setSettable(std::string attribute, bool settable);
    void addAction(std::string action);
    void removeAction(std::string_view action);

    // Failure switches.
    // Seconds each message to this element takes; none uses the app's delay.
    void setDelay(std::optional<double> seconds);
    std::optional<double> delay() const { return delay_; }
    // Seconds performing an action takes (an app that handles a press slowly); none uses the
    // message delay.
    void setActionDelay(std::optional<double> seconds);
    std::optional<double> actionDelay() const { return actionDelay_; }
    // Every read fails.
    void setFailsReads(bool fails);
    bool failsReads() const { return failsReads_; }
    // Every action fails (the app refuses it).
    void setRefusesActions(bool refuses);
    bool refusesActions() const { return refusesActions_; }
    // Reports another process as its owner, as an element borrowed from another app does.
    void setOwnerPid(std::optional<std::int32_t> pid);

    // Values the element takes when a press of it takes effect, swapping with the ones it has
    // (a "Mute Audio" item that then offers "Unmute Audio", and back on the next press).
    // Attributes the element lacks are left alone.
    void setPressToggle(std::map<std::string, AXAttributeValue, std::less<>> values);
    // Swaps in the toggle values; the desktop calls it for each press that took effect.
    void toggle();

  private:
    friend class SimApp;
    SimElement(SimApp& app, std::uint64_t token, SimElement* parent);

    SimDesktop& desktop() const;

    SimApp& app_;
    std::uint64_t token_;
    SimElement* parent_;
    std::vector<SimElement*> children_;
    std::map<std::string, Stored, std::less<>> attributes_;
    std::set<std::string, std::less<>> actions_;
    std::set<std::string, std::less<>> settable_;
    std::optional<double> delay_;
    std::optional<double> actionDelay_;
    bool failsReads_ = false;
    bool refusesActions_ = false;
    std::optional<std::int32_t> ownerPid_;
    std::map<std::string, AXAttributeValue, std::less<>> pressToggle_;
};

}  // namespace vz
