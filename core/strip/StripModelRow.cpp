// Building the row of strip buttons for the app in front.
#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"
#include "core/configuration/AppRowSource.hpp"
#include "core/configuration/CustomActionRow.hpp"
#include "core/configuration/SymbolCheck.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

namespace {

// How many resolved rows are kept for reuse.
constexpr std::size_t rowMemoSize = 4;

}  // namespace

std::vector<StripButton> StripModel::resolveRow() const {
    const std::optional<std::string> bundleID =
        target_.get() ? target_.get()->bundleID : std::optional<std::string>{};
    const AppSet::SymbolTest symbolExists = [catalog = symbols_](std::string_view name) {
        return catalog ? SymbolCheck::exists(name, *catalog) : !name.empty();
    };
    const AppRowSource source =
        AppRowSource::resolve(bundleID, appSets_.get(), pins_.get(), actions_.get(), symbolExists);
    std::vector<CustomAction> shown;
    for (const auto& action : actions_.get()) {
        if (!source.setActions.contains(action.id)) {
            shown.push_back(action);
        }
    }
    const auto custom = CustomActionRow::buttons(shown, bundleID, StripPreferences::maxButtons);
    return CustomActionRow::merge(custom, StripPreferences::maxButtons, [&](int cap) {
        MenuPicker::RowRequest request;
        request.items = items_.get();
        request.appPins = pins_->pins(bundleID);
        request.globalPins = pins_->globalPins;
        request.preset = source.preset;
        request.hiddenPresets = source.hiddenPresets;
        request.cap = cap;
        request.autoFill = source.autoFill;
        request.bundleID = bundleID;
        return MenuPicker::row(request);
    });
}

void StripModel::rebuildRow() {
    const double start = perfNow();
    const std::optional<std::string> bundleID =
        target_.get() ? target_.get()->bundleID : std::optional<std::string>{};
    std::vector<StripButton> row;
    auto memo = std::find_if(rowMemo_.begin(), rowMemo_.end(), [&](const RowMemo& m) {
        return itemsStamp_ != 0 && m.stamp == itemsStamp_ && m.bundleID == bundleID &&
               m.context == context_.get() && m.storesVersion == storesVersion_;
    });
    if (memo != rowMemo_.end()) {
        row = memo->row;
    } else {
        row = resolveRow();
        if (itemsStamp_ != 0) {
            if (rowMemo_.size() >= rowMemoSize) {
                rowMemo_.erase(rowMemo_.begin());
            }
            rowMemo_.push_back(RowMemo{itemsStamp_, bundleID, context_.get(), storesVersion_, row});
        }
    }
    fullRow_ = row;
    rowTrimmed_ = false;
    publishRow(std::move(row));
    PerfRecorder::shared().recordSince("row.rebuild_main_ms", start);
}

void StripModel::publishRow(std::vector<StripButton> row) {
    if (row == buttons_.get()) {
        return;
    }
    buttons_.set(std::move(row));
    updateReading();
    std::set<std::string> ids;
    for (const auto& button : buttons_.get()) {
        ids.insert(button.id());
    }
    flashes_.keep(ids);
}

void StripModel::pressLiveMenuItem(const std::vector<std::string>&, const std::string&) {}

void StripModel::requestContextProbe() {}

}  // namespace vz
