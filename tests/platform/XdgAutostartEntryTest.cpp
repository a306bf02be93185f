/*
 * Tests `XdgAutostartEntry`: it writes and removes a desktop entry file for this program and
 * escapes the program path into the Exec value. It refuses paths that an entry cannot carry, reads
 * the status back from entries that the desktop may have edited, and picks the autostart folder
 * from the environment. Each fixture test works in its own temporary home.
 */
#include "platform/posix/XdgAutostartEntry.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/posix/PosixFileStore.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using Status = LoginItemService::Status;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    // Reads the whole file. A missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& text) {
    // Replaces the file's whole contents with `text`.
    std::ofstream(path) << text;
}

// The folder does not exist at the start, and `registerItem` creates it. The entry is built from
// the shared POSIX file store, the folder and the program path.
struct AutostartTest : ::testing::Test {
    testing::TempDir home;
    std::string folder = home.path() + "/config/autostart";
    std::string program = home.path() + "/Applications/Vuviduzo.app/vuviduzo";
    XdgAutostartEntry entry{PosixFileStore::shared(), folder, program};
};

TEST_F(AutostartTest, RegisteringWritesAnEntryForThisCopyAndRemovingTakesItAway) {
    EXPECT_EQ(entry.status(), Status::notRegistered);
    ASSERT_TRUE(entry.registerItem());
    // The file name comes from the app ID, not from the program path, so entries for different
    // program paths share one file.
    EXPECT_EQ(entry.path(), folder + "/app.vuviduzo.Vuviduzo.desktop");
    EXPECT_EQ(readFile(entry.path()),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Vuviduzo\n"
              "Exec=\"" +
                  program +
                  "\"\n"
                  "Terminal=false\n"
                  "X-GNOME-Autostart-enabled=true\n");
    struct stat info {};
    ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
    // The entry is written with mode 0644.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(entry.status(), Status::enabled);

    // Registering again rewrites the entry; unregistering removes it, and unregistering when
    // nothing is there still succeeds.
    ASSERT_TRUE(entry.registerItem()) << "registering again rewrites the entry";
    ASSERT_TRUE(entry.unregister());
    EXPECT_FALSE(std::filesystem::exists(entry.path()));
    EXPECT_EQ(entry.status(), Status::notRegistered);
    EXPECT_TRUE(entry.unregister()) << "removing nothing succeeds";
}

TEST_F(AutostartTest, APathWithReservedCharactersRunsExactlyThatProgram) {
    const std::string odd = "/tmp/My \"Apps\" $HOME `id` \\x 100%u/vuviduzo";
    EXPECT_EQ(XdgAutostartEntry::execValue(odd),
              "\"/tmp/My \\\\\"Apps\\\\\" \\\\$HOME \\\\`id\\\\` \\\\\\\\x 100%%u/vuviduzo\"");
    EXPECT_EQ(XdgAutostartEntry::programOf(XdgAutostartEntry::execValue(odd)), odd);

    XdgAutostartEntry oddEntry(PosixFileStore::shared(), folder, odd);
    ASSERT_TRUE(oddEntry.registerItem());
    EXPECT_EQ(oddEntry.status(), Status::enabled);
    // The fixture's entry shares the file name with `oddEntry`, but the file's Exec now names the
    // other path, so it reports `notFound`.
    EXPECT_EQ(entry.status(), Status::notFound) << "the entry names another copy";
}

TEST_F(AutostartTest, APathNoEntryCanCarryIsRefused) {
    // A relative path, a newline, a control byte and the byte 0xff are each refused with the same
    // message, and no entry is left behind.
    const std::vector<std::string> paths = {"relative/vuviduzo", "/tmp/a\nb/vuviduzo",
                                            "/tmp/\x01/vuviduzo", "/tmp/\xff/vuviduzo"};
    for (const auto& bad : paths) {
        XdgAutostartEntry badEntry(PosixFileStore::shared(), folder, bad);
        auto result = badEntry.registerItem();
        ASSERT_FALSE(result) << bad;
        EXPECT_NE(result.error().find("cannot be written into a login entry"), std::string::npos);
        EXPECT_EQ(badEntry.status(), Status::notRegistered);
    }
}

// The file is overwritten for each case and read back. Only Exec inside the `[Desktop Entry]`
// group counts, and it must name this program; spaces around `=`, leading comments and trailing
// arguments are allowed. `Hidden=true` or a disabled GNOME autostart gives `requiresApproval`. A
// missing Exec, another program, an unclosed quote, or an Exec in another group gives `notFound`.
TEST_F(AutostartTest, StatusReadsWhatTheDesktopChangedInTheEntry) {
    std::filesystem::create_directories(folder);
    struct Case {
        std::string text;
        Status status;
        const char* why;
    };
    const std::string exec = "Exec=" + XdgAutostartEntry::execValue(program) + "\n";
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\n" + exec, Status::enabled, "plain"},
        {"# comment\n[Desktop Entry]\n  Exec = " + XdgAutostartEntry::execValue(program) + "\n",
         Status::enabled, "blanks around the equals sign"},
        {"[Desktop Entry]\n" + exec + "Hidden=true\n", Status::requiresApproval, "hidden"},
        {"[Desktop Entry]\n" + exec + "X-GNOME-Autostart-enabled=false\n", Status::requiresApproval,
         "switched off in the session settings"},
        {"[Desktop Entry]\nExec=/usr/bin/other\n", Status::notFound, "another program"},
        {"[Desktop Entry]\nExec=" + program + " --flag\n", Status::enabled,
         "unquoted, with an argument"},
        {"[Desktop Entry]\nType=Application\n", Status::notFound, "no Exec"},
        {"[Other]\n" + exec, Status::notFound, "no Desktop Entry group"},
        {"[Desktop Entry]\nExec=\"" + program + "\n", Status::notFound, "an open quote"},
        {"[Desktop Entry]\nType=Application\n[Desktop Action x]\n" + exec, Status::notFound,
         "Exec of another group"},
    };
    for (const auto& c : cases) {
        writeFile(entry.path(), c.text);
        EXPECT_EQ(entry.status(), c.status) << c.why;
    }
}

// `XDG_CONFIG_HOME` is used only when it is absolute. A relative value or no value falls back to
// `home + "/.config"`.
TEST(XdgAutostartEntryFolder, FollowsXdgConfigHomeWhenItIsAbsolute) {
    EXPECT_EQ(XdgAutostartEntry::folderFor({{"XDG_CONFIG_HOME", "/x/cfg"}}, "/home/a"),
              "/x/cfg/autostart");
    EXPECT_EQ(XdgAutostartEntry::folderFor({{"XDG_CONFIG_HOME", "cfg"}}, "/home/a"),
              "/home/a/.config/autostart");
    EXPECT_EQ(XdgAutostartEntry::folderFor({}, "/home/a"), "/home/a/.config/autostart");
}

}  // namespace
}  // namespace vz
