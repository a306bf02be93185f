#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/api/Accessibility.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/desktop/AtspiConnections.hpp"
#include "platform/desktop/AtspiTransport.hpp"
#include "platform/desktop/AtspiTrustWatch.hpp"

namespace vz {

// The accessibility interface over the desktop's accessibility bus, in the home platform's shape.
//
// Each application element made by createApplication() starts a snapshot of that app: what is
// read below it is read once, from the bus, and kept, so that the menu walk's many reads of one
// menu cost one round trip. Opening a top-level menu reads its whole submenu tree (to the walk's
// depth) level by level, every call of a level sent at once; a deeper or skipped menu is read
// when it is asked for. A fresh application element reads afresh; only presses always go to the
// app.
//
// The app's menu bar comes out as the home platform's: an empty system menu at index 0, a menu
// titled with the app's name at index 1, then the app's own menus, each a menu-bar item whose one
// child is the menu holding its items. Separators have empty titles; items a toolkit reports as
// hidden are left out; key bindings become key equivalents (AtspiKeyBinding); checked items carry
// the mark "✓". Presses perform the item's default action.
//
// While the app shows a modal window (a dialog that takes all of its input until it is closed),
// a person cannot reach its menus, and nothing of them is pressed here either; they are still
// read as the app has them. The toolkit says so on the bus (GTK and LibreOffice mark the dialog
// modal); for toolkits that do not (Qt), the window system is asked (setModalWindows).
//
// Presses go to the menu bar a person clicks: an app may list a second copy of its menus on the
// bus, with no room on the screen (LibreOffice's own beside the one it draws); when the bar read
// has no area on the screen and its window holds one that does, the item of the same titles on
// that one is pressed, as long as it reads enabled.
//
// Trust: the accessibility bus answers and the session's accessibility support is on. Asking with
// the prompt switches that support on and says so. With a trust watch (watchTrust) both answer at
// once from what the watch last learned, and the prompt's switch is set asynchronously: the
// program's main thread asks them, and never waits on the bus.
class AtspiAccessibility final : public Accessibility {
  public:
    struct Limits {
        // Elements one snapshot reads ahead of the walk; past it menus are read as asked for.
        std::size_t readAheadElements = 1600;
        // Seconds after its start that a snapshot stops reading ahead.
        double readAheadSeconds = 1.0;
        // Menu levels read ahead below a top-level menu.
        int menuLevels = 3;
        // Snapshots kept; elements of older ones answer invalidUIElement.
        std::size_t keptSnapshots = 32;
    };

    // `applications` names the apps (the title of the index-1 menu); without it the name the app
    // gives the accessibility bus is used.
    AtspiAccessibility(std::shared_ptr<AtspiTransport> transport,
                       std::shared_ptr<const RunningApplications> applications = nullptr);
    AtspiAccessibility(std::shared_ptr<AtspiTransport> transport,
                       std::shared_ptr<const RunningApplications> applications, Limits limits);
    ~AtspiAccessibility() override;

    bool isProcessTrusted() const override;
    bool isProcessTrustedWithOptions(bool prompt) override;
    AXUIElement createApplication(std::int32_t pid) override;
    Expected<void, AXError> setMessagingTimeout(const AXUIElement& element, float seconds) override;
    Expected<std::int32_t, AXError> getPid(const AXUIElement& element) const override;
    Expected<std::optional<AXAttributeValue>, AXError> copyAttributeValue(
        const AXUIElement& element, std::string_view attribute) override;
    Expected<void, AXError> setAttributeValue(const AXUIElement& element,
                                              std::string_view attribute,
                                              const AXAttributeValue& value) override;
    Expected<void, AXError> performAction(const AXUIElement& element,
                                          std::string_view action) override;

    // What the last prompt did, as a sentence for the person using the program; none before.
    std::optional<std::string> lastPromptNotice() const;
    // Answers trust from `watch` from now on (set once, before the first question).
    void watchTrust(std::shared_ptr<AtspiTrustWatch> watch);
    // The watch trust is answered from; null when there is none.
    std::shared_ptr<AtspiTrustWatch> trustWatch() const;

    // A press through the bus can leave an app's menu bar holding the keyboard, or the submenu
    // the pressed item sits in open (LibreOffice does both): the letters typed next open its
    // menus or run their items by their mnemonics. So for a moment after each accepted press the
    // app's focus is watched, and while it stays in the bar or a menu `close` is called with the
    // app's process to close one level of its menus as a person would (Escape to the app in
    // front). Without a closer nothing is watched.
    struct MenuSettle {
        int checks = 8;
        std::chrono::milliseconds interval{100};
    };
    // The most Escapes one watch sends: a submenu two levels down, its menu and the bar.
    static constexpr int maxMenuCloses = 4;
    void setMenuCloser(std::function<void(std::int32_t pid)> close, MenuSettle settle);
    void setMenuCloser(std::function<void(std::int32_t pid)> close);
    // Waits until the watch after the last press is over.
    void waitForMenusSettled();

    // Asks the window system whether the process shows a modal window; for the apps whose
    // toolkit does not say so on the bus. Called on the threads that read the menus.
    void setModalWindows(std::function<bool(std::int32_t pid)> shows);
    // Whether the process shows a modal window now, which keeps its menus out of reach. Waits on
    // the bus: never on the program's main thread.
    bool showsModalWindow(std::int32_t pid, float timeout);

    // The messaging time limit of an element whose limit was never set, in seconds.
    static constexpr float defaultTimeout = 6.0f;
    // The longest title, description, key binding or app name kept, in bytes of UTF-8: far
    // beyond any menu's, so that an app's text of any length costs no more than that to keep,
    // screen and draw. Longer texts are cut at a character's start.
    static constexpr std::size_t maxTextBytes = 512;
    static std::string bounded(std::string_view text);

  private:
    struct Node;
    struct Snapshot;
    struct Place {
        Snapshot* snapshot;
        std::uint32_t index;
    };

    Expected<Place, AXError> place(const AXUIElement& element);
    AXUIElement reference(const Snapshot& snapshot, std::uint32_t index) const;

    Expected<std::optional<AXAttributeValue>, AXError> applicationAttribute(
        Snapshot& snapshot, std::string_view attribute, float timeout);
    Expected<std::optional<AXAttributeValue>, AXError> entryAttribute(Snapshot& snapshot,
                                                                      std::uint32_t index,
                                                                      std::string_view attribute);
    Expected<std::optional<AXAttributeValue>, AXError> submenuChildren(Snapshot& snapshot,
                                                                       std::uint32_t index,
                                                                       float timeout);

    // Reads the app's windows (once per snapshot).
    std::optional<AtspiFailure> readWindows(Snapshot& snapshot, float timeout);
    // Finds the menu bar of the active window, else of the first window that has one.
    void findMenuBar(Snapshot& snapshot, float timeout);
    // Whether the app shows a modal window, which keeps its menus out of reach (once per
    // snapshot).
    bool isBlocked(Snapshot& snapshot, float timeout);
    // The bar a person clicks when it is not the one read: another in the same window, with
    // room on the screen, where the bar read has none (once per snapshot); `none` otherwise.
    std::uint32_t clickedBar(Snapshot& snapshot, float timeout);
    // Reads the children of the given nodes and what is needed of each child, then goes on
    // below them for as many menu levels as each asks.
    enum class Reading { menus, search };
    void expand(Snapshot& snapshot, std::vector<std::pair<std::uint32_t, int>> frontier,
                Reading reading, float timeout);
    bool mayReadAhead(const Snapshot& snapshot) const;

    std::shared_ptr<AtspiTransport> transport_;
    std::shared_ptr<const RunningApplications> applications_;
    Limits limits_;

    mutable std::mutex mutex_;
    std::uint32_t nextSerial_ = 0;
    std::unordered_map<std::uint32_t, std::unique_ptr<Snapshot>> snapshots_;
    std::deque<std::uint32_t> order_;
    // Connections on the bus and their processes, as last seen.
    AtspiConnections connections_;
    // The trust watch and the last prompt's notice, shared with the watch's answers.
    struct Trust;
    static std::shared_ptr<Trust> makeTrust();
    std::shared_ptr<Trust> trust_;

    // The objects from the top of the walk down to the entry at `index`, each with the title and
    // role it was read with.
    struct MenuStep {
        AtspiRef ref;
        std::string name;
        std::int64_t role = -1;
    };
    static std::vector<MenuStep> stepsTo(const Snapshot& snapshot, std::uint32_t index);
    // The objects from the clicked bar down to the item of the same titles as the entry at
    // `index`, when there is such an item and it reads enabled.
    std::optional<std::vector<MenuStep>> clickedItem(Snapshot& snapshot, std::uint32_t index,
                                                     float timeout);
    // The object to press for the item at the end of `steps`: the one read, when it still stands
    // for the same item; else the item of its title and role in its menu as the menu is now
    // (found the same way again where the menus above it were made anew); none when there is no
    // such item. Asked right before a press: an app may make a menu anew after the walk read it
    // (LibreOffice does each time a submenu opens), and an object that has gone or now stands
    // for another item must not be pressed.
    static std::optional<AtspiRef> currentItem(AtspiTransport& transport,
                                               const std::vector<MenuStep>& steps, float timeout);

    // Watches the app on `bus` after a press of the item at the end of `steps`, made while the
    // app had `windows` (see setMenuCloser), off the caller's thread.
    void settleMenus(std::vector<MenuStep> steps, std::vector<std::string> windows,
                     std::int32_t pid);
    std::function<void(std::int32_t)> closeMenus_;
    MenuSettle settle_;
    std::future<void> settling_;
    std::function<bool(std::int32_t)> modalWindows_;
};

}  // namespace vz
