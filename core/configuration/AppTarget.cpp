/*
 * Parses the text a user gives as a custom command's target into either an absolute app path or a
 * bundle id. A leading tilde is expanded through the process environment on the way. A path can
 * then be checked against the file store.
 */
#include "core/configuration/AppTarget.hpp"

#include "core/base/Text.hpp"

namespace vz {

std::optional<std::string> AppTarget::expandingTilde(const std::string& path,
                                                     const ProcessEnvironment& process) {
    // Only a leading tilde is expanded; any other path comes back unchanged.
    if (!path.starts_with('~')) {
        return path;
    }
    const auto slash = path.find('/');
    const std::string user =
        path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
    // A bare "~" or "~/…" uses the current home folder; "~name" asks for that user's home, which
    // may not exist and then yields none.
    std::optional<std::string> home = user.empty()
                                          ? std::optional<std::string>(process.homeDirectory())
                                          : process.homeDirectory(user);
    if (!home) {
        return std::nullopt;
    }
    std::string base = *home;
    // Trailing slashes of the home folder are dropped, so "/home/u/" plus "/Apps/X.app" gives
    // "/home/u/Apps/X.app"; a home of just "/" is kept as it is.
    while (base.size() > 1 && base.ends_with('/')) {
        base.pop_back();
    }
    return base + rest;
}

std::optional<AppTarget> AppTarget::parse(std::string_view text,
                                          const ProcessEnvironment& process) {
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(text);
    // The file system would read a path only up to a NUL, so it would name another file.
    if (trimmed.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    if (trimmed.starts_with('/') || trimmed.starts_with('~')) {
        auto expanded = expandingTilde(trimmed, process);
        if (!expanded || !expanded->starts_with('/')) {
            return std::nullopt;
        }
        std::string path = *expanded;
        if (path.ends_with('/')) {
            path.pop_back();
        }
        // The suffix test is case-insensitive, so "X.APP" passes; any "/../" segment refuses the
        // path.
        if (!Text::lowercased(path).ends_with(".app") || path.find("/../") != std::string::npos) {
            return std::nullopt;
        }
        return AppTarget{Kind::path, path};
    }
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // Seeding previous with '.' makes a leading dot fail like a doubled one: ".foo" and "a..b" are
    // refused, "org.xfce.mousepad" and "gnumeric" pass.
    char previous = '.';
    for (char c : trimmed) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!ok || (c == '.' && previous == '.')) {
            return std::nullopt;
        }
        previous = c;
    }
    // A trailing dot is refused too, e.g. "foo.".
    if (trimmed.back() == '.') {
        return std::nullopt;
    }
    return AppTarget{Kind::bundleID, trimmed};
}

bool AppTarget::isAppBundle(const std::string& path, const FileStore& files) {
    return path.find('\0') == std::string::npos && Text::lowercased(path).ends_with(".app") &&
           files.isDirectory(path);
}

}  // namespace vz
