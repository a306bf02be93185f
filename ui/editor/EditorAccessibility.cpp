/*
 * Registers a Qt accessibility factory that gives editor slots and palette tiles their own
 * interfaces. editorFactory matches on the exact class name of the object, so only those two
 * classes get them; for anything else it returns null and Qt's default applies. A slot's interface
 * reads its name, value and description from the slot itself, reports it as selectable with its
 * current selection, and offers a press action followed by one named action per slot action. A
 * tile's interface offers only the add action, which clicks the tile.
 */
#include "ui/editor/EditorAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/base/QtText.hpp"
#include "ui/editor/EditorPaletteTile.hpp"
#include "ui/editor/EditorSlot.hpp"

namespace vz {

namespace {

class SlotAccessible final : public QAccessibleWidget {
  public:
    explicit SlotAccessible(EditorSlot* slot)
        : QAccessibleWidget(slot, QAccessible::Button), slot_(slot) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return slot_->accessibleLabel();
            case QAccessible::Value:
                return slot_->accessibleValue();
            case QAccessible::Description:
                return slot_->accessibleDescription();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    // selectable is always set; selected mirrors isSelected at the moment assistive technology
    // asks.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = slot_->isSelected();
        return s;
    }
    // The label's own parts are not read.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    // The press action comes first, then each slot action's title in order; doAction sends any
    // name other than the press action to runAction under that title.
    QStringList actionNames() const override {
        QStringList names{pressAction()};
        for (const auto& [title, command] : slot_->actions()) {
            names << QtText::toQString(title);
        }
        return names;
    }
    // Names are returned unlocalized, so the names read out are exactly the titles doAction
    // matches.
    QString localizedActionName(const QString& name) const override { return name; }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            slot_->choose();
            return;
        }
        slot_->runAction(name);
    }

  private:
    EditorSlot* slot_;
};

// A suggestion card or chip: a button whose one action adds it to the strip.
class TileAccessible final : public QAccessibleWidget {
  public:
    explicit TileAccessible(EditorPaletteTile* tile)
        : QAccessibleWidget(tile, QAccessible::Button), tile_(tile) {}

    QStringList actionNames() const override { return {EditorPaletteTile::addActionName()}; }
    QString localizedActionName(const QString& name) const override { return name; }
    void doAction(const QString& name) override {
        if (name == EditorPaletteTile::addActionName()) {
            tile_->click();
        }
    }

  private:
    EditorPaletteTile* tile_;
};

QAccessibleInterface* editorFactory(const QString& className, QObject* object) {
    // Non-widgets are turned away before the class-name checks, whose matches then allow the
    // static_casts below.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String(EditorSlot::staticMetaObject.className())) {
        return new SlotAccessible(static_cast<EditorSlot*>(object));
    }
    if (className == QLatin1String(EditorPaletteTile::staticMetaObject.className())) {
        return new TileAccessible(static_cast<EditorPaletteTile*>(object));
    }
    return nullptr;
}

}  // namespace

void EditorAccessibility::install() {
    // The function-local static's initializer runs once, so repeated install calls register the
    // factory only once per process.
    static const bool installed = [] {
        QAccessible::installFactory(editorFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
