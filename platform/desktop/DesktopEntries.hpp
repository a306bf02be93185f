#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vz {

// The desktop's application entries (".desktop" files), which on this desktop stand for bundles:
// an app's desktop-entry id ("org.xfce.mousepad") is its bundle id.
class DesktopEntries {
  public:
    struct Entry {
        // The desktop-file id: the path below an applications folder, "/" replaced by "-",
        // without ".desktop".
        std::string id{};
        // The name to show, in the locale asked for when the entry has it, escapes undone. It is
        // the file's text, controls and all, cut to at most `longestName` bytes: whoever shows
        // it cleans it.
        std::string name{};
        static constexpr std::size_t longestName = 1024;
        // The program the entry starts (the first word of Exec, past "env" and its settings)
        // and the arguments it passes, field codes left out.
        std::string program{};
        std::vector<std::string> arguments{};
        std::string tryExec{};
        bool noDisplay = false;
        // The icon it names (Icon): a name in the icon theme or an absolute path; empty for none.
        std::string icon{};
        // The class its windows declare (StartupWMClass); empty when it declares none.
        std::string startupWMClass{};
        // The file it was read from; empty for an entry read from text.
        std::string path{};

        bool operator==(const Entry&) const = default;
    };

    // What is known of a running process.
    struct Process {
        std::int32_t pid = 0;
        // The path of its executable and its command line.
        std::string executable{};
        std::vector<std::string> commandLine{};
        // The variables of its environment that name the entry it was started from.
        std::map<std::string, std::string> environment{};
        // The instance and class names of its windows (WM_CLASS), when it has any.
        std::vector<std::string> windowClasses{};
    };

    // The largest entry read: real ones are a few kilobytes, the longest some tens. A larger file
    // is passed over whole.
    static constexpr std::size_t largestEntry = std::size_t{256} << 10;
    // How many folders below an applications folder are read.
    static constexpr int deepestFolder = 3;

    DesktopEntries() = default;
    // Reads the entries of the given applications folders; for an id found in more than one,
    // the first folder wins. `locale` ("de_DE.UTF-8") picks the names. Folders are read below
    // each to `deepestFolder`, and every folder once however many links lead to it. What cannot
    // be read as an entry (a link that leads nowhere or round in a loop, a pipe, a device, a
    // file it may not read or one over `largestEntry`) is passed over, leaving its id to a later
    // folder; nothing waits and nothing throws. `reading` is told of each folder read, by the
    // path it was reached by, before it is listed.
    static DesktopEntries read(const std::vector<std::string>& folders, const std::string& locale,
                               const std::function<void(const std::string&)>& reading = {});
    // The applications folders of the XDG data directories, most important first.
    static std::vector<std::string> standardFolders(const std::map<std::string, std::string>& env,
                                                    const std::string& home);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& id) const;

    // The entry a process was started from: the one its launcher named in its environment, else
    // the one that declares the class of its windows, else the entry that runs its program
    // (preferring shown entries, entries whose arguments the process was given, and entries
    // whose id ends in the program's name), else one whose id, or the id's last part, is the
    // class of its windows. None when none fits. An id named by the launcher that no folder
    // holds is answered with an empty name.
    std::optional<Entry> forProcess(const Process& process) const;

    // Reads one entry's text; none when it is not a shown or hidden application entry.
    static std::optional<Entry> parse(const std::string& id, const std::string& text,
                                      const std::string& locale);

  private:
    std::vector<Entry> entries_;
};

}  // namespace vz
