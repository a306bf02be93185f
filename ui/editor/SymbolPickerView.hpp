#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QGridLayout;
class QLineEdit;

namespace vz {

class SettingsLabel;
class SettingsPushButton;

// The small searchable grid of symbols from which a command's symbol is chosen: a search field,
// up to 60 matching common symbols that this system can draw, three to a row, each over its name
// in words, the current one highlighted; when nothing matches, a button that takes the exact name
// typed (when a symbol of that name exists) or a line saying how to use one. A click hands the
// name to `pick`; the presenter decides what follows.
class SymbolPickerView final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int pickerWidth = 300;
    static constexpr int gridHeight = 250;
    static constexpr int columns = 3;

    SymbolPickerView(std::string selected, std::function<bool(std::string_view)> exists,
                     QWidget* parent = nullptr);

    std::function<void(const std::string&)> pick;

    QLineEdit* searchField() const { return search_; }
    // The names shown now, in order.
    std::vector<std::string> shownNames() const;
    // The cell of a shown name; none when it is not shown.
    QAbstractButton* cell(const std::string& name) const;
    bool isHighlighted(const std::string& name) const { return name == selected_; }
    SettingsPushButton* useNameButton() const { return useName_; }
    SettingsLabel* noMatchText() const { return noMatch_; }

  protected:
    // Its own surface with a hairline round it, so that it stands apart from the page it opens
    // over.
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();

    std::string selected_;
    std::function<bool(std::string_view)> exists_;
    QLineEdit* search_;
    QWidget* grid_;
    QGridLayout* cells_;
    std::vector<QAbstractButton*> shown_;
    SettingsPushButton* useName_;
    SettingsLabel* noMatch_;
};

}  // namespace vz
