#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The note the welcome flow's sample strip edits: it belongs to the program, so trying the
// sample needs no access to another app. Each sample command visibly changes it.
struct SampleNote {
    // The three commands of the sample strip, in strip order; stored nowhere.
    class Command {
      public:
        enum Value { newNote, checklist, table };

        constexpr Command(Value value) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static constexpr std::array<Value, 3> allCases() { return {newNote, checklist, table}; }
        static std::optional<Command> fromRaw(std::string_view raw);
        std::string rawValue() const;
        std::string title() const;
        // The symbol of its strip button.
        std::string symbol() const;

      private:
        Value value_;
    };

    static constexpr std::string_view sampleTitle = "Weekend trip";
    static const std::vector<std::string>& sampleLines();
    // The table a note shows when it has one: a header row, then two rows, two cells each.
    static const std::vector<std::vector<std::string>>& tableRows();

    std::string title{sampleTitle};
    std::vector<std::string> lines = sampleLines();
    bool isChecklist = false;
    bool hasTable = false;
    // The number of notes started so far.
    int count = 1;

    // New Note starts a plain, empty note; Checklist and Table switch their look on or off.
    void apply(Command command);
    // The note read aloud as one text: the title, "Checklist" for a checklist, each line (with
    // "done" for a checklist's first line and "not done" for the others) and the table, joined
    // with ". ".
    std::string spokenDescription() const;

    bool operator==(const SampleNote&) const = default;
};

}  // namespace vz
