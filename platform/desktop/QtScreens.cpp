#include "platform/desktop/QtScreens.hpp"

#include <QGuiApplication>
#include <QInputDevice>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/desktop/QtScreenSpace.hpp"

namespace vz {

namespace {

// A length in points: a positive finite number, written whole.
std::optional<double> length(std::string_view text) {
    // The whole text must be one number in the range 0 < value ≤ 10000; trailing characters, zero,
    // negatives, infinities and NaN all fail.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0 || value > 10000) {
        return std::nullopt;
    }
    return value;
}

// The camera housing on a display's frame, when it fits.
void addNotch(ScreenDescription& screen, const StandInNotch& notch) {
    const ScreenRect& frame = screen.frame;
    // A notch that is not strictly smaller than the frame in both directions is ignored, as is one
    // with a NaN size.
    if (!(notch.width < frame.width) || !(notch.height < frame.height)) {
        return;
    }
    // The notch is centred on the frame's top edge, which is y + height because home y grows
    // upwards. For a frame (0,0,1440x900) and a 200x32 notch, left = 620 and right = 820, giving a
    // left band (0,868,620x32) and a right band (820,868,620x32).
    const double left = frame.x + (frame.width - notch.width) / 2;
    const double right = left + notch.width;
    const double top = frame.y + frame.height;
    screen.auxiliaryTopLeftArea =
        ScreenRect{frame.x, top - notch.height, left - frame.x, notch.height};
    screen.auxiliaryTopRightArea =
        ScreenRect{right, top - notch.height, frame.x + frame.width - right, notch.height};
    screen.safeAreaTop = notch.height;
    // The band beside the notch is the menu bar's at home: the visible frame ends under it.
    ScreenRect& visible = screen.visibleFrame;
    const double bandBottom = top - notch.height;
    // A visible frame that already ends below the band is left alone; height is clamped at zero.
    if (visible.y + visible.height > bandBottom) {
        visible.height = std::max(0.0, bandBottom - visible.y);
    }
}

}  // namespace

Expected<StandInNotch, std::string> StandInNotch::parse(const std::string& text) {
    const auto error = [&] {
        return unexpected("The stand-in notch “" + text +
                          "” is not WIDTHxHEIGHT in points, optionally followed by @ and a "
                          "display’s name (such as 200x32 or 200x32@eDP-1).");
    };
    std::string_view size = text;
    StandInNotch notch;
    // Everything after the first '@' is the display's name; "200x32@" fails because the name is
    // empty.
    if (const auto at = size.find('@'); at != std::string_view::npos) {
        notch.display = std::string(size.substr(at + 1));
        size = size.substr(0, at);
        if (notch.display->empty()) {
            return error();
        }
    }
    // The first 'x' or 'X' separates the two lengths, so "200x32" parses and "200*32" fails.
    const auto times = size.find_first_of("xX");
    if (times == std::string_view::npos) {
        return error();
    }
    const auto width = length(size.substr(0, times));
    const auto height = length(size.substr(times + 1));
    if (!width || !height) {
        return error();
    }
    notch.width = *width;
    notch.height = *height;
    return notch;
}

std::uint32_t QtScreens::displayNumber(const std::string& name) {
    // FNV-1a: the same name always gives the same number.
    std::uint32_t hash = 2166136261U;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619U;
    }
    // A hash of zero is turned into 1, so the result is never zero.
    return hash == 0 ? 1 : hash;
}

bool QtScreens::isBuiltIn(const std::string& name) {
    std::string lower(name);
    // Lowers ASCII letters only, leaving every other byte as it is, so "eDP-1" becomes "edp-1" and
    // matches by prefix.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    for (std::string_view panel : {"edp", "lvds", "dsi"}) {
        if (lower.starts_with(panel)) {
            return true;
        }
    }
    return false;
}

// The first display is taken as the primary one, which anchors every home coordinate, so callers
// must put it first, as screens() does.
std::vector<ScreenDescription> QtScreens::describe(const std::vector<Display>& displays,
                                                   const std::optional<StandInNotch>& notch) {
    QtScreenSpace space;
    for (const Display& display : displays) {
        space.displays.push_back({display.geometry, display.devicePixelRatio});
    }
    std::vector<ScreenDescription> out;
    for (const Display& display : displays) {
        ScreenDescription screen;
        screen.displayId = displayNumber(display.name);
        screen.frame = space.home(QRectF(display.geometry));
        screen.visibleFrame = space.home(QRectF(display.availableGeometry));
        screen.backingScale = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1;
        screen.isBuiltIn = isBuiltIn(display.name);
        screen.takesTouch = display.takesTouch;
        // The refresh rate is rounded to a whole number of at least 1: 59.94 gives 60, and an
        // unknown rate of zero also gives 60.
        screen.maximumFramesPerSecond =
            display.refreshRate > 0
                ? std::max(1, static_cast<int>(std::lround(display.refreshRate)))
                : 60;
        out.push_back(std::move(screen));
    }
    if (notch && !out.empty()) {
        std::size_t index = 0;
        if (notch->display) {
            auto named = std::find_if(displays.begin(), displays.end(),
                                      [&](const Display& d) { return d.name == *notch->display; });
            // A notch named for a display that is absent is not drawn at all.
            if (named == displays.end()) {
                return out;
            }
            index = static_cast<std::size_t>(named - displays.begin());
        } else {
            auto builtIn = std::find_if(out.begin(), out.end(),
                                        [](const ScreenDescription& s) { return s.isBuiltIn; });
            // Without a name, the notch goes to the first built-in display, or to the first
            // display when none is built in.
            index = builtIn == out.end() ? 0 : static_cast<std::size_t>(builtIn - out.begin());
        }
        addNotch(out[index], *notch);
    }
    return out;
}

QtScreens::QtScreens(std::optional<StandInNotch> notch)
    : notch_(std::move(notch)), context_(std::make_unique<QObject>()) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application) {
        return;
    }
    QObject::connect(application, &QGuiApplication::screenAdded, context_.get(), [this](QScreen*) {
        watch();
        changed();
    });
    QObject::connect(application, &QGuiApplication::screenRemoved, context_.get(),
                     [this](QScreen* screen) {
                         // The screen is dropped from the set so that it holds only screens still
                         // present.
                         watched_.erase(screen);
                         changed();
                     });
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, context_.get(),
                     [this](QScreen*) { changed(); });
    watch();
}

QtScreens::~QtScreens() = default;

void QtScreens::watch() {
    for (QScreen* screen : QGuiApplication::screens()) {
        // A screen already in the set already has its connections, so none are added twice.
        if (!watched_.insert(screen).second) {
            continue;  // watched already
        }
        auto connect = [&](auto signal) {
            QObject::connect(screen, signal, context_.get(), [this] { changed(); });
        };
        connect(&QScreen::geometryChanged);
        connect(&QScreen::availableGeometryChanged);
        connect(&QScreen::logicalDotsPerInchChanged);
        connect(&QScreen::refreshRateChanged);
    }
}

std::vector<ScreenDescription> QtScreens::screens() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return {};
    }
    QScreen* primary = QGuiApplication::primaryScreen();
    std::vector<QScreen*> ordered;
    if (primary) {
        ordered.push_back(primary);
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            ordered.push_back(screen);
        }
    }
    std::vector<QRect> touchAreas;
    for (const QInputDevice* device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::TouchScreen) {
            // A display takes touch when any touch screen's area intersects its geometry.
            touchAreas.push_back(device->availableVirtualGeometry());
        }
    }
    std::vector<Display> displays;
    for (QScreen* screen : ordered) {
        const QRect geometry = screen->geometry();
        displays.push_back({
            .name = screen->name().toStdString(),
            .geometry = geometry,
            .availableGeometry = screen->availableGeometry(),
            .devicePixelRatio = screen->devicePixelRatio(),
            .refreshRate = screen->refreshRate(),
            .takesTouch = std::any_of(touchAreas.begin(), touchAreas.end(),
                                      [&](const QRect& area) { return area.intersects(geometry); }),
        });
    }
    return describe(displays, notch_);
}

Screens::ObserverId QtScreens::addObserver(Observer observer) {
    // Ids only increase, so a removed id is never handed out again.
    const ObserverId id = nextId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void QtScreens::removeObserver(ObserverId id) {
    observers_.erase(id);
}

void QtScreens::changed() {
    // Any number of signals before the notice goes out lead to a single notice.
    if (noticePending_) {
        return;
    }
    noticePending_ = true;
    // The timer is parented to context_, so a notice still pending when this object is destroyed
    // never runs.
    QTimer::singleShot(0, context_.get(), [this] {
        noticePending_ = false;
        // The ids are copied first, so observers may add or remove observers while being told;
        // observers added during a notice wait for the next one.
        std::vector<ObserverId> ids;
        for (const auto& [id, observer] : observers_) {
            ids.push_back(id);
        }
        for (ObserverId id : ids) {
            auto found = observers_.find(id);
            if (found == observers_.end()) {
                continue;  // removed by an observer told before it
            }
            // The observer is copied before it is called, so it may remove itself without
            // destroying the function that is running.
            const Observer observer = found->second;
            observer();
        }
    });
}

}  // namespace vz
