#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <initializer_list>
#include <utility>

namespace vz {

// What the painted panels' accessibility shares (the menu search, the cheat sheet).
struct PanelAccessibility {
    PanelAccessibility() = delete;

    // A row of a list that can be selected: it reports itself selectable, and selected while its
    // widget says so (`Row::isSelected()`); its actions are named as they are.
    template <class Row>
    class SelectableRow : public QAccessibleWidget {
      public:
        SelectableRow(Row* row, QAccessible::Role role) : QAccessibleWidget(row, role), row_(row) {}

        QAccessible::State state() const override {
            QAccessible::State s = QAccessibleWidget::state();
            s.selectable = true;
            s.selected = row_->isSelected();
            return s;
        }
        QString localizedActionName(const QString& name) const override { return name; }

      protected:
        Row* row_;
    };

    // The interface of a painted part that reads as one text (its accessible name), for a widget
    // whose class is one of `parts` (class name and role); none for any other object.
    static QAccessibleInterface* textPart(
        const QString& className, QObject* object,
        std::initializer_list<std::pair<const char*, QAccessible::Role>> parts);

    // Makes the panels' shared parts read as one text each, by their accessible name: a list's
    // heading as a heading, the empty state and the footer as static texts. Once per process.
    static void installParts();

    // Installs, once per row class, the factory that makes `Accessible` for every `Row`, and
    // the shared parts' factory.
    template <class Row, class Accessible>
    static void installRows() {
        installParts();
        static const bool installed = [] {
            QAccessible::installFactory(&rowFactory<Row, Accessible>);
            return true;
        }();
        (void)installed;
    }

  private:
    template <class Row, class Accessible>
    static QAccessibleInterface* rowFactory(const QString& className, QObject* object) {
        if (object != nullptr && object->isWidgetType() &&
            className == QLatin1String(Row::staticMetaObject.className())) {
            return new Accessible(static_cast<Row*>(object));
        }
        return nullptr;
    }
};

}  // namespace vz
