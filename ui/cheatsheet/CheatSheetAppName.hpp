#pragma once

#include <QWidget>

namespace vz {

// The app's name in the sheet's header for assistive technology: the sheet paints the name, and
// this element, laid over it and drawing nothing, carries it as the sheet's heading.
class CheatSheetAppName final : public QWidget {
    Q_OBJECT
  public:
    explicit CheatSheetAppName(QWidget* parent);
};

}  // namespace vz
