#pragma once

#include <QMenu>
#include <functional>
#include <vector>

#include "core/editor/StripEditorMoreMenu.hpp"

namespace vz {

// The strip editor page's More menu as a Qt menu: its items are asked for each time it opens,
// so their titles and enabling follow the edited scope; a disabled item says why in its tooltip.
// Choosing an item hands its action to `run`.
class EditorMoreMenu final : public QMenu {
    Q_OBJECT
  public:
    using Items = std::function<std::vector<StripEditorMoreMenu::Item>()>;
    using Run = std::function<void(StripEditorMoreMenu::Action)>;

    EditorMoreMenu(Items items, Run run, QWidget* parent = nullptr);

    // Builds the menu from the items now (done on every opening).
    void refresh();

  private:
    Items items_;
    Run run_;
};

}  // namespace vz
