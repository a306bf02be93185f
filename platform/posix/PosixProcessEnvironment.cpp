#include "platform/posix/PosixProcessEnvironment.hpp"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

extern char** environ;

namespace vz {

std::map<std::string, std::string> PosixProcessEnvironment::environment() const {
    std::map<std::string, std::string> out;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        auto equals = text.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            continue;
        }
        out.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return out;
}

std::string PosixProcessEnvironment::homeDirectory() const {
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir) {
        return result->pw_dir;
    }
    return "/";
}

std::optional<std::string> PosixProcessEnvironment::homeDirectory(const std::string& user) const {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir) {
        return std::string(result->pw_dir);
    }
    return std::nullopt;
}

std::string PosixProcessEnvironment::mainBundlePath() const {
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (n <= 0) {
        return ".";
    }
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    auto slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

std::map<std::string, std::string> PosixProcessEnvironment::bundleInfo() const {
    return {
        {"CFBundleIdentifier", "app.vuviduzo.Vuviduzo"},
        {"CFBundleName", "Vuviduzo"},
        {"CFBundleShortVersionString", VZ_SHORT_VERSION},
        {"CFBundleVersion", VZ_BUILD_NUMBER},
    };
}

}  // namespace vz
