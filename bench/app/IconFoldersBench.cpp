// What hostile files in the user's icon folders cost: the strip's first frame and a menu of
// commands with their symbols, with two packed drawings that unpack to 250 MB (or a 242 KB
// drawing of large text, or a 60 KB drawing of many style rules) as a command's symbol in the
// user's breeze folder; the search field's menu and the icon thread's lookup, with a 1 MB theme
// index of 25,000 size folders there; the icon thread over a 970 KB packed app icon that unpacks
// to about 1 GB, and over drawings heavy to draw or holding huge pictures; and stopping a picture
// thread while it draws a 2 MB drawing, as quitting does; drawings whose own font draws one
// glyph of much path data for every character, with dashes or not, judged and drawn at 96
// pixels; and ordinary icons queued behind a drawing that draws for seconds. Each case is
// measured against the same steps without the hostile file. The counter "peak_MB" is the process's
// peak memory so far (run a case alone for its own); "symbols_ms" is how long the symbol thread
// went on drawing after the frame.
//
// The benchmark program's data folder (XDG_DATA_HOME) is a folder of its own, chosen before
// anything looks for the data folders: these benchmarks put their files into it for their run
// and take them away after, and the others find nothing of the user's there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <string>

#include "bench/StripViewDesk.hpp"
#include "bench/app/OffscreenApplication.hpp"
#include "tests/support/GlyphDrawing.hpp"
#include "ui/base/IconThemeLookup.hpp"
#include "ui/base/OutsidePicture.hpp"
#include "ui/base/PictureThread.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/base/QtMainLoop.hpp"
#include "ui/design/QtSymbols.hpp"

namespace {

namespace fs = std::filesystem;

// The benchmark program's own data folder, and a folder for its other files; both removed at
// the end.
struct IconScratch {
    fs::path data;
    fs::path files;
    IconScratch() {
        std::string pattern = (fs::temp_directory_path() / "vuviduzo-icons-XXXXXX").string();
        const fs::path root = ::mkdtemp(pattern.data());
        data = root / "data";
        files = root / "files";
        fs::create_directories(data);
        fs::create_directories(files);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    ~IconScratch() {
        std::error_code ignored;
        fs::remove_all(data.parent_path(), ignored);
    }
};

IconScratch& iconScratch() {
    static IconScratch scratch;
    return scratch;
}

// Before main(): the data folder is chosen, and Qt's cache of theme icons made. Qt clears that
// cache as the application object goes; made after the benchmark program's application (a
// static), it would be gone by then.
[[maybe_unused]] const bool readyBeforeMain = [] {
    iconScratch();
    return QIcon::fromTheme(QStringLiteral("vuviduzo-none")).isNull();
}();

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// `head`, `fill` bytes of 'x', then `tail`, packed as gzip packs a file (one member), made a
// piece at a time.
std::string gzipOf(const std::string& head, std::size_t fill, const std::string& tail) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    std::string chunk(std::size_t{1} << 20, '\0');
    const auto feed = [&](const char* bytes, std::size_t size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.data(), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    feed(head.data(), head.size(), Z_NO_FLUSH);
    const std::string xs(std::size_t{1} << 20, 'x');
    for (std::size_t left = fill; left > 0;) {
        const std::size_t piece = std::min(left, xs.size());
        feed(xs.data(), piece, Z_NO_FLUSH);
        left -= piece;
    }
    feed(tail.data(), tail.size(), Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// A drawing whose one comment unpacks to about `unpacked` bytes.
std::string packedDrawing(std::size_t unpacked) {
    return gzipOf("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><!--", unpacked,
                  "--><rect width='16' height='16'/></svg>");
}

// A drawing of about `bytes` of outlined text at a size far past its box: slow to draw.
std::string largeTextDrawing(std::size_t bytes) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>";
    while (svg.size() < bytes) {
        svg += "<text x='0' y='16' font-size='4000' stroke='black'>Wm@Wm@Wm@Wm@Wm@Wm@</text>";
    }
    return svg + "</svg>";
}

// A drawing of `circles` half-transparent shapes, heavy to draw at any size.
std::string shapesDrawing(int circles) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512'>\n";
    char shape[160];
    for (int i = 0; i < circles; ++i) {
        std::snprintf(shape, sizeof shape,
                      "<circle cx='%d' cy='%d' r='%d' fill='#%06x' fill-opacity='0.3'/>\n",
                      (i * 37) % 512, (i * 91) % 512, 4 + i % 60, (0x100000 + i * 97) % 0xFFFFFF);
        svg += shape;
    }
    return svg + "</svg>\n";
}

// A drawing of `rules` style rules that each shape of `shapes` matches.
std::string styleRulesDrawing(int rules, int shapes) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><style>";
    for (int i = 0; i < rules; ++i) {
        svg += "* { fill-opacity: 0.5 }\n";
    }
    svg += "</style>";
    for (int i = 0; i < shapes; ++i) {
        svg += "<rect width='1' height='1'/>";
    }
    return svg + "</svg>";
}

// A theme index of `folders` size folders of one size, each in its own group.
std::string hugeThemeIndex(int folders) {
    std::string list;
    std::string groups;
    for (int i = 0; i < folders; ++i) {
        const std::string name = std::to_string(i);
        list += (i ? "," : "") + name;
        groups += "[" + name + "]\nSize=16\nType=Fixed\nScale=1\n";
    }
    return "[Icon Theme]\nName=Breeze\nInherits=hicolor\nDirectories=" + list + "\n\n" + groups;
}

// What a case puts into the user's data folder: taken away (and the symbols forgotten) when the
// case ends.
struct UserIcons {
    UserIcons() = default;
    UserIcons(const UserIcons&) = delete;
    UserIcons& operator=(const UserIcons&) = delete;
    ~UserIcons() {
        std::error_code ignored;
        fs::remove_all(iconScratch().data / "icons", ignored);
        vz::QtSymbols::setThemeFolders({});
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
    }
    void put(const std::string& path, const std::string& bytes) {
        writeBytes(iconScratch().data / "icons" / path, bytes);
    }
    // A hostile file as the strip's save command's symbol, in both sizes of the user's breeze
    // folder: 0 none, 1 a packed drawing that unpacks to 250 MB, 2 a drawing of large text, 3 a
    // 60 KB drawing of 1,500 style rules over 1,000 shapes.
    void putSaveSymbol(std::int64_t kind) {
        if (kind == 0) {
            return;
        }
        static const std::string packed = packedDrawing(std::size_t{240} << 20);
        static const std::string text = largeTextDrawing(242 * 1000);
        static const std::string rules = styleRulesDrawing(1500, 1000);
        for (const char* size : {"16", "22"}) {
            put(std::string("breeze/actions/") + size + "/document-save.svg", kind == 1   ? packed
                                                                              : kind == 2 ? text
                                                                                          : rules);
        }
    }
};

// The application, made as the program makes it: Qt's icon loader is given its folders first.
void iconApplication() {
    bench::offscreenApplication();
    vz::QtAppIcon::chooseThemes();
}

// What an app's icon may be, as the icon thread reads it.
constexpr vz::OutsidePicture::Limits iconLimits{.largestFile = vz::QtAppIcon::largestFile,
                                                .largestUnpacked = vz::QtAppIcon::largestFile,
                                                .largestSide = vz::QtAppIcon::largestSide};

void countPeakMemory(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// Waits until the symbols asked for are drawn; how long that took, in milliseconds.
double settleSymbols() {
    const auto start = std::chrono::steady_clock::now();
    vz::QtSymbols::settle();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

QImage firstFrame(QWidget& view) {
    QImage frame(view.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return frame;
}

// The strip open over the second app, over the simulated desktop.
struct SymbolDesk : bench::StripViewDesk {
    SymbolDesk() : StripViewDesk((iconApplication(), nullptr)) {
        workspace->activate(502);
        settle();
    }
};

// The app in front changes and the strip's first frame over it is drawn, every symbol looked up
// and drawn for the first time (as at the first hot key), with `range(0)` the save command's
// symbol (see `UserIcons::putSaveSymbol`).
void stripFirstFrameOverSymbolFiles(benchmark::State& state) {
    UserIcons icons;
    icons.putSaveSymbol(state.range(0));
    SymbolDesk desk;
    double waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.workspace->activate(502);
        desk.settle();
        vz::QtSymbols::setThemeFolders({});
        state.ResumeTiming();
        desk.workspace->activate(501);
        desk.settle();
        benchmark::DoNotOptimize(firstFrame(*desk.view));
        state.PauseTiming();
        waited += settleSymbols();
        vz::QtAppIcon::shared().settle();
        state.ResumeTiming();
    }
    state.counters["symbols_ms"] = waited / static_cast<double>(state.iterations());
    countPeakMemory(state);
}
BENCHMARK(stripFirstFrameOverSymbolFiles)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A menu of twelve commands, each with its symbol, is made and its first frame drawn, every
// symbol drawn for the first time, with `range(0)` the save command's symbol.
void commandMenuOverSymbolFiles(benchmark::State& state) {
    iconApplication();
    UserIcons icons;
    icons.putSaveSymbol(state.range(0));
    const char* symbols[] = {"square.and.arrow.down",
                             "doc.on.doc",
                             "scissors",
                             "clipboard",
                             "trash",
                             "folder",
                             "printer",
                             "magnifyingglass.circle",
                             "pencil",
                             "link",
                             "plus",
                             "slider.horizontal.3"};
    const QColor text = QApplication::palette().color(QPalette::Text);
    double waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vz::QtSymbols::setThemeFolders({});
        state.ResumeTiming();
        QMenu menu;
        for (const char* symbol : symbols) {
            menu.addAction(vz::QtSymbols::icon(symbol, text), QString::fromLatin1(symbol));
        }
        menu.resize(menu.sizeHint());
        benchmark::DoNotOptimize(firstFrame(menu));
        state.PauseTiming();
        waited += settleSymbols();
        state.ResumeTiming();
    }
    state.counters["symbols_ms"] = waited / static_cast<double>(state.iterations());
    countPeakMemory(state);
}
BENCHMARK(commandMenuOverSymbolFiles)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The 25,000 folders' index in the user's breeze folder when `huge` is 1; otherwise the
// installed theme's own, a real one.
void putThemeIndex(UserIcons& icons, std::int64_t huge) {
    if (huge == 0) {
        return;
    }
    static const std::string index = hugeThemeIndex(25000);
    icons.put("breeze/index.theme", index);
}

// The search field's menu (Undo, Cut, Copy, Paste, Delete, Select All, each of which Qt looks up
// in the icon theme) is made and its first frame drawn, every theme read again as after a start.
void searchFieldMenuOverThemeIndex(benchmark::State& state) {
    iconApplication();
    UserIcons icons;
    putThemeIndex(icons, state.range(0));
    QLineEdit field(QStringLiteral("search"));
    for (auto _ : state) {
        state.PauseTiming();
        // Qt's icon loader forgets the themes it read.
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
        state.ResumeTiming();
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        menu->resize(menu->sizeHint());
        benchmark::DoNotOptimize(firstFrame(*menu));
    }
}
BENCHMARK(searchFieldMenuOverThemeIndex)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The icon thread's first lookup after a start, of an app's icon no theme has (the lookup goes
// through every folder of the themes), over the data folders' themes.
void iconLookupOverThemeIndex(benchmark::State& state) {
    iconApplication();
    UserIcons icons;
    putThemeIndex(icons, state.range(0));
    vz::IconThemeLookup::Places places{.theme = QStringLiteral("breeze")};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        places.themeFolders << data + QStringLiteral("/icons");
        places.pixmapFolders << data + QStringLiteral("/pixmaps");
    }
    for (auto _ : state) {
        vz::IconThemeLookup lookup(places);
        benchmark::DoNotOptimize(lookup.find(QStringLiteral("org.example.Missing"), 48, 0));
    }
}
BENCHMARK(iconLookupOverThemeIndex)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The icon thread draws an app's packed icon, named by its path, and hands it over: 0 a packed
// icon of a desktop's usual make, 1 one of 970 KB that unpacks to about 1 GB.
void appIconPackedDrawing(benchmark::State& state) {
    iconApplication();
    const fs::path packed = iconScratch().files / ("packed-" + std::to_string(state.range(0)));
    writeBytes(packed, state.range(0) == 0 ? gzipOf(shapesDrawing(200), 0, "")
                                           : packedDrawing(std::size_t{975} << 20));
    state.counters["file_KB"] = static_cast<double>(fs::file_size(packed)) / 1024;
    static int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A name never drawn before.
        const fs::path icon = iconScratch().files / ("app-" + std::to_string(++made) + ".svgz");
        fs::create_hard_link(packed, icon);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            vz::QtAppIcon::shared().picture(vz::AppIcon{.name = icon.string()}, 48));
        vz::QtAppIcon::shared().settle();
    }
    countPeakMemory(state);
}
BENCHMARK(appIconPackedDrawing)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A picture of pixels `side` pixels square, of one colour, as a PNG file holds it: a few hundred
// kilobytes that decode to side² × 4 bytes. Made a row at a time.
std::string pngOfSide(std::uint32_t side) {
    const auto chunk = [](const char* type, const std::string& data) {
        std::string out;
        const auto big = [&out](std::uint32_t value) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                out += static_cast<char>((value >> shift) & 0xff);
            }
        };
        big(static_cast<std::uint32_t>(data.size()));
        const std::string typed = type + data;
        out += typed;
        big(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                             static_cast<uInt>(typed.size()))));
        return out;
    };
    std::string header;
    for (int shift = 24; shift >= 0; shift -= 8) {
        header += static_cast<char>((side >> shift) & 0xff);
    }
    header += header;
    header += std::string("\x08\x06\x00\x00\x00", 5);
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string row(1 + std::size_t{side} * 4, '\0');
    for (std::size_t i = 1; i < row.size(); i += 4) {
        row[i + 2] = '\xff';
        row[i + 3] = '\xff';
    }
    std::string packed;
    std::string out(std::size_t{1} << 16, '\0');
    for (std::uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        stream.next_in = reinterpret_cast<Bytef*>(last ? nullptr : row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out.data(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

// An app's icon by kind: 0 a drawing of a desktop's usual make; 1 a 2 MB drawing of 26,000
// shapes of large text; 2 a 1.7 MB drawing embedding twelve pictures of 5,000 pixels a side;
// 3 a drawing made to cost about all an app's icon may (7,500 large outlined shapes, 590,000
// characters of path data, 990 of text, style rules over them all); 4 a glyph of its own font of
// 590,000 characters of path data drawn by 990 characters, dashed (577 KB).
std::string heavyIcon(std::int64_t kind) {
    const std::string head =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='512' height='512' viewBox='0 0 512 512'>";
    if (kind == 0) {
        return shapesDrawing(200);
    }
    if (kind == 1) {
        return largeTextDrawing(2000 * 1000);
    }
    if (kind == 4) {
        return vz::testing::glyphDrawing(590'000, 990, "0.2");
    }
    std::string svg = head;
    if (kind == 2) {
        const std::string png = pngOfSide(5000);
        const std::string link =
            "data:image/png;base64," +
            QByteArray::fromRawData(png.data(), static_cast<qsizetype>(png.size()))
                .toBase64()
                .toStdString();
        for (int i = 0; i < 12; ++i) {
            svg += "<image width='512' height='512' xlink:href='" + link + "'/>";
        }
        return svg + "</svg>";
    }
    svg += "<style>";
    for (int i = 0; i < 10; ++i) {
        svg += "circle { stroke-width: 9 }\n";
    }
    svg += "</style>";
    char shape[160];
    for (int i = 0; i < 7500; ++i) {
        std::snprintf(shape, sizeof shape,
                      "<circle cx='%d' cy='%d' r='%d' fill='#%06x' fill-opacity='0.3' "
                      "stroke='black'/>",
                      (i * 37) % 512, (i * 91) % 512, 100 + i % 160,
                      (0x100000 + i * 97) % 0xFFFFFF);
        svg += shape;
    }
    svg += "<path fill-opacity='0.5' stroke='red' d='M0 0";
    const std::size_t pathStart = svg.size();
    for (int i = 0; svg.size() - pathStart < 589'000; ++i) {
        svg += " L" + std::to_string(i * 7 % 513) + ' ' + std::to_string(i * 13 % 512);
    }
    svg += "Z'/><text y='512' font-size='400'>" + std::string(990, 'W') + "</text>";
    return svg + "</svg>";
}

// The icon thread draws an app's icon, named by its path, and hands it over; `range(0)` is its
// kind (see `heavyIcon`).
void appIconHeavyDrawing(benchmark::State& state) {
    iconApplication();
    const fs::path drawing = iconScratch().files / ("heavy-" + std::to_string(state.range(0)));
    writeBytes(drawing, heavyIcon(state.range(0)));
    state.counters["file_KB"] = static_cast<double>(fs::file_size(drawing)) / 1024;
    static int made = 0;
    bool drawn = false;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path icon =
            iconScratch().files / ("heavy-app-" + std::to_string(++made) + ".svg");
        fs::create_hard_link(drawing, icon);
        state.ResumeTiming();
        const vz::AppIcon app{.name = icon.string()};
        benchmark::DoNotOptimize(vz::QtAppIcon::shared().picture(app, 48));
        vz::QtAppIcon::shared().settle();
        drawn = !vz::QtAppIcon::shared().picture(app, 48).image.isNull();
    }
    state.counters["drawn"] = drawn ? 1 : 0;
    countPeakMemory(state);
}
BENCHMARK(appIconHeavyDrawing)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A picture thread is stopped, as the application about to quit stops the program's, while it
// draws the heaviest drawing an app's icon may be (see `heavyIcon`); the drawing goes on,
// untimed, until it ends (the program ends without waiting for it). The counter "drawing_s" is
// how long it went on.
void stopPictureThreadWhileDrawing(benchmark::State& state) {
    iconApplication();
    const fs::path drawing = iconScratch().files / "heaviest.svg";
    writeBytes(drawing, heavyIcon(3));
    state.counters["file_KB"] = static_cast<double>(fs::file_size(drawing)) / 1024;
    double drawingFor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            vz::PictureThread thread;
            std::latch begun(1);
            thread.post([&] {
                begun.count_down();
                benchmark::DoNotOptimize(
                    vz::OutsidePicture::draw(QString::fromStdString(drawing), 48, iconLimits));
            });
            begun.wait();
            state.ResumeTiming();
            thread.stop();
            state.PauseTiming();
        }
        drawingFor +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["drawing_s"] = drawingFor / static_cast<double>(state.iterations());
}
BENCHMARK(stopPictureThreadWhileDrawing)->Iterations(3)->Unit(benchmark::kMicrosecond);

// A drawing by kind, and the bounds it is judged by: 0 an app's icon of 577 KB, a glyph of
// 590,000 characters of path data drawn by 990 characters, dashed; 1 the same glyph without
// dashes; 2 with curves; 3 a symbol of 59 KB, a glyph of 60,000 characters drawn by 190,
// dashed; 4 a drawing that makes as many thick dashes as an icon may (100,000).
struct Drawing {
    std::string svg;
    vz::OutsidePicture::Limits limits;
};

Drawing drawingOfKind(std::int64_t kind) {
    constexpr vz::OutsidePicture::Limits symbol{.largestFile = vz::QtSymbols::largestFile,
                                                .largestUnpacked = vz::QtSymbols::largestFile,
                                                .largestSide = 4096,
                                                .drawingsOnly = true,
                                                .mostDrawn = vz::OutsideDrawing::mostForSymbol};
    switch (kind) {
        case 0:
            return {vz::testing::glyphDrawing(590'000, 990, "0.2"), iconLimits};
        case 1:
            return {vz::testing::glyphDrawing(590'000, 990, ""), iconLimits};
        case 2:
            return {vz::testing::glyphDrawing(590'000, 990, "", true), iconLimits};
        case 3:
            return {vz::testing::glyphDrawing(60'000, 190, "0.2"), symbol};
        default: {
            // Lines across the box, 0.25 on and off: 700 of them about 60 long make 84,000 dashes.
            std::string svg =
                "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><path fill='none' "
                "stroke='black' stroke-width='3' stroke-dasharray='0.25 0.25' d='M0 0";
            for (int i = 0; i < 700; ++i) {
                svg += i % 2 ? " L0 0" : " L" + std::to_string(i % 48) + " 48";
            }
            return {svg + "'/></svg>", iconLimits};
        }
    }
}

// How much memory the process holds now, in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// A drawing from outside judged and drawn at 96 pixels, as the picture threads draw it; `range(0)`
// is its kind (see `drawingOfKind`). The counter "drawn" says whether it was drawn or refused.
void drawingFromOutside(benchmark::State& state) {
    iconApplication();
    const Drawing drawing = drawingOfKind(state.range(0));
    const QByteArray bytes = QByteArray::fromStdString(drawing.svg);
    state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024;
    bool drawn = false;
    for (auto _ : state) {
        drawn =
            !vz::OutsidePicture::decode(bytes, QStringLiteral("svg"), 96, drawing.limits).isNull();
    }
    state.counters["drawn"] = drawn ? 1 : 0;
}
BENCHMARK(drawingFromOutside)->DenseRange(0, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

// A slow drawing is queued before twenty ordinary icons on a picture thread, as the program's:
// how long until the ordinary icons are all drawn. The slow one (the glyph of `drawingOfKind`
// drawn by 40 characters, without dashes, with no bound: some seconds) is set aside once past
// its time and draws on, untimed, until it ends. "slow_s" is how long it drew; "resident_MB" the
// memory the process holds once it ended, against "before_MB" before it began.
void ordinaryIconsBehindASlowDrawing(benchmark::State& state) {
    iconApplication();
    const QByteArray slow = QByteArray::fromStdString(vz::testing::glyphDrawing(590'000, 40, ""));
    const QByteArray ordinary = QByteArray::fromStdString(shapesDrawing(200));
    vz::OutsidePicture::Limits unbound{.largestFile = std::size_t{4} << 20,
                                       .largestUnpacked = std::size_t{4} << 20,
                                       .largestSide = 4096};
    unbound.mostDrawn = {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX,
                         INT64_MAX, INT64_MAX, INT64_MAX};
    double slowFor = 0;
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before = residentMegabytes();
        vz::QtMainLoop loop;
        const auto start = std::chrono::steady_clock::now();
        {
            vz::PictureThread thread(&loop);
            int left = 20;
            QObject context;
            state.ResumeTiming();
            thread.post("slow", [&](bool draw) {
                if (draw) {
                    vz::PictureThread::beginDrawing();
                    benchmark::DoNotOptimize(
                        vz::OutsidePicture::decode(slow, QStringLiteral("svg"), 48, unbound));
                }
            });
            for (int i = 0; i < 20; ++i) {
                thread.post("icon " + std::to_string(i), [&](bool) {
                    benchmark::DoNotOptimize(vz::OutsidePicture::decode(
                        ordinary, QStringLiteral("svg"), 48, iconLimits));
                    QMetaObject::invokeMethod(
                        &context, [&left] { --left; }, Qt::QueuedConnection);
                });
            }
            while (left > 0) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            state.PauseTiming();
        }
        slowFor += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        after = residentMegabytes();
        state.ResumeTiming();
    }
    state.counters["slow_s"] = slowFor / static_cast<double>(state.iterations());
    state.counters["before_MB"] = before;
    state.counters["resident_MB"] = after;
}
BENCHMARK(ordinaryIconsBehindASlowDrawing)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
