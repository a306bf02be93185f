/*
 * Manages the program's desktop autostart entry as a file read, written and removed through the
 * given FileStore. Writing builds the entry with `contents`, whose Exec value gets two layers of
 * escaping from `execValue`: quoting for the command line, then the value escaping of the
 * desktop-entry format. `status` reads the file back, takes the first "[Desktop Entry]" group with
 * `desktopEntryKeys`, and recovers the program with `programOf`, which undoes those layers in
 * reverse order before comparing the result with `program_`. The Hidden and
 * X-GNOME-Autostart-enabled keys then decide between enabled and waiting for approval.
 */
#include "platform/posix/XdgAutostartEntry.hpp"

#include <unistd.h>

#include <climits>
#include <string_view>
#include <vector>

namespace vz {

namespace {

// The folder is opened to its owner only; the entry file stays readable by others and writable
// only by its owner.
constexpr unsigned kFolderMode = 0700;
constexpr unsigned kFileMode = 0644;

// Well-formed UTF-8 without control characters.
bool isCarriable(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t scalar = length == 1 ? c : c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            scalar = (scalar << 6) | (next & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (scalar < least[length] || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// A value of the string type with its escapes (\s \n \t \r \\) undone; any other backslash stays.
std::string unescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += value[i];
                out += value[i + 1];
                break;
        }
        ++i;
    }
    return out;
}

// Strips spaces and tabs at both ends and a carriage return only at the end, so lines of a file
// with CRLF endings lose their '\r'.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The unlocalised keys of the file's "Desktop Entry" group; none when it has no such group.
std::optional<std::map<std::string, std::string>> desktopEntryKeys(std::string_view file) {
    std::optional<std::map<std::string, std::string>> keys;
    bool inGroup = false;
    while (!file.empty()) {
        const auto end = file.find('\n');
        std::string_view line = trimmed(file.substr(0, end));
        // The last line may lack a newline; `npos` then leaves an empty view and ends the loop.
        file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (keys) {
                break;  // only the first such group counts
            }
            inGroup = line == "[Desktop Entry]";
            if (inGroup) {
                keys.emplace();
            }
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) {
            continue;
        }
        const std::string key(trimmed(line.substr(0, equals)));
        if (!keys->contains(key)) {
            keys->emplace(key, std::string(trimmed(line.substr(equals + 1))));
        }
    }
    return keys;
}

}  // namespace

XdgAutostartEntry::XdgAutostartEntry(std::shared_ptr<FileStore> files, std::string folder,
                                     std::string program)
    : files_(std::move(files)), folder_(std::move(folder)), program_(std::move(program)) {}

// XDG_CONFIG_HOME is used only when it is absolute. Example: "/cfg" gives "/cfg/autostart", while
// "cfg", or no such variable, gives home + "/.config/autostart".
std::string XdgAutostartEntry::folderFor(const std::map<std::string, std::string>& environment,
                                         const std::string& home) {
    auto xdg = environment.find("XDG_CONFIG_HOME");
    if (xdg != environment.end() && xdg->second.starts_with('/')) {
        return xdg->second + "/autostart";
    }
    return home + "/.config/autostart";
}

std::optional<std::string> XdgAutostartEntry::runningProgram() {
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink writes no terminating null and answers the byte count, so the string is built from
    // `n` bytes; -1 (error) and 0 both answer none.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (n <= 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// Example: the path /a\b% becomes "/a\\b%" after quoting, and then "/a\\\\b%%" as the written
// value, which has four backslashes in the file.
std::string XdgAutostartEntry::execValue(const std::string& program) {
    // Quoted as one argument: a backslash escapes the four characters the format reserves inside
    // quotes. Then the value's own escaping doubles every backslash, and percent signs are
    // doubled so that none reads as a field code.
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (char c : quoted) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '%') {
            out += "%%";
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes `execValue` in reverse: `unescapeValue` first, then the shell-like split, then "%%"
// collapsing. Tracing "/a\\\\b%%": unescaping gives "/a\\b%%"; inside the quotes the backslash
// keeps the next character, giving /a\b%%; collapsing gives /a\b%. Outside quotes a backslash is
// kept literally. Only leading spaces are skipped, and the first unquoted space or tab ends the
// argument.
std::optional<std::string> XdgAutostartEntry::programOf(const std::string& exec) {
    const std::string value = unescapeValue(exec);
    std::string argument;
    bool quoted = false;
    bool any = false;
    std::size_t i = 0;
    while (i < value.size() && value[i] == ' ') {
        ++i;
    }
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted) {
            if (c == '\\' && i + 1 < value.size()) {
                argument += value[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                argument += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ' ' || c == '\t') {
            break;
        } else {
            argument += c;
            any = true;
        }
    }
    // No argument at all, or a quote left open, answers none; an empty pair of quotes sets `any`
    // and answers an empty program.
    if (!any || quoted) {
        return std::nullopt;
    }
    // "%%" is a literal percent sign.
    std::string out;
    for (std::size_t k = 0; k < argument.size(); ++k) {
        out += argument[k];
        if (argument[k] == '%' && k + 1 < argument.size() && argument[k + 1] == '%') {
            ++k;
        }
    }
    return out;
}

// The entry is written already switched on, so `status` answers enabled right after a successful
// `registerItem`.
std::string XdgAutostartEntry::contents(const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vuviduzo\n"
           "Exec=" +
           execValue(program) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// 256 << 10 is 262144 bytes. Only a missing file means not registered; any other read failure, a
// size past the cap included, answers not found. `programOf` answering none never equals
// `program_`, so an Exec that cannot be parsed is not found too.
LoginItemService::Status XdgAutostartEntry::status() const {
    // Another program may have put anything in its place: an entry is a few lines.
    constexpr std::size_t largestEntry = std::size_t{256} << 10;
    auto file = files_->read(path(), largestEntry);
    if (!file) {
        return file.error().missing() ? Status::notRegistered : Status::notFound;
    }
    const auto keys = desktopEntryKeys(*file);
    if (!keys) {
        return Status::notFound;
    }
    const auto exec = keys->find("Exec");
    if (exec == keys->end() || programOf(exec->second) != program_) {
        return Status::notFound;
    }
    const auto hidden = keys->find("Hidden");
    const auto enabled = keys->find("X-GNOME-Autostart-enabled");
    // Only the exact texts "true" and "false" count; any other value of either key leaves the
    // entry enabled.
    if ((hidden != keys->end() && hidden->second == "true") ||
        (enabled != keys->end() && enabled->second == "false")) {
        return Status::requiresApproval;
    }
    return Status::enabled;
}

Expected<void, std::string> XdgAutostartEntry::registerItem() {
    // Checked before anything touches the disk: a control character such as a newline in the path
    // would break the entry's line structure and could add keys of its own.
    if (!program_.starts_with('/') || !isCarriable(program_)) {
        return unexpected(std::string(
            "The program's path cannot be written into a login entry: it must be an absolute "
            "path of printable UTF-8 characters."));
    }
    if (auto made = files_->makeDirectories(folder_, kFolderMode); !made) {
        return unexpected("The autostart folder cannot be made: " + made.error());
    }
    // Folders come first so the write has somewhere to go; the atomic write replaces any entry
    // already there in one step, so a reader sees the old or the new text, never half of one.
    if (auto written = files_->writeAtomically(path(), contents(program_), kFileMode); !written) {
        return unexpected("The login entry cannot be written: " + written.error());
    }
    return {};
}

Expected<void, std::string> XdgAutostartEntry::unregister() {
    if (auto removed = files_->remove(path()); !removed) {
        return unexpected("The login entry cannot be removed: " + removed.error());
    }
    return {};
}

}  // namespace vz
