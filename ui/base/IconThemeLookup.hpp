#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vz {

// Finds the file that shows an icon of the desktop's icon theme, the way the desktop's icon
// themes are laid out: each theme's folders of each size, in every icons folder of the data
// folders, then the themes it inherits from, then hicolor, then the pixmaps folders. A theme's
// index is read once, as a file from outside; the folders' contents are listed once and again
// after `relistAfter`, so that an icon installed since is found. One thread uses one lookup.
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
    // Most themes followed through their inheritance.
    static constexpr int mostThemes = 16;
    static constexpr std::chrono::seconds relistAfter{10};

    explicit IconThemeLookup(Places places);
    ~IconThemeLookup();

    // The file that shows `name` best at `pixels` device pixels: of that size where a theme has
    // it, else of the closest size the first theme that has it at all offers; empty when none
    // has it, or `name` is no icon name (empty, or a path).
    QString find(const QString& name, int pixels);

  private:
    struct Folder;
    struct Theme;
    const Theme* theme(const QString& name);
    std::vector<const Theme*> chain();
    QString lookIn(const Theme& theme, const QString& name, int pixels);
    bool holds(const QString& folder, const QString& file);

    Places places_;
    QHash<QString, std::shared_ptr<Theme>> themes_;
    struct Listing {
        std::chrono::steady_clock::time_point at;
        QHash<QString, bool> names;
    };
    QHash<QString, Listing> listings_;
};

}  // namespace vz
