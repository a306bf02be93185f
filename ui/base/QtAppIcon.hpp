#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/api/AppIcons.hpp"

namespace vz {

// Apps' icons as the views draw them: a name through the icon theme (the desktop's, else Breeze,
// with the themes it inherits from, hicolor and the pixmaps folders behind it), a file path as
// that file, or the window's pixels. A file is another program's, of any size and make: it is
// read as a file from outside, refused over `largestFile` (and a picture over `largestSide` a
// side), and drawn on a thread of its own at the size it is shown at, never on the main thread.
// Until a picture is ready, and when there is none, the view shows its placeholder; `drawn`
// tells it to ask again. Drawn pictures are kept by name and size. Main thread.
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
    // for; Qt's own icon loader (the window's icon, the styles' icons), which reads with ordinary
    // opens on the main thread, is kept from a folder of themes that holds an index or icon cache
    // that is no small regular file. Once, on the main thread, before Qt looks up any icon; the
    // program does so at start.
    static void chooseThemes();
    // Whether Qt's icon loader may read the themes in `folder`: it opens each theme's index and
    // icon cache with an ordinary open, so a pipe there would hold the main thread for good, and
    // it reads an index whole.
    static bool qtMayReadThemesIn(const QString& folder);

    // The one for the program's views, made on first use and ending with the application. Its
    // thread ends as the application is about to quit, after the picture it draws; a program
    // that never quits its loop nor deletes its application (tests) settles before it exits, as
    // a thread still drawing then would find Qt's parts gone.
    static QtAppIcon& shared();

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
    void finish(const QString& key, const QImage& image);

    std::unique_ptr<Worker> worker_;
    // The pictures drawn (a null one: there is none), the least used let go past `keptBytes`.
    QCache<QString, QImage> pictures_;
    QSet<QString> pending_;
};

}  // namespace vz
