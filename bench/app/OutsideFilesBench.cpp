// What files of other programs cost the main thread: the strip's first frame over an app whose
// icon is a heavy picture (a theme's icon, drawn before; 30,000 shapes in 1.6 MB; 200,000 in
// 12 MB), each under a name never drawn before, and the app chooser's opening with such an icon
// among its apps, and over 5,000 installed desktop entries read before (the program reads them
// at start). A frame is the view drawn once, as the screen would show it at that moment.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/StripViewDesk.hpp"
#include "bench/app/OffscreenApplication.hpp"
#include "platform/desktop/DesktopInstalledApplications.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/sim/SimAppIcons.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/settings/AppChooserDialog.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmark's own, removed at the end.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "vuviduzo-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

Folder& scratch() {
    static Folder folder;
    return folder;
}

// A picture of `circles` shapes: heavy to draw, however small it is drawn.
const std::string& heavySvg(int circles) {
    static std::map<int, std::string> made;
    auto& path = made[circles];
    if (path.empty()) {
        path = (scratch().path / ("heavy-" + std::to_string(circles) + ".svg")).string();
        std::ofstream out(path);
        out << "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512'>\n";
        for (int i = 0; i < circles; ++i) {
            out << "<circle cx='" << (i * 37) % 512 << "' cy='" << (i * 91) % 512 << "' r='"
                << 4 + i % 60 << "' fill='#" << std::hex << (0x100000 + i * 97) % 0xFFFFFF
                << std::dec << "' fill-opacity='0.3'/>\n";
        }
        out << "</svg>\n";
    }
    return path;
}

// The icon `kind` names under a name no view has drawn yet: 0 a theme's icon (drawn before),
// 1 and 2 the heavy pictures.
std::string freshIcon(std::int64_t kind) {
    if (kind == 0) {
        return "kate";
    }
    static int made = 0;
    const std::string path =
        (scratch().path / ("icon-" + std::to_string(++made) + ".svg")).string();
    fs::create_hard_link(heavySvg(kind == 1 ? 30000 : 200000), path);
    return path;
}

QImage frameOf(QWidget& view) {
    QImage frame(view.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return frame;
}

// The strip open over the second app; the first app's icon is the desk's to set.
struct IconDesk : bench::StripViewDesk {
    std::shared_ptr<vz::SimAppIcons> icons;

    explicit IconDesk(std::shared_ptr<vz::SimAppIcons> given = std::make_shared<vz::SimAppIcons>())
        : StripViewDesk((bench::offscreenApplication(),
                         [given](vz::StripModel::Dependencies& deps) { deps.icons = given; })),
          icons(std::move(given)) {
        workspace->activate(502);
        settle();
    }
};

// The chooser opened over `apps` and its first frame drawn; closed, untimed, once the icons asked
// for are drawn.
void openChooser(benchmark::State& state, std::vector<vz::InstalledApplications::App> apps) {
    vz::AppChooserDialog dialog(std::move(apps));
    dialog.show();
    benchmark::DoNotOptimize(frameOf(dialog));
    state.PauseTiming();
    dialog.close();
    vz::QtAppIcon::shared().settle();
    state.ResumeTiming();
}

// The strip open over another app; the app whose icon is the picture comes to the front, and the
// strip's first frame over it is drawn.
void stripFirstFrameWithAppIcon(benchmark::State& state) {
    IconDesk desk;
    for (auto _ : state) {
        state.PauseTiming();
        desk.icons->icons["com.example.writer"] = vz::AppIcon{.name = freshIcon(state.range(0))};
        desk.workspace->activate(502);
        desk.settle();
        state.ResumeTiming();
        desk.workspace->activate(501);
        desk.settle();
        benchmark::DoNotOptimize(frameOf(*desk.view));
        state.PauseTiming();
        vz::QtAppIcon::shared().settle();
        state.ResumeTiming();
    }
}
BENCHMARK(stripFirstFrameWithAppIcon)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The chooser opens over eight apps, the first of them with the picture for its icon, and its
// first frame is drawn.
void chooserOpensWithAppIcon(benchmark::State& state) {
    bench::offscreenApplication();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<vz::InstalledApplications::App> apps;
        apps.push_back({.id = "aaa.heavy", .name = "Aaa Heavy", .icon = freshIcon(state.range(0))});
        for (const char* name : {"kate", "gnumeric", "org.xfce.mousepad", "libreoffice-writer",
                                 "accessories-text-editor", "utilities-terminal", "firefox"}) {
            apps.push_back({.id = name, .name = name, .icon = name});
        }
        state.ResumeTiming();
        openChooser(state, std::move(apps));
    }
}
BENCHMARK(chooserOpensWithAppIcon)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The chooser opens over 5,000 installed desktop entries, read before, and its first frame is
// drawn.
void chooserOpensOverInstalledEntries(benchmark::State& state) {
    bench::offscreenApplication();
    const fs::path apps = scratch().path / "applications";
    fs::create_directories(apps);
    const char* icons[] = {"kate", "gnumeric", "accessories-text-editor", "utilities-terminal"};
    for (int i = 0; i < state.range(0); ++i) {
        std::ofstream(apps / ("org.example.App" + std::to_string(i) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=App " << i << "\nIcon=" << icons[i % 4]
            << "\nExec=app" << i << " %U\n";
    }
    auto running = std::make_shared<vz::DesktopRunningApplications>(
        (scratch().path / "proc").string(), std::vector<std::string>{apps.string()}, "", 1);
    vz::DesktopInstalledApplications installed(running);
    installed.listed();
    for (auto _ : state) {
        openChooser(state, installed.listed());
    }
    state.counters["apps"] = static_cast<double>(installed.listed().size());
}
BENCHMARK(chooserOpensOverInstalledEntries)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
