/*
 * Exercises QtAppIcon's shared cache and the theme lookup behind it. Named and path icons are
 * drawn on the icons' thread: a first request answers pending, settle waits for the work, and a
 * repeat request returns the picture. Raw window pixels are converted at once. Files at an icon
 * path that are not small pictures must give an empty, non-pending picture. IconThemeLookup is
 * checked against a theme tree built in a temporary folder.
 */
#include "ui/base/QtAppIcon.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "ui/base/IconThemeLookup.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Creates any missing parent folders first, so a theme file several levels deep can be written in
// one call.
void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns a solid 16 by 16 square. `more` is spliced in before the closing tag, so a test can pad
// the file without changing the picture.
std::string squareSvg(const std::string& more = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
           "<rect width='16' height='16' fill='#2080f0'/>" +
           more + "</svg>";
}

// The first call only starts the draw, and its result is dropped. settle waits for the icons'
// thread, so the second call reads the finished entry.
QtAppIcon::Picture settled(const AppIcon& icon, int pixels) {
    QtAppIcon::shared().picture(icon, pixels);
    QtAppIcon::shared().settle();
    return QtAppIcon::shared().picture(icon, pixels);
}

TEST(QtAppIcon, NamesPathsAndPixelsBecomePicturesOfTheSizeAskedFor) {
    testing::qtApp();
    QtAppIcon& icons = QtAppIcon::shared();
    // No icon at all gives a null image. An empty AppIcon is not queued, so it is not pending
    // either.
    EXPECT_TRUE(icons.picture(std::nullopt, 30).image.isNull());
    EXPECT_FALSE(icons.picture(AppIcon{}, 30).pending);

    // Kate's icon, as its desktop entry names it, from the Breeze theme the set-up installs:
    // drawn on the icons' thread, not while it is asked for.
    const AppIcon kate{.name = "kate"};
    EXPECT_TRUE(icons.picture(kate, 30).pending);
    const QImage drawn = settled(kate, 30).image;
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(std::max(drawn.width(), drawn.height()), 30);
    const auto unknown = settled(AppIcon{.name = "no-such-app-icon-anywhere"}, 30);
    EXPECT_TRUE(unknown.image.isNull() && !unknown.pending)
        << "an unknown name leaves the chip its placeholder";

    testing::TempDir dir;
    QImage wide(16, 8, QImage::Format_ARGB32);
    wide.fill(QColor(0x20, 0x80, 0xF0));
    ASSERT_TRUE(wide.save(QString::fromStdString(dir.file("tool.png"))));
    // A 16 by 8 image asked for at 32 pixels is scaled by 2 to 32 by 16, which keeps its 2:1 shape
    // inside the square.
    EXPECT_EQ(settled(AppIcon{.name = dir.file("tool.png")}, 32).image.size(), QSize(32, 16))
        << "fitted into the square, its shape kept";
    EXPECT_TRUE(settled(AppIcon{.name = dir.file("missing.png")}, 32).image.isNull());

    // A window's picture, 0xAARRGGBB row by row: at once, on the main thread.
    const AppIcon pixels{.width = 2, .height = 1, .argb = {0xFFFF0000u, 0x800000FFu}};
    const QImage window = icons.picture(pixels, 2).image;
    ASSERT_EQ(window.size(), QSize(2, 1));
    EXPECT_EQ(window.pixelColor(0, 0), QColor(255, 0, 0));
    // The second pixel, 0x800000FF in 0xAARRGGBB order, keeps its top byte 0x80 as alpha.
    EXPECT_EQ(window.pixelColor(1, 0).alpha(), 0x80);
    // A 2 by 2 picture needs four values; a single value gives no picture.
    EXPECT_TRUE(icons.picture(AppIcon{.width = 2, .height = 2, .argb = {1}}, 2).image.isNull())
        << "pixels that do not fill the picture";
}

// An icon file is another program's: whatever stands at its path, nothing waits on it, nothing
// large is read or drawn, and the app gets the placeholder.
TEST(QtAppIcon, IconFilesThatAreNoSmallPicturesGiveNone) {
    testing::qtApp();
    testing::TempDir dir;
    write(dir.file("good.svg"), squareSvg());
    // The comment alone is largestFile characters long, so the file passes the limit while it
    // stays a valid square.
    write(dir.file("huge.svg"),
          squareSvg("<!--" + std::string(QtAppIcon::largestFile, 'x') + "-->"));
    // These entries are a named pipe, a link to an endless device, a link to itself, a link to
    // nothing and a folder; none is a regular small picture file.
    ASSERT_EQ(::mkfifo(dir.file("pipe.svg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.file("zero.png"));
    fs::create_symlink("loop.svg", dir.file("loop.svg"));
    fs::create_symlink("nowhere.svg", dir.file("dangling.svg"));
    fs::create_directories(dir.file("folder.svg"));
    // A small file of a picture wider than any icon.
    QImage bomb(QtAppIcon::largestSide + 1, 1, QImage::Format_Mono);
    bomb.fill(0);
    ASSERT_TRUE(bomb.save(QString::fromStdString(dir.file("bomb.png"))));
    // The picture is wider than largestSide while its file stays under largestFile, so only a
    // check of the image's size can reject it.
    ASSERT_LT(fs::file_size(dir.file("bomb.png")), QtAppIcon::largestFile);

    EXPECT_FALSE(settled(AppIcon{.name = dir.file("good.svg")}, 24).image.isNull());
    for (const char* name : {"huge.svg", "pipe.svg", "zero.png", "loop.svg", "dangling.svg",
                             "folder.svg", "bomb.png"}) {
        const auto picture = settled(AppIcon{.name = dir.file(name)}, 24);
        EXPECT_TRUE(picture.image.isNull()) << name;
        EXPECT_FALSE(picture.pending) << name;
    }
}

// A small theme of the test's own: sizes as its index lays them out, a theme it inherits from,
// hicolor behind both, and the pixmaps folder last.
TEST(IconThemeLookup, FindsTheSizeAskedForElseTheClosestThroughTheThemesItInherits) {
    testing::TempDir dir;
    const std::string icons = dir.file("icons");
    // Mine and Base inherit from each other. The inherited case below ends only if the lookup
    // stops at themes it has already visited.
    write(icons + "/Mine/index.theme",
          "[Icon Theme]\nName=Mine\nInherits=Base\n"
          "Directories=16/apps,48/apps,scalable/apps\n\n"
          "[16/apps]\nSize=16\nType=Fixed\n\n[48/apps]\nSize=48\nType=Fixed\n\n"
          "[scalable/apps]\nSize=48\nMinSize=32\nMaxSize=256\nType=Scalable\n");
    write(icons + "/Mine/16/apps/editor.png", "p");
    write(icons + "/Mine/48/apps/editor.png", "p");
    write(icons + "/Mine/scalable/apps/editor.svg", "s");
    write(icons + "/Mine/16/apps/small.png", "p");
    write(icons + "/Base/index.theme",
          "[Icon Theme]\nName=Base\nInherits=Mine\nDirectories=22/apps\n\n"
          "[22/apps]\nSize=22\nType=Threshold\n");
    write(icons + "/Base/22/apps/inherited.png", "p");
    write(icons + "/hicolor/index.theme",
          "[Icon Theme]\nName=Hicolor\nDirectories=32/apps\n\n[32/apps]\nSize=32\nType=Fixed\n");
    write(icons + "/hicolor/32/apps/everywhere.png", "p");
    write(dir.file("pixmaps/loose.xpm"), "x");

    IconThemeLookup lookup({.theme = "Mine",
                            .themeFolders = {QString::fromStdString(icons)},
                            .pixmapFolders = {QString::fromStdString(dir.file("pixmaps"))}});
    const QString mine = QString::fromStdString(icons + "/Mine/");
    // At 20 pixels the 16 folder wins: it is 4 away, while the scalable range starts 12 away at
    // 32. At 64 pixels the scalable range of 32 to 256 applies. A name with folder steps, or an
    // empty name, finds nothing.
    const struct {
        const char* name;
        int pixels;
        QString found;
    } cases[] = {
        {"editor", 16, mine + "16/apps/editor.png"},
        {"editor", 48, mine + "48/apps/editor.png"},
        {"editor", 64, mine + "scalable/apps/editor.svg"},
        {"editor", 20, mine + "16/apps/editor.png"},
        {"small", 64, mine + "16/apps/small.png"},
        {"inherited", 64, QString::fromStdString(icons + "/Base/22/apps/inherited.png")},
        {"everywhere", 64, QString::fromStdString(icons + "/hicolor/32/apps/everywhere.png")},
        {"loose", 64, QString::fromStdString(dir.file("pixmaps/loose.xpm"))},
        {"missing", 64, {}},
        {"../Mine/16/apps/editor", 16, {}},
        {"", 16, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookup.find(QString::fromUtf8(c.name), c.pixels, 0), c.found)
            << c.name << " at " << c.pixels;
    }

    // A theme whose index is a pipe is no theme, and nothing waits on it.
    fs::create_directories(icons + "/Piped");
    ASSERT_EQ(::mkfifo((icons + "/Piped/index.theme").c_str(), 0600), 0);
    // The piped index must be passed over without blocking, which leaves hicolor to answer.
    IconThemeLookup piped({.theme = "Piped", .themeFolders = {QString::fromStdString(icons)}});
    EXPECT_EQ(piped.find("everywhere", 32, 0),
              QString::fromStdString(icons + "/hicolor/32/apps/everywhere.png"));
}

}  // namespace
}  // namespace vz
