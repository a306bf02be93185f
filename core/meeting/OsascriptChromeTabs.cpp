/*
 * Asks the browser for its windows' active tab addresses by running the script runner as a child
 * process with one fixed script, then turns the result into a `TabURLOutcome`. `activeTabURLs`
 * copies the object onto a detached thread that calls `run`; `run` launches through the
 * `ProcessLauncher`, sorts the ending into addresses, denied or failed, and hands successful
 * output to `parse`. `parse` splits the decoded output at every Unicode line break and keeps the
 * lines that parse as an address with a scheme.
 */
#include "core/meeting/OsascriptChromeTabs.hpp"

#include <thread>

#include "core/base/Text.hpp"
#include "core/base/URLComponents.hpp"

namespace vz {

namespace {

// Ill-formed UTF-8 becomes U+FFFD.
std::string decoded(const std::string& bytes) {
    // Valid text is returned unchanged; only ill-formed input is rebuilt from its code points.
    return Text::isValidUTF8(bytes) ? bytes : Text::fromCodePoints(Text::codePoints(bytes));
}

// The length of the line break the valid UTF-8 text begins with (line feed, vertical tab, form
// feed, carriage return, next line, line and paragraph separators); 0 when it begins with none.
// A carriage return with a line feed is two breaks with an empty line between.
std::size_t lineBreakLength(std::string_view text) {
    // `front()` needs non-empty text; `parse` calls this only with `at` below the size, so the
    // view is never empty.
    const char c = text.front();
    if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
        return 1;
    }
    // The lengths are UTF-8 byte counts: U+0085 takes two bytes, U+2028 and U+2029 three each.
    if (text.starts_with("\u0085")) {
        return 2;
    }
    if (text.starts_with("\u2028") || text.starts_with("\u2029")) {
        return 3;
    }
    return 0;
}

}  // namespace

// The script tests whether the browser is running before addressing it, so the query never
// launches it, and it writes a line feed after each window's address.
std::string_view OsascriptChromeTabs::tabScript() {
    return "if application id \"com.google.Chrome\" is running then\n"
           "    tell application id \"com.google.Chrome\"\n"
           "        set out to \"\"\n"
           "        repeat with w in windows\n"
           "            set out to out & (URL of active tab of w) & linefeed\n"
           "        end repeat\n"
           "        return out\n"
           "    end tell\n"
           "end if\n"
           "return \"\"";
}

OsascriptChromeTabs::OsascriptChromeTabs(std::shared_ptr<ProcessLauncher> launcher,
                                         std::string program)
    : launcher_(std::move(launcher)), program_(std::move(program)) {}

// The copy holds the launcher's shared pointer and the program path, so the launcher stays alive
// until the thread ends; `done` runs on that thread, not the caller's.
void OsascriptChromeTabs::activeTabURLs(double limit, std::function<void(TabURLOutcome)> done) {
    // The thread keeps its own copy of the query, so it may outlive this object.
    std::thread([query = *this, limit, done = std::move(done)] {
        auto outcome = query.run(limit);
        if (done) {
            done(std::move(outcome));
        }
    }).detach();
}

TabURLOutcome OsascriptChromeTabs::run(double limit) const {
    if (!launcher_) {
        return TabURLOutcome::failed();
    }
    ProcessLauncher::Request request{
        program_, {"-e", std::string(tabScript())}, std::nullopt, std::nullopt};
    const auto captured = launcher_->runCapturingStreams(request, limit, outputLimit);
    using Kind = ProcessLauncher::CapturedStreams::Kind;
    // Any capture kind other than `exited`, or an exit with no status, counts as failed.
    if (captured.kind != Kind::exited || !captured.exit) {
        return TabURLOutcome::failed();
    }
    // Only a normal exit with status 0 succeeds; any other ending goes on to inspect the error
    // output.
    const bool succeeded =
        captured.exit->kind == ProcessLauncher::Exit::Kind::exited && captured.exit->value == 0;
    if (!succeeded) {
        const std::string errors = decoded(captured.errorOutput);
        if (errors.find("-1743") != std::string::npos ||
            errors.find("-1744") != std::string::npos) {
            return TabURLOutcome::denied();
        }
        return TabURLOutcome::failed();
    }
    // The output is decoded here and again inside `parse`, which decodes on its own because it
    // also takes raw text directly.
    return TabURLOutcome::urls(parse(decoded(captured.output)));
}

std::vector<std::string> OsascriptChromeTabs::parse(std::string_view text) {
    std::vector<std::string> addresses;
    // The trimmed line is what gets stored, and only if `URLComponents` parses it with a scheme,
    // so relative paths and stray text are dropped.
    auto take = [&](std::string_view line) {
        const std::string address = Text::trimmingWhitespace(line);
        if (address.empty()) {
            return;
        }
        auto url = URLComponents::parse(address);
        if (url && url->scheme) {
            addresses.push_back(address);
        }
    };
    const std::string whole = decoded(std::string(text));
    const std::string_view view(whole);
    std::size_t start = 0;
    std::size_t at = 0;
    // Example: "a\r\nb" takes "a" at the carriage return (start 2), then an empty line at the line
    // feed (skipped, start 3), and the loop ends with "b" still pending.
    while (at < view.size()) {
        const std::size_t length = lineBreakLength(view.substr(at));
        if (length > 0) {
            take(view.substr(start, at - start));
            start = at + length;
            at = start;
        } else {
            ++at;
        }
    }
    // The last line has no break after it; with the script's trailing line feed it is empty and
    // skipped.
    take(view.substr(start));
    return addresses;
}

}  // namespace vz
