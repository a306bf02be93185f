/*
 * Checks that reading desktop entries passes over everything in a folder that is not an entry, and
 * that a catalog keeps what it read until a folder changes. The HostileFolders fixture builds one
 * folder holding good entries beside link loops, a pipe, a link to an endless device, an oversized
 * entry, an unreadable one, dangling and fanning links and a folder named like an entry, plus a
 * later folder behind it. Each case records the id it would be read under and the name expected
 * there. One matcher then checks the same cases against DesktopEntries::read, the installed apps
 * and the app chooser's rows.
 */
#include "platform/desktop/DesktopEntryCatalog.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QListView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/desktop/DesktopInstalledApplications.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/AppChooserDialog.hpp"

namespace vz {
namespace {

namespace fs = std::filesystem;

// The smallest text read as an application entry; Exec=true gives it a command that does nothing.
std::string entryText(const std::string& name) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n";
}

// Puts a file in place at once, as installers do: written beside the folder, then renamed in.
void install(const std::string& path, const std::string& text) {
    // Two levels up from the target: for share/applications/gnumeric.desktop that is share/.made,
    // and for share/applications/kde/x.desktop it is share/applications/.made, a name without the
    // .desktop ending. The rename then makes the whole file appear at once, so a reading never
    // finds it half written.
    const std::string made = fs::path(path).parent_path().parent_path() / ".made";
    testing::writeFile(made, text);
    fs::rename(made, path);
}

// Sorted pairs, so comparisons do not depend on the order the entries were read in.
std::vector<std::pair<std::string, std::string>> idsAndNames(const DesktopEntries& entries) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& read : entries.entries()) {
        out.emplace_back(read.id, read.name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// An applications folder that any program of the user can write to, holding every kind of thing
// that is no entry beside good ones, and a later folder behind it.
struct HostileFolders : ::testing::Test {
    testing::TempDir dir;
    // Read first, so its entries win over the later folder's for the same id.
    const std::string apps = dir.file("data/applications");
    const std::string later = dir.file("share/applications");
    // What the folders hold, the id it would be read under, and the name read under that id
    // (none: nothing is read under it).
    struct Case {
        std::string what;
        std::function<void()> make;
        // As the cases show, an entry's id is its path below the folder with slashes turned to
        // dashes and .desktop dropped: kde/nested.desktop is read as kde-nested.
        std::string id;
        std::optional<std::string> name;
    };
    // Made in list order: the "kde" folder comes from the nested entry's case before a link is put
    // in it, and good.desktop exists before the fan links would reach it again as fan0-good.
    std::vector<Case> cases;

    HostileFolders() {
        // Root ignores permission bits, so for root the unreadable entry is read after all.
        const bool root = ::geteuid() == 0;
        cases = {
            {"a good entry", [&] { testing::writeFile(apps + "/good.desktop", entryText("Good")); },
             "good", "Good"},
            {"an entry a folder down",
             [&] { testing::writeFile(apps + "/kde/nested.desktop", entryText("Nested")); },
             "kde-nested", "Nested"},
            {"a link to itself",
             [&] { fs::create_symlink("loop.desktop", apps + "/loop.desktop"); }, "loop",
             std::nullopt},
            {"two links to each other",
             [&] {
                 // Each link resolves to the other, so following them never reaches a file.
                 fs::create_symlink("two.desktop", apps + "/one.desktop");
                 fs::create_symlink("one.desktop", apps + "/two.desktop");
             },
             "one", std::nullopt},
            {"a pipe, leaving its id to the later folder's entry",
             [&] {
                 // A pipe with no writer would block a reader that opens it; the expected name
                 // shows the id falls to the later folder's entry instead. ASSERT only leaves this
                 // lambda.
                 ASSERT_EQ(::mkfifo((apps + "/pipe.desktop").c_str(), 0600), 0);
                 testing::writeFile(later + "/pipe.desktop", entryText("Later Pipe"));
             },
             "pipe", "Later Pipe"},
            {"a link to an endless device",
             [&] { fs::create_symlink("/dev/zero", apps + "/zero.desktop"); }, "zero",
             std::nullopt},
            {"an entry too large to be one",
             [&] {
                 // The Comment alone is largestEntry characters, so the whole text is over the
                 // limit.
                 testing::writeFile(apps + "/big.desktop",
                                    entryText("Big") + "Comment=" +
                                        std::string(DesktopEntries::largestEntry, 'x') + "\n");
             },
             "big", std::nullopt},
            {"an entry it may not read (root may)",
             [&] {
                 testing::writeFile(apps + "/secret.desktop", entryText("Secret"));
                 // No permission bits at all, so only root can open it.
                 fs::permissions(apps + "/secret.desktop", fs::perms::none);
             },
             "secret", root ? std::optional<std::string>("Secret") : std::nullopt},
            {"a link that leads nowhere",
             [&] { fs::create_symlink("nowhere.desktop", apps + "/dangling.desktop"); }, "dangling",
             std::nullopt},
            {"folder links that fan out back to the folder",
             [&] {
                 // Each link leads back to the folder itself; the expectation is that good.desktop
                 // is not read again under fan0-good, fan1-good and so on.
                 for (int i = 0; i < 20; ++i) {
                     fs::create_symlink(".", apps + "/fan" + std::to_string(i));
                 }
             },
             "fan0-good", std::nullopt},
            {"a folder link up from below", [&] { fs::create_symlink("..", apps + "/kde/up"); },
             "kde-up-good", std::nullopt},
            {"a folder named like an entry",
             [&] { fs::create_directories(apps + "/folder.desktop"); }, "folder", std::nullopt},
            {"a later folder's entry of an id the first has",
             [&] {
                 testing::writeFile(later + "/good.desktop", entryText("Hidden by the user's"));
             },
             "good", "Good"},
        };
        // Each case makes its own files; nothing is read until a test does so.
        for (const Case& c : cases) {
            c.make();
        }
    }

    // What is read under each case's id, against what should be.
    void expectRead(const std::function<std::optional<std::string>(const std::string&)>& nameOf) {
        for (const Case& c : cases) {
            // Names the case on failure, since several share an id.
            EXPECT_EQ(nameOf(c.id), c.name) << c.what;
        }
    }
    // Counts distinct ids with an expected name: good, kde-nested and pipe make 3 (4 for root,
    // with secret); the second good case adds nothing, because its id is already in the set.
    std::size_t goodEntries() const {
        std::set<std::string> ids;
        for (const Case& c : cases) {
            if (c.name) {
                ids.insert(c.id);
            }
        }
        return ids.size();
    }
};

TEST_F(HostileFolders, EveryGoodEntryIsReadAndEveryThingThatIsNoneIsPassedOver) {
    std::vector<std::string> foldersRead;
    const auto read = DesktopEntries::read(
        {apps, later}, "", [&](const std::string& folder) { foldersRead.push_back(folder); });
    expectRead([&](const std::string& id) -> std::optional<std::string> {
        const auto* found = read.find(id);
        return found ? std::optional(found->name) : std::nullopt;
    });
    // Nothing beyond the good entries is read.
    EXPECT_EQ(read.entries().size(), goodEntries());
    // Each folder once, however many links lead to it.
    std::sort(foldersRead.begin(), foldersRead.end());
    // The fan links and kde/up lead back to folders already read, so they add no entry here; the
    // folder named folder.desktop is gone into as a folder.
    EXPECT_EQ(foldersRead,
              (std::vector<std::string>{apps, apps + "/folder.desktop", apps + "/kde", later}));
}

// The same cases, read through the installed apps and shown in the app chooser.
TEST_F(HostileFolders, TheInstalledAppsAndTheChooserListTheGoodEntries) {
    auto running = std::make_shared<DesktopRunningApplications>(
        dir.file("proc"), std::vector<std::string>{apps, later}, "", 1);
    DesktopInstalledApplications installed(running);
    expectRead([&](const std::string& id) -> std::optional<std::string> {
        const auto app = installed.app(id);
        return app ? std::optional(app->name) : std::nullopt;
    });
    const auto listed = installed.listed();
    EXPECT_EQ(listed.size(), goodEntries());

    // A QApplication must exist before the dialog is made.
    testing::qtApp();
    AppChooserDialog chooser(listed);
    std::set<std::string> shown;
    // Collects the display text of every row in the chooser's list.
    for (int row = 0; row < chooser.list()->model()->rowCount(); ++row) {
        shown.insert(QtText::fromQString(chooser.list()->model()->index(row, 0).data().toString()));
    }
    for (const Case& c : cases) {
        if (c.name) {
            EXPECT_TRUE(shown.contains(*c.name)) << c.what;
        }
    }
    // As many distinct names shown as good entries, so nothing that is no entry got a row.
    EXPECT_EQ(shown.size(), goodEntries());
}

// The entries are read once and kept; a change in a folder read (or the making of a missing
// one) is read again on the catalog's thread.
TEST(DesktopEntryCatalog, ReadsAgainWhenAFolderReadChanges) {
    testing::TempDir dir;
    const std::string user = dir.file("home/.local/share/applications");
    const std::string system = dir.file("share/applications");
    testing::writeFile(system + "/org.xfce.mousepad.desktop", entryText("Mousepad"));
    testing::writeFile(system + "/kde/org.kde.kate.desktop", entryText("Kate"));
    // The user folder does not exist yet; the catalog must still notice when it is made.
    DesktopEntryCatalog catalog({user, system}, "");
    const auto first = catalog.entries();
    EXPECT_EQ(idsAndNames(*first),
              (std::vector<std::pair<std::string, std::string>>{
                  {"kde-org.kde.kate", "Kate"}, {"org.xfce.mousepad", "Mousepad"}}));
    // The same pointer twice shows the kept entries were handed out, not read again.
    EXPECT_EQ(catalog.entries(), first) << "asked again, it is not read again";

    // Waits for the readings until one satisfies `holds`.
    const auto readUntil = [&](const std::function<bool(const DesktopEntries&)>& holds) {
        // The count is taken before the first check, so a reading that finishes between a check
        // and the wait still wakes the wait.
        for (std::uint64_t seen = catalog.readings(); !holds(*catalog.entries());) {
            seen = catalog.waitForReadingAfter(seen);
        }
    };
    // An app installed in a folder read, and one in a folder below it.
    install(system + "/gnumeric.desktop", entryText("Gnumeric"));
    readUntil([](const DesktopEntries& read) { return read.find("gnumeric") != nullptr; });
    // Installed a folder down, to show that folders below a folder read are watched too.
    install(system + "/kde/org.kde.kwrite.desktop", entryText("KWrite"));
    readUntil(
        [](const DesktopEntries& read) { return read.find("kde-org.kde.kwrite") != nullptr; });
    // The user's own folder, missing at first, made with an entry that hides the system's.
    fs::create_directories(dir.file("home/.local/share/made"));
    testing::writeFile(dir.file("home/.local/share/made/gnumeric.desktop"),
                       entryText("My Gnumeric"));
    // The user folder appears in one rename, already holding its entry.
    fs::rename(dir.file("home/.local/share/made"), user);
    readUntil([](const DesktopEntries& read) {
        // The user folder comes first in the list, so its gnumeric hides the system's.
        return read.find("gnumeric") != nullptr && read.find("gnumeric")->name == "My Gnumeric";
    });
    // An entry taken away.
    fs::remove(system + "/org.xfce.mousepad.desktop");
    readUntil([](const DesktopEntries& read) { return read.find("org.xfce.mousepad") == nullptr; });
    // Final state: mousepad gone, gnumeric the user's, both kde entries kept.
    EXPECT_EQ(idsAndNames(*catalog.entries()),
              (std::vector<std::pair<std::string, std::string>>{{"gnumeric", "My Gnumeric"},
                                                                {"kde-org.kde.kate", "Kate"},
                                                                {"kde-org.kde.kwrite", "KWrite"}}));
}

}  // namespace
}  // namespace vz
