/*
 * Walks a desktop meeting app's menu bar through an accessibility source, either to read the state
 * of a call or to press one meeting item, and merges the outcomes of a poll. `probe` and `press`
 * both drive `visitMeetingItems` with their own visitor: `probe` collects every meeting item's
 * kind and asks `MeetingTitles` for a call, while `press` picks one element and presses it. A
 * single `MenuWalk` holds the deadline and the item count for the whole walk, so both budgets
 * cover submenus too. The templates are instantiated at the end for desktop elements and in-memory
 * nodes.
 */
#include "core/meeting/MeetingProbe.hpp"

#include "core/accessibility/AXNodeElement.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "platform/api/Accessibility.hpp"

namespace vz {

namespace {

// One walk's shared budget: the deadline and the item count.
template <class E>
struct MenuWalk {
    // These fields are references, so a walk must not outlive the source, clock and visitor of the
    // call that made it.
    const AXSource<E>& source;
    double deadline;
    const MeetingProbe::Now& now;
    const MeetingProbe::Visitor<E>& visitor;
    int counter = 0;

    // The clock test is written as "not before the deadline" so that a NaN or +infinity clock also
    // counts as spent.
    bool spent() const { return counter > MeetingProbe::itemLimit || !(now() < deadline); }

    enum class Step { next, stop, cut };

    // Counts the item and hands it to the visitor when it is an enabled meeting item; the kind
    // and the title are returned for the caller's own use.
    Step visit(const E& item, std::optional<MeetingTitles::Item>& kind, std::string& title) {
        // An item is counted before the test, so with `itemLimit` 399 the 400th item is cut before
        // its title is read.
        ++counter;
        if (spent()) {
            return Step::cut;
        }
        title = source.title(item);
        // The kind and title come back even for a disabled item, so the caller also leaves a
        // disabled meeting item's submenu unopened.
        kind = MeetingTitles::classify(title);
        if (kind && source.isEnabled(item) &&
            visitor(*kind, item, MeetingTitles::normalize(title))) {
            return Step::stop;
        }
        return Step::next;
    }

    std::vector<E> itemsOf(const E& entry) const {
        // An entry's items sit under its first child, its menu; an entry without one yields no
        // items.
        auto menu = source.firstChild(entry);
        return menu ? source.children(*menu) : std::vector<E>{};
    }
};

}  // namespace

template <class E>
bool MeetingProbe::visitMeetingItems(const AXSource<E>& source, std::int32_t pid, double deadline,
                                     const Now& now, const Visitor<E>& visitor) {
    auto bar = source.menuBar(pid);
    if (!bar) {
        return false;
    }
    MenuWalk<E> walk{source, deadline, now, visitor};
    using Step = typename MenuWalk<E>::Step;
    const auto menus = source.children(*bar);
    // The first menu is the system's own.
    for (std::size_t m = 1; m < menus.size(); ++m) {
        if (walk.spent()) {
            return false;
        }
        for (const E& item : walk.itemsOf(menus[m])) {
            std::optional<MeetingTitles::Item> kind;
            std::string title;
            switch (walk.visit(item, kind, title)) {
                case Step::cut:
                    return false;
                case Step::stop:
                    return true;
                case Step::next:
                    break;
            }
            // Meeting items, untitled items and lists of personal content are not opened; every
            // other item is opened one level down, and the items found there are never opened
            // further.
            if (kind || title.empty() || MenuScreening().isPersonalListTitle(title)) {
                continue;
            }
            // One level down; items there that are no meeting items are not opened.
            for (const E& inner : walk.itemsOf(item)) {
                std::optional<MeetingTitles::Item> innerKind;
                std::string innerTitle;
                switch (walk.visit(inner, innerKind, innerTitle)) {
                    case Step::cut:
                        return false;
                    case Step::stop:
                        return true;
                    case Step::next:
                        break;
                }
            }
        }
    }
    return true;
}

template <class E>
MeetingProbe::Outcome MeetingProbe::probe(const AXSource<E>& source, const RunningApp& app,
                                          MeetingApp kind, double deadline, const Now& now) {
    if (app.pid <= 0 || source.ownProcessID() == app.pid || !source.isTrusted() ||
        kind.isBrowser()) {
        return Outcome::noCall();
    }
    std::vector<MeetingTitles::Item> items;
    const bool ended =
        visitMeetingItems<E>(source, app.pid, deadline, now,
                             [&](MeetingTitles::Item item, const E&, const std::string&) {
                                 items.push_back(item);
                                 return false;
                             });
    // A walk cut short only by the item limit or a missing menu bar still reads a call from the
    // items found so far; only a passed deadline gives "timed out".
    if (!ended && !(now() < deadline)) {
        return Outcome::timedOut(app.pid);
    }
    if (auto call = MeetingTitles::call(kind, app.pid, items)) {
        return Outcome::call(*call);
    }
    return Outcome::noCall();
}

template <class E>
PressResult MeetingProbe::press(const AXSource<E>& source, std::int32_t pid, MeetingCommand command,
                                double deadline, const Now& now) {
    // A press whose deadline has already passed, for instance after waiting behind a probe, fails
    // without reading any menu.
    if (!(now() < deadline)) {
        return PressResult::failed;
    }
    std::optional<E> chosen;
    std::optional<E> fallback;
    using Item = MeetingTitles::Item;
    // The first item of the command's kinds is chosen; for leaving, "end call" and "end meeting"
    // (which may end it for everyone) only when nothing else leaves.
    auto choose = [&](Item item, const E& element, const std::string& title) {
        const bool wanted = command == MeetingCommand::toggleMic
                                ? item == Item::mute || item == Item::unmute
                            : command == MeetingCommand::toggleCamera
                                ? item == Item::stopVideo || item == Item::startVideo
                                : item == Item::leave;
        if (!wanted) {
            return false;
        }
        // The first leave item whose normalised title starts with "end" is kept as the fallback;
        // the walk goes on looking for another leave item.
        if (command == MeetingCommand::leave && title.starts_with("end")) {
            if (!fallback) {
                fallback = element;
            }
            return false;
        }
        chosen = element;
        return true;
    };
    // The walk's result is ignored, so a walk that was cut short still presses what it found.
    visitMeetingItems<E>(source, pid, deadline, now, choose);
    const std::optional<E>& target = chosen ? chosen : fallback;
    if (!target) {
        return PressResult::notFound;
    }
    // This owner test keeps a press from reaching an element that belongs to another process.
    if (source.owner(*target) != pid) {
        return PressResult::notFound;
    }
    return pressResult(source.pressOutcome(*target));
}

PressResult MeetingProbe::pressResult(AXPressOutcome outcome) {
    switch (outcome) {
        case AXPressOutcome::accepted:
            return PressResult::pressed;
        case AXPressOutcome::unconfirmed:
            return PressResult::unconfirmed;
        case AXPressOutcome::refused:
            break;
    }
    return PressResult::failed;
}

// Lower rank wins, and the strict `<` keeps the earliest call among equals. Take calls of rank 2
// at pid 10 and rank 1 at pid 20: pid 20 is chosen.
std::optional<MeetingCall> MeetingProbe::merge(const std::vector<Outcome>& outcomes,
                                               const std::optional<MeetingCall>& previous) {
    const MeetingCall* best = nullptr;
    for (const auto& outcome : outcomes) {
        const MeetingCall* call = outcome.asCall();
        if (call && (!best || call->app.rank() < best->app.rank())) {
            best = call;
        }
    }
    if (best) {
        return *best;
    }
    // Without any call, the previous call survives in its checking form only if its own pid timed
    // out; if that process answered "no call", the result is none.
    if (previous) {
        for (const auto& outcome : outcomes) {
            if (outcome.timedOutPID() == previous->pid) {
                return previous->checking();
            }
        }
    }
    return std::nullopt;
}

// The walks are defined only in this file, so these explicit instantiations are what other files
// link against.
#define VZ_MEETING_PROBE_INSTANTIATE(E)                                                           \
    template bool MeetingProbe::visitMeetingItems<E>(const AXSource<E>&, std::int32_t, double,    \
                                                     const Now&, const Visitor<E>&);              \
    template MeetingProbe::Outcome MeetingProbe::probe<E>(const AXSource<E>&, const RunningApp&,  \
                                                          MeetingApp, double, const Now&);        \
    template PressResult MeetingProbe::press<E>(const AXSource<E>&, std::int32_t, MeetingCommand, \
                                                double, const Now&);

VZ_MEETING_PROBE_INSTANTIATE(AXUIElement)
VZ_MEETING_PROBE_INSTANTIATE(AXNodeElement)

#undef VZ_MEETING_PROBE_INSTANTIATE

}  // namespace vz
