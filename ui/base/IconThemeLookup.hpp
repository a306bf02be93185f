#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vz {

// Finds the file that shows an icon of the desktop's icon theme, the way the desktop's icon
// themes are laid out: each theme's folders of each size, in every icons folder of the data
// folders, then the themes it inherits from, then hicolor, then the pixmaps folders. A theme's
// index is read once, as a file from outside, to `mostFolders` of its size folders (a real theme
// has some hundreds); the folders' contents are listed once, to `mostNames` names each, and again
// after `relistAfter`, so that an icon installed since is found. Only a regular file (or a link
// to one) counts: a pipe or anything else of the name is passed over, as symbols pass it over.
// One thread uses one lookup at a time.
class IconThemeLookup {
  public:
    struct Places {
        // The theme to look in first ("breeze").
        QString theme{};
        // The folders holding themes, most important first ("~/.local/share/icons", …).
        QStringList themeFolders{};
        // The folders of icons outside any theme ("/usr/share/pixmaps").
        QStringList pixmapFolders{};
    };

    // The largest theme index read.
    static constexpr std::size_t largestIndex = std::size_t{1} << 20;
    // Most size folders of a theme that are looked in: hicolor lists some 650.
    static constexpr int mostFolders = 1024;
    // Most names of one folder that are looked at: the largest of a theme's folders hold some
    // two thousand.
    static constexpr qsizetype mostNames = 10'000;
    // Most themes followed through their inheritance.
    static constexpr int mostThemes = 16;
    // Seconds after which a folder is listed again.
    static constexpr double relistAfter = 10;

    explicit IconThemeLookup(Places places);
    ~IconThemeLookup();

    // The file that shows `name` best at `pixels` device pixels: of that size where a theme has
    // it, else of the closest size the first theme that has it at all offers; empty when none
    // has it, or `name` is no icon name (empty, or a path). `now` is the time on a clock that
    // never goes back, in seconds: a folder listed more than `relistAfter` before is listed again.
    QString find(const QString& name, int pixels, double now);

  private:
    struct Folder;
    struct Theme;
    const Theme* theme(const QString& name);
    std::vector<const Theme*> chain();
    QString lookIn(const Theme& theme, const QString& name, int pixels, double now);
    bool holds(const QString& folder, const QString& file, double now);

    Places places_;
    QHash<QString, std::shared_ptr<Theme>> themes_;
    struct Listing {
        double at = 0;
        // Each name, and whether it is a regular file.
        QHash<QString, bool> names;
    };
    QHash<QString, Listing> listings_;
};

}  // namespace vz
