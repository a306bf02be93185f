/*
 * Finds the picture file for an icon name at a size in device pixels: first in a theme, the themes
 * it inherits and hicolor, then in plain pixmap folders. theme parses a theme's index.theme once
 * and caches the result by name; chain orders the themes to search; lookIn picks, within one
 * theme, the size folder nearest the requested pixels; holds answers from a cached folder listing
 * that is redone once older than relistAfter. find ties these together and returns an empty string
 * when nothing matches.
 */
#include "ui/base/IconThemeLookup.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <climits>

#include "platform/api/OutsideFile.hpp"

namespace vz {

namespace {

// The kinds of picture a theme holds, in the order they are preferred at one size.
const QString extensions[] = {QStringLiteral(".png"), QStringLiteral(".svg"),
                              QStringLiteral(".xpm")};

// A key that is missing or not an integer after trimming gives the fallback: "Size= 48 " reads 48,
// while "Size=big" gives the fallback.
int number(const QHash<QString, QString>& values, const QString& key, int fallback) {
    bool ok = false;
    const int value = values.value(key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Splits on commas, trims each item and drops empty ones, so "a, ,b," gives a and b.
QStringList list(const QString& value) {
    QStringList out;
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (!item.isEmpty()) {
            out << item;
        }
    }
    return out;
}

}  // namespace

// One size folder of a theme, as its index describes it.
struct IconThemeLookup::Folder {
    enum class Type { fixed, scalable, threshold };
    QString path;
    int size = 0;
    int scale = 1;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    Type type = Type::threshold;

    // How far the folder's pictures are from `pixels` device pixels; 0 when they suit it.
    int distance(int pixels) const {
        // Scalable folders suit MinSize to MaxSize, threshold ones size plus or minus threshold,
        // and fixed ones their size alone, all times scale. Size 32, threshold 2, scale 1 spans 30
        // to 34, so 48 pixels is 14 away; a fixed size 24 folder of scale 2 suits 48 exactly.
        const int low = type == Type::scalable    ? minSize
                        : type == Type::threshold ? size - threshold
                                                  : size;
        const int high = type == Type::scalable    ? maxSize
                         : type == Type::threshold ? size + threshold
                                                   : size;
        if (pixels < low * scale) {
            return low * scale - pixels;
        }
        if (pixels > high * scale) {
            return pixels - high * scale;
        }
        return 0;
    }
};

struct IconThemeLookup::Theme {
    // The theme's folder in each icons folder that has one.
    QStringList roots;
    std::vector<Folder> folders;
    QStringList inherits;
};

IconThemeLookup::IconThemeLookup(Places places) : places_(std::move(places)) {}

IconThemeLookup::~IconThemeLookup() = default;

// Each name is read once. A refused name, or one with no readable index, is cached as null, and
// later calls return null without looking again.
const IconThemeLookup::Theme* IconThemeLookup::theme(const QString& name) {
    if (const auto found = themes_.constFind(name); found != themes_.constEnd()) {
        return found->get();
    }
    std::shared_ptr<Theme> made;
    // Refusing a slash, "." and ".." keeps each root a direct child of a theme folder.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QStringLiteral("..") &&
        name != QStringLiteral(".")) {
        auto theme = std::make_shared<Theme>();
        QString index;
        for (const QString& folder : places_.themeFolders) {
            const QString root = folder + QLatin1Char('/') + name;
            if (!QFileInfo(root).isDir()) {
                continue;
            }
            theme->roots << root;
            // Every root that exists is kept, but only the first index that reads successfully is
            // parsed.
            if (index.isEmpty()) {
                const auto read = OutsideFile::read(
                    (root + QStringLiteral("/index.theme")).toStdString(), largestIndex);
                if (read) {
                    index = QString::fromUtf8(read->data(), static_cast<qsizetype>(read->size()));
                }
            }
        }
        if (!index.isEmpty()) {
            // The index's groups: its own, then one per folder. Only the groups of the folders
            // looked in are kept, so that an index listing more folders than any theme has costs
            // what a real one does.
            const QStringList lines = index.split(QLatin1Char('\n'));
            // Lines are trimmed, which also drops a trailing carriage return, and blank or "#"
            // lines are skipped. A bracketed header opens a group only when it is wanted, so keys
            // under other headers go nowhere; a header seen twice adds to the same group.
            const auto groupsOf = [&lines](const QSet<QString>& wanted) {
                QHash<QString, QHash<QString, QString>> groups;
                QHash<QString, QString>* group = nullptr;
                for (const QString& raw : lines) {
                    const QString line = raw.trimmed();
                    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
                        continue;
                    }
                    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                        const QString name = line.mid(1, line.size() - 2);
                        group = wanted.contains(name) ? &groups[name] : nullptr;
                        continue;
                    }
                    const qsizetype equals = line.indexOf(QLatin1Char('='));
                    // A line with no "=", or one that starts with it, is ignored. A repeated key
                    // keeps its last value, which is not trimmed.
                    if (group != nullptr && equals > 0) {
                        group->insert(line.left(equals).trimmed(), line.mid(equals + 1));
                    }
                }
                return groups;
            };
            const auto own =
                groupsOf({QStringLiteral("Icon Theme")}).value(QStringLiteral("Icon Theme"));
            theme->inherits = list(own.value(QStringLiteral("Inherits")));
            QStringList paths = list(own.value(QStringLiteral("Directories"))) +
                                list(own.value(QStringLiteral("ScaledDirectories")));
            // Only the first mostFolders names are looked up, with Directories ahead of
            // ScaledDirectories.
            paths = paths.mid(0, mostFolders);
            const auto groups = groupsOf(QSet<QString>(paths.begin(), paths.end()));
            for (const QString& path : paths) {
                const auto found = groups.constFind(path);
                if (found == groups.constEnd()) {
                    continue;
                }
                Folder folder;
                folder.path = path;
                folder.size = number(*found, QStringLiteral("Size"), 0);
                // A folder without a positive Size is dropped. A Scale below 1 becomes 1, a
                // missing MinSize or MaxSize defaults to Size, and a Type other than Fixed or
                // Scalable, or none, makes a threshold folder.
                if (folder.size <= 0) {
                    continue;
                }
                folder.scale = std::max(1, number(*found, QStringLiteral("Scale"), 1));
                folder.minSize = number(*found, QStringLiteral("MinSize"), folder.size);
                folder.maxSize = number(*found, QStringLiteral("MaxSize"), folder.size);
                folder.threshold = number(*found, QStringLiteral("Threshold"), 2);
                const QString type = found->value(QStringLiteral("Type")).trimmed();
                folder.type = type == QStringLiteral("Fixed")      ? Folder::Type::fixed
                              : type == QStringLiteral("Scalable") ? Folder::Type::scalable
                                                                   : Folder::Type::threshold;
                theme->folders.push_back(std::move(folder));
            }
            made = std::move(theme);
        }
    }
    themes_.insert(name, made);
    return made.get();
}

// The theme asked for, the themes it inherits from (each once, depth first), and hicolor.
std::vector<const IconThemeLookup::Theme*> IconThemeLookup::chain() {
    std::vector<const Theme*> out;
    QStringList seen;
    QStringList next{places_.theme};
    // The bound counts the distinct names tried, whether found or not, so an inheritance cycle or
    // a long list stops after mostThemes names.
    while (!next.isEmpty() && static_cast<int>(seen.size()) < mostThemes) {
        const QString name = next.takeFirst();
        if (seen.contains(name)) {
            continue;
        }
        seen << name;
        if (const Theme* found = theme(name)) {
            out.push_back(found);
            // Parents go in front of what is still queued, which makes the walk depth first: if A
            // inherits B and C, and B inherits D, the search order is A, B, D, C.
            next = found->inherits + next;
        }
    }
    // hicolor comes last unless inheritance already reached it.
    if (!seen.contains(QStringLiteral("hicolor"))) {
        if (const Theme* hicolor = theme(QStringLiteral("hicolor"))) {
            out.push_back(hicolor);
        }
    }
    return out;
}

bool IconThemeLookup::holds(const QString& folder, const QString& file, double now) {
    auto found = listings_.find(folder);
    // A listing is redone when it is absent, when it is older than relistAfter, or when it is
    // stamped later than now, as happens after the clock goes back.
    if (found == listings_.end() || now - found->at > relistAfter || now < found->at) {
        // In the order the folder gives them, to the bound: a folder holding more names than any
        // theme's costs what a real one does, and the names past the bound are none.
        Listing listing{.at = now, .names = {}};
        // With System, the listing also holds entries that are not regular files, such as pipes,
        // sockets and broken links; info.isFile stores them as false.
        QDirIterator names(folder, QDir::Files | QDir::System);
        while (listing.names.size() < mostNames && names.hasNext()) {
            const QFileInfo info = names.nextFileInfo();
            listing.names.insert(info.fileName(), info.isFile());
        }
        found = listings_.insert(folder, std::move(listing));
    }
    // Only a regular file (or a link to one) shows the icon: a pipe, a socket or a broken link
    // of the name leaves the next folder's.
    return found->names.value(file, false);
}

QString IconThemeLookup::lookIn(const Theme& theme, const QString& name, int pixels, double now) {
    QString closest;
    int closestDistance = INT_MAX;
    // Folders are tried in index order, and only a folder strictly nearer than the best so far is
    // searched, so among equally near folders the first one listed wins. An exact fit returns at
    // once. A near fit is recorded with its first extension in png, svg, xpm order, and the root
    // loop then stops, so earlier roots win.
    for (const Folder& folder : theme.folders) {
        const int distance = folder.distance(pixels);
        if (distance >= closestDistance) {
            continue;
        }
        for (const QString& root : theme.roots) {
            const QString path = root + QLatin1Char('/') + folder.path;
            for (const QString& extension : extensions) {
                if (holds(path, name + extension, now)) {
                    if (distance == 0) {
                        return path + QLatin1Char('/') + name + extension;
                    }
                    closest = path + QLatin1Char('/') + name + extension;
                    closestDistance = distance;
                    break;
                }
            }
            if (closestDistance == distance) {
                break;
            }
        }
    }
    return closest;
}

QString IconThemeLookup::find(const QString& name, int pixels, double now) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || pixels <= 0) {
        return {};
    }
    // The first theme in the chain that holds the name at any size wins, even when a later theme
    // has it at an exact size.
    for (const Theme* theme : chain()) {
        if (QString found = lookIn(*theme, name, pixels, now); !found.isEmpty()) {
            return found;
        }
    }
    // Pixmap folders are tried only after every theme, in extension order and with no regard to
    // size.
    for (const QString& folder : places_.pixmapFolders) {
        for (const QString& extension : extensions) {
            if (holds(folder, name + extension, now)) {
                return folder + QLatin1Char('/') + name + extension;
            }
        }
    }
    return {};
}

}  // namespace vz
