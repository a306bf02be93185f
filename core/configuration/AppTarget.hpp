#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/api/FileStore.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// An app named by a custom command: an app bundle's path, or a bundle id, which on this desktop
// is the app's desktop entry id ("org.xfce.mousepad", "gnumeric", "libreoffice-writer").
struct AppTarget {
    enum class Kind { path, bundleID };
    Kind kind;
    std::string value;

    // A path (starting with "/" or "~"; "~" and "~name" expanded to the home folder; one final
    // "/" dropped) that ends in ".app" in any case and holds no "/../"; or a bundle id: one or
    // more dot-separated pieces of ASCII letters, digits, "-" and "_", as desktop entry ids are
    // written, with or without a dot. A "~name" of no known user is refused. Whether the app
    // is installed is not looked at here.
    static std::optional<AppTarget> parse(std::string_view text, const ProcessEnvironment& process);
    // The path names an existing application bundle directory. Anything else (a file, a
    // program, a missing path) is not an app, and is never run as one.
    static bool isAppBundle(const std::string& path, const FileStore& files);

    // A leading "~" or "~name" replaced by that home folder; none for an unknown user.
    static std::optional<std::string> expandingTilde(const std::string& path,
                                                     const ProcessEnvironment& process);

    bool operator==(const AppTarget&) const = default;
};

}  // namespace vz
