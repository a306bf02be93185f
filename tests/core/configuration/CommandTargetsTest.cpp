/*
 * Checks how typed command targets are checked and turned into launch data. URLPolicy accepts or
 * refuses links. AppTarget turns text into an app path or a bundle or desktop entry id, and checks
 * that a path is an existing bundle directory. ShortcutName reports the first problem with a
 * shortcut name, and ActionCommand builds the executable, arguments and environment for each kind
 * of command. The cases are tables or short runs of exact expectations, so they also serve as the
 * list of accepted and refused input.
 */
#include <gtest/gtest.h>

#include "core/configuration/ActionCommand.hpp"
#include "core/configuration/AppTarget.hpp"
#include "core/configuration/ShortcutName.hpp"
#include "core/configuration/URLPolicy.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

// Surrounding spaces are trimmed and the scheme is matched without case. Whitespace inside the
// link, an empty host, other schemes, a bare host and an empty mailto are refused. Raycast links
// are limited to extensions/raycast/<a>/<b>, with the owner matched without case, or to confetti
// with an optional trailing slash. Any extra or empty segment is refused, and so is any query or
// fragment, even an empty one.
TEST(URLPolicy, AcceptsOnlyTheAllowedLinks) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // After decoding, %2E%2E becomes .. and is refused, while %2E%2E%2E becomes ... and passes.
    // %2F becomes a slash and so breaks a piece in two, and %20 becomes an ordinary space inside a
    // piece.
    const Case cases[] = {
        {"  https://example.com/a  ", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://example.com/a b", false},
        {"http://example.com/a\tb", false},
        {"http:///path", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"mailto:someone@example.com", true},
        {"mailto:", false},
        {"raycast://extensions/raycast/clipboard-history/clipboard-history", true},
        {"raycast://extensions/RAYCAST/clipboard-history/clipboard-history", true},
        {"RAYCAST://Extensions/raycast/a/b", true},
        {"raycast://extensions/raycast/a/b/c", false},
        {"raycast://extensions/raycast/a/b/", false},
        {"raycast://extensions/raycast//b", false},
        {"raycast://extensions/raycast/../b", false},
        // Pieces are checked as the launcher reads them, decoded.
        {"raycast://extensions/raycast/%2E%2E/b", false},
        {"raycast://extensions/raycast/%2e/b", false},
        {"raycast://extensions/raycast/a%2Fb/c", false},
        {"raycast://extensions/raycast/a%2fb", false},
        {"raycast://extensions/raycast/a%20b/c", true},
        {"raycast://extensions/raycast/%2E%2E%2E/b", true},
        {"raycast://extensions/someone/a/b", false},
        {"raycast://extensions/raycast/a/b?", false},
        {"raycast://extensions/raycast/a/b#", false},
        {"raycast://extensions/raycast/a/b?x=1", false},
        {"raycast://confetti", true},
        {"raycast://confetti/", true},
        {"raycast://confetti/more", false},
        {"raycast://other/raycast/a/b", false},
        {"raycast:confetti", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The input text is streamed into the failure message so that a failing row names itself.
        EXPECT_EQ(URLPolicy::url(c.text).has_value(), c.accepted) << c.text;
    }
    // The accepted value is the trimmed input with its letter case kept, not a lowercased form.
    EXPECT_EQ(URLPolicy::url(" HTTPS://Example.com/Path "), "HTTPS://Example.com/Path");
}

// A leading ~ expands to the simulated process home, and ~name is looked up in otherHomes. An
// unknown user is refused rather than left unexpanded.
TEST(AppTarget, PathsAndBundleIDs) {
    SimProcessEnvironment process;
    process.home = "/home/ana";
    // The trailing slash on bo's home is dropped when joined, so ~bo/Editor.app gives
    // /home/bo/Editor.app with a single slash. Path targets must end in .app in any case, hold no
    // .. piece and lose a trailing slash.
    process.otherHomes = {{"bo", "/home/bo/"}};
    struct Case {
        const char* text;
        std::optional<AppTarget> target;
    };
    using K = AppTarget::Kind;
    // Text that starts with neither / nor ~ is read as an id after trimming. It may hold ASCII
    // letters, digits, hyphens, underscores and dots, with no empty dot-separated piece, no space,
    // no non-ASCII letter and no slash.
    const Case cases[] = {
        {"~/Apps/Editor.app/", AppTarget{K::path, "/home/ana/Apps/Editor.app"}},
        {"~bo/Editor.app", AppTarget{K::path, "/home/bo/Editor.app"}},
        {"~nobody/Editor.app", std::nullopt},
        {"/Applications/Safari.APP", AppTarget{K::path, "/Applications/Safari.APP"}},
        {"/Applications/../etc/x.app", std::nullopt},
        {"/usr/bin/zsh", std::nullopt},
        {" com.apple.Safari ", AppTarget{K::bundleID, "com.apple.Safari"}},
        {"org.my-app.v2", AppTarget{K::bundleID, "org.my-app.v2"}},
        // Desktop entry ids need no dot.
        {"gnumeric", AppTarget{K::bundleID, "gnumeric"}},
        {"libreoffice-writer", AppTarget{K::bundleID, "libreoffice-writer"}},
        {"com.my_app", AppTarget{K::bundleID, "com.my_app"}},
        {".com.apple", std::nullopt},
        {"com..apple", std::nullopt},
        {"com.apple.", std::nullopt},
        {"Text Edit", std::nullopt},
        {"gnumeric.desktop/", std::nullopt},
        {"com.äpple", std::nullopt},
        {"com.apple safari", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppTarget::parse(c.text, process), c.target) << c.text;
    }
    // The system reads a path only up to a NUL: "/usr/bin" is not an app.
    EXPECT_EQ(AppTarget::parse(std::string("/usr/bin\0.app", 13), process), std::nullopt);
    // An embedded NUL also makes a bundle id invalid, rather than cutting the id short at that
    // point.
    EXPECT_EQ(AppTarget::parse(std::string("com.apple\0.x", 12), process), std::nullopt);
}

// Only a directory that exists and ends in .app counts. A regular file named tool.app, a missing
// path, the temporary directory itself and a .app suffix placed after an embedded NUL are all
// refused.
TEST(AppTarget, OnlyAnExistingBundleDirectoryIsAnApp) {
    testing::TempDir dir;
    PosixFileStore files;
    ASSERT_TRUE(files.makeDirectories(dir.file("Editor.app"), 0700));
    ASSERT_TRUE(files.writeAtomically(dir.file("tool.app"), "#!/bin/sh\n", 0700));
    EXPECT_TRUE(AppTarget::isAppBundle(dir.file("Editor.app"), files));
    EXPECT_FALSE(AppTarget::isAppBundle(dir.file("tool.app"), files)) << "a file is not an app";
    EXPECT_FALSE(AppTarget::isAppBundle(dir.file("Missing.app"), files));
    EXPECT_FALSE(AppTarget::isAppBundle(dir.path(), files));
    EXPECT_FALSE(AppTarget::isAppBundle(dir.path() + std::string("\0.app", 5), files));
}

// Problems come one at a time in a fixed order. A blank name is checked first. Next comes a
// leading hyphen in the untrimmed text, so " -x" passes. Then a line break, which here includes
// U+2028 and NUL. Last, the name is looked up case-sensitively in the available list, a step
// skipped when no list is given.
TEST(ShortcutName, ProblemsInOrder) {
    const std::optional<std::vector<std::string>> none;
    EXPECT_EQ(ShortcutName::problem("   ", none), "Type the shortcut's name.");
    EXPECT_EQ(ShortcutName::problem("-x", none), "A shortcut name cannot start with “-”.");
    EXPECT_EQ(ShortcutName::problem(" -x", none), std::nullopt);
    EXPECT_EQ(ShortcutName::problem("a\nb", none), "A shortcut name is one line.");
    EXPECT_EQ(ShortcutName::problem("a\u2028b", none), "A shortcut name is one line.");
    EXPECT_EQ(ShortcutName::problem(std::string("a\0b", 3), none), "A shortcut name is one line.");
    const std::vector<std::string> available = {"Resize Image", "Morning"};
    EXPECT_EQ(ShortcutName::problem("resize image", available),
              "No shortcut is named “resize image”.");
    EXPECT_EQ(ShortcutName::problem("Morning", available), std::nullopt);
    // parseList splits on CRLF, LF and U+2028, drops empty lines and keeps the spaces around each
    // name.
    EXPECT_EQ(ShortcutName::parseList("One\r\nTwo\r\n\r\n Three \u2028Four\n"),
              (std::vector<std::string>{"One", "Two", " Three ", "Four"}));
}

// Shell commands run through zsh with -f and -c. AppleScript is split into one -e per line on CRLF
// or LF, so the blank middle line becomes an empty -e argument and a lone CR stays inside its
// line. An empty script still yields a single empty -e. The environment is a fixed PATH and LANG,
// with only HOME taken from the argument.
TEST(ActionCommand, CommandLinesAndEnvironment) {
    EXPECT_EQ(ActionCommand::shell("echo hi"),
              (ActionCommand{"/bin/zsh", {"-f", "-c", "echo hi"}}));
    EXPECT_EQ(ActionCommand::appleScript("one\r\n\ntwo\rstill"),
              (ActionCommand{"/usr/bin/osascript", {"-e", "one", "-e", "", "-e", "two\rstill"}}));
    EXPECT_EQ(ActionCommand::appleScript("").arguments, (std::vector<std::string>{"-e", ""}));
    EXPECT_EQ(ActionCommand::shortcut("Morning"),
              (ActionCommand{"/usr/bin/shortcuts", {"run", "Morning"}}));
    EXPECT_EQ(ActionCommand::environment("/home/ana"),
              (std::map<std::string, std::string>{{"PATH", "/usr/bin:/bin:/usr/sbin:/sbin"},
                                                  {"HOME", "/home/ana"},
                                                  {"LANG", "en_US.UTF-8"}}));
}

}  // namespace
}  // namespace vz
