#pragma once

#include <QFileIconProvider>
#include <QProxyStyle>

namespace vz {

// The program's style: the platform's (Fusion here), with every standard icon Qt draws for the
// program taken from the icon theme through the program's own readers, never through Qt's icon
// loader (which opens the theme's files with ordinary opens and decodes them on the main thread,
// and which `QtAppIcon::chooseThemes` keeps from every folder outside the program). Covered:
// message boxes and the program's alerts, the file dialogs (toolbar, sidebar and list), dialog
// buttons and fields' clear buttons. Text fields' edit menus, whose icons Qt looks up by name in
// the theme, show none.
//
// - Commands (the file dialogs' back, forward, up, new folder and views; dialog buttons) are the
//   theme's symbols (`QtSymbols::themeImage`) in the application palette's button text colour,
//   the palette `ApplicationPalette` sets for the desktop's light or dark style: they follow the
//   style as the text does.
// - Places, files and the message boxes' states are the theme's full-colour icons, drawn on the
//   icon thread (`QtAppIcon`); where no theme has one, the symbol of the same name.
//
// An icon not drawn yet shows nothing and fills in when drawn (a message box takes its icon again
// then); one the theme lacks is the platform style's own. Main thread (the icons it makes may be
// asked for on Qt's file threads, and draw on the main thread only).
class ProgramStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    // Over the application's current style.
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The theme icon that shows a standard icon, and whether it is a symbol (drawn in the text's
    // colour) rather than a full-colour picture; empty when the platform's own is kept.
    struct ThemeIcon {
        const char* name = nullptr;
        bool symbol = false;
    };
    static ThemeIcon themeIcon(StandardPixmap icon);

  private:
    void refill();
};

// The icons of a file dialog's places and files as the style draws them (a file dialog asks Qt's
// icon loader by name otherwise, and that loader sees no theme): the home folder, folders, drives,
// the computer and files. Any thread (Qt's file threads ask for them).
class ProgramFileIcons final : public QFileIconProvider {
  public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    // The one the program's file dialogs share.
    static ProgramFileIcons& shared();
};

}  // namespace vz
