/*
 * Tests the settings store through the shared Defaults interface, using a file-backed FileDefaults
 * opened over a file store and a memory-only MemoryDefaults. Most file tests open a domain in a
 * temporary folder, set values, write them out with synchronize and open again, so the checks see
 * what was parsed back from disk. Other tests plant things that cannot be a settings file, such as
 * broken JSON, pipes, device links, folders, oversized sparse files and link loops. They check
 * that opening sets these aside, starts empty and can still write new values. The problem handler
 * and whenStored report what went wrong, and a FailingFileStore stands in for a full or read-only
 * disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "core/base/FileDefaults.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "support/FailingFileStore.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using testing::readFile;

// Holds one value of each kind the store keeps, picked so that a change of kind would show up.
// There is a bool beside ints, and an integer too big for 32 bits. The whole double 2.0 must stay
// a double. There is non-ASCII text, bytes including 0x00 and 0xFF, and a fractional date. An
// array holds an empty array. A dictionary holds a "$data" key with plain text, which must read
// back as a dictionary.
DefaultsValue::Dictionary everyKind() {
    return {
        {"bool.true", true},
        {"bool.false", false},
        {"int.one", 1},
        {"int.big", std::int64_t{9'000'000'000'000}},
        {"double.whole", 2.0},
        {"double.half", 0.5},
        {"string", "Grüße ไทย 日本"},
        {"data", Data{0x00, 0xFF, 0x10}},
        {"date", Date{1'700'000'000.25}},
        {"array", DefaultsValue::Array{1, "two", true, DefaultsValue::Array{}}},
        {"dict", DefaultsValue::Dictionary{{"$data", "not bytes"}, {"n", 3.5}}},
    };
}

// The stream is a temporary, so it is flushed and closed before the function returns and the file
// is complete for the next read.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A failed open is recorded as a test failure and yields nullptr, so the test cannot go on with a
// half-made object unnoticed.
std::shared_ptr<FileDefaults> openIn(const testing::TempDir& dir,
                                     const std::string& domain = Defaults::standardDomain) {
    auto opened = FileDefaults::open(PosixFileStore::shared(), dir.path(), domain);
    EXPECT_TRUE(opened.has_value());
    return opened ? *opened : nullptr;
}

// Both implementations keep every type exactly.
class DefaultsRoundTrip : public ::testing::TestWithParam<bool> {};

// The parameter picks the implementation: true is a FileDefaults in the temporary folder and false
// is a MemoryDefaults.
TEST_P(DefaultsRoundTrip, KeepsEveryTypeAndNeverMixesBooleansAndNumbers) {
    testing::TempDir dir;
    const bool file = GetParam();
    std::shared_ptr<Defaults> defaults =
        file ? std::shared_ptr<Defaults>(openIn(dir)) : std::make_shared<MemoryDefaults>();
    for (const auto& [key, value] : everyKind()) {
        defaults->set(key, value);
    }
    if (file) {
        defaults->synchronize();
        // Replacing the object makes the checks below read what was parsed from the file rather
        // than what was kept in memory.
        defaults = openIn(dir);  // read back from the file
    }
    EXPECT_EQ(defaults->dictionaryRepresentation(), everyKind());
    EXPECT_EQ(defaults->boolean("bool.true"), true);
    // A stored bool is neither an integer nor a number, so both typed reads give nullopt.
    EXPECT_EQ(defaults->integer("bool.true"), std::nullopt);
    EXPECT_EQ(defaults->number("bool.true"), std::nullopt);
    EXPECT_EQ(defaults->boolean("int.one"), std::nullopt);
    EXPECT_EQ(defaults->integer("int.one"), 1);
    // 2.0 was stored as a double, so integer() refuses it even though it is whole, while number()
    // returns it.
    EXPECT_EQ(defaults->integer("double.whole"), std::nullopt);
    EXPECT_EQ(defaults->number("double.whole"), 2.0);
    EXPECT_EQ(defaults->date("date")->secondsSince1970, 1'700'000'000.25);
    // Bytes are never handed out as a string.
    EXPECT_EQ(defaults->string("data"), std::nullopt);
    EXPECT_EQ(defaults->keys().size(), everyKind().size());

    defaults->remove("string");
    EXPECT_FALSE(defaults->contains("string"));
}

// Runs the suite twice; the last argument names the runs Memory for false and File for true.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, DefaultsRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// JSON has no literal for NaN or infinity, so these show whether the file format carries them
// anyway. The first object is released at the closing brace with no synchronize call, so the
// reopen depends on its changes being written then.
TEST(FileDefaults, NonFiniteDoublesSurviveTheFile) {
    testing::TempDir dir;
    {
        auto d = openIn(dir);
        d->set("nan", std::numeric_limits<double>::quiet_NaN());
        d->set("inf", -std::numeric_limits<double>::infinity());
    }
    auto d = openIn(dir);
    // NaN compares unequal to itself, so it is checked with isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*d->number("nan")));
    EXPECT_EQ(d->number("inf"), -std::numeric_limits<double>::infinity());
}

TEST(FileDefaults, FileIsReadableByItsOwnerOnly) {
    testing::TempDir dir;
    auto d = openIn(dir);
    d->set("k", 1);
    d->synchronize();
    struct stat info {};
    ASSERT_EQ(::stat(d->path().c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits; 0600 means read and write for the owner
    // and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileDefaults, UnreadableFileIsMovedAsideNotOverwritten) {
    testing::TempDir dir;
    const std::string path = dir.file(std::string(Defaults::standardDomain) + ".json");
    // This is truncated JSON that no parser accepts.
    const std::string garbage = "{\"settings.v1.hotKey\": tru";
    writeFile(path, garbage);

    auto d = openIn(dir);
    EXPECT_TRUE(d->dictionaryRepresentation().empty());
    ASSERT_TRUE(d->movedAsidePath().has_value());
    // The set-aside copy holds the original bytes unchanged.
    EXPECT_EQ(readFile(*d->movedAsidePath()), garbage);

    d->set("fresh", true);
    d->synchronize();
    // After a write the set-aside copy is still the garbage, so the new file went to the settings
    // path and not over the kept copy.
    EXPECT_EQ(readFile(*d->movedAsidePath()), garbage);
    EXPECT_EQ(openIn(dir)->boolean("fresh"), true);
}

// Files no settings file can be: each is set aside at once, and the program starts empty.
TEST(FileDefaults, HostileFilesAreSetAsideAndTheDomainStartsEmpty) {
    // There are 50,000 openers, and with as many closers the nested case is about 100 KB.
    const std::string levels(50'000, '[');
    const std::map<std::string, std::function<void(const std::string&)>> cases{
        // 100 KB that used to overflow the stack on every start.
        {"deeply nested member",
         [&](const std::string& path) {
             writeFile(path, "{\"ok\": 1, \"deep\": " + levels + std::string(50'000, ']') + "}");
         }},
        // Opening it used to wait for a writer forever.
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        // Reading it used to grow without end.
        {"link to a device",
         [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
        {"folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
        {"larger than any settings file",
         [](const std::string& path) {
             const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
             ASSERT_GE(fd, 0);
             // One byte over the store's read limit; ftruncate makes a sparse file, so it costs no
             // disk.
             ASSERT_EQ(::ftruncate(fd, FileStore::maxReadSize + 1), 0);  // sparse: costs no disk
             ::close(fd);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a fresh folder, so no case sees another's leftovers or set-aside copies.
        testing::TempDir dir;
        const std::string path = dir.file(std::string(Defaults::standardDomain) + ".json");
        make(path);
        auto d = openIn(dir);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->dictionaryRepresentation().empty());
        ASSERT_TRUE(d->movedAsidePath().has_value());
        // symlink_status does not follow links, so a set-aside link to /dev/zero counts as
        // existing in its own right.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(*d->movedAsidePath())))
            << "kept for the user";
        // Setting a file aside is not an error, so lastError stays empty.
        EXPECT_FALSE(d->lastError().has_value());

        d->set("fresh", true);
        d->synchronize();
        EXPECT_EQ(openIn(dir)->boolean("fresh"), true);
    }
}

// Other domains read through persistentDomain must give no value for a pipe, which must not block
// the read, and for nesting past the limit.
TEST(FileDefaults, OtherDomainsThatAreNotFilesReadAsAbsent) {
    testing::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.json").c_str(), 0600), 0);
    writeFile(dir.file("deep.json"), "{\"k\": " + std::string(50'000, '[') + "}");
    auto d = openIn(dir);
    EXPECT_FALSE(d->persistentDomain("pipe").has_value());
    EXPECT_FALSE(d->persistentDomain("deep").has_value());
}

TEST(FileDefaults, OpeningRemovesWhatKilledWritesLeftBehind) {
    testing::TempDir dir;
    const std::string name = std::string(Defaults::standardDomain) + ".json";
    writeFile(dir.file(name), R"({"kept": 1})");
    // These names match what the writer leaves behind: a dot, the file name, ".tmp-" and exactly
    // six letters, digits or Xs.
    const std::vector<std::string> leftovers{"." + name + ".tmp-a1B2c3",
                                             "." + name + ".tmp-XXXXXX"};
    // These near misses must survive opening: another domain's temporary file, a seven-character
    // suffix, and a set-aside copy.
    const std::vector<std::string> others{
        ".other.json.tmp-a1B2c3",     // another domain's
        "." + name + ".tmp-a1B2c3d",  // not a name the writer makes
        name + ".unreadable-1",
    };
    for (const auto& file : leftovers) {
        writeFile(dir.file(file), "{\"half");
    }
    for (const auto& file : others) {
        writeFile(dir.file(file), "x");
    }
    auto d = openIn(dir);
    // Cleaning up must not touch the real settings file.
    EXPECT_EQ(d->integer("kept"), 1);
    for (const auto& file : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(dir.file(file))) << file;
    }
    for (const auto& file : others) {
        EXPECT_TRUE(std::filesystem::exists(dir.file(file))) << file;
    }
}

TEST(FileDefaults, AnOpenSettingsFolderOfOursIsClosedToOthers) {
    testing::TempDir dir;
    // The parent gets a known mode first, so the check at the end can show that opening left it
    // alone.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.file("vuviduzo");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The folder starts open to everyone, and opening must narrow it to its owner.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_TRUE(FileDefaults::open(PosixFileStore::shared(), folder).has_value());
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(::stat(dir.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "only the settings folder itself is changed";
}

TEST(FileDefaults, ASingleUnreadableValueIsKeptInTheFileUntilItsKeyIsSet) {
    testing::TempDir dir;
    const std::string path = dir.file("suite.json");
    // "odd" is null and "data" is a data object whose text does not read as bytes, so neither can
    // be loaded. Only "good" reads as a value.
    writeFile(path, R"({"good": 1, "odd": null, "data": {"$data": "***"}})");
    {
        auto d = openIn(dir, "suite");
        EXPECT_EQ(d->integer("good"), 1);
        EXPECT_FALSE(d->contains("odd"));
        EXPECT_FALSE(d->contains("data"));
        d->set("other", 2);
    }
    auto text = readFile(path);
    // Writing another key kept the unreadable members' text in the file, so they were not lost by
    // the rewrite.
    EXPECT_NE(text.find("\"odd\""), std::string::npos);
    EXPECT_NE(text.find("***"), std::string::npos);
    {
        auto d = openIn(dir, "suite");
        // Setting the key itself replaces the kept text with a readable value.
        d->set("odd", "now readable");
    }
    EXPECT_EQ(openIn(dir, "suite")->string("odd"), "now readable");
}

TEST(FileDefaults, ReadsAndRemovesOtherDomainsByName) {
    testing::TempDir dir;
    {
        auto old = openIn(dir, "app.morvanet.Morvanet");
        old->set("settings.v1.hotKey", "x");
    }
    auto current = openIn(dir);
    auto old = current->persistentDomain("app.morvanet.Morvanet");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->at("settings.v1.hotKey"), DefaultsValue("x"));
    EXPECT_FALSE(current->persistentDomain("no.such.domain").has_value());
    // A name reaching outside the folder gives nothing rather than reading another file.
    EXPECT_FALSE(current->persistentDomain("../escape").has_value());

    current->removePersistentDomain("app.morvanet.Morvanet");
    EXPECT_FALSE(current->persistentDomain("app.morvanet.Morvanet").has_value());
}

TEST(FileDefaults, RefusesDomainNamesThatAreNotPlainFileNames) {
    testing::TempDir dir;
    // Each name is refused: empty, with path parts, hidden with a leading dot, or with a space.
    for (const char* name : {"", "../x", "a/b", ".hidden", "sp ace"}) {
        EXPECT_FALSE(FileDefaults::open(PosixFileStore::shared(), dir.path(), name).has_value())
            << name;
    }
}

// folderFor takes the environment and the home folder. An absolute XDG_CONFIG_HOME is used as the
// base, while a relative one is ignored just like a missing one, and then home/.config is used.
TEST(FileDefaults, FolderFollowsXdgConfigHome) {
    EXPECT_EQ(FileDefaults::folderFor({{"XDG_CONFIG_HOME", "/cfg"}}, "/home/u"), "/cfg/vuviduzo");
    EXPECT_EQ(FileDefaults::folderFor({{"XDG_CONFIG_HOME", "relative"}}, "/home/u"),
              "/home/u/.config/vuviduzo");
    EXPECT_EQ(FileDefaults::folderFor({}, "/home/u"), "/home/u/.config/vuviduzo");
}

// Settings kept in a dotfiles folder, linked into the settings folder by a relative link.
struct LinkedSettings {
    // Fields are set up in declaration order, so dir exists before folder, link and target call
    // dir.file.
    testing::TempDir dir;
    std::string folder = dir.file("config");
    std::string link = folder + "/" + Defaults::standardDomain + ".json";
    std::string target = dir.file("dotfiles/vuviduzo.json");

    LinkedSettings() {
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(dir.file("dotfiles"));
        // The link target is relative, so it resolves from the link's own folder,
        // config/../dotfiles.
        EXPECT_EQ(::symlink("../dotfiles/vuviduzo.json", link.c_str()), 0);
    }
    std::shared_ptr<FileDefaults> open() const {
        auto opened = FileDefaults::open(PosixFileStore::shared(), folder);
        EXPECT_TRUE(opened.has_value());
        return opened ? *opened : nullptr;
    }
};

TEST(FileDefaults, ALinkedSettingsFileIsWrittenThroughAndStaysALink) {
    LinkedSettings linked;
    writeFile(linked.target, R"({"kept": 1})");
    auto d = linked.open();
    EXPECT_EQ(d->integer("kept"), 1);
    d->set("fresh", true);
    d->synchronize();
    // Writing replaced the target's content, not the link, and the target still ends up readable
    // by its owner only.
    EXPECT_TRUE(std::filesystem::is_symlink(linked.link));
    EXPECT_NE(readFile(linked.target).find("fresh"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(linked.target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(linked.open()->boolean("fresh"), true);
}

// An unreadable file behind a link is set aside beside itself and made again through the link;
// a link that leads to no file (a loop, a device) is set aside itself.
TEST(FileDefaults, AnUnreadableFileBehindALinkIsSetAsideWithoutBreakingTheLink) {
    // make breaks the settings file behind the link. targetSetAside says whether the target file
    // (true) or the link itself (false) is expected to be moved aside.
    struct Case {
        std::function<void(const LinkedSettings&)> make;
        bool targetSetAside;
    };
    const std::map<std::string, Case> cases{
        {"damaged file", {[](const auto& l) { writeFile(l.target, "{\"kept\": tr"); }, true}},
        {"loop of links",
         {[](const auto& l) {
              // The two links point at each other, so resolving never reaches a file.
              ASSERT_EQ(::symlink("vuviduzo.json", l.dir.file("dotfiles/other.json").c_str()), 0);
              ASSERT_EQ(::symlink("other.json", l.target.c_str()), 0);
          },
          false}},
        {"link to a device",
         {[](const auto& l) { ASSERT_EQ(::symlink("/dev/zero", l.target.c_str()), 0); }, false}},
    };
    for (const auto& [name, test] : cases) {
        SCOPED_TRACE(name);
        LinkedSettings linked;
        test.make(linked);
        auto d = linked.open();
        EXPECT_TRUE(d->dictionaryRepresentation().empty());
        const std::string aside =
            (test.targetSetAside ? linked.target : linked.link) + ".unreadable-1";
        EXPECT_EQ(d->movedAsidePath(), aside);
        if (test.targetSetAside) {
            EXPECT_EQ(readFile(aside), "{\"kept\": tr");
            EXPECT_TRUE(std::filesystem::is_symlink(linked.link)) << "the link stays";
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(aside)) << "the link is kept, as it was";
        }
        // Only the link to the device was moved; the device itself is untouched.
        EXPECT_TRUE(std::filesystem::exists("/dev/zero"));

        d->set("fresh", true);
        d->synchronize();
        // In every case the new value reads back through the settings path. The target is checked
        // to hold it only where the target itself was set aside.
        EXPECT_EQ(linked.open()->boolean("fresh"), true);
        if (test.targetSetAside) {
            EXPECT_NE(readFile(linked.target).find("fresh"), std::string::npos);
        }
    }
}

// What the settings' problems handler and a caller waiting for its change hear.
struct Heard {
    // The handler may be called from the writing thread, so the mutex guards problems, and all()
    // returns a copy taken under the lock.
    std::mutex mutex;
    std::vector<DefaultsProblem> problems;

    std::function<void(const DefaultsProblem&)> handler() {
        // The handler keeps a pointer to this Heard, so it reaches this object for as long as it
        // stays registered.
        return [this](const DefaultsProblem& problem) {
            std::lock_guard lock(mutex);
            problems.push_back(problem);
        };
    }
    std::vector<DefaultsProblem> all() {
        std::lock_guard lock(mutex);
        return problems;
    }
    // Blocks until whenStored calls back, then returns what it reported: nullopt once every change
    // is stored, otherwise the failure text. A second call back on the same promise would throw
    // future_error.
    static std::optional<std::string> stored(Defaults& defaults) {
        std::promise<std::optional<std::string>> answer;
        defaults.whenStored(
            [&answer](const std::optional<std::string>& failure) { answer.set_value(failure); });
        return answer.get_future().get();
    }
};

TEST(FileDefaults, AFailedWriteIsToldToTheHandlerAndToWhoeverWaitsForIt) {
    testing::TempDir dir;
    auto files = std::make_shared<testing::FailingFileStore>();
    auto d = *FileDefaults::open(files, dir.path());
    Heard heard;
    d->observeProblems(heard.handler());
    // With no changes pending, the answer comes at once and reports no failure.
    EXPECT_EQ(Heard::stored(*d), std::nullopt) << "nothing waits to be written";

    // While full is set, the store fails writes with the no-space reason that is checked below.
    files->full = true;
    d->set("a", 1);
    const auto failure = Heard::stored(*d);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    EXPECT_EQ(Heard::stored(*d), failure) << "the last write did not hold every change";
    d->set("a", 2);
    d->synchronize();
    // Two values were set and two writes failed, so the handler is told twice.
    ASSERT_EQ(heard.all().size(), 2u) << "every failed write is told; the notice tells it once";
    EXPECT_EQ(heard.all()[0].kind, DefaultsProblem::Kind::notSaved);
    EXPECT_EQ(heard.all()[0].file, d->path());
    EXPECT_EQ(heard.all()[0].reason, *failure);

    files->full = false;
    d->set("a", 3);
    EXPECT_EQ(Heard::stored(*d), std::nullopt);
    // A write that succeeds after failures also clears lastError.
    EXPECT_EQ(d->lastError(), std::nullopt);
    // Passing nullptr unregisters the handler.
    d->observeProblems(nullptr);
    files->full = true;
    d->set("a", 4);
    d->synchronize();
    EXPECT_EQ(heard.all().size(), 2u) << "a handler let go hears nothing more";
    files->full = false;
}

// A handler registered after opening still hears what opening ran into, because registration hands
// it the problem at once.
TEST(FileDefaults, WhatOpeningMetIsToldToTheHandlerWhenItIsSet) {
    // A file set aside: where it was kept.
    {
        testing::TempDir dir;
        // An empty file does not parse, so it is set aside.
        writeFile(dir.file(std::string(Defaults::standardDomain) + ".json"), "");
        auto d = openIn(dir);
        Heard heard;
        d->observeProblems(heard.handler());
        ASSERT_EQ(heard.all().size(), 1u);
        EXPECT_EQ(heard.all()[0].kind, DefaultsProblem::Kind::setAside);
        EXPECT_EQ(heard.all()[0].keptAs, d->movedAsidePath());
        EXPECT_EQ(Heard::stored(*d), std::nullopt);
    }
    // A file that can be neither read nor set aside: nothing is written this session.
    {
        testing::TempDir dir;
        // "[]" is valid JSON but not an object, so the file is unreadable. The read-only store
        // cannot move it aside either, which leaves the domain session-only.
        writeFile(dir.file(std::string(Defaults::standardDomain) + ".json"), "[]");
        auto files = std::make_shared<testing::FailingFileStore>();
        files->readOnly = true;
        auto d = *FileDefaults::open(files, dir.path());
        Heard heard;
        d->observeProblems(heard.handler());
        ASSERT_EQ(heard.all().size(), 1u);
        EXPECT_EQ(heard.all()[0].kind, DefaultsProblem::Kind::sessionOnly);
        EXPECT_EQ(heard.all()[0].keptAs, std::nullopt);
        EXPECT_NE(heard.all()[0].reason.find("Read-only file system"), std::string::npos);
        d->set("a", 1);
        // While session-only, every stored check reports a failure.
        EXPECT_TRUE(Heard::stored(*d).has_value());
    }
    // Memory in place of a settings folder that cannot be made.
    {
        // This memory store reports the given problem and answers every stored check with its
        // reason once there is a change to store.
        auto d = MemoryDefaults::inPlaceOfFile(
            {DefaultsProblem::Kind::sessionOnly, "/ro/vuviduzo", "no folder", std::nullopt});
        Heard heard;
        d->observeProblems(heard.handler());
        ASSERT_EQ(heard.all().size(), 1u);
        EXPECT_EQ(heard.all()[0].reason, "no folder");
        d->set("a", 1);
        EXPECT_EQ(Heard::stored(*d), "no folder");
        MemoryDefaults kept;
        // A plain MemoryDefaults has no file to fail, so it reports nothing.
        EXPECT_EQ(Heard::stored(kept), std::nullopt);
    }
}

// A suite is the domain of its name, so writes through it show up in persistentDomain, and
// removing the domain empties the suite.
TEST(MemoryDefaults, SuitesShareDomainsByName) {
    MemoryDefaults standard;
    auto suite = standard.suite("perf.suite");
    suite->set("k", 1);
    EXPECT_FALSE(standard.contains("k"));
    EXPECT_EQ(standard.persistentDomain("perf.suite")->at("k"), DefaultsValue(1));
    standard.removePersistentDomain("perf.suite");
    EXPECT_FALSE(suite->contains("k"));
}

}  // namespace
}  // namespace vz
