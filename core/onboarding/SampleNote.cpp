/*
 * Gives the sample commands their raw names, titles and symbols, and applies them to the note. New
 * Note resets the note to a plain placeholder and counts it. Checklist and Table only flip a flag,
 * so pressing either twice restores the look. spokenDescription reads the current state as one
 * text.
 */
#include "core/onboarding/SampleNote.hpp"

namespace vz {

namespace {

// Puts the separator only between parts: {"a", "b"} with ", " gives "a, b"; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

}  // namespace

// Compares against each case's raw name in turn; an unknown or differently cased name answers
// none.
std::optional<SampleNote::Command> SampleNote::Command::fromRaw(std::string_view raw) {
    for (Value value : allCases()) {
        if (Command(value).rawValue() == raw) {
            return Command(value);
        }
    }
    return std::nullopt;
}

std::string SampleNote::Command::rawValue() const {
    switch (value_) {
        case newNote:
            return "newNote";
        case checklist:
            return "checklist";
        case table:
            return "table";
    }
    return {};
}

std::string SampleNote::Command::title() const {
    switch (value_) {
        case newNote:
            return "New Note";
        case checklist:
            return "Checklist";
        case table:
            return "Table";
    }
    return {};
}

std::string SampleNote::Command::symbol() const {
    switch (value_) {
        case newNote:
            return "square.and.pencil";
        case checklist:
            return "checklist";
        case table:
            return "tablecells";
    }
    return {};
}

const std::vector<std::string>& SampleNote::sampleLines() {
    static const std::vector<std::string> lines = {"Pack a rain jacket", "Book the train",
                                                   "Water the plants"};
    return lines;
}

const std::vector<std::vector<std::string>>& SampleNote::tableRows() {
    static const std::vector<std::vector<std::string>> rows = {
        {"Day", "Plan"}, {"Sat", "Hike"}, {"Sun", "Market"}};
    return rows;
}

void SampleNote::apply(Command command) {
    switch (command) {
        case Command::newNote:
            ++count;
            // A new note drops checklist and table, so the next Checklist or Table press turns
            // them on again.
            title = "Untitled note";
            lines = {"Start typing…"};
            isChecklist = false;
            hasTable = false;
            break;
        case Command::checklist:
            isChecklist = !isChecklist;
            break;
        case Command::table:
            hasTable = !hasTable;
            break;
    }
}

std::string SampleNote::spokenDescription() const {
    std::vector<std::string> parts{title};
    if (isChecklist) {
        parts.emplace_back("Checklist");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isChecklist) {
            parts.push_back(lines[i]);
        } else {
            // Only the first line reads as done: the sample lines as a checklist give "Pack a rain
            // jacket, done", then "Book the train, not done".
            parts.push_back(lines[i] + (i == 0 ? ", done" : ", not done"));
        }
    }
    if (hasTable) {
        std::vector<std::string> rows;
        for (const auto& row : tableRows()) {
            rows.push_back(joined(row, ", "));
        }
        // Cells join with ", " and rows with "; ", giving "Table: Day, Plan; Sat, Hike; Sun,
        // Market".
        parts.push_back("Table: " + joined(rows, "; "));
    }
    return joined(parts, ". ");
}

}  // namespace vz
