#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/api/FileStore.hpp"
#include "platform/api/LoginItemService.hpp"

namespace vz {

// Starting at login through the desktop's autostart folder: an entry
// "$XDG_CONFIG_HOME/autostart/app.vuviduzo.Vuviduzo.desktop" (~/.config when that variable is
// not an absolute path) whose Exec names this copy of the program.
//
// Status: no entry is not registered; an entry for this copy is enabled, or waits for approval
// while the desktop's session settings keep it off ("Hidden=true", or
// "X-GNOME-Autostart-enabled=false"); an entry naming another program, or one that cannot be
// read as a desktop entry, is not found.
class XdgAutostartEntry final : public LoginItemService {
  public:
    static constexpr const char* fileName = "app.vuviduzo.Vuviduzo.desktop";

    // `folder` is the autostart folder, `program` the absolute path of the program to start.
    XdgAutostartEntry(std::shared_ptr<FileStore> files, std::string folder, std::string program);

    // The user's autostart folder for this environment and home folder.
    static std::string folderFor(const std::map<std::string, std::string>& environment,
                                 const std::string& home);
    // The running program's path; none when it cannot be read.
    static std::optional<std::string> runningProgram();

    Status status() const override;
    // Writes the entry (replacing what is there). Refused for a program path that is not absolute,
    // not UTF-8 or holds a control character, which no desktop entry can carry.
    Expected<void, std::string> registerItem() override;
    Expected<void, std::string> unregister() override;

    std::string path() const { return folder_ + "/" + fileName; }

    // The entry's text for a program path.
    static std::string contents(const std::string& program);
    // The Exec value that runs exactly `program` with no arguments: quoted, with the characters
    // the desktop-entry format reserves escaped.
    static std::string execValue(const std::string& program);
    // The program an Exec value runs (its first argument, unquoted and unescaped); none when it
    // has none.
    static std::optional<std::string> programOf(const std::string& exec);

  private:
    std::shared_ptr<FileStore> files_;
    std::string folder_;
    std::string program_;
};

}  // namespace vz
