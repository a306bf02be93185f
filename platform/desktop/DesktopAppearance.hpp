#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/api/Appearance.hpp"

namespace vz {

// The desktop's light or dark style, from the first source that states one:
// 1. the desktop portal's setting (org.freedesktop.appearance color-scheme, on the session bus),
//    asked once at start and followed through its change notices;
// 2. GTK_THEME ("Adwaita:dark");
// 3. GNOME's settings (org.gnome.desktop.interface color-scheme, else its GTK theme's name),
//    asked of gsettings at start without waiting for it (its answers are published as they
//    come; a run that takes over `gnomeLimitMs` is ended);
// 4. KDE's colour scheme (kdeglobals), read at start and again whenever the file changes.
// Until the portal answers, and when it answers "no preference", the others decide. Needs a
// QCoreApplication; main thread.
class DesktopAppearance final : public Appearance {
  public:
    enum class Source : std::uint8_t { none, portal, gtkTheme, gnome, kde };

    struct Sources {
        // Ask the desktop portal on the session bus.
        bool portal = true;
        // The value of GTK_THEME.
        std::string gtkTheme{};
        // The gsettings program; empty: GNOME's settings are not read.
        std::string gsettings{};
        // The path of KDE's kdeglobals; empty: KDE's colours are not read.
        std::string kdeGlobals{};

        // The sources of a process with this environment: GTK_THEME, gsettings along PATH and
        // kdeglobals in the configuration folder.
        static Sources standard(const std::map<std::string, std::string>& environment);
    };

    explicit DesktopAppearance(Sources sources);
    ~DesktopAppearance() override;
    DesktopAppearance(const DesktopAppearance&) = delete;
    DesktopAppearance& operator=(const DesktopAppearance&) = delete;

    Scheme scheme() const override;
    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;
    // Which source the scheme comes from now.
    Source source() const;
    // Whether gsettings is still being asked.
    bool readingGnome() const;

    static constexpr int gnomeLimitMs = 2000;

    // What each source's value says.
    static Scheme portalScheme(std::uint32_t value);
    static Scheme gtkThemeScheme(std::string_view theme);
    // GNOME's color-scheme and gtk-theme as gsettings prints them (quoted or not).
    static Scheme gnomeScheme(std::string_view colorScheme, std::string_view gtkTheme);
    // The text of kdeglobals: its colour scheme's name, else its window colour.
    static Scheme kdeScheme(std::string_view kdeGlobals);

    static constexpr const char* portalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* portalInterface = "org.freedesktop.portal.Settings";
    static constexpr const char* appearanceNamespace = "org.freedesktop.appearance";
    static constexpr const char* colorSchemeKey = "color-scheme";

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vz
