#pragma once

#include <QRect>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/api/Expected.hpp"
#include "platform/api/Screens.hpp"

class QObject;
class QScreen;

namespace vz {

// A camera housing that the displays here do not have, set by the user to try what opens from a
// notch: a rectangle of the given size hanging from the top edge of one display, centred, with the
// menu-bar areas left and right of it as its auxiliary areas and its height as the top safe-area
// inset; that band is the menu bar's, so the display's visible frame ends under it.
struct StandInNotch {
    double width = 0;
    double height = 0;
    // The display by its name (as the window system names its outputs, such as "eDP-1"); none:
    // the first built-in display, else the primary one.
    std::optional<std::string> display{};

    // Reads "WIDTHxHEIGHT" in points, optionally followed by "@" and a display's name ("200x32",
    // "200x32@eDP-1"); an error sentence for anything else.
    static Expected<StandInNotch, std::string> parse(const std::string& text);

    bool operator==(const StandInNotch&) const = default;
};

// The displays as Qt sees them (a QGuiApplication must run; main thread only), in the home
// platform's coordinates, the primary one first. The visible frame is the desktop's work area
// (what panels and docks leave); there is no Dock, so its settings domain is absent. A display's
// number is made from its name, so it stays the same while the display is plugged in and across
// starts; a display is built in when its output is a laptop panel's (eDP, LVDS, DSI). The
// observers hear once per turn of the event loop, however many of Qt's notices came in it.
class QtScreens final : public Screens {
  public:
    // What Qt says of one display.
    struct Display {
        std::string name;
        // Logical pixels, Qt's coordinates.
        QRect geometry;
        QRect availableGeometry;
        double devicePixelRatio = 1;
        double refreshRate = 60;
        bool takesTouch = false;
    };

    explicit QtScreens(std::optional<StandInNotch> notch = std::nullopt);
    ~QtScreens() override;
    QtScreens(const QtScreens&) = delete;
    QtScreens& operator=(const QtScreens&) = delete;

    std::vector<ScreenDescription> screens() const override;
    std::optional<DockDomain> dockDomain() const override { return std::nullopt; }
    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;

    // The descriptions of the displays, the first being the primary one.
    static std::vector<ScreenDescription> describe(const std::vector<Display>& displays,
                                                   const std::optional<StandInNotch>& notch);
    // The display number made from a name: never 0.
    static std::uint32_t displayNumber(const std::string& name);
    static bool isBuiltIn(const std::string& name);

  private:
    void watch();
    void changed();

    std::optional<StandInNotch> notch_;
    std::unique_ptr<QObject> context_;
    // The displays whose changes are watched.
    std::set<QScreen*> watched_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextId_ = 1;
    bool noticePending_ = false;
};

}  // namespace vz
