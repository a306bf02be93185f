#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Published.hpp"
#include "core/base/PublishedView.hpp"
#include "core/cheatsheet/CheatSheet.hpp"
#include "core/search/SearchSnapshot.hpp"

namespace vz {

// The model of the open cheat sheet: the front app's menus as they were when it opened, the
// filter, the columns shown, the selected row, the sentence after the last add or pin, and
// whether the user has done anything in the sheet since it opened. Running a command and changing
// the strip go only through the three functions its owner installs; the state itself has no
// timers and does no input or output.
//
// A main-thread object.
class CheatSheetState {
  public:
    using Run = std::function<void(const CheatSheetEntry&)>;
    using Report = std::function<CheatSheet::AddOutcome(const CheatSheetEntry&)>;

    // The app name used without a snapshot.
    static constexpr const char* fallbackAppName = "This App";

    CheatSheetState() = default;
    CheatSheetState(const CheatSheetState&) = delete;
    CheatSheetState& operator=(const CheatSheetState&) = delete;

    // ---- Published state ----------------------------------------------------------------------

    PublishedView<std::optional<SearchSnapshot>> snapshot() { return PublishedView(snapshot_); }
    PublishedView<std::string> query() { return PublishedView(query_); }
    // What the sheet shows, left column first.
    PublishedView<CheatSheet::Columns> columns() { return PublishedView(columns_); }
    // The selected row's entry id.
    PublishedView<std::optional<std::string>> selection() { return PublishedView(selection_); }
    PublishedView<std::optional<std::string>> message() { return PublishedView(message_); }
    // Whether `message` reports a failure; read only while it is set.
    PublishedView<bool> messageIsError() { return PublishedView(messageIsError_); }
    // The user acted in the sheet since it opened.
    PublishedView<bool> interacted() { return PublishedView(interacted_); }
    // Every increment asks the view to put the keyboard focus in the search field.
    PublishedView<int> focusSearchRequest() { return PublishedView(focusSearchRequest_); }

    // Where the pointer was when the sheet was shown (screen coordinates); the owner writes it.
    std::optional<Point> pointerAtOpen;

    // ---- Functions the owner installs ---------------------------------------------------------

    // Runs the entry's command (the owner closes the sheet first).
    Run run = [](const CheatSheetEntry&) {};
    // Adds the entry to the front app's strip; "no app" until installed.
    Report addToStrip = [](const CheatSheetEntry&) {
        return CheatSheet::AddOutcome::appPinned(PinOutcome{PinOutcome::noApp});
    };
    // Pins the entry for every app; "no app" until installed.
    Report pin = [](const CheatSheetEntry&) {
        return CheatSheet::AddOutcome::pinned(PinOutcome{PinOutcome::noApp});
    };

    // ---- Read-only values ---------------------------------------------------------------------

    // The snapshot's app name, or "This App".
    std::string appName() const;
    // Every shown entry, column by column.
    const std::vector<CheatSheetEntry>& entries() const { return shown_; }
    bool isEmpty() const { return columns_->empty(); }
    // The shown entry that is selected; none when the selection names none.
    const CheatSheetEntry* selectedEntry() const;

    // ---- Operations ---------------------------------------------------------------------------

    // Starts an opening over the app's menus: every shortcut, no filter, nothing selected.
    void begin(SearchSnapshot snapshot);
    // Clears the opening when the sheet closes.
    void end();
    // The search field's text; a different text rebuilds the columns, and a non-empty one counts
    // as using the sheet.
    void setQuery(std::string query);
    // Selects a row by its entry id (a click on it).
    void setSelection(std::optional<std::string> id);
    // The pointer is over the sheet at this screen location: past the slop from where it was at
    // the opening, the sheet counts as used.
    void pointerMoved(Point to);
    void move(CheatSheet::Move move);
    void focusSearch();
    // Runs the selected entry; nothing without one.
    void runSelection();
    // Adds or pins the entry and reports the outcome as the message.
    void add(const CheatSheetEntry& entry);
    void pinEverywhere(const CheatSheetEntry& entry);

  private:
    void rebuild();
    void report(const CheatSheet::AddOutcome& outcome, const CheatSheetEntry& entry);

    Published<std::optional<SearchSnapshot>> snapshot_;
    Published<std::string> query_;
    Published<CheatSheet::Columns> columns_;
    Published<std::optional<std::string>> selection_;
    Published<std::optional<std::string>> message_;
    Published<bool> messageIsError_{false};
    Published<bool> interacted_{false};
    Published<int> focusSearchRequest_{0};

    // The snapshot's entries, made once per opening; the columns' entries in reading order.
    std::vector<CheatSheetEntry> all_;
    std::vector<CheatSheetEntry> shown_;
};

}  // namespace vz
