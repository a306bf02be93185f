/*
 * Builds the "Make it yours" column: a header with a browse button, a grid of suggestion cards or
 * one line in their place, and a group of chips that opens and closes under the create button. The
 * controller is held by a raw pointer checked against a weak alive token, so every handler goes
 * through controller() and does nothing once that token has expired. Each change of the edited
 * strip rebuilds the cards and then the chips from EditorSuggestions, and every tile's drag hooks
 * set and clear the controller's dragging payload. setCreating only flips the chips' visibility
 * and rebuilds them.
 */
#include "ui/editor/EditorSuggestionsView.hpp"

#include <QDrag>
#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/design/ZezizIdu.hpp"
#include "core/editor/EditorSuggestions.hpp"
#include "core/editor/StripEditorController.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/editor/EditorCreateButton.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"

namespace vz {

namespace {

using Type = DesignTokens::ZezizIdu::TypeScale;

}  // namespace

EditorSuggestionsView::EditorSuggestionsView(StripEditorController& controller,
                                             std::string scopeName, QWidget* parent)
    : QWidget(parent),
      controller_(&controller),
      alive_(controller.aliveToken()),
      scopeName_(std::move(scopeName)) {
    setAccessibleName(QStringLiteral("Make it yours"));
    auto* column = new QVBoxLayout(this);
    // The double constants are cut to whole pixels here, so topPadding 32 gives a 32 px top
    // margin.
    column->setContentsMargins(0, static_cast<int>(topPadding), 0, 0);
    column->setSpacing(static_cast<int>(spacing));

    auto* header = new SettingsSectionHeader(QStringLiteral("Make it yours"), this);
    browse_ = new WindowButton(QStringLiteral("Browse all commands →"),
                               WindowButton::Style::borderless, header);
    header->addTrailing(browse_);
    column->addWidget(header);

    cardGrid_ = new QWidget(this);
    cardLayout_ = new QGridLayout(cardGrid_);
    cardLayout_->setContentsMargins(0, 0, 0, 0);
    cardLayout_->setSpacing(static_cast<int>(cardGap));
    cardLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Equal stretch on each column makes the two cards of a row share the width evenly, whatever
    // their text.
    for (int c = 0; c < cardColumns; ++c) {
        cardLayout_->setColumnStretch(c, 1);
    }
    column->addWidget(cardGrid_);
    // Starts with no text; refresh fills it only while the card list is empty.
    emptyLine_ = new SettingsLabel({}, Type::micro, SettingsLabel::Role::secondary, this);
    emptyLine_->setWordWrap(true);
    column->addWidget(emptyLine_);

    column->addSpacing(static_cast<int>(alsoAvailableGap));
    column->addWidget(new SettingsSectionHeader(QStringLiteral("Also available"), this));
    create_ = new EditorCreateButton(this);
    column->addWidget(create_, 0, Qt::AlignLeft);
    chipsLead_ = new SettingsLabel(QStringLiteral("What should it do?"), Type::micro,
                                   SettingsLabel::Role::secondary, this);
    column->addWidget(chipsLead_);
    chipGrid_ = new QWidget(this);
    chipLayout_ = new QGridLayout(chipGrid_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(static_cast<int>(chipGap));
    chipLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int c = 0; c < chipColumns; ++c) {
        chipLayout_->setColumnStretch(c, 1);
    }
    column->addWidget(chipGrid_);
    column->addStretch(1);

    // Uses shownScopeName rather than scopeName_, so an app's own name wins over the one the page
    // handed in.
    connect(browse_, &QAbstractButton::clicked, this, [this] {
        if (StripEditorController* c = this->controller()) {
            EditorSuggestions::browseAll(*c, shownScopeName(*c));
        }
    });
    connect(create_, &QAbstractButton::clicked, this, [this] { setCreating(!creating_); });

    // Registered only after every widget exists, because refresh touches all of them; the
    // subscription is kept in subscriptions_ for the view's lifetime.
    subscriptions_.push_back(
        controller.editor.subscribe([this](const StripEditorModel&) { refresh(); }));
    // Must follow the creation of create_, chipsLead_ and chipGrid_, which it touches; with
    // creating false, refreshChips only clears.
    setCreating(false);
    refresh();
    followLook();
}

EditorSuggestionsView::~EditorSuggestionsView() = default;

StripEditorController* EditorSuggestionsView::controller() const {
    // Once the token has expired, every caller gets nullptr and stops, so handlers never touch the
    // controller after it has gone.
    return alive_.expired() ? nullptr : controller_;
}

std::string EditorSuggestionsView::shownScopeName(const StripEditorController& controller) const {
    // An app's own name wins over the one handed in, so the page need not follow its scope.
    const EditorScope& scope = controller.editor->scope();
    // For an app scope named "Mail" this returns "Mail"; for an app with an empty name, or any
    // other scope, it returns the name given to the constructor or setScopeName.
    return scope.isApp() && !scope.name().empty() ? scope.name() : scopeName_;
}

void EditorSuggestionsView::setScopeName(std::string scopeName) {
    scopeName_ = std::move(scopeName);
    refresh();
}

void EditorSuggestionsView::setCreating(bool creating) {
    creating_ = creating;
    create_->setExpanded(creating);
    chipsLead_->setVisible(creating);
    chipGrid_->setVisible(creating);
    refreshChips();
}

// deleteLater defers deletion to the event loop, so a tile still inside one of its own handlers
// when the tiles are rebuilt is not destroyed under it; hide takes it off screen at once.
void EditorSuggestionsView::clearTiles(std::vector<EditorPaletteTile*>& tiles) {
    for (EditorPaletteTile* tile : tiles) {
        tile->hide();
        tile->deleteLater();
    }
    tiles.clear();
}

void EditorSuggestionsView::wire(EditorPaletteTile* tile) {
    // Uses the view's runDrag hook when one is set, and otherwise the ordinary Qt drag loop,
    // offering a copy.
    tile->runDrag = [this](QDrag& drag) {
        return runDrag ? runDrag(drag) : drag.exec(Qt::CopyAction);
    };
    tile->dragBegins = [this](const EditorDragPayload& payload) {
        if (StripEditorController* c = controller()) {
            c->dragging.set(payload);
        }
    };
    // A drag let go anywhere but on the stage leaves no payload behind.
    tile->dragEnds = [this](const EditorDragPayload& payload) {
        StripEditorController* c = controller();
        // Clears only when the controller still holds this tile's payload, so a payload set by a
        // newer drag is not wiped.
        if (c != nullptr && c->dragging.get() == payload) {
            c->dragging.set(std::nullopt);
        }
    };
}

void EditorSuggestionsView::refresh() {
    StripEditorController* c = controller();
    if (c == nullptr) {
        return;
    }
    const bool app = c->editor->scope().isApp();
    // When the strip is full, every card and chip is disabled and its help text is asked for in
    // its full form.
    const bool full = EditorSuggestions::isFull(*c);
    const std::string name = shownScopeName(*c);
    // The browse button is shown only on an app's strip.
    browse_->setVisible(app);
    browse_->setToolTip(
        DisplayText::toolTip(QtText::toQString(EditorSuggestions::browseHelp(name))));
    browse_->setAccessibleName(
        QtText::toQString(EditorSuggestions::browseAccessibilityLabel(name)));

    // Cards are rebuilt from scratch on every change rather than updated in place.
    clearTiles(cards_);
    const auto cards = EditorSuggestions::cards(*c);
    int index = 0;
    for (const auto& card : cards) {
        auto* tile = new EditorPaletteTile(EditorPaletteTile::Style::card, card.title, card.detail,
                                           card.symbol, card.payload, cardGrid_);
        tile->setObjectName(QtText::toQString(card.id));
        tile->setEnabled(!full);
        tile->setToolTip(DisplayText::toolTip(
            KeyNames::text(QtText::toQString(EditorSuggestions::cardHelp(card, full)))));
        tile->setWhatsThis(QStringLiteral("Adds it at the end of the strip."));
        wire(tile);
        connect(tile, &EditorPaletteTile::addRequested, this, [this, card] {
            if (StripEditorController* now = controller()) {
                EditorSuggestions::add(*now, card);
            }
        });
        // Fills the grid row by row; with two columns, index 3 lands in row 1, column 1.
        cardLayout_->addWidget(tile, index / cardColumns, index % cardColumns, Qt::AlignTop);
        cards_.push_back(tile);
        ++index;
    }
    // The card grid and the empty line are never visible together.
    cardGrid_->setVisible(!cards.empty());
    emptyLine_->setVisible(cards.empty());
    emptyLine_->setText(cards.empty() ? QtText::toQString(EditorSuggestions::emptyLine(*c))
                                      : QString());
    // Chips are rebuilt too, since the strip's fullness, which enables them, may have changed.
    refreshChips();
}

void EditorSuggestionsView::refreshChips() {
    // Clearing comes before the early return, so closing the create group or losing the controller
    // removes every chip.
    clearTiles(chips_);
    StripEditorController* c = controller();
    if (c == nullptr || !creating_) {
        return;
    }
    const bool full = EditorSuggestions::isFull(*c);
    int index = 0;
    for (const EditorChipKind kind : EditorSuggestions::chips(*c)) {
        auto* tile =
            new EditorPaletteTile(EditorPaletteTile::Style::chip, kind.title(), {}, kind.symbol(),
                                  EditorDragPayload::newChip(kind), chipGrid_);
        tile->setObjectName(QtText::toQString(kind.rawValue()));
        tile->setEnabled(!full);
        tile->setToolTip(
            DisplayText::toolTip(QtText::toQString(EditorSuggestions::chipHelp(kind, full))));
        tile->setAccessibleDescription(
            QtText::toQString(EditorSuggestions::chipAccessibilityHint(kind)));
        wire(tile);
        connect(tile, &EditorPaletteTile::addRequested, this, [this, kind] {
            if (StripEditorController* now = controller()) {
                EditorSuggestions::addChip(*now, kind);
            }
        });
        // With three columns, index 4 lands in row 1, column 1.
        chipLayout_->addWidget(tile, index / chipColumns, index % chipColumns, Qt::AlignTop);
        chips_.push_back(tile);
        ++index;
    }
}

void EditorSuggestionsView::followLook() {
    browse_->setColors(SettingsLook::of(this).colors());
}

void EditorSuggestionsView::changeEvent(QEvent* event) {
    // A palette change reapplies the browse button's colours; the base handler still runs
    // afterwards.
    if (event->type() == QEvent::PaletteChange) {
        followLook();
    }
    QWidget::changeEvent(event);
}

}  // namespace vz
