#pragma once

#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/settings/PinsPage.hpp"
#include "ui/settings/SettingsActionRow.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QLabel;

namespace vz {

class SettingsLabel;
class SettingsPushButton;
class SettingsReorderList;
class SettingsSection;
class SettingsToolButton;
class WindowStateView;

// One pin of a list on the Pins page: its place, its path (with the reason under it when the
// strip has no place for it), and the buttons that move it up or down or remove it; read as one
// element that offers "Move Up" and "Move Down" where its arrows
// are enabled.
class PinRow final : public SettingsActionRow {
    Q_OBJECT
  public:
    static constexpr double positionWidth = 20;

    explicit PinRow(const PinsPage::Path& path, QWidget* parent = nullptr);

    // The row stands at `index` of a list of `count`.
    void place(std::size_t index, std::size_t count);
    // Why the pin does not show on the strip, under its path; none when it does.
    void setNote(const std::optional<std::string>& note);

    const PinsPage::Path& path() const { return path_; }
    QLabel* position() const { return position_; }
    // The note under the path; hidden when there is none.
    SettingsLabel* note() const { return note_; }
    SettingsToolButton* up() const { return up_; }
    SettingsToolButton* down() const { return down_; }
    SettingsToolButton* remove() const { return remove_; }

  Q_SIGNALS:
    void moveRequested(int by);
    void removeRequested();

  private:
    PinsPage::Path path_;
    QLabel* position_;
    SettingsLabel* note_;
    SettingsToolButton* up_;
    SettingsToolButton* down_;
    SettingsToolButton* remove_;
};

// The Pins page: every app's pins, then each app's, in their order, reordered with the arrows,
// by dragging or through the rows' actions, and removed with their minus button; the preset
// commands removed from apps' strips, each with Restore; and, with no pins at all, the state
// that says how to pin. Each list says where it stands on the strip, and each pin the strip has
// no place for says why. It follows the model's pins, custom commands, app sets, preferences and
// app in front: a reorder moves the rows it has (and says again where they stand), any other
// change lays the page out again.
class PinsTab final : public SettingsPage {
    Q_OBJECT
  public:
    PinsTab(StripModel& model, const SettingsPageServices& services, QWidget* parent = nullptr);
    ~PinsTab() override;

    const PinsPage::Layout& layout() const { return layout_; }
    // The empty state; none while there are pins.
    WindowStateView* emptyState() const { return empty_; }
    // The sections of pins in their order (every app's first).
    std::vector<SettingsSection*> pinSections() const;
    // The rows of a list (none: every app's) in the order shown.
    std::vector<PinRow*> rows(const std::optional<std::string>& bundleID) const;
    // The reorder of a list's rows; none when the list is not shown.
    SettingsReorderList* reorder(const std::optional<std::string>& bundleID) const;
    // The removed commands' section and its rows; none when nothing was removed.
    SettingsSection* removedSection() const { return removed_; }
    std::vector<SettingsActionRow*> removedRows() const { return removedRows_; }

  private:
    struct List {
        std::optional<std::string> bundleID;
        SettingsSection* section = nullptr;
        std::map<std::string, PinRow*> rows;
        std::unique_ptr<SettingsReorderList> reorder;
    };

    PinsPage::Layout pageLayout() const;
    void refresh();
    void rebuild();
    // Puts the rows of the lists shown in the layout's order; false when the lists or their
    // pins differ from the ones shown.
    bool reorderInPlace();
    void clear();
    void addList(const PinsPage::Section& section);
    void addRemoved();
    void addEmptyState();
    std::vector<PinsPage::Path> paths(const std::optional<std::string>& bundleID) const;

    StripModel& model_;
    SettingsPageServices services_;
    PinsPage::Layout layout_;
    std::vector<QPointer<QWidget>> shown_;
    std::vector<std::unique_ptr<List>> lists_;
    WindowStateView* empty_ = nullptr;
    SettingsSection* removed_ = nullptr;
    std::vector<SettingsActionRow*> removedRows_;
    std::vector<Subscription> subscriptions_;
    bool built_ = false;
};

}  // namespace vz
