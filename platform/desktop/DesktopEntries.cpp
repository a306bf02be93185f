#include "platform/desktop/DesktopEntries.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/api/OutsideFile.hpp"
#include "platform/desktop/AsciiText.hpp"

namespace vz {

namespace {

std::string basename(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string trimmedEntryText(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A value with the escapes of the desktop-entry format undone: "\s", "\n", "\t", "\r" and
// "\\" are a space, a line break, a tab, a carriage return and a backslash. A backslash before
// anything else stays as written.
std::string unescaped(const std::string& value) {
    if (value.find('\\') == std::string::npos) {
        return value;
    }
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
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
                out += c;
                continue;
        }
        ++i;
    }
    return out;
}

// At most `longest` bytes of a text, cut before a character, never inside one.
std::string bounded(std::string text, std::size_t longest) {
    if (text.size() <= longest) {
        return text;
    }
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

// The words of an Exec value, with its quoting undone.
std::vector<std::string> words(const std::string& exec) {
    std::vector<std::string> out;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                out.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        out.push_back(std::move(word));
    }
    return out;
}

bool isFieldCode(const std::string& word) {
    return word.size() == 2 && word[0] == '%';
}

// "de_DE.UTF-8@euro" gives {"de_DE", "de"}.
std::vector<std::string> localeKeys(const std::string& locale) {
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") {
        return {};
    }
    std::vector<std::string> keys{base};
    if (const auto underscore = base.find('_'); underscore != std::string::npos) {
        keys.push_back(base.substr(0, underscore));
    }
    return keys;
}

// One reading of the applications folders. Whatever a folder holds, nothing here throws or
// waits: a link that leads nowhere or round in a loop, a pipe, a device, an unreadable or an
// oversized entry is passed over and the rest is read.
struct FolderWalk {
    const std::string& locale;
    std::vector<DesktopEntries::Entry>& out;
    // The ids met so far: an earlier folder's entry hides a later one of the same id.
    std::set<std::string> ids{};
    // The folders read so far, by device and inode: a folder reached again (through a link, or
    // named twice among the data folders) is not read again.
    std::set<std::pair<dev_t, ino_t>> folders{};
    // Told of each folder, by the path it was reached by, before it is listed.
    const std::function<void(const std::string&)>* reading = nullptr;

    // Reads the folder at `path`, whose entries' ids begin with `prefix` ("kde-" for a folder
    // "kde" below an applications folder); `depth` folders down from it.
    void read(const std::string& path, const std::string& prefix, int depth) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !folders.emplace(info.st_dev, info.st_ino).second) {
            return;
        }
        if (reading != nullptr && *reading) {
            (*reading)(path);
        }
        std::vector<std::string> names;
        if (DIR* folder = ::opendir(path.c_str())) {
            while (const dirent* item = ::readdir(folder)) {
                const std::string name = item->d_name;
                if (name != "." && name != "..") {
                    names.push_back(name);
                }
            }
            ::closedir(folder);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string file = path + "/" + name;
            // Links are followed, to where they end; one that ends nowhere is passed over.
            if (::stat(file.c_str(), &info) != 0) {
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                if (depth < DesktopEntries::deepestFolder) {
                    read(file, prefix + name + "-", depth + 1);
                }
                continue;
            }
            constexpr std::string_view suffix = ".desktop";
            if (!name.ends_with(suffix) || name.size() == suffix.size()) {
                continue;
            }
            const std::string id = prefix + name.substr(0, name.size() - suffix.size());
            if (ids.contains(id)) {
                continue;  // an earlier folder has it
            }
            // An entry that cannot be read leaves its id to a later folder's entry.
            const auto text = OutsideFile::read(file, DesktopEntries::largestEntry);
            if (!text) {
                continue;
            }
            ids.insert(id);
            if (auto entry = DesktopEntries::parse(id, *text, locale)) {
                entry->path = file;
                out.push_back(std::move(*entry));
            }
        }
    }
};

}  // namespace

std::optional<DesktopEntries::Entry> DesktopEntries::parse(const std::string& id,
                                                           const std::string& text,
                                                           const std::string& locale) {
    Entry entry;
    entry.id = id;
    std::map<std::string, std::string> values;
    bool inEntry = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = trimmedEntryText(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntry || equals == std::string::npos) {
            continue;
        }
        // Every value read here is a string, a name or a Boolean: the escapes apply (an Exec
        // value's quoting is undone after them).
        values.emplace(trimmedEntryText(line.substr(0, equals)),
                       unescaped(trimmedEntryText(line.substr(equals + 1))));
    }
    auto get = [&](const std::string& key) -> std::string {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    };
    if (get("Type") != "Application" || get("Hidden") == "true") {
        return std::nullopt;
    }
    entry.name = get("Name");
    for (const std::string& key : localeKeys(locale)) {
        if (auto found = values.find("Name[" + key + "]"); found != values.end()) {
            entry.name = found->second;
            break;
        }
    }
    entry.name = bounded(std::move(entry.name), Entry::longestName);
    entry.noDisplay = get("NoDisplay") == "true";
    entry.icon = get("Icon");
    entry.tryExec = get("TryExec");
    entry.startupWMClass = get("StartupWMClass");
    std::vector<std::string> exec = words(get("Exec"));
    std::size_t first = 0;
    if (!exec.empty() && basename(exec[0]) == "env") {
        first = 1;
        while (first < exec.size() &&
               (exec[first].find('=') != std::string::npos || exec[first].starts_with("-"))) {
            ++first;
        }
    }
    if (first < exec.size()) {
        entry.program = exec[first];
        for (std::size_t i = first + 1; i < exec.size(); ++i) {
            if (!isFieldCode(exec[i])) {
                entry.arguments.push_back(exec[i]);
            }
        }
    }
    return entry;
}

DesktopEntries DesktopEntries::read(const std::vector<std::string>& folders,
                                    const std::string& locale,
                                    const std::function<void(const std::string&)>& reading) {
    DesktopEntries out;
    FolderWalk walk{.locale = locale, .out = out.entries_, .reading = &reading};
    for (const std::string& folder : folders) {
        walk.read(folder, {}, 0);
    }
    return out;
}

std::vector<std::string> DesktopEntries::standardFolders(
    const std::map<std::string, std::string>& env, const std::string& home) {
    auto get = [&](const char* key) -> std::string {
        auto found = env.find(key);
        return found == env.end() ? std::string() : found->second;
    };
    std::vector<std::string> folders;
    std::string dataHome = get("XDG_DATA_HOME");
    if (dataHome.empty() || dataHome.front() != '/') {
        dataHome = home.empty() ? std::string() : home + "/.local/share";
    }
    if (!dataHome.empty()) {
        folders.push_back(dataHome + "/applications");
    }
    std::string dataDirs = get("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    std::istringstream parts(dataDirs);
    for (std::string part; std::getline(parts, part, ':');) {
        if (!part.empty() && part.front() == '/') {
            folders.push_back(part + "/applications");
        }
    }
    return folders;
}

const DesktopEntries::Entry* DesktopEntries::find(const std::string& id) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.id == id; });
    return found == entries_.end() ? nullptr : &*found;
}

std::optional<DesktopEntries::Entry> DesktopEntries::forProcess(const Process& process) const {
    auto env = [&](const char* key) -> std::string {
        auto found = process.environment.find(key);
        return found == process.environment.end() ? std::string() : found->second;
    };
    auto named = [&](std::string id) -> std::optional<Entry> {
        if (const Entry* entry = find(id)) {
            return *entry;
        }
        return Entry{.id = std::move(id)};
    };
    // The launcher's own record, which children inherit: trusted only for the process it names.
    const std::string launched = env("GIO_LAUNCHED_DESKTOP_FILE");
    if (!launched.empty() && env("GIO_LAUNCHED_DESKTOP_FILE_PID") == std::to_string(process.pid) &&
        launched.ends_with(".desktop")) {
        std::string id = basename(launched);
        id.resize(id.size() - std::string(".desktop").size());
        return named(std::move(id));
    }
    if (const std::string flatpak = env("FLATPAK_ID"); !flatpak.empty()) {
        return named(flatpak);
    }
    // An entry that names its windows' class is the one, whatever program runs them.
    const Entry* declared = nullptr;
    for (const Entry& entry : entries_) {
        if (!entry.startupWMClass.empty() &&
            std::find(process.windowClasses.begin(), process.windowClasses.end(),
                      entry.startupWMClass) != process.windowClasses.end() &&
            (!declared || (declared->noDisplay && !entry.noDisplay))) {
            declared = &entry;
        }
    }
    if (declared) {
        return *declared;
    }

    std::set<std::string> programs;
    if (!process.executable.empty()) {
        programs.insert(basename(process.executable));
    }
    if (!process.commandLine.empty() && !process.commandLine.front().empty()) {
        programs.insert(basename(process.commandLine.front()));
    }
    const Entry* best = nullptr;
    int bestScore = -1;
    for (const Entry& entry : entries_) {
        const std::string program = basename(entry.program);
        if (program.empty() ||
            (!programs.contains(program) && !programs.contains(basename(entry.tryExec)))) {
            continue;
        }
        int score = entry.noDisplay ? 0 : 4;
        const bool argumentsGiven =
            std::all_of(entry.arguments.begin(), entry.arguments.end(), [&](const auto& word) {
                return std::find(
                           process.commandLine.begin() + (process.commandLine.empty() ? 0 : 1),
                           process.commandLine.end(), word) != process.commandLine.end();
            });
        score += argumentsGiven ? 2 : 0;
        const std::string last = asciiLowered(entry.id.substr(entry.id.rfind('.') + 1));
        score += programs.contains(last) || last == asciiLowered(program) ? 1 : 0;
        if (score > bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    if (best) {
        return *best;
    }
    // Last, an id that is the class of the windows ("org.xfce.mousepad" for "Mousepad").
    std::set<std::string> classes;
    for (const std::string& name : process.windowClasses) {
        if (!name.empty()) {
            classes.insert(asciiLowered(name));
        }
    }
    for (const Entry& entry : entries_) {
        const std::string id = asciiLowered(entry.id);
        if ((classes.contains(id) || classes.contains(id.substr(id.rfind('.') + 1))) &&
            (!best || (best->noDisplay && !entry.noDisplay))) {
            best = &entry;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return *best;
}

}  // namespace vz
