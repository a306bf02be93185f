/*
 * Implements the open sheet's model. begin loads a snapshot's entries once, and each query change
 * calls rebuild, which regroups them into columns, flattens them into shown_ and keeps or resets
 * the selection. Navigation, search focus, adds and pins mark the sheet as used; adds and pins go
 * through the owner's installed functions, and their outcome becomes the message.
 */
#include "core/cheatsheet/CheatSheetState.hpp"

#include <unordered_set>

namespace vz {

std::string CheatSheetState::appName() const {
    return snapshot_.get() ? snapshot_.get()->appName : std::string(fallbackAppName);
}

const CheatSheetEntry* CheatSheetState::selectedEntry() const {
    if (!selection_.get()) {
        return nullptr;
    }
    for (const auto& entry : shown_) {
        // A linear search by id; when selection_ names an id that is no longer shown, the result
        // is null.
        if (entry.id() == *selection_.get()) {
            return &entry;
        }
    }
    return nullptr;
}

void CheatSheetState::begin(SearchSnapshot snapshot) {
    // all_ is filled before the snapshot is published, so any rebuild below already sees this
    // opening's entries.
    all_ = CheatSheet::entries(snapshot.items);
    snapshot_.set(std::move(snapshot));
    setQuery(std::string());
    message_.setIfChanged(std::nullopt);
    interacted_.setIfChanged(false);
    pointerAtOpen.reset();
    // Called directly because setQuery returns early when the query was already empty.
    rebuild();
    // Cleared after rebuild, since with an empty query rebuild keeps any id that is still shown,
    // which could carry an earlier selection into this opening.
    selection_.setIfChanged(std::nullopt);
}

void CheatSheetState::end() {
    all_.clear();
    snapshot_.setIfChanged(std::nullopt);
    setQuery(std::string());
    shown_.clear();
    columns_.setIfChanged({});
    selection_.setIfChanged(std::nullopt);
    message_.setIfChanged(std::nullopt);
    interacted_.setIfChanged(false);
}

void CheatSheetState::setQuery(std::string query) {
    // An unchanged text neither rebuilds nor counts as using the sheet.
    if (query == query_.get()) {
        return;
    }
    if (!query.empty()) {
        interacted_.setIfChanged(true);
    }
    query_.set(std::move(query));
    rebuild();
}

void CheatSheetState::setSelection(std::optional<std::string> id) {
    selection_.setIfChanged(std::move(id));
}

void CheatSheetState::rebuild() {
    CheatSheet::Columns columns;
    // Without a snapshot the columns stay empty, which also leaves shown_ empty.
    if (snapshot_.get()) {
        columns =
            CheatSheet::columns(CheatSheet::sections(all_, query_.get()), CheatSheet::maxColumns);
    }
    shown_ = CheatSheet::flatten(columns);
    columns_.setIfChanged(std::move(columns));

    std::unordered_set<std::string> ids;
    ids.reserve(shown_.size());
    for (const auto& entry : shown_) {
        ids.insert(entry.id());
    }
    const auto& selected = selection_.get();
    // A selection that is still among the shown rows is kept across filtering.
    if (selected && ids.contains(*selected)) {
        return;
    }
    if (!query_->empty() && !shown_.empty()) {
        // While a filter is typed a row is always selected, so that Return runs it.
        selection_.setIfChanged(shown_.front().id());
    } else {
        selection_.setIfChanged(std::nullopt);
    }
}

void CheatSheetState::pointerMoved(Point to) {
    // The distance from the opening point is checked only until the first interaction.
    if (interacted_.get()) {
        return;
    }
    if (CheatSheet::pointerMoved(pointerAtOpen, to)) {
        interacted_.setIfChanged(true);
    }
}

void CheatSheetState::move(CheatSheet::Move move) {
    interacted_.setIfChanged(true);
    selection_.setIfChanged(CheatSheet::move(selection_.get(), move, columns_.get()));
}

void CheatSheetState::focusSearch() {
    interacted_.setIfChanged(true);
    // A counter rather than a flag, so every request changes the published value.
    focusSearchRequest_.set(focusSearchRequest_.get() + 1);
}

void CheatSheetState::runSelection() {
    if (const CheatSheetEntry* selected = selectedEntry()) {
        const CheatSheetEntry entry = *selected;  // running may end the opening
        run(entry);
    }
}

void CheatSheetState::add(const CheatSheetEntry& entry) {
    // The copy stays valid whatever the installed call does to the state that the reference may
    // point into.
    const CheatSheetEntry copy = entry;
    report(addToStrip(copy), copy);
}

void CheatSheetState::pinEverywhere(const CheatSheetEntry& entry) {
    const CheatSheetEntry copy = entry;
    report(pin(copy), copy);
}

void CheatSheetState::report(const CheatSheet::AddOutcome& outcome, const CheatSheetEntry& entry) {
    interacted_.setIfChanged(true);
    // The sentence uses the entry's title and the snapshot's app name, or "This App" without a
    // snapshot.
    message_.set(CheatSheet::addMessage(outcome, entry.item.title, appName()));
    messageIsError_.set(outcome.isError());
}

}  // namespace vz
