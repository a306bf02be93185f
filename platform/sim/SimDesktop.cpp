/*
 * Implements the shared desktop: apps are owned in a map by pid, and each element an app registers
 * is stored here under a numeric token so services can find it again by token. Every public call
 * takes the one recursive mutex, so code reached while the lock is held, such as the menu building
 * inside `launch`, can call back into the desktop without deadlock. Terminating an app unregisters
 * its elements' tokens before the app is destroyed. Presses are logged with their menu path and
 * the simulated time.
 */
#include "platform/sim/SimDesktop.hpp"

#include <unistd.h>

#include <algorithm>

namespace vz {

namespace {

// The system menu that heads every menu bar.
void addSystemMenu(SimApp& app) {
    // Every app gets this menu first at launch, so the menus a description lists come after it.
    SimElement& menu = app.addMenu("Apple");
    app.addItem(menu, {.title = "About This Mac"});
    app.addSeparator(menu);
    app.addItem(menu, {.title = "System Settings…"});
    app.addItem(menu, {.title = "App Store…"});
    app.addSeparator(menu);
    SimElement& recent = app.addSubmenu(menu, "Recent Items");
    app.addItem(recent, {.title = "Clear Menu", .identifier = "clearRecentDocuments:"});
    app.addSeparator(menu);
    app.addItem(menu, {.title = "Force Quit…", .key = "\x1B", .modifiers = 2});
    app.addSeparator(menu);
    app.addItem(menu, {.title = "Sleep"});
    app.addItem(menu, {.title = "Restart…"});
    app.addItem(menu, {.title = "Shut Down…"});
    app.addSeparator(menu);
    app.addItem(menu, {.title = "Lock Screen", .key = "q", .modifiers = 4});
    app.addItem(menu, {.title = "Log Out…", .key = "q", .modifiers = 1});
}

// Only these two roles count toward a press path; menus and other containers between them are
// skipped.
bool isMenuEntry(const SimElement& element) {
    auto role = element.text("AXRole");
    return role == "AXMenuItem" || role == "AXMenuBarItem";
}

}  // namespace

// The own pid starts as the real process id; `setOwnPid`, as used for a JSON `self`, can replace
// it.
SimDesktop::SimDesktop() : ownPid_(static_cast<std::int32_t>(::getpid())) {}

SimDesktop::~SimDesktop() = default;

SimApp* SimDesktop::launch(std::int32_t pid, std::optional<std::string> bundleID,
                           std::string name) {
    std::lock_guard lock(mutex_);
    // Pids of 0 or below and pids already in use are refused with null, so each pid maps to at
    // most one app.
    if (pid <= 0 || apps_.contains(pid)) {
        return nullptr;
    }
    auto app =
        std::unique_ptr<SimApp>(new SimApp(*this, pid, std::move(bundleID), std::move(name)));
    SimApp& made = *app;
    apps_.emplace(pid, std::move(app));
    // The system menu is added after the app is stored, while the lock is still held.
    addSystemMenu(made);
    return &made;
}

void SimDesktop::terminate(std::int32_t pid) {
    std::lock_guard lock(mutex_);
    auto found = apps_.find(pid);
    if (found == apps_.end()) {
        return;
    }
    // Tokens are dropped before the app is destroyed, so `element()` returns null for them instead
    // of a pointer to a destroyed element.
    for (const auto& element : found->second->elements_) {
        elements_.erase(element->token());
    }
    apps_.erase(found);
}

SimApp* SimDesktop::app(std::int32_t pid) const {
    std::lock_guard lock(mutex_);
    auto found = apps_.find(pid);
    return found == apps_.end() ? nullptr : found->second.get();
}

SimApp* SimDesktop::appWithBundleID(std::string_view bundleID) const {
    std::lock_guard lock(mutex_);
    // Apps are scanned in pid order and the first match wins; an app without a bundle ID never
    // matches.
    for (const auto& [pid, app] : apps_) {
        if (app->bundleID() == bundleID) {
            return app.get();
        }
    }
    return nullptr;
}

// The pointers come in pid order and stay valid only until their app is terminated.
std::vector<SimApp*> SimDesktop::apps() const {
    std::lock_guard lock(mutex_);
    std::vector<SimApp*> out;
    for (const auto& [pid, app] : apps_) {
        out.push_back(app.get());
    }
    return out;
}

std::int32_t SimDesktop::ownPid() const {
    std::lock_guard lock(mutex_);
    return ownPid_;
}

void SimDesktop::setOwnPid(std::int32_t pid) {
    std::lock_guard lock(mutex_);
    ownPid_ = pid;
}

bool SimDesktop::isTrusted() const {
    std::lock_guard lock(mutex_);
    return trusted_;
}

void SimDesktop::setTrusted(bool trusted) {
    std::lock_guard lock(mutex_);
    trusted_ = trusted;
}

int SimDesktop::promptCount() const {
    std::lock_guard lock(mutex_);
    return prompts_;
}

void SimDesktop::notePrompt() {
    std::lock_guard lock(mutex_);
    ++prompts_;
}

double SimDesktop::time() const {
    std::lock_guard lock(mutex_);
    return time_;
}

void SimDesktop::advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Zero and negative steps are ignored, so the clock never runs backwards.
    if (seconds > 0) {
        time_ += seconds;
    }
}

std::vector<SimPress> SimDesktop::presses() const {
    std::lock_guard lock(mutex_);
    return presses_;
}

void SimDesktop::clearPresses() {
    std::lock_guard lock(mutex_);
    presses_.clear();
}

void SimDesktop::recordPress(const SimElement& element, bool answered) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> path;
    // Walks from the pressed element up to the root, keeping only menu entries. An entry with no
    // title uses its description, and one with neither contributes an empty string.
    for (const SimElement* at = &element; at; at = at->parent()) {
        if (!isMenuEntry(*at)) {
            continue;
        }
        auto title = at->text("AXTitle").value_or("");
        if (title.empty()) {
            title = at->text("AXDescription").value_or("");
        }
        path.push_back(std::move(title));
    }
    // The walk collects the pressed item first, so reversing puts the menu-bar item first. A press
    // on an item inside a submenu records the bar item, then the submenu's item, then the pressed
    // item.
    std::reverse(path.begin(), path.end());
    // `time` is the simulated clock at the moment of recording, not the time the press was
    // requested.
    presses_.push_back(SimPress{.pid = element.app().pid(),
                                .path = std::move(path),
                                .token = element.token(),
                                .answered = answered,
                                .time = time_});
}

SimElement* SimDesktop::element(std::uint64_t token) const {
    std::lock_guard lock(mutex_);
    auto found = elements_.find(token);
    return found == elements_.end() ? nullptr : found->second;
}

std::uint64_t SimDesktop::registerElement(SimElement* element) {
    std::lock_guard lock(mutex_);
    // Tokens start at 1 and only grow, so a token from a terminated app is never reissued to a
    // later element.
    std::uint64_t token = nextToken_++;
    elements_.emplace(token, element);
    return token;
}

}  // namespace vz
