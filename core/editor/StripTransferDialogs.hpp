#pragma once

#include <optional>
#include <string>

namespace vz {

// The windows the strip editor's import, export and reset ask through: file panels, a
// confirmation and the result alert. Each one is modal: it answers once the person has.
class StripTransferDialogs {
  public:
    // A question whose one action deletes or replaces something.
    struct Confirmation {
        std::string title;
        std::string message;
        // The destructive button ("Reset", "Replace"); the other one cancels.
        std::string action;

        bool operator==(const Confirmation&) const = default;
    };

    virtual ~StripTransferDialogs() = default;

    // The open panel for one JSON file, its button "Import"; none when it was cancelled.
    virtual std::optional<std::string> chooseFileToImport() = 0;
    // The save panel for a JSON file, its name field preset; none when it was cancelled.
    virtual std::optional<std::string> chooseExportPlace(const std::string& suggestedName,
                                                         const std::string& message) = 0;
    // True only when the action's button was pressed; cancelled or dismissed gives false.
    virtual bool confirm(const Confirmation& confirmation) = 0;
    // The result alert, with one "OK" button.
    virtual void showResult(const std::string& title, const std::string& message) = 0;
};

}  // namespace vz
