// Icons and symbols from outside: whatever stands in an icon folder, no reader waits on it or
// unpacks or draws more than its bound, Qt's own icon loader reads none of it, and the icons Qt
// draws for the program follow the program's light or dark style.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <zlib.h>

#include <QBuffer>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <mutex>

#include "core/base/ManualLoop.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "ui/base/IconThemeLookup.hpp"
#include "ui/base/OutsideDrawing.hpp"
#include "ui/base/OutsidePicture.hpp"
#include "ui/base/PictureThread.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/design/ApplicationPalette.hpp"
#include "ui/design/ProgramStyle.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

void putFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string svgOf(const char* fill, const std::string& more = "") {
    return std::string(
               "<svg xmlns='http://www.w3.org/2000/svg' "
               "xmlns:xlink='http://www.w3.org/1999/xlink' width='16' height='16'>"
               "<rect width='16' height='16' fill='") +
           fill + "'/>" + more + "</svg>";
}

// `bytes` packed as gzip packs a file.
std::string gzipped(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// What may stand where an icon file is looked for, none of it a small picture.
struct Hostile {
    const char* what;
    std::function<void(const std::string& path, std::size_t bound)> make;
};

const std::vector<Hostile>& hostileFiles() {
    static const std::vector<Hostile> kinds = {
        {"a pipe",
         [](const std::string& path, std::size_t) {
             fs::create_directories(fs::path(path).parent_path());
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"a socket",
         [](const std::string& path, std::size_t) {
             fs::create_directories(fs::path(path).parent_path());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(path.size(), sizeof address.sun_path);
             std::copy(path.begin(), path.end(), address.sun_path);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }},
        {"a link to a device",
         [](const std::string& path, std::size_t) {
             fs::create_directories(fs::path(path).parent_path());
             fs::create_symlink("/dev/zero", path);
         }},
        {"a loop of links",
         [](const std::string& path, std::size_t) {
             fs::create_directories(fs::path(path).parent_path());
             fs::create_symlink(fs::path(path).filename(), path);
         }},
        {"a folder", [](const std::string& path, std::size_t) { fs::create_directories(path); }},
        {"a file over the bound",
         [](const std::string& path, std::size_t bound) {
             putFile(path, svgOf("red", "<!--" + std::string(bound, 'x') + "-->"));
         }},
        {"a small packed file that unpacks past the bound",
         [](const std::string& path, std::size_t bound) {
             const std::string packed =
                 gzipped(svgOf("red", "<!--" + std::string(bound * 40, 'x') + "-->"));
             ASSERT_LT(packed.size(), bound);
             putFile(path, packed);
         }},
        {"packed data packed again",
         [](const std::string& path, std::size_t) {
             putFile(path, gzipped(gzipped(svgOf("red"))));
         }},
        {"a drawing of a picture whose file is a pipe",
         [](const std::string& path, std::size_t) {
             fs::create_directories(fs::path(path).parent_path());
             ASSERT_EQ(::mkfifo((path + ".pipe").c_str(), 0600), 0);
             putFile(path, svgOf("red",
                                 "<image width='16' height='16' xlink:href='" + path + ".pipe'/>"));
         }},
        {"packed data cut short",
         [](const std::string& path, std::size_t) {
             const std::string packed = gzipped(svgOf("red"));
             putFile(path, packed.substr(0, packed.size() / 2));
         }},
    };
    return kinds;
}

QColor opaqueColorIn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255) {
                return c;
            }
        }
    }
    return {};
}

// Each reader of icon files, over each kind of hostile file: the app icons' thread gives no
// picture (the chip keeps its placeholder), and a symbol whose file in the user's theme folder is
// hostile is drawn from the system's folder behind it. A reader that waited would hang the test.
TEST(OutsideIcons, NoReaderWaitsOnOrDrawsMoreThanItsBoundOfAHostileFile) {
    testing::qtApp();
    for (const Hostile& kind : hostileFiles()) {
        SCOPED_TRACE(kind.what);
        testing::TempDir dir;
        const std::string user = dir.file("user/icons/breeze");
        const std::string system = dir.file("system/icons/breeze");
        kind.make(user + "/actions/16/edit-copy.svg", QtSymbols::largestFile);
        putFile(system + "/actions/16/edit-copy.svg", svgOf("#00ff00"));
        QtSymbols::setThemeFolders({QString::fromStdString(user), QString::fromStdString(system)});
        const QImage symbol = QtSymbols::image("doc.on.doc", QSizeF(16, 16), Qt::blue, 1);
        ASSERT_FALSE(symbol.isNull()) << "the system's symbol stays";
        EXPECT_EQ(opaqueColorIn(symbol), QColor(Qt::blue));

        const std::string icon = dir.file("apps/tool.svg");
        kind.make(icon, QtAppIcon::largestFile);
        const AppIcon app{.name = icon};
        QtAppIcon::shared().picture(app, 32);
        QtAppIcon::shared().settle();
        const auto picture = QtAppIcon::shared().picture(app, 32);
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_FALSE(picture.pending);
    }
    QtSymbols::setThemeFolders({});

    // A packed picture under its bounds is drawn, whatever its name says.
    testing::TempDir dir;
    putFile(dir.file("packed.png"), gzipped(svgOf("red")));
    EXPECT_EQ(opaqueColorIn(OutsidePicture::draw(QString::fromStdString(dir.file("packed.png")), 16,
                                                 {.largestFile = 1 << 20,
                                                  .largestUnpacked = 1 << 20,
                                                  .largestSide = 4096,
                                                  .drawingsOnly = false})),
              QColor(Qt::red));
}

TEST(OutsideIcons, PackedDataIsUnpackedOnlyToTheBound) {
    const QByteArray plain = QByteArray::fromStdString(svgOf("red"));
    const auto packed = [](const std::string& bytes) {
        return QByteArray::fromStdString(gzipped(bytes));
    };
    EXPECT_EQ(OutsidePicture::unpacked(plain, 10), plain) << "plain data is as it is";
    EXPECT_EQ(OutsidePicture::unpacked(packed(plain.toStdString()), 4096), plain);
    EXPECT_EQ(OutsidePicture::unpacked(packed(plain.toStdString()) + packed("<!-- -->"), 4096),
              plain + "<!-- -->")
        << "members one after another";
    EXPECT_FALSE(OutsidePicture::unpacked(packed(std::string(4097, ' ')), 4096));
    EXPECT_TRUE(OutsidePicture::unpacked(packed(std::string(4096, ' ')), 4096));
    EXPECT_FALSE(OutsidePicture::unpacked(packed(gzipped("<svg/>")), 4096)) << "packed twice";
}

constexpr OutsidePicture::Limits iconLimits{.largestFile = QtAppIcon::largestFile,
                                            .largestUnpacked = QtAppIcon::largestFile,
                                            .largestSide = QtAppIcon::largestSide};
constexpr OutsidePicture::Limits symbolLimits{.largestFile = QtSymbols::largestFile,
                                              .largestUnpacked = QtSymbols::largestFile,
                                              .largestSide = 4096,
                                              .drawingsOnly = true,
                                              .mostDrawn = OutsideDrawing::mostForSymbol};

QImage drawnFrom(const std::string& svg, const OutsidePicture::Limits& limits) {
    return OutsidePicture::decode(QByteArray::fromStdString(svg), QStringLiteral("svg"), 16,
                                  limits);
}

// A picture of pixels of one colour, as a PNG file holds it.
std::string pngOf(int width, int height, const QColor& color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string dataLink(const std::string& type, const std::string& bytes) {
    return "data:" + type + ";base64," + QByteArray::fromStdString(bytes).toBase64().toStdString();
}

std::string pictureOf(const std::string& link) {
    return "<image width='16' height='16' xlink:href='" + link + "'/>";
}

// Qt's SVG reader opens whatever file a drawing names for a picture or a style sheet, with an
// ordinary open (a pipe there waits for good) and no bound. A drawing that names anything outside
// itself, however it is written, is refused before the reader sees it; one that refers only to
// its own parts and to data inside it is drawn.
TEST(OutsideIcons, ADrawingThatNamesAFileOutsideItselfIsNeverRead) {
    testing::qtApp();
    testing::TempDir dir;
    const std::string png = dir.file("red.png");
    putFile(png, pngOf(16, 16, Qt::red));
    const std::string css = dir.file("red.css");
    putFile(css, "rect { fill: red }");
    const std::string head =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='16' height='16'>";
    const struct {
        const char* what;
        std::string svg;
    } naming[] = {
        {"a picture's path", head + pictureOf(png) + "</svg>"},
        {"a picture's path under another prefix",
         "<s:svg xmlns:s='http://www.w3.org/2000/svg' xmlns:l='http://www.w3.org/1999/xlink' "
         "width='16' height='16'><s:image width='16' height='16' l:href='" +
             png + "'/></s:svg>"},
        {"a picture's path in a link of SVG 2",
         head + "<image width='16' height='16' href='" + png + "'/></svg>"},
        {"a file's address", head + pictureOf("file://" + png) + "</svg>"},
        {"a name that looks like a part's, which the reader takes for a file's",
         head + pictureOf("#red.png") + "</svg>"},
        {"a path that an entity spells",
         "<!DOCTYPE svg [<!ENTITY p '" + png + "'>]>" + head + pictureOf("&p;") + "</svg>"},
        {"a file an entity stands for",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM '" + css + "'>]>" + head + "&e;</svg>"},
        {"a style sheet's instruction", "<?xml-stylesheet type=\"text/css\" href=\"" + css +
                                            "\"?>" + head + "<rect width='16' height='16'/></svg>"},
        {"a style sheet's import",
         head + "<style>@import url(" + css + ");</style><rect width='16' height='16'/></svg>"},
        {"a paint in another file",
         head + "<rect width='16' height='16' fill='url(" + dir.file("paint.svg") + "#g)'/></svg>"},
        {"a drawing embedded that names the file",
         head + pictureOf(dataLink("image/svg+xml", svgOf("red", pictureOf(png)))) + "</svg>"},
    };
    for (const auto& drawing : naming) {
        SCOPED_TRACE(drawing.what);
        EXPECT_TRUE(drawnFrom(drawing.svg, iconLimits).isNull());
        EXPECT_TRUE(drawnFrom(drawing.svg, symbolLimits).isNull());
    }

    // Its own gradient, a shape drawn again and a picture inside it.
    const std::string inside =
        head +
        "<defs><linearGradient id='g'><stop offset='0' stop-color='#00ff00'/></linearGradient>"
        "<rect id='r' width='16' height='8' fill='url(#g)'/></defs><use xlink:href='#r'/>" +
        pictureOf(dataLink("image/png", pngOf(16, 16, Qt::blue))) + "</svg>";
    const QImage drawn = drawnFrom(inside, iconLimits);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixelColor(8, 15), QColor(Qt::blue));
    EXPECT_FALSE(drawnFrom(inside, symbolLimits).isNull());
}

// Qt's reader decodes every picture embedded in a drawing at its full size, whatever the drawing
// is drawn at: one picture of 5,000 pixels a side, a few kilobytes of packed data, takes 100 MB.
// Each is measured from its header before the drawing is read: a side past the bound of pictures,
// all of them together past a number of pixels, a drawing again, or packed data (which the
// reader would unpack without a bound) are refused.
TEST(OutsideIcons, APictureEmbeddedInADrawingIsBoundedBeforeItIsDecoded) {
    testing::qtApp();
    OutsidePicture::Limits limits = iconLimits;
    limits.largestSide = 64;
    limits.mostDrawn.picturePixels = 64 * 64;
    const auto drawing = [](const std::vector<std::string>& pictures) {
        std::string more;
        for (const std::string& picture : pictures) {
            more += pictureOf(picture);
        }
        return svgOf("red", more);
    };
    const std::string square = dataLink("image/png", pngOf(64, 64, Qt::blue));
    EXPECT_FALSE(drawnFrom(drawing({square}), limits).isNull()) << "within the bounds";
    const struct {
        const char* what;
        std::vector<std::string> pictures;
    } refused[] = {
        {"a side past the bound", {dataLink("image/png", pngOf(65, 1, Qt::blue))}},
        {"more pixels in all than the bound",
         {dataLink("image/png", pngOf(64, 32, Qt::blue)),
          dataLink("image/png", pngOf(64, 32, Qt::blue)),
          dataLink("image/png", pngOf(1, 1, Qt::blue))}},
        {"a drawing", {dataLink("image/svg+xml", svgOf("blue"))}},
        {"a packed drawing", {dataLink("image/svg+xml", gzipped(svgOf("blue")))}},
        {"data whose kind and size are not told", {"data:image/png,%89PNG"}},
    };
    for (const auto& kind : refused) {
        SCOPED_TRACE(kind.what);
        EXPECT_TRUE(drawnFrom(drawing(kind.pictures), limits).isNull());
    }
}

// However small its file, a drawing can ask Qt's reader for seconds of drawing, which nothing
// can stop: tens of thousands of shapes or of characters of text, a part drawn again through
// parts drawn again, a style sheet of many rules over many shapes. A drawing is measured before
// it is read, and refused past what a real symbol (or, more loosely, an app's icon) costs.
TEST(OutsideIcons, ADrawingThatCostsMoreThanARealIconIsRefused) {
    testing::qtApp();
    const auto times = [](int count, const std::string& what) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += what;
        }
        return out;
    };
    // Parts drawn again `levels` times over, ten at each.
    const auto again = [&times](int levels) {
        std::string defs = "<rect id='l0' width='1' height='1'/>";
        for (int level = 1; level <= levels; ++level) {
            defs += "<g id='l" + std::to_string(level) + "'>" +
                    times(10, "<use xlink:href='#l" + std::to_string(level - 1) + "'/>") + "</g>";
        }
        return "<defs>" + defs + "</defs><use xlink:href='#l" + std::to_string(levels) + "'/>";
    };
    const std::string path = "<path id='p' d='M0 0" + times(4500, " L16 16 L0 0") + "'/>";
    // A font of one glyph of `pathData` characters of path data, and text of `characters` that
    // draws it at each (the reader draws the glyph's path once per character).
    const auto font = [&times](int pathData, int characters, const std::string& more = "") {
        return "<defs><font id='f' horiz-adv-x='0'><font-face font-family='own' "
               "units-per-em='16'/><glyph unicode='W' d='M0 0" +
               times(pathData / 12, " L16 16 L0 0") +
               "'/></font></defs><text y='16' font-family='own' font-size='16' stroke='black'" +
               more + ">" + std::string(static_cast<std::size_t>(characters), 'W') + "</text>";
    };
    // Lines `length` long in all, drawn with a dash pattern of 1 (each 0.5 on, 0.5 off).
    const auto dashed = [&times](int length) {
        return "<path stroke='black' stroke-dasharray='0.5 0.5' d='M0 0" +
               times(length / 32, " L16 16 L0 0") + "'/>";
    };
    const struct {
        const char* what;
        std::string light;
        std::string heavy;
    } kinds[] = {
        {"shapes", times(1000, "<rect/>"), times(1600, "<rect/>")},
        {"parts drawn again", again(2), again(4)},
        {"path data drawn again", path + "<use xlink:href='#p'/>",
         path + times(2, "<use xlink:href='#p'/>")},
        {"text", "<text y='16'>" + std::string(150, 'W') + "</text>",
         "<text y='16'><tspan>" + std::string(250, 'W') + "</tspan></text>"},
        {"style rules over shapes", "<style>" + times(10, "* { opacity: 1 }") + "</style>",
         "<style>" + times(20, "* { opacity: 1 }") + "</style>" + times(500, "<g/>")},
        {"a glyph of its own font drawn for each character", font(1'200, 20), font(1'200, 150)},
        {"dashes", dashed(400), dashed(1'600)},
        {"dashes set by a style sheet",
         "<style>path { stroke-dasharray: 0.5 }</style><path d='M0 0 L16 0'/>",
         "<style>path { stroke-dasharray: 0.5 }</style><path d='M0 0 h16 v16 h-16 z" +
             times(40, "m0 0 l16 16 l-16 -16") + "'/>"},
        {"dashes of a glyph drawn for each character", font(120, 1, " stroke-dasharray='1'"),
         font(120, 20, " stroke-dasharray='1'")},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        EXPECT_FALSE(drawnFrom(svgOf("red", kind.light), symbolLimits).isNull());
        EXPECT_TRUE(drawnFrom(svgOf("red", kind.heavy), symbolLimits).isNull());
    }
    EXPECT_FALSE(drawnFrom(svgOf("red", times(4000, "<rect/>")), iconLimits).isNull())
        << "an app's icon may hold more";
    EXPECT_TRUE(drawnFrom(svgOf("red", again(5)), iconLimits).isNull());

    // Drawings that pass every bound counted once but draw for minutes: a glyph of 590,000
    // characters of path data drawn by 990 characters of text, stroked with dashes, as an app's
    // icon (591 KB); the same of 60,000 characters of path data and 190 characters as a symbol
    // (63 KB); the glyph without dashes.
    EXPECT_TRUE(drawnFrom(svgOf("red", font(590'000, 990, " stroke-dasharray='0.01'")), iconLimits)
                    .isNull());
    EXPECT_TRUE(drawnFrom(svgOf("red", font(60'000, 190, " stroke-dasharray='0.01'")), symbolLimits)
                    .isNull());
    EXPECT_TRUE(drawnFrom(svgOf("red", font(590'000, 990)), iconLimits).isNull());
    EXPECT_FALSE(drawnFrom(svgOf("red", font(590'000, 0)), iconLimits).isNull())
        << "the glyph counted once when it is drawn for no character";
}

// Qt's loader opens theme files with ordinary opens and decodes them on the main thread: it is
// left no folder outside the program, so even an installed theme's icon is none to it.
TEST(OutsideIcons, QtsIconLoaderReadsNoThemeFolder) {
    testing::qtApp();
    QtAppIcon::chooseThemes();
    for (const QString& folder : QIcon::themeSearchPaths()) {
        EXPECT_TRUE(folder.startsWith(QLatin1Char(':'))) << folder.toStdString();
    }
    EXPECT_TRUE(QIcon::fallbackSearchPaths().isEmpty());
    EXPECT_TRUE(QIcon::fromTheme(QStringLiteral("edit-copy")).isNull());
    EXPECT_FALSE(
        QtSymbols::themeImage(QStringLiteral("edit-copy"), QSizeF(16, 16), Qt::black, 1).isNull())
        << "the program's own reader draws it";
}

double relativeLuminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double x = relativeLuminance(a);
    const double y = relativeLuminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The contrast of a button's icon against the dialog, as a person sees it: the average colour of
// its drawn strokes over the background.
double iconContrast(QToolButton& button, const QColor& background) {
    const QImage image = button.icon().pixmap(QSize(16, 16)).toImage();
    double red = 0;
    double green = 0;
    double blue = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) {
                continue;
            }
            const double a = c.alphaF();
            red += a * c.redF() + (1 - a) * background.redF();
            green += a * c.greenF() + (1 - a) * background.greenF();
            blue += a * c.blueF() + (1 - a) * background.blueF();
            ++count;
        }
    }
    if (count == 0) {
        return 1;
    }
    return contrastRatio(
        QColor::fromRgbF(static_cast<float>(red / count), static_cast<float>(green / count),
                         static_cast<float>(blue / count)),
        background);
}

// The file dialogs' toolbar icons are the theme's symbols in the palette's text colour: they
// stand out in the desktop's light style and in its dark one.
TEST(OutsideIcons, TheFileDialogsToolbarIconsFollowTheLightOrDarkStyle) {
    testing::qtApp();
    // The desktop's theme, whose commands are drawn dark for a light style.
    QIcon::setThemeName(QStringLiteral("breeze"));
    QApplication::setStyle(new ProgramStyle);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ApplicationPalette::apply({.dark = dark, .increasedContrast = false});
        QFileDialog dialog(nullptr, QStringLiteral("Import Strip"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        const QColor background = dialog.palette().color(QPalette::Window);
        for (const char* name : {"newFolderButton", "backButton", "toParentButton",
                                 "listModeButton", "detailModeButton"}) {
            auto* button = dialog.findChild<QToolButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            const double ratio = iconContrast(*button, background);
            EXPECT_GE(ratio, 3.0) << name << " at " << ratio << ":1";
        }
    }
    ApplicationPalette::reset();
}

// A symbol is drawn on its own thread: until then its box shows nothing, and once drawn the
// program is told, and draws it.
TEST(OutsideIcons, ASymbolIsDrawnOffTheMainThreadAndFillsInOnceDrawn) {
    testing::qtApp();
    testing::TempDir dir;
    putFile(dir.file("icons/breeze/actions/22/edit-copy.svg"), svgOf("red"));
    QtSymbols::setThemeFolders({QString::fromStdString(dir.file("icons/breeze"))});
    QtSymbols::setWaitForDrawing(false);
    int told = 0;
    const auto connection = QObject::connect(&QtSymbols::drawnNotifier(), &QtSymbolsNotifier::drawn,
                                             [&told] { ++told; });
    QImage canvas(22, 22, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        EXPECT_TRUE(QtSymbols::paint(painter, "doc.on.doc", QRectF(0, 0, 22, 22), Qt::blue));
    }
    EXPECT_EQ(opaqueColorIn(canvas), QColor()) << "the placeholder: nothing yet";
    QtSymbols::settle();
    EXPECT_EQ(told, 1);
    {
        QPainter painter(&canvas);
        QtSymbols::paint(painter, "doc.on.doc", QRectF(0, 0, 22, 22), Qt::blue);
    }
    EXPECT_EQ(opaqueColorIn(canvas), QColor(Qt::blue));
    QObject::disconnect(connection);
    QtSymbols::setWaitForDrawing(true);
    QtSymbols::setThemeFolders({});
}

// An app's icon installed after it was looked for shows once the folders are listed again.
TEST(OutsideIcons, AnIconInstalledAfterAMissIsFoundWhenTheFoldersAreListedAgain) {
    testing::qtApp();
    ManualLoop clock;
    QtAppIcon& icons = QtAppIcon::shared();
    icons.setClock(clock);
    testing::TempDir dir;
    const AppIcon icon{.name = dir.file("late.svg")};
    icons.picture(icon, 24);
    icons.settle();
    EXPECT_TRUE(icons.picture(icon, 24).image.isNull());
    putFile(dir.file("late.svg"), svgOf("red"));
    clock.advance(IconThemeLookup::relistAfter / 2);
    EXPECT_TRUE(icons.picture(icon, 24).image.isNull()) << "not before the folders are relisted";
    clock.advance(IconThemeLookup::relistAfter);
    EXPECT_TRUE(icons.picture(icon, 24).pending);
    icons.settle();
    EXPECT_FALSE(icons.picture(icon, 24).image.isNull());
    icons.setClock(SystemClock::shared());
}

// Quitting stops a picture thread without waiting for the picture it draws.
TEST(OutsideIcons, StoppingAPictureThreadNeverWaitsForItsPicture) {
    std::latch started(1);
    std::latch release(1);
    std::atomic<int> done{0};
    {
        PictureThread thread;
        thread.post([&] {
            started.count_down();
            release.wait();
            ++done;
        });
        thread.post([&] { done += 10; });
        started.wait();
        thread.stop();
        EXPECT_TRUE(thread.drawing());
        EXPECT_TRUE(PictureThread::anyDrawing());
        release.count_down();
    }
    EXPECT_EQ(done.load(), 1) << "the picture begun ends; none after it begins";
    EXPECT_FALSE(PictureThread::anyDrawing());
}

// A drawing that goes on past its time is set aside: the pictures asked for after it are drawn
// meanwhile, its asker hears at once that it has none, later asks of its name draw nothing until
// it ends, and what it hands over when it ends is its asker's affair. Its time counts from when
// it begins to draw, not from what it does first. No more than a few are set aside at once.
TEST(OutsideIcons, ASlowDrawingQueuedBeforeOrdinaryOnesNeverKeepsThemWaiting) {
    ManualLoop loop;
    std::latch release(1);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> done;
    const auto finished = [&](const std::string& what) {
        std::lock_guard lock(mutex);
        done.push_back(what);
        changed.notify_all();
    };
    const auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return done.size() >= count; });
        return done;
    };
    {
        PictureThread thread(&loop);
        std::latch begun(1);
        std::latch found(1);
        thread.post("slow", [&](bool draw) {
            if (draw) {
                // Finding its file, untimed.
                begun.count_down();
                found.wait();
                PictureThread::beginDrawing();
                release.wait();
                finished("slow drawn");
            } else {
                finished("slow given up");
            }
        });
        for (const char* name : {"first", "second"}) {
            thread.post(name, [&, name](bool draw) {
                finished(std::string(name) + (draw ? " drawn" : " given up"));
            });
        }
        begun.wait();
        loop.advance(PictureThread::slowAfter * 2);
        EXPECT_EQ(thread.setAsideCount(), 0) << "not while it finds its file";
        found.count_down();
        // The slow drawing's timer is set on the main loop as it begins to draw.
        ASSERT_TRUE(loop.waitForPosted());
        loop.advance(PictureThread::slowAfter / 2);
        EXPECT_EQ(thread.setAsideCount(), 0) << "not before its time";
        loop.advance(PictureThread::slowAfter / 2);
        EXPECT_EQ(thread.setAsideCount(), 1);
        EXPECT_EQ(waitFor(3),
                  (std::vector<std::string>{"slow given up", "first drawn", "second drawn"}));
        thread.post("slow", [&](bool draw) { finished(draw ? "slow again" : "slow refused"); });
        EXPECT_EQ(waitFor(4).back(), "slow refused") << "a name set aside is drawn no more";

        // As many as may be set aside are; the next waits for one of them to end.
        std::vector<std::unique_ptr<std::latch>> started;
        for (int i = 1; i <= PictureThread::mostSetAside; ++i) {
            started.push_back(std::make_unique<std::latch>(1));
            thread.post("slow " + std::to_string(i), [&, i](bool draw) {
                if (draw) {
                    PictureThread::beginDrawing();
                    started[static_cast<std::size_t>(i - 1)]->count_down();
                    release.wait();
                }
            });
            started.back()->wait();
            ASSERT_TRUE(loop.waitForPosted());
            loop.advance(PictureThread::slowAfter);
        }
        EXPECT_EQ(thread.setAsideCount(), PictureThread::mostSetAside)
            << "the first is still drawing";
        release.count_down();
        thread.waitUntilIdle();
        EXPECT_EQ(done.size(), 5u) << "the slow drawing hands over what it drew as it ends";
        thread.post("slow", [&](bool draw) { finished(draw ? "slow again" : "slow refused"); });
        EXPECT_EQ(waitFor(6).back(), "slow again") << "its name is drawn again once it ended";
    }
    EXPECT_FALSE(PictureThread::anyDrawing());
}

// A theme's icon is the first regular file of its name: whatever else stands there under the
// name in the user's folder (a full-colour icon's name as a pipe hid the system's warning sign),
// the system's file shows.
TEST(OutsideIcons, AThemeIconIsTheFirstRegularFileOfItsName) {
    for (const Hostile& kind : hostileFiles()) {
        // The kinds that are no regular file.
        const std::string what = kind.what;
        if (what != "a pipe" && what != "a socket" && what != "a link to a device" &&
            what != "a loop of links" && what != "a folder") {
            continue;
        }
        SCOPED_TRACE(what);
        testing::TempDir dir;
        const std::string index =
            "[Icon Theme]\nName=Breeze\nDirectories=status/48\n\n"
            "[status/48]\nSize=48\nType=Fixed\n";
        putFile(dir.file("user/breeze/index.theme"), index);
        putFile(dir.file("system/breeze/index.theme"), index);
        kind.make(dir.file("user/breeze/status/48/dialog-warning.png"), 1024);
        putFile(dir.file("system/breeze/status/48/dialog-warning.svg"), svgOf("orange"));
        IconThemeLookup lookup({.theme = "breeze",
                                .themeFolders = {QString::fromStdString(dir.file("user")),
                                                 QString::fromStdString(dir.file("system"))}});
        EXPECT_EQ(lookup.find(QStringLiteral("dialog-warning"), 48, 0).toStdString(),
                  dir.file("system/breeze/status/48/dialog-warning.svg"));
    }
}

// An index listing tens of thousands of size folders is read to the bound a real theme keeps
// under, and the lookup looks in no more of them.
TEST(OutsideIcons, AThemeIndexIsReadToABoundOfFolders) {
    testing::TempDir dir;
    std::string index = "[Icon Theme]\nName=Huge\nDirectories=";
    std::string groups;
    for (int i = 0; i < 20000; ++i) {
        index += (i ? "," : "") + std::to_string(i);
        groups += "[" + std::to_string(i) + "]\nSize=" + std::to_string(16 + i % 4) + "\n";
    }
    putFile(dir.file("icons/Huge/index.theme"), index + "\n" + groups);
    putFile(dir.file("icons/Huge/5/near.png"), "p");
    putFile(dir.file("icons/Huge/19999/far.png"), "p");
    IconThemeLookup lookup(
        {.theme = "Huge", .themeFolders = {QString::fromStdString(dir.file("icons"))}});
    EXPECT_FALSE(lookup.find("near", 16, 0).isEmpty());
    EXPECT_TRUE(lookup.find("far", 16, 0).isEmpty()) << "past the bound of folders";
}

// A folder is looked at to a bound of names, as the index to a bound of folders: one holding
// more icons than any theme's costs what a real one does.
TEST(OutsideIcons, AFolderIsListedToABoundOfNames) {
    testing::TempDir dir;
    fs::create_directories(dir.file("pixmaps"));
    const int made = static_cast<int>(IconThemeLookup::mostNames) + 1;
    for (int i = 0; i < made; ++i) {
        std::ofstream(dir.file("pixmaps/" + std::to_string(i) + ".png"));
    }
    IconThemeLookup lookup({.theme = "none",
                            .themeFolders = {},
                            .pixmapFolders = {QString::fromStdString(dir.file("pixmaps"))}});
    int found = 0;
    for (int i = 0; i < made; ++i) {
        found += lookup.find(QString::number(i), 16, 0).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(found, IconThemeLookup::mostNames);
}

}  // namespace
}  // namespace vz
