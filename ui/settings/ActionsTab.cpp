/*
 * Builds the settings page that lists the custom commands and keeps it in step with the strip
 * model. Subscriptions to the actions, the app sets and the edit request call refresh, which
 * reuses each command's row by id, creates rows for new ids and discards rows whose ids are gone.
 * Row callbacks capture only a command's id and look it up again when used, so a row acts on the
 * command as stored now, or does nothing once it is gone. Editing goes through at most one sheet
 * and deleting through at most one confirmation; each result is written through the model, whose
 * published change calls refresh again.
 */
#include "ui/settings/ActionsTab.hpp"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/design/WindowText.hpp"
#include "core/settings/ActionEditor.hpp"
#include "core/settings/CustomCommandPlace.hpp"
#include "core/settings/SettingsKit.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/KeyboardLayout.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/ActionsRow.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsReorderList.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz {

namespace {

// Both the label a row's move menu offers and the value the move callback compares against: any
// other name moves down.
const QString moveUp = QStringLiteral("Move Up");
const QString moveDown = QStringLiteral("Move Down");

SettingsPushButton* smallButton(const QString& title) {
    return new SettingsPushButton(title, false);
}

}  // namespace

// The reorder list is created before the final refresh because refresh attaches every new row to
// it.
ActionsTab::ActionsTab(StripModel& model, Services services, QWidget* parent)
    : QWidget(parent),
      model_(model),
      services_(std::move(services)),
      page_(new SettingsPage),
      section_(new SettingsSection("Your custom commands")),
      empty_(new WindowStateView),
      headerNew_(smallButton("New Custom Command…")),
      editStrip_(smallButton("Edit Strip…")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    // The section is on the page before any row is added to it.
    page_->addSection(section_);

    section_->header()->addTrailing(headerNew_);
    connect(headerNew_, &QPushButton::clicked, this, [this] { newCommand(); });

    // The footer: where to arrange the commands, and the way there.
    auto* footer = new QWidget;
    auto* footerRow = new QHBoxLayout(footer);
    // Cast to whole pixels so the footer's text lines up with the section's text on both sides.
    const int inset = static_cast<int>(SettingsKit::sectionTextInset);
    footerRow->setContentsMargins(inset, 0, inset, 0);
    // Stretch 1 gives the label all spare width; the button, at stretch 0, keeps its own size at
    // the right.
    footerRow->addWidget(
        new SettingsLabel("Arrange them on the strip in the Strip Editor.",
                          DesignTokens::WindowType::help, SettingsLabel::Role::secondary),
        1, Qt::AlignTop);
    editStrip_->setToolTip("Open the Strip Editor to arrange the strip");
    footerRow->addWidget(editStrip_, 0, Qt::AlignTop);
    connect(editStrip_, &QPushButton::clicked, this, [this] {
        // Without an openPage service the button does nothing; with one it asks for the apps page.
        if (services_.openPage) {
            services_.openPage(SettingsTab::apps);
        }
    });
    // Added to the section's layout itself, not through addRow.
    static_cast<QVBoxLayout*>(section_->layout())->addWidget(footer);

    // The empty state's button takes the same path as the header's, which refresh hides while
    // there are no commands.
    empty_->setState(
        "bolt", "No custom commands yet",
        "A custom command is your own command on the strip: send keys you record, open a link or "
        "an app, or run a script you write.",
        std::nullopt, {{"New Custom Command…", [this] { newCommand(); }}});
    // The empty state stays a row for good: refresh only toggles its visibility and keeps it first
    // in the order.
    section_->addRow(empty_);

    // The first function gives the ids in stored order, as the same uuid strings refresh attaches
    // rows with. The second applies a drag's move to a copy of the list and saves it; the save
    // publishes and refreshes.
    reorder_ = new SettingsReorderList(
        [this] {
            std::vector<std::string> ids;
            for (const auto& action : model_.actions().get()) {
                ids.push_back(action.id.uuidString());
            }
            return ids;
        },
        [this](const SettingsReorderList::Reorder::Move& move) {
            auto actions = model_.actions().get();
            SettingsReorderList::Reorder::apply(actions, move);
            model_.saveActions(std::move(actions));
        },
        this);

    actionsSink_ = model_.actions().subscribe([this](const auto&) { refresh(); });
    // A command an app's own strip holds leaves its place ahead of the app's to the next.
    setsSink_ = model_.appSets().subscribe([this](const auto&) { refresh(); });
    // A request that arrives while the page is hidden stays in the model until showEvent takes it.
    requestSink_ = model_.editActionRequest().subscribe([this](const auto&) {
        if (isVisible()) {
            takeEditRequest();
        }
    });
    // Fills the rows at construction.
    refresh();
    // What the sheet says of confirming scripts and dangerous keys depends on whether a keyring
    // can keep the approval: known before a sheet opens.
    model_.learnApprovalKeeping();
}

// Empties the three subscriptions first, before the child widgets their callbacks touch are
// destroyed.
ActionsTab::~ActionsTab() {
    actionsSink_ = {};
    setsSink_ = {};
    requestSink_ = {};
}

// qobject_cast skips the empty state and any row that is not an ActionsRow; the order is the
// card's.
std::vector<ActionsRow*> ActionsTab::rows() const {
    std::vector<ActionsRow*> out;
    for (QWidget* row : section_->card()->rows()) {
        if (auto* actionRow = qobject_cast<ActionsRow*>(row)) {
            out.push_back(actionRow);
        }
    }
    return out;
}

// Linear search by id. A missing id gives actions.size(), so every caller checks i < size: with
// three commands, an unknown id gives 3.
std::size_t ActionsTab::indexOf(const UUID& id) const {
    const auto& actions = model_.actions().get();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].id == id) {
            return i;
        }
    }
    return actions.size();
}

// The scope names an app through the app sets and the installed names, or falls back to the id; it
// is joined to the summary with " · ".
QString ActionsTab::description(const CustomAction& action) const {
    const std::string scope = WindowText::scope(
        action.bundleID, [this](const std::string& bundleID) -> std::optional<std::string> {
            return appNameOrID(bundleID, model_.appSets().get(), services_.names);
        });
    return DisplayText::line(KeyNames::text(actionSummary(action)) + " · " + scope);
}

void ActionsTab::refresh() {
    const auto& actions = model_.actions().get();
    const bool empty = actions.empty();
    empty_->setVisible(empty);
    headerNew_->setVisible(!empty);

    // Read once per refresh and compared with the layout each keystroke was recorded with.
    const auto currentLayout = services_.layout.currentLayoutID();
    // Builds the new id-to-row map; whatever is left in rows_ after the loop belongs to commands
    // that are gone.
    std::map<UUID, ActionsRow*> kept;
    // The empty state first, then the rows in stored order, so setRowOrder puts them in the same
    // order as the list.
    std::vector<QWidget*> order{empty_};
    for (const auto& action : actions) {
        ActionsRow* row = nullptr;
        // Taking a found row out of rows_ marks it as kept.
        if (auto it = rows_.find(action.id); it != rows_.end()) {
            row = it->second;
            rows_.erase(it);
        } else {
            // A copy of the id, because the callbacks outlive this iteration.
            const UUID id = action.id;
            row = new ActionsRow(ActionsRow::Callbacks{
                .setPinned = [this, id](bool on) { model_.setActionPinned(id, on); },
                .edit =
                    [this, id] {
                        // Looked up again when clicked: a command removed in the meantime is
                        // skipped.
                        if (const auto i = indexOf(id); i < model_.actions().get().size()) {
                            edit(model_.actions().get()[i]);
                        }
                    },
                .remove =
                    [this, id] {
                        if (const auto i = indexOf(id); i < model_.actions().get().size()) {
                            askToDelete(model_.actions().get()[i]);
                        }
                    },
                .moves =
                    [this, id] {
                        QStringList names;
                        const auto i = indexOf(id);
                        const auto count = model_.actions().get().size();
                        // Move Up is offered only for an index that is still in the list.
                        if (i < count && canMoveUp(i)) {
                            names << moveUp;
                        }
                        if (canMoveDown(i, count)) {
                            names << moveDown;
                        }
                        return names;
                    },
                .move =
                    [this, id](const QString& name) {
                        const auto i = indexOf(id);
                        model_.saveActions(name == moveUp ? movedUp(model_.actions().get(), i)
                                                          : movedDown(model_.actions().get(), i));
                    },
            });
            // A new row is added to the card and attached for dragging, with the uuid string the
            // reorder list's id function also gives.
            section_->addRow(row);
            reorder_->attach(row, action.id.uuidString());
        }
        // Dereferenced below only in the branch where recordedWithAnotherLayout holds.
        const auto keystroke = action.keystroke();
        const std::optional<std::string> warning =
            recordedWithAnotherLayout(action, currentLayout)
                ? std::optional(Keystroke::layoutWarning(*keystroke->layoutID()))
                : std::nullopt;
        // A symbol name that does not exist is drawn with the fallback symbol.
        const std::string symbol =
            model_.symbolExists(action.symbol) ? action.symbol : std::string(QtSymbols::fallback);
        row->show(action, description(action), warning, symbol);
        // The note depends on the whole list, the pins and the app sets, which is why app set
        // changes also refresh.
        row->setStripNote(CustomCommandPlace::note(
            action, actions, model_.pins().get(), model_.appSets().get(),
            [this](const std::string& id) { return appDisplayName(id, model_, services_.names); }));
        kept[action.id] = row;
        order.push_back(row);
    }
    // Each leftover row is detached from dragging, taken off the card and deleted once control is
    // back in the event loop.
    for (auto& [id, row] : rows_) {
        reorder_->detach(row);
        section_->card()->removeRow(row);
        row->deleteLater();
    }
    rows_ = std::move(kept);
    section_->card()->setRowOrder(order);
}

// The base class runs first; then any edit request that waited while the page was hidden is taken.
void ActionsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    takeEditRequest();
}

void ActionsTab::takeEditRequest() {
    const auto request = model_.editActionRequest().get();
    if (!request) {
        return;
    }
    // Cleared before the sheet opens, so each request is taken once; an id with no stored command
    // is dropped.
    model_.setEditActionRequest(std::nullopt);
    if (const auto i = indexOf(*request); i < model_.actions().get().size()) {
        edit(model_.actions().get()[i]);
    }
}

void ActionsTab::newCommand() {
    openSheet(newCustomAction());
}

void ActionsTab::edit(const CustomAction& action) {
    openSheet(action);
}

// At most one sheet: the old one loses its onDone first, so closing it cannot call sheetDone and
// clear the state of the new one.
void ActionsTab::openSheet(CustomAction action) {
    if (sheet_) {
        sheet_->onDone = nullptr;
        sheet_->hide();
        sheet_->deleteLater();
    }
    editing_ = action;
    // New when the id is not among the stored commands, so saving adds it rather than replacing
    // one.
    const bool isNew = indexOf(action.id) == model_.actions().get().size();
    // The app in front is offered for "One app" (the strip never follows this program).
    std::string active;
    // The bundle id of the current target, or an empty string when there is none.
    if (const auto& target = model_.target().get(); target && target->bundleID) {
        active = *target->bundleID;
    }
    auto* sheet = new ActionEditorSheet(
        ActionEditor(std::move(action), isNew, model_.reservedHotKeys(), std::move(active),
                     services_.apps),
        ActionEditorSheet::Services{
            .process = services_.process,
            .keys = services_.keys,
            .hotKeys = services_.hotKeys,
            .layout = services_.layout,
            .symbolExists = [this](std::string_view name) { return model_.symbolExists(name); },
            .chooseApp = AppChooserDialog::chooser(services_.apps, services_.chooseApp),
            .approvalsKept = model_.approvalsKept(),
        },
        this);
    // A window of its own: it takes the page's look, or it would stand light in a dark window.
    SettingsLook::apply(sheet, SettingsLook::of(this));
    sheet->onDone = [this](std::optional<CustomAction> result) { sheetDone(std::move(result)); };
    sheet_ = sheet;
    sheet->open();
}

// No result means the sheet was cancelled: nothing is saved.
void ActionsTab::sheetDone(std::optional<CustomAction> result) {
    if (result) {
        model_.saveAction(*result);
    }
    editing_.reset();
    // sheet_ is a QPointer, so it is null if the sheet is already destroyed.
    if (sheet_) {
        sheet_->onDone = nullptr;
        sheet_->hide();
        sheet_->deleteLater();
        sheet_ = nullptr;
    }
}

// At most one confirmation: an older box is deleted, and its finished handler sees that
// confirmation_ no longer holds it, so it does nothing.
void ActionsTab::askToDelete(const CustomAction& action) {
    if (confirmation_) {
        confirmation_->deleteLater();
    }
    // A copy of the command, so confirmDelete removes it by id even if the list changes while the
    // box is open.
    deleting_ = action;
    auto* box = new QMessageBox(this);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle("Delete Custom Command");
    // The name as typed: shown as plain text, never read as markup.
    DisplayText::setAlertTexts(
        *box, "Delete “" + DisplayText::line(action.name) + "”?",
        "It leaves the strip. A script you add again later is confirmed again.");
    QPushButton* remove = box->addButton("Delete", QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    // Return and Escape both cancel: only clicking Delete removes the command.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // open() does not block; the answer arrives through finished.
    box->setWindowModality(Qt::WindowModal);
    connect(box, &QMessageBox::finished, this, [this, box, remove] {
        if (confirmation_ == box) {
            confirmDelete(box->clickedButton() == remove);
        }
    });
    confirmation_ = box;
    box->open();
}

// Removes the command only for Delete and only while a command is waiting for the answer.
void ActionsTab::confirmDelete(bool remove) {
    if (remove && deleting_) {
        model_.removeAction(deleting_->id);
    }
    deleting_.reset();
    if (confirmation_) {
        QMessageBox* box = confirmation_;
        // Nulled before hiding, so the finished handler's confirmation_ == box check no longer
        // matches this box.
        confirmation_ = nullptr;
        box->hide();
        box->deleteLater();
    }
}

}  // namespace vz
