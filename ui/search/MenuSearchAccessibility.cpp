#include "ui/search/MenuSearchAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/base/QtText.hpp"
#include "ui/search/MenuSearchParts.hpp"

namespace vz {

namespace {

class RowAccessible final : public QAccessibleWidget {
  public:
    explicit RowAccessible(MenuSearchRow* row)
        : QAccessibleWidget(row, QAccessible::ListItem), row_(row) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return QtText::toQString(row_->result().title());
            case QAccessible::Description:
                return QtText::toQString(row_->result().breadcrumb);
            case QAccessible::Value:
                return row_->isPinned() ? QStringLiteral("Pinned") : QString();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = row_->isSelected();
        return s;
    }

    QStringList actionNames() const override {
        return {row_->pinForAppActionName(), MenuSearchRow::pinEverywhereActionName()};
    }
    QString localizedActionName(const QString& name) const override { return name; }
    void doAction(const QString& name) override {
        if (name == row_->pinForAppActionName()) {
            row_->pin(PinScope::app);
        } else if (name == MenuSearchRow::pinEverywhereActionName()) {
            row_->pin(PinScope::global);
        }
    }

  private:
    MenuSearchRow* row_;
};

// A painted area that reads as one text: its accessible name.
class TextAccessible final : public QAccessibleWidget {
  public:
    TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("vz::MenuSearchRow")) {
        return new RowAccessible(static_cast<MenuSearchRow*>(widget));
    }
    if (className == QLatin1String("vz::MenuSearchHeader")) {
        return new TextAccessible(widget, QAccessible::Heading);
    }
    if (className == QLatin1String("vz::MenuSearchEmptyState") ||
        className == QLatin1String("vz::MenuSearchFooter")) {
        return new TextAccessible(widget, QAccessible::StaticText);
    }
    return nullptr;
}

}  // namespace

void MenuSearchAccessibility::install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
