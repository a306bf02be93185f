/*
 * Builds the status menu's rows as a flat list of entries from one snapshot of State, through
 * small local helpers that make command rows, separators and notes. The order is fixed: the
 * header, the strip commands, the per-app switch and the snooze block, an accessibility warning
 * only while untrusted, then help, settings, the optional update block and Quit. The hot-key rows
 * get their shortcuts from MenuKeyEquivalent, the snooze and per-app rows read the pause state,
 * and the beta version line comes from UpdateChannel.
 */
#include "core/shell/StatusMenu.hpp"

#include "core/shell/MenuKeyEquivalent.hpp"
#include "core/shell/UpdateChannel.hpp"

namespace vz {

namespace {

using Command = StatusMenuEntry::Command;
using EntryKind = StatusMenuEntry::Kind;

// Makes a command row; left at their defaults, the extra arguments give no key equivalent, no
// modifiers and no symbol, which is how most rows here are built.
StatusMenuEntry command(std::string title, Command which, std::string key = {},
                        std::uint32_t modifiers = 0,
                        std::optional<std::string> symbol = std::nullopt) {
    return StatusMenuEntry{std::move(title), std::move(key), modifiers, EntryKind::item(which),
                           std::move(symbol)};
}

// The command with the hot key's equivalent beside it, when the hot key has one.
StatusMenuEntry withHotKey(std::string title, Command which, const HotKey& hotKey) {
    // A hot key that MenuKeyEquivalent cannot turn into a menu key still gets its row, only
    // without a shortcut beside it.
    auto equivalent = MenuKeyEquivalent::from(hotKey);
    if (!equivalent) {
        return command(std::move(title), which);
    }
    return command(std::move(title), which, equivalent->key, equivalent->modifiers);
}

StatusMenuEntry separator() {
    return StatusMenuEntry{"", "", 0, EntryKind::separator(), std::nullopt};
}

StatusMenuEntry note(std::string title) {
    return StatusMenuEntry{std::move(title), "", 0, EntryKind::note(), std::nullopt};
}

}  // namespace

std::vector<StatusMenuEntry> StatusMenu::entries(const State& state, const TimeText& timeText) {
    std::vector<StatusMenuEntry> out;
    out.push_back(StatusMenuEntry{title, "", 0, EntryKind::header(), std::nullopt});
    out.push_back(withHotKey("Show Strip", Command::showStrip, state.hotKey));
    out.push_back(withHotKey("Find a Command…", Command::searchMenus, state.searchHotKey));
    out.push_back(command("Edit Strip…", Command::editStrip));
    out.push_back(separator());

    // The row needs both a target and its bundle id, because off apps are stored by bundle id; an
    // app without one never gets a switch row.
    if (state.target && state.target->bundleID) {
        const bool off = state.pause.isOff(state.target->bundleID);
        // The title names what a click will do: an app that is off offers Turn On, any other
        // offers Turn Off.
        out.push_back(command((off ? "Turn On for " : "Turn Off for ") + state.target->name,
                              Command::toggleApp));
    }
    if (state.pause.isSnoozed(state.now)) {
        // isSnoozed being true means snoozedUntil holds a value, so the dereference is covered;
        // without a formatter the note ends right after "Snoozed until ".
        const std::string until = timeText ? timeText(*state.pause.snoozedUntil) : std::string();
        out.push_back(note("Snoozed until " + until));
        out.push_back(command("Resume", Command::resume));
    } else {
        out.push_back(command("Snooze for 1 Hour", Command::snooze));
    }

    if (!state.isTrusted) {
        out.push_back(separator());
        out.push_back(command("Turn On Accessibility Support", Command::accessibility, "", 0,
                              "exclamationmark.triangle"));
    }
    out.push_back(separator());
    out.push_back(command("Welcome and Tips…", Command::welcome));
    // Only one of the two accessibility rows is ever shown: the warning while untrusted, this
    // check once trusted.
    if (state.isTrusted) {
        out.push_back(command("Check Accessibility Support…", Command::checkAccess));
    }
    // The key field holds the character itself, so Settings gets command-comma and Quit below gets
    // command-Q.
    out.push_back(command("Settings…", Command::settings, ",", Keys::Modifier::command));

    // While an updater runs, the row follows its reminder; while updates are off it leads to the
    // download page; an enabled controller whose factory made no updater shows no row.
    std::optional<StatusMenuEntry> update;
    if (state.hasUpdater) {
        update = command(state.reminder.menuTitle(), Command::checkForUpdates, "", 0,
                         state.reminder.menuSymbol());
    } else if (!state.updatesEnabled) {
        update = command("Check for Updates…", Command::checkForUpdates);
    }
    if (update) {
        // menuLine gives no value for a missing or non-beta version, so a release build shows the
        // update row alone.
        if (auto line = UpdateChannel::menuLine(state.version)) {
            out.push_back(note(*line));
        }
        out.push_back(*update);
    }

    out.push_back(separator());
    out.push_back(command("Quit Vuviduzo", Command::quit, "q", Keys::Modifier::command));
    return out;
}

}  // namespace vz
