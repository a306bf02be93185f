#pragma once

// An accessibility bus in memory: apps with object trees shaped as GTK and Qt expose their menus,
// switches for the bus's and the apps' failures, and a record of what was asked.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/AtspiConstants.hpp"
#include "platform/desktop/AtspiTransport.hpp"

namespace vz::test {

struct FakeObject {
    std::int64_t role = atspi::roleMenuItem;
    std::string name{};
    std::string description{};
    std::uint64_t states = (1ULL << atspi::stateEnabled) | (1ULL << atspi::stateVisible);
    std::string keyBinding{};
    // The address of the document a web page's object shows.
    std::string address{};
    std::vector<std::string> children{};
    // Failure switches: every call on the object times out, or finds it gone.
    bool timesOut = false;
    bool vanished = false;
    // Only its children are not answered in time.
    bool childrenTimeOut = false;
    // What its default action answers, and whether the app answers it in time.
    bool acceptsAction = true;
    bool actionTimesOut = false;
    // Where it is drawn; none for an object that does not say (the call finds no such method).
    std::optional<AtspiBox> extents{};
};

class FakeAtspiBus final : public AtspiTransport {
  public:
    struct App {
        std::int32_t pid;
        std::map<std::string, FakeObject> objects;  // by path; the root is atspi::rootPath
        // Whether it answers the question for its focused objects itself (GTK does, Qt not).
        bool answersFocus = false;
    };

    bool reachable = true;
    std::optional<bool> enabled = true;
    bool enableWorks = true;
    std::map<std::string, App> apps;  // by connection name
    // What was asked.
    int batches = 0;
    int calls = 0;
    std::map<AtspiCall::Kind, int> callsByKind;
    std::vector<std::string> actions;  // paths whose action ran
    // What an app does when an action of one of its objects runs (by connection and path).
    std::function<void(FakeAtspiBus&, const std::string& bus, const std::string& path)> afterAction;
    int reachabilityChecks = 0;

    bool isReachable() override {
        ++reachabilityChecks;
        return reachable;
    }
    std::optional<bool> isEnabled() override { return enabled; }
    bool enable() override {
        if (enableWorks) {
            enabled = true;
        }
        return enableWorks;
    }

    std::vector<AtspiReply> call(std::span<const AtspiCall> asked, float /*timeout*/) override {
        if (!asked.empty()) {
            ++batches;
        }
        std::vector<AtspiReply> out;
        for (const AtspiCall& c : asked) {
            ++calls;
            ++callsByKind[c.kind];
            out.push_back(answer(c));
        }
        return out;
    }

    FakeObject* object(const std::string& bus, const std::string& path) {
        auto app = apps.find(bus);
        if (app == apps.end()) {
            return nullptr;
        }
        auto found = app->second.objects.find(path);
        return found == app->second.objects.end() ? nullptr : &found->second;
    }

  private:
    void focusedBelow(const std::string& bus, const FakeObject& parent,
                      std::vector<AtspiRef>& found) {
        for (const std::string& path : parent.children) {
            const FakeObject* child = object(bus, path);
            if (!child || found.size() >= static_cast<std::size_t>(AtspiCall::maxFocusedObjects)) {
                continue;
            }
            if ((child->states >> atspi::stateFocused) & 1U) {
                found.push_back({bus, path});
            }
            focusedBelow(bus, *child, found);
        }
    }

    AtspiReply answer(const AtspiCall& c) {
        if (!reachable) {
            return AtspiFailure::unreachable;
        }
        if (c.kind == AtspiCall::Kind::applications) {
            std::vector<AtspiRef> list;
            for (const auto& [bus, app] : apps) {
                list.push_back({bus, atspi::rootPath});
            }
            return list;
        }
        if (c.kind == AtspiCall::Kind::processID) {
            auto app = apps.find(c.target.bus);
            if (app == apps.end()) {
                return AtspiFailure::vanished;
            }
            return static_cast<std::int64_t>(app->second.pid);
        }
        FakeObject* o = object(c.target.bus, c.target.path);
        if (!o || o->vanished) {
            return AtspiFailure::vanished;
        }
        if (o->timesOut) {
            return AtspiFailure::timedOut;
        }
        switch (c.kind) {
            case AtspiCall::Kind::children: {
                if (o->childrenTimeOut) {
                    return AtspiFailure::timedOut;
                }
                std::vector<AtspiRef> list;
                for (const std::string& child : o->children) {
                    list.push_back({c.target.bus, child});
                }
                return list;
            }
            case AtspiCall::Kind::role:
                return o->role;
            case AtspiCall::Kind::name:
                return o->name;
            case AtspiCall::Kind::description:
                return o->description;
            case AtspiCall::Kind::states:
                return o->states;
            case AtspiCall::Kind::childCount:
                return static_cast<std::int64_t>(o->children.size());
            case AtspiCall::Kind::keyBinding:
                return o->keyBinding;
            case AtspiCall::Kind::documentAddress:
                return o->address;
            case AtspiCall::Kind::extents:
                if (!o->extents) {
                    return AtspiFailure::vanished;
                }
                return *o->extents;
            case AtspiCall::Kind::focusedObjects: {
                if (!apps.at(c.target.bus).answersFocus) {
                    return AtspiFailure::vanished;
                }
                std::vector<AtspiRef> found;
                focusedBelow(c.target.bus, *o, found);
                return found;
            }
            case AtspiCall::Kind::doAction:
                actions.push_back(c.target.path);
                if (o->actionTimesOut) {
                    return AtspiFailure::timedOut;
                }
                if (o->acceptsAction && afterAction) {
                    afterAction(*this, c.target.bus, c.target.path);
                }
                return o->acceptsAction;
            default:
                return AtspiFailure::refused;
        }
    }
};

// Builds one app's objects: a frame with a menu bar, in GTK's shape (items of a menu are its
// children) or Qt's (an item holds a popup menu that holds the items).
class FakeAppBuilder {
  public:
    enum class Toolkit { gtk, qt };

    FakeAppBuilder(Toolkit toolkit, std::string appName) : toolkit_(toolkit) {
        app_.objects[atspi::rootPath] = FakeObject{.role = 75, .name = std::move(appName)};
        frame_ = add(atspi::rootPath, {.role = atspi::roleFrame, .name = "Untitled - Editor"});
        // GTK keeps the menu bar in a filler; Qt puts it on the frame.
        const std::string holder =
            toolkit == Toolkit::gtk ? add(frame_, {.role = atspi::roleFiller}) : frame_;
        add(frame_, {.role = atspi::rolePanel, .name = "Document"});
        bar_ = add(holder, {.role = atspi::roleMenuBar});
    }

    // A top-level menu; answers the path to add its items to.
    std::string menu(const std::string& title) { return submenu(bar_, title); }

    // A submenu entry in `menu`; answers the path to add its items to.
    std::string submenu(const std::string& menu, const std::string& title) {
        if (toolkit_ == Toolkit::gtk) {
            return add(menu, {.role = atspi::roleMenu, .name = title});
        }
        const std::string item = add(menu, {.role = atspi::roleMenuItem,
                                            .name = title,
                                            .keyBinding = "Alt+" + title.substr(0, 1)});
        return add(item, {.role = atspi::rolePopupMenu});
    }

    std::string item(const std::string& menu, const std::string& title,
                     const std::string& keyBinding = "", FakeObject extra = {}) {
        extra.name = title;
        extra.keyBinding = keyBinding;
        return add(menu, std::move(extra));
    }

    void separator(const std::string& menu) { add(menu, {.role = atspi::roleSeparator}); }

    std::string add(const std::string& parent, FakeObject object) {
        const std::string path = "/org/a11y/atspi/accessible/" + std::to_string(++counter_);
        app_.objects[parent].children.push_back(path);
        app_.objects[path] = std::move(object);
        return path;
    }

    FakeAtspiBus::App build(std::int32_t pid) {
        app_.pid = pid;
        return app_;
    }

    const std::string& frame() const { return frame_; }
    const std::string& bar() const { return bar_; }

  private:
    Toolkit toolkit_;
    FakeAtspiBus::App app_{0, {}};
    std::string frame_;
    std::string bar_;
    int counter_ = 0;
};

}  // namespace vz::test
