/*
 * Builds the Pins settings page from the layout PinsPage computes out of the model's stores, and
 * keeps it in step. PinRow shows one pin with its position, note and move and remove buttons, and
 * only emits signals; PinsTab turns those into model calls. Each change to a subscribed store runs
 * refresh, which first tries reorderInPlace to reuse the existing rows when only their order
 * changed, and otherwise clears and rebuilds the page. shown_ tracks the top-level sections so
 * clear can take them off the page, and lists_ holds one List per pin section, its rows keyed by
 * each pin's PinID text.
 */
#include "ui/settings/PinsTab.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/design/WindowText.hpp"
#include "core/settings/AppDisplayName.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsReorderList.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsToolButton.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz {

namespace {

// The tooltip goes through DisplayText::toolTip, while the accessible name keeps the plain name.
SettingsToolButton* rowButton(const char* symbol, const char* name) {
    auto* button = new SettingsToolButton(symbol);
    button->setToolTip(DisplayText::toolTip(QString::fromUtf8(name)));
    button->setAccessibleName(QString::fromUtf8(name));
    return button;
}

}  // namespace

// ---- PinRow -----------------------------------------------------------------------------------

PinRow::PinRow(const PinsPage::Path& path, QWidget* parent)
    : SettingsActionRow(parent),
      path_(path),
      position_(new SettingsLabel(QString(), DesignTokens::WindowType::mono,
                                  SettingsLabel::Role::secondary)),
      up_(rowButton(PinsPage::moveUpSymbol, PinsPage::moveUp)),
      down_(rowButton(PinsPage::moveDownSymbol, PinsPage::moveDown)),
      remove_(rowButton(PinsPage::removeSymbol, PinsPage::removePin)) {
    const QString title = DisplayText::line(PinsPage::title(path));
    position_->setFixedWidth(static_cast<int>(positionWidth));
    position_->setAlignment(Qt::AlignCenter);
    position_->setWordWrap(false);
    auto* name = new SettingsLabel(title, DesignTokens::WindowType::body, SettingsLabel::Role::ink);
    name->setWordWrap(false);
    note_ = new SettingsLabel(QString(), DesignTokens::WindowType::help,
                              SettingsLabel::Role::secondary);
    // The note stays hidden until setNote supplies one.
    note_->hide();
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(0);
    text->addWidget(name);
    text->addWidget(note_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(DesignTokens::Window::helpGap) * 2);
    layout->addWidget(position_, 0, Qt::AlignVCenter);
    layout->addLayout(text, 1);
    layout->addWidget(up_, 0, Qt::AlignVCenter);
    layout->addWidget(down_, 0, Qt::AlignVCenter);
    layout->addWidget(remove_, 0, Qt::AlignVCenter);
    setAccessibleName(title);
    // The row does not know its own index; it only says which way to move, and the tab finds its
    // place by path.
    connect(up_, &QAbstractButton::clicked, this, [this] { Q_EMIT moveRequested(-1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { Q_EMIT moveRequested(1); });
    connect(remove_, &QAbstractButton::clicked, this, [this] { Q_EMIT removeRequested(); });
}

void PinRow::setNote(const std::optional<std::string>& note) {
    // With no note, the text and accessible description are empty and the label is hidden.
    const QString text = QtText::toQString(note.value_or(std::string()));
    note_->setText(text);
    note_->setVisible(note.has_value());
    setAccessibleDescription(text);
}

// For a list of 3, index 0 shows "1" with up disabled; index 2 shows "3" with down disabled. The
// accessibility actions come from PinsPage::rowActions.
void PinRow::place(std::size_t index, std::size_t count) {
    position_->setText(QString::number(index + 1));
    up_->setEnabled(index > 0);
    down_->setEnabled(index + 1 < count);
    std::vector<Action> actions;
    for (const auto& name : PinsPage::rowActions(index, count)) {
        // Any action name other than moveUp is taken as a move down.
        const int by = name == PinsPage::moveUp ? -1 : 1;
        actions.push_back({QtText::toQString(name), [this, by] { Q_EMIT moveRequested(by); }});
    }
    setActions(std::move(actions));
}

// ---- PinsTab ----------------------------------------------------------------------------------

PinsTab::PinsTab(StripModel& model, const SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent), model_(model), services_(services) {
    // Built once before subscribing, so built_ is set and layout_ filled before the first refresh.
    rebuild();
    // The changed value is ignored; refresh recomputes everything from the model.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.push_back(model_.pins().subscribe(changed));
    // What takes places ahead of the pins: the custom commands and the apps' own strips.
    subscriptions_.push_back(model_.actions().subscribe(changed));
    subscriptions_.push_back(model_.appSets().subscribe(changed));
    subscriptions_.push_back(model_.prefs().subscribe(changed));
    subscriptions_.push_back(model_.target().subscribe(changed));
}

PinsTab::~PinsTab() {
    // Drops the subscriptions explicitly, before the other members and the widgets are destroyed.
    subscriptions_.clear();
}

std::vector<SettingsSection*> PinsTab::pinSections() const {
    std::vector<SettingsSection*> out;
    for (const auto& list : lists_) {
        out.push_back(list->section);
    }
    return out;
}

std::vector<PinRow*> PinsTab::rows(const std::optional<std::string>& bundleID) const {
    std::vector<PinRow*> out;
    for (const auto& list : lists_) {
        if (list->bundleID == bundleID) {
            // Card rows come back in display order; the cast holds because addList puts only
            // PinRows into these cards.
            for (QWidget* row : list->section->card()->rows()) {
                out.push_back(static_cast<PinRow*>(row));
            }
        }
    }
    return out;
}

SettingsReorderList* PinsTab::reorder(const std::optional<std::string>& bundleID) const {
    for (const auto& list : lists_) {
        if (list->bundleID == bundleID) {
            return list->reorder.get();
        }
    }
    return nullptr;
}

// Reads the model directly rather than layout_, so click handlers see the current order. An app
// without pins yields an empty list.
std::vector<PinsPage::Path> PinsTab::paths(const std::optional<std::string>& bundleID) const {
    const PinStore& pins = model_.pins().get();
    if (!bundleID) {
        return pins.globalPins;
    }
    auto it = pins.appPins.find(*bundleID);
    return it == pins.appPins.end() ? std::vector<PinsPage::Path>{} : it->second;
}

PinsPage::Layout PinsTab::pageLayout() const {
    return PinsPage::layout(
        model_.pins().get(), model_.actions().get(), model_.appSets().get(),
        [this](const std::string& id) { return appDisplayName(id, model_, services_.names); });
}

void PinsTab::refresh() {
    // Only the pins can be reordered in place; the empty state follows the hot key and the app
    // in front, and names may change with the stores.
    if (!reorderInPlace()) {
        rebuild();
    }
}

// Refuses when nothing is built yet, when the empty state or the removed commands changed, when
// the section count differs, or when the page is empty, since the empty state always has to be
// rebuilt. Each section must keep its app, header and pin count, and every path must already have
// a row.
bool PinsTab::reorderInPlace() {
    const auto next = pageLayout();
    if (!built_ || next.empty != layout_.empty || next.removed != layout_.removed ||
        next.sections.size() != lists_.size() || next.empty) {
        return false;
    }
    for (std::size_t s = 0; s < lists_.size(); ++s) {
        const auto& section = next.sections[s];
        const List& list = *lists_[s];
        if (section.bundleID != list.bundleID || section.paths.size() != list.rows.size() ||
            section.header != layout_.sections[s].header) {
            return false;
        }
        for (const auto& path : section.paths) {
            if (!list.rows.contains(PinsPage::PinID{path}.text())) {
                return false;
            }
        }
    }
    // layout_ is replaced only after every check passes, so a false return leaves it for rebuild
    // to replace.
    layout_ = next;
    for (std::size_t s = 0; s < lists_.size(); ++s) {
        const auto& section = layout_.sections[s];
        const auto& paths = section.paths;
        List& list = *lists_[s];
        std::vector<QWidget*> order;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            PinRow* row = list.rows.at(PinsPage::PinID{paths[i]}.text());
            row->place(i, paths.size());
            // Notes are given per position in the new layout, so each row's note and the section
            // footer are set again after the move.
            row->setNote(section.note(i));
            order.push_back(row);
        }
        list.section->card()->setRowOrder(order);
        list.section->setFooter(QtText::toQString(section.footer));
    }
    return true;
}

void PinsTab::clear() {
    // A row's own button may be what changed the pins: the old parts go once its click is done.
    for (const auto& widget : shown_) {
        // shown_ holds QPointers, so sections already deleted elsewhere are skipped.
        if (widget) {
            widget->hide();
            column()->layout()->removeWidget(widget);
            widget->deleteLater();
        }
    }
    shown_.clear();
    // Clearing lists_ destroys the reorder helpers at once, while the widgets themselves go later
    // through deleteLater.
    lists_.clear();
    empty_ = nullptr;
    removed_ = nullptr;
    removedRows_.clear();
}

void PinsTab::rebuild() {
    clear();
    layout_ = pageLayout();
    // The empty state comes first, then the pin lists, then the removed commands' section last.
    if (layout_.empty) {
        addEmptyState();
    }
    for (const auto& section : layout_.sections) {
        addList(section);
    }
    if (!layout_.removed.empty()) {
        addRemoved();
    }
    built_ = true;
}

void PinsTab::addEmptyState() {
    auto* section = new SettingsSection(QString::fromUtf8(PinsPage::emptyHeader));
    empty_ = new WindowStateView;
    // The Search button is named after the app in front when there is one and is enabled only
    // then; an unset searchMenus service makes it do nothing.
    const auto& target = model_.target().get();
    const std::string key = KeyNames::combination(model_.prefs()->searchHotKey);
    const QString button = QtText::toQString(
        WindowText::searchMenusTitle(target ? std::optional(target->name) : std::nullopt));
    empty_->setState(PinsPage::emptySymbol, QString::fromUtf8(PinsPage::emptyTitle),
                     QtText::toQString(PinsPage::emptyDetail(key)), std::nullopt,
                     {{button, [this] {
                           if (services_.searchMenus) {
                               services_.searchMenus();
                           }
                       }}});
    if (SettingsPushButton* search = empty_->button(button)) {
        search->setEnabled(target.has_value());
    }
    section->addRow(empty_);
    addSection(section);
    shown_.emplace_back(section);
}

void PinsTab::addList(const PinsPage::Section& shown) {
    auto list = std::make_unique<List>();
    list->bundleID = shown.bundleID;
    list->section =
        new SettingsSection(DisplayText::line(shown.header), QtText::toQString(shown.footer));
    const std::optional<std::string> bundleID = shown.bundleID;
    list->reorder = std::make_unique<SettingsReorderList>(
        [this, bundleID] { return PinsPage::ids(paths(bundleID)); },
        [this, bundleID](const SettingsReorderList::Reorder::Move& move) {
            std::vector<int> from;
            for (const std::size_t offset : move.offsets) {
                from.push_back(static_cast<int>(offset));
            }
            model_.movePins(bundleID, from, static_cast<int>(move.destination));
        });
    for (std::size_t i = 0; i < shown.paths.size(); ++i) {
        const auto& path = shown.paths[i];
        auto* row = new PinRow(path);
        row->place(i, shown.paths.size());
        row->setNote(shown.note(i));
        connect(row, &PinRow::moveRequested, this, [this, bundleID, row](int by) {
            // The row's index is looked up by path at click time, so it stays right after in-place
            // reorders; if the path is gone, nothing moves.
            const auto now = paths(bundleID);
            const auto at = std::find(now.begin(), now.end(), row->path());
            if (at != now.end()) {
                model_.movePin(bundleID, static_cast<int>(at - now.begin()), by);
            }
        });
        connect(row, &PinRow::removeRequested, this, [this, bundleID, path] {
            // A pin in an app's list is removed for that app only; one in the every-app list is
            // removed everywhere.
            if (bundleID) {
                model_.unpinForApp(path, *bundleID);
            } else {
                model_.unpinEverywhere(path);
            }
        });
        // The same PinID text keys the rows map and the reorder attachment, and reorderInPlace
        // finds rows by it.
        const std::string id = PinsPage::PinID{path}.text();
        list->rows[id] = row;
        list->section->addRow(row);
        list->reorder->attach(row, id);
    }
    addSection(list->section);
    shown_.emplace_back(list->section);
    lists_.push_back(std::move(list));
}

void PinsTab::addRemoved() {
    removed_ = new SettingsSection(QString::fromUtf8(PinsPage::removedHeader));
    for (const auto& entry : layout_.removed) {
        auto* row = new SettingsActionRow;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(DesignTokens::Window::helpGap) * 3);
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The command and its app, each one line.
        const QString title = DisplayText::line(KeyNames::text(entry.title));
        auto* titleLabel =
            new SettingsLabel(title, DesignTokens::WindowType::body, SettingsLabel::Role::ink);
        titleLabel->setWordWrap(false);
        column->addWidget(titleLabel);
        const QString app = DisplayText::line(entry.app);
        auto* appLabel =
            new SettingsLabel(app, DesignTokens::WindowType::help, SettingsLabel::Role::secondary);
        appLabel->setWordWrap(false);
        column->addWidget(appLabel);
        layout->addLayout(column, 1);
        auto* restore = new SettingsPushButton(QString::fromUtf8(PinsPage::restore), false);
        layout->addWidget(restore, 0, Qt::AlignVCenter);
        // The Restore button and the row's accessibility action run this same call.
        const auto run = [this, path = entry.path, bundleID = entry.bundleID] {
            model_.showPreset(path, bundleID);
        };
        connect(restore, &QPushButton::clicked, this, run);
        row->setActions({{QString::fromUtf8(PinsPage::restore), run}});
        // Read as the command, a comma, then its app.
        row->setAccessibleName(title + QStringLiteral(", ") + app);
        removed_->addRow(row);
        removedRows_.push_back(row);
    }
    addSection(removed_);
    shown_.emplace_back(removed_);
}

}  // namespace vz
