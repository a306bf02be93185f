#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <cstddef>
#include <memory>
#include <optional>

#include "core/base/Clock.hpp"
#include "platform/api/AppIcons.hpp"

namespace vz {

// Apps' icons and the theme's full-colour icons as the views draw them: a name through the icon
// theme (the desktop's, else Breeze, with the themes it inherits from, hicolor and the pixmaps
// folders behind it), a file path as that file, or the window's pixels. A file is another
// program's, of any size and make: it is an `OutsidePicture` (refused over `largestFile`, packed
// data unpacked to `largestFile` at most, a picture over `largestSide` a side refused), drawn on
// a `PictureThread` of its own at the size it is shown at, never on the main thread. Until a
// picture is ready, and when there is none, the view shows its placeholder; `drawn` tells it to
// ask again. A drawing still going after `PictureThread::slowAfter` is set aside, so the icons
// after it go on; its name shows the placeholder until it ends. Drawn pictures are kept by
// name and size; a name found nowhere is looked for again when asked for after
// `IconThemeLookup::relistAfter`, so that an icon installed since shows. Main thread.
class QtAppIcon final : public QObject {
    Q_OBJECT

  public:
    // The largest icon file drawn: the largest of a desktop's icons are a few hundred kilobytes.
    static constexpr std::size_t largestFile = std::size_t{2} << 20;
    // The largest side of a picture of pixels that is drawn (a picture of shapes has any size).
    static constexpr int largestSide = 4096;
    // The most kept of the pictures drawn, in bytes: some hundreds of icons.
    static constexpr qsizetype keptBytes = qsizetype{16} << 20;
    // The theme the names are looked up in when the desktop names none.
    static constexpr const char* fallbackTheme = "breeze";

    struct Picture {
        // The icon, fitted into the square asked for (a side may be shorter); null while it is
        // being drawn, or when there is none.
        QImage image{};
        bool pending = false;
    };

    // Chooses the icon theme (the desktop's, else `fallbackTheme`) and where icons are looked
    // for, and keeps Qt's own icon loader from every folder outside the program: it opens the
    // themes' indexes, caches and icons with ordinary opens and decodes them on the main thread,
    // so one pipe or one heavy drawing in a theme folder would hold the program. Every icon Qt
    // draws for the program comes through the program's style instead (`ProgramStyle`). Once,
    // on the main thread, before Qt looks up any icon; the program does so at start.
    static void chooseThemes();
    // Keeps the X cursor library, which reads cursor themes from icon folders with ordinary
    // opens on the main thread whenever a cursor shape is first shown, to the system's folders:
    // the user's own (under the home folder) are left out. Before the application is made.
    static void chooseCursorFolders();

    // The one for the program's views, made on first use and ending with the application. Its
    // thread takes no more pictures once the application is about to quit, and the program ends
    // without waiting for the one it draws (see `PictureThread`); a program that never quits its
    // loop nor deletes its application (tests) settles before it exits, as a thread still
    // drawing then would find Qt's parts gone.
    static QtAppIcon& shared();
    // The clock that says when a name found nowhere is looked for again (tests: a manual one).
    void setClock(const Clock& clock);

    // `icon` drawn to fit a square of `pixels` device pixels: at once for a window's pixels and
    // for a picture drawn before; otherwise the drawing starts (or goes on) on the icon thread.
    Picture picture(const std::optional<AppIcon>& icon, int pixels);

    // Waits until every picture asked for is drawn, and hands them over (tests and benchmarks:
    // never on the running program's main thread).
    void settle();

  Q_SIGNALS:
    // Pictures asked for are ready (or known to be none): views that wait for one ask again.
    void drawn();

  private:
    QtAppIcon();
    ~QtAppIcon() override;

    struct Worker;
    void finish(const QString& key, const QImage& image, double askedAt);

    std::unique_ptr<Worker> worker_;
    const Clock* clock_;
    struct Drawn {
        // Null: there is none.
        QImage image;
        // When it was asked for, for one found nowhere.
        double askedAt = 0;
    };
    // The pictures drawn, the least used let go past `keptBytes`.
    QCache<QString, Drawn> pictures_;
    QSet<QString> pending_;
};

}  // namespace vz
