/*
 * Shows a window-modal list of the installed apps, filtered by a search field, and gives back the
 * selected app's id and name. refresh rebuilds rows_ from apps_ and the typed text through
 * AppChooserList. It then resets the model, which reads rows_ through a reference, selects the
 * first row, and switches the stack between the list and the empty message. The delegate draws
 * each row's icon from the shared QtAppIcon cache; that cache can hand back the generic picture
 * first, and its drawn signal repaints the list's viewport. The search field forwards arrow and
 * page keys to the list, so the selection moves while typing.
 */
#include "ui/settings/AppChooserDialog.hpp"

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "core/design/WindowDesign.hpp"
#include "core/settings/SettingsKit.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace vz {

namespace {

using WT = DesignTokens::WindowType;

// The row's second line: its desktop entry id.
constexpr int idRole = Qt::UserRole + 1;
// The icon the row's app names.
constexpr int iconRole = Qt::UserRole + 2;
// The icon an app that names none, or names one the theme lacks, is shown with.
constexpr const char* genericIcon = "application-x-executable";

// The app's icon drawn `pixels` square, as far as it is drawn yet: the generic app's picture in
// its place while it is drawn, or when it has none.
QImage appPicture(const std::string& name, int pixels) {
    // One cache shared by every view; pictures it has not drawn yet come back null.
    QtAppIcon& icons = QtAppIcon::shared();
    // An app that names no icon goes straight to the generic picture.
    if (!name.empty()) {
        // A null image means the icon is not drawn yet or the theme has none; either way the
        // generic one stands in.
        if (QImage drawn = icons.picture(AppIcon{.name = name}, pixels).image; !drawn.isNull()) {
            return drawn;
        }
    }
    return icons.picture(AppIcon{.name = genericIcon}, pixels).image;
}

// The icon side in device pixels: 32 at a ratio of 1.5 gives 48; without a view the ratio is 1, so
// 32.
int iconPixels(const QWidget* view) {
    return static_cast<int>(std::lround(AppChooserDialog::iconSide *
                                        (view != nullptr ? view->devicePixelRatioF() : 1.0)));
}

}  // namespace

// The rows as the list view reads them: the icon is looked up only for the rows it draws.
class AppChooserDialog::Model final : public QAbstractListModel {
  public:
    // Holds a reference to the dialog's rows_, which is declared before model_ and so is built
    // first; refresh replaces the vector in place.
    explicit Model(const std::vector<AppChooserList::Row>& rows, QObject* parent)
        : QAbstractListModel(parent), rows_(rows) {}

    // A flat list: any valid parent has no children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Checks the row against the current size, since rows_ can be replaced before the view has
        // read the reset.
        if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
            return {};
        }
        const AppChooserList::Row& row = rows_[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return DisplayText::line(row.name);
            case Qt::AccessibleDescriptionRole:
            case idRole:
                return DisplayText::line(row.id);
            case Qt::ToolTipRole:
                return DisplayText::toolTip(DisplayText::line(row.id));
            case iconRole:
                return QtText::toQString(row.icon);
            case Qt::DecorationRole:
                // The decoration is at the logical size; the delegate clears the option's icon and
                // paints its own picture at device size.
                return appPicture(row.icon, iconSide);
            default:
                return {};
        }
    }
    // rows_ is replaced wholesale, so the view is told of a full reset rather than of single rows.
    void reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    const std::vector<AppChooserList::Row>& rows_;
};

// A row: the icon, the name and under it the id in the secondary colour, on the selection's
// colour when selected.
class AppChooserDialog::Delegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int padding = 8;
    // 32 + 2 × 8 = 48 pixels for every row.
    static constexpr int rowHeight = iconSide + 2 * padding;

    // Width follows the view, height is fixed, which suits setUniformItemSizes.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), rowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& given,
               const QModelIndex& index) const override {
        QStyleOptionViewItem option = given;
        // initStyleOption fills in the state and palette; text and icon are cleared so the style
        // paints only the background and selection.
        initStyleOption(&option, index);
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        // The row's background and selection as the style draws them, without its text.
        option.text.clear();
        option.icon = QIcon();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, view);

        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QRect box = option.rect.adjusted(padding, 0, -padding, 0);
        // Centred vertically: in a 48-pixel row the 32-pixel icon starts 8 pixels down.
        const QRect iconBox(box.left(), box.top() + (box.height() - iconSide) / 2, iconSide,
                            iconSide);
        // Drawn off the main thread at the size shown; the generic picture until it is.
        const QImage picture =
            appPicture(index.data(iconRole).toString().toStdString(), iconPixels(view));
        if (!picture.isNull()) {
            // Fitted into 32×32 keeping its shape: a 64×48 image becomes 32×24, centred in the
            // icon box.
            const QSizeF side =
                QSizeF(picture.size()).scaled(QSizeF(iconSide, iconSide), Qt::KeepAspectRatio);
            QRectF target(QPointF(), side);
            target.moveCenter(QRectF(iconBox).center());
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(target, picture);
            painter->restore();
        }

        // Text starts 10 pixels to the right of the icon.
        const QRect text = box.adjusted(iconSide + 10, 0, 0, 0);
        const QFont nameFont = QtFonts::font(WT::body);
        const QFont idFont = QtFonts::font(WT::help);
        const QFontMetrics nameMetrics(nameFont);
        const QFontMetrics idMetrics(idFont);
        // Name and id with a 2-pixel gap between them, centred as one block in the row.
        const int lines = nameMetrics.height() + 2 + idMetrics.height();
        const int top = text.top() + (text.height() - lines) / 2;
        const SettingsLook look = SettingsLook::of(view);
        const QPalette& palette = option.palette;
        const QColor ink =
            selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        // On a selected row the id takes the highlighted text colour at 80% opacity instead of the
        // look's secondary colour.
        QColor secondary = selected ? ink : QtColors::color(look.colors().secondary);
        if (selected) {
            secondary.setAlphaF(0.8f);
        }
        painter->save();
        painter->setFont(nameFont);
        painter->setPen(ink);
        const QString name =
            DisplayText::elided(index.data(Qt::DisplayRole).toString(), nameMetrics, text.width());
        painter->drawText(QRect(text.left(), top, text.width(), nameMetrics.height()),
                          Qt::AlignLeading | Qt::AlignVCenter, name);
        painter->setFont(idFont);
        painter->setPen(secondary);
        // Elided in the middle so both the start and the end of a long id stay visible.
        const QString id = DisplayText::elided(index.data(idRole).toString(), idMetrics,
                                               text.width(), Qt::ElideMiddle);
        painter->drawText(
            QRect(text.left(), top + nameMetrics.height() + 2, text.width(), idMetrics.height()),
            Qt::AlignLeading | Qt::AlignVCenter, id);
        painter->restore();
    }
};

AppChooserDialog::AppChooserDialog(std::vector<InstalledApplications::App> apps, QWidget* parent)
    : QDialog(parent),
      apps_(std::move(apps)),
      model_(new Model(rows_, this)),
      search_(new QLineEdit),
      list_(new QListView),
      empty_(new SettingsLabel(QString(), SettingsKit::labelType, SettingsLabel::Role::secondary)),
      cancel_(new SettingsPushButton("Cancel", false)),
      choose_(new SettingsPushButton(QString::fromUtf8(AppChooserList::choose), true)) {
    const QString title = QString::fromUtf8(AppChooserList::title);
    setWindowTitle(title);
    // Blocks only the window it is shown over.
    setWindowModality(Qt::WindowModal);
    resize(dialogWidth, dialogHeight);
    setMinimumSize(320, 320);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new SettingsLabel(title, WT::title, SettingsLabel::Role::ink));

    search_->setPlaceholderText(QString::fromUtf8(AppChooserList::searchPlaceholder));
    search_->setAccessibleName("Search apps");
    // The clear button of the platform's style is a dark-grey disc whatever the look: the field
    // has its own, in the look's secondary colour.
    clear_ = search_->addAction(QIcon(), QLineEdit::TrailingPosition);
    clear_->setText("Clear search");
    clear_->setToolTip("Clear search");
    clear_->setVisible(false);
    connect(clear_, &QAction::triggered, search_, &QLineEdit::clear);
    connect(search_, &QLineEdit::textChanged, clear_,
            [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
    followLook();
    // Lets eventFilter pass the navigation keys on to the list.
    search_->installEventFilter(this);
    column->addWidget(search_);

    list_->setModel(model_);
    list_->setItemDelegate(new Delegate(list_));
    // Every row has the same height, so the view can skip asking each row for its size.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setAccessibleName("Apps");
    auto* listBox = new QWidget;
    // Shows either the list or the empty message, never both.
    stack_ = new QStackedLayout(listBox);
    stack_->addWidget(list_);
    empty_->setAlignment(Qt::AlignCenter);
    DisplayText::makePlain(empty_);
    stack_->addWidget(empty_);
    column->addWidget(listBox, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    // Choose is the default button, so Return picks the selected app.
    cancel_->setAutoDefault(false);
    choose_->setDefault(true);
    bar->addWidget(cancel_);
    bar->addWidget(choose_);
    column->addLayout(bar);

    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Accepts only with a selection, so the dialog never closes on Choose with nothing picked.
    connect(choose_, &QPushButton::clicked, this, [this] {
        if (selected()) {
            accept();
        }
    });
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    // When the cache finishes drawing an icon, the whole viewport repaints so the generic pictures
    // give way.
    connect(&QtAppIcon::shared(), &QtAppIcon::drawn, list_->viewport(),
            qOverload<>(&QWidget::update));
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { choose_->setEnabled(selected().has_value()); });
    // Makes the clicked row current first, so selected() sees it before accepting.
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        list_->setCurrentIndex(index);
        if (selected()) {
            accept();
        }
    });
    refresh();
    // Focus starts in the search field; the arrow keys still move through the list.
    search_->setFocus();
}

AppChooserDialog::~AppChooserDialog() = default;

// Runs the dialog on the stack; exec blocks until it closes, and the selection is read while the
// dialog still exists.
std::optional<AppChoice> AppChooserDialog::choose(QWidget* parent,
                                                  const InstalledApplications& apps) {
    AppChooserDialog dialog(apps.listed(), parent);
    if (parent != nullptr) {
        SettingsLook::apply(&dialog, SettingsLook::of(parent));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selected();
}

AppChooserDialog::Choose AppChooserDialog::chooser(const InstalledApplications* apps,
                                                   Choose standIn) {
    if (standIn) {
        return standIn;
    }
    if (apps == nullptr) {
        return {};
    }
    return [apps](QWidget* parent) { return choose(parent, *apps); };
}

std::optional<AppChoice> AppChooserDialog::selected() const {
    const QModelIndex current = list_->currentIndex();
    // Needs a current row that is actually selected and still within rows_.
    if (!current.isValid() || !list_->selectionModel()->isSelected(current) ||
        current.row() >= static_cast<int>(rows_.size())) {
        return std::nullopt;
    }
    const AppChooserList::Row& row = rows_[static_cast<std::size_t>(current.row())];
    return AppChoice{row.id, row.name};
}

bool AppChooserDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // Sent to the list and consumed, so the search field does not handle the key as well.
            QApplication::sendEvent(list_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AppChooserDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A change of palette, such as a switch between light and dark, draws the clear icon again in
    // the new secondary colour.
    if (event->type() == QEvent::PaletteChange) {
        followLook();
    }
}

void AppChooserDialog::followLook() {
    clear_->setIcon(QtSymbols::icon("xmark.circle.fill",
                                    QtColors::color(SettingsLook::of(this).colors().secondary)));
}

void AppChooserDialog::refresh() {
    const std::string search = QtText::fromQString(search_->text());
    // Filtered afresh from all the apps on every change of the text.
    rows_ = AppChooserList::rows(apps_, search);
    model_->reset();
    if (!rows_.empty()) {
        // The first match becomes current, so Return picks it right away.
        list_->setCurrentIndex(model_->index(0));
        list_->scrollToTop();
    }
    empty_->setText(QtText::toQString(AppChooserList::emptyText(search)));
    stack_->setCurrentWidget(rows_.empty() ? static_cast<QWidget*>(empty_) : list_);
    // Choose is enabled only when refresh has left a row selected; with no matches it is disabled.
    choose_->setEnabled(selected().has_value());
}

}  // namespace vz
