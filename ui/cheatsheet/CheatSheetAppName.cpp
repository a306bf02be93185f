/*
 * Lets mouse events through to the sheet beneath and never takes focus.
 */
#include "ui/cheatsheet/CheatSheetAppName.hpp"

namespace vz {

CheatSheetAppName::CheatSheetAppName(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace vz
