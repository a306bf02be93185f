#pragma once

#include <QPointer>
#include <QWidget>

#include "core/editor/StripTransferDialogs.hpp"

namespace vz {

// The strip editor's import and export windows as Qt dialogs over the settings window: file
// dialogs for one JSON file, a question whose cancelling button is the default, and the result
// message. Each runs modally and answers when it closes.
class QtStripTransferDialogs final : public StripTransferDialogs {
  public:
    explicit QtStripTransferDialogs(QWidget* parent) : parent_(parent) {}

    std::optional<std::string> chooseFileToImport() override;
    std::optional<std::string> chooseExportPlace(const std::string& suggestedName,
                                                 const std::string& message) override;
    bool confirm(const Confirmation& confirmation) override;
    void showResult(const std::string& title, const std::string& message) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace vz
