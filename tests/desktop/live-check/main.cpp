// The live and meeting controls against real apps, run by hand inside tools/desktop-session.sh
// (it needs packages the test suite does not install: mpv with mpv-mpris, pulseaudio and
// pulseaudio-utils, chromium, sox, python3, openssl, playerctl; and openbox, which setup installs):
//
//   tools/desktop-session.sh --machine-services build/tests/desktop/vuviduzo_desktop_live_check
//
// It starts a PulseAudio server with a null sink, mpv playing a short tone, and Chromium showing a
// page served locally at a Meet address; then, through the services the program chooses on a
// real desktop, it reads what plays, pauses it, sets the output volume, and looks for the call.
// Each step prints what it saw; the exit status counts the steps that failed.

#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/BusChromeTabs.hpp"
#include "app/DesktopBackend.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/live/LiveModel.hpp"
#include "core/meeting/MeetingDetector.hpp"
#include "tests/support/Eventually.hpp"

namespace {

using vz::testing::eventually;

// Counts the checks that came out false; main ends with 1 when it is above zero and 0 otherwise.
int failures = 0;

// "ok  " is padded to the width of "FAIL" so the step names line up, and stdout is flushed at once
// so each result shows up before any later step can hang.
void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    failures += ok ? 0 : 1;
}

// Waits at most 20 seconds and returns only the trimmed standard output, so callers compare text;
// a tool that is missing, fails or outlasts the wait gives whatever it printed, often an empty
// string.
QString run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(20'000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // 77 is the conventional exit status for a skipped test, so a run outside the session is
    // reported as skipped rather than failed.
    if (!std::getenv("VUVIDUZO_DESKTOP_SESSION")) {
        std::fprintf(stderr, "run inside tools/desktop-session.sh\n");
        return 77;
    }
    // All tools are looked up before anything starts, so a missing one skips the run instead of
    // failing it halfway through.
    for (const char* tool : {"openbox", "pulseaudio", "pactl", "mpv", "chromium", "sox", "python3",
                             "openssl", "playerctl"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::fprintf(stderr, "missing: %s\n", tool);
            return 77;
        }
    }
    const std::string folder = std::getenv("VUVIDUZO_DESKTOP_SESSION");
    const QString f = QString::fromStdString(folder);
    // Set in this process's environment before any child starts, so pactl, mpv and the backend's
    // audio service all reach the private server whose socket is created below at this same path.
    qputenv("PULSE_SERVER", ("unix:" + folder + "/pulse").c_str());

    QProcess pulse;
    pulse.setStandardErrorFile(f + "/pulse.log");
    // -n skips the default startup script, so only the two -L modules load: a null sink, and a
    // unix socket at folder/pulse that needs no authentication; --exit-idle-time=-1 keeps the
    // server up while nothing plays.
    pulse.start("pulseaudio",
                {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no", "-L",
                 "module-null-sink", "-L",
                 "module-native-protocol-unix auth-anonymous=1 socket=" + f + "/pulse"});
    // The null sink module names its sink "null", so this line shows that the server runs and the
    // module loaded.
    check(eventually([&] { return run("pactl", {"info"}).contains("Default Sink: null"); }, 20),
          "PulseAudio answers with its null sink");

    // A 30-second 440 Hz sine at a tenth of full volume; with --loop, mpv never reaches the end,
    // so its status stays Playing until it is paused.
    run("sox", {"-n", f + "/tone.wav", "synth", "30", "sine", "440", "vol", "0.1"});
    QProcess mpv;
    mpv.start("mpv", {"--no-video", "--loop", "--title=Test tone", f + "/tone.wav"});
    // The players listed by playerctl -l go into the message, so a failure shows which players
    // were on the bus.
    check(eventually([] { return run("playerctl", {"status"}) == "Playing"; }, 20),
          "mpv plays (playerctl: " + run("playerctl", {"-l"}).toStdString() + ")");

    // A page at a Meet address, served here through a host mapping.
    std::filesystem::create_directories(folder + "/site");
    // Only the title and the buttons' aria-label texts describe the call: the labels offer to turn
    // the microphone off and the camera on, and to leave.
    std::ofstream(folder + "/site/index.html")
        << "<!doctype html><title>Test meeting</title><h1>Meeting</h1>"
           "<button aria-label=\"Turn off microphone (ctrl + d)\">mic</button>"
           "<button aria-label=\"Turn on camera (ctrl + e)\">cam</button>"
           "<button aria-label=\"Leave call\">leave</button>";
    std::ofstream(folder + "/serve.py")
        << "import http.server, ssl, sys\n"
           "class H(http.server.SimpleHTTPRequestHandler):\n"
           "    def do_GET(self):\n"
           "        self.path = '/index.html'\n"
           "        return super().do_GET()\n"
           "srv = http.server.HTTPServer(('127.0.0.1', 18443), H)\n"
           "ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
           "ctx.load_cert_chain(sys.argv[1], sys.argv[2])\n"
           "srv.socket = ctx.wrap_socket(srv.socket, server_side=True)\n"
           "srv.serve_forever()\n";
    // A self-signed certificate for meet.google.com, valid for one day, with an unencrypted key
    // (-nodes); Chromium accepts it because it runs with --ignore-certificate-errors.
    run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f + "/key.pem",
                    "-out", f + "/cert.pem", "-days", "1", "-subj", "/CN=meet.google.com"});
    QProcess server;
    // SimpleHTTPRequestHandler serves files from the working directory, which is where index.html
    // was written.
    server.setWorkingDirectory(f + "/site");
    server.start("python3", {f + "/serve.py", f + "/cert.pem", f + "/key.pem"});

    const auto environment = vz::testing::processEnvironment();
    // The same choice of services the program makes, fed with this process's environment, so
    // PULSE_SERVER above is part of it.
    vz::DesktopBackend backend = vz::DesktopBackend::choose(environment);
    check(backend.media && backend.audio && backend.browserTabs,
          "the real desktop's services: " + backend.reason);
    // Without a media service none of the live steps can run, so the run stops here.
    if (!backend.media) {
        return 1;
    }
    backend.accessibility.accessibility->isProcessTrustedWithOptions(true);

    // The running apps are the window manager's clients.
    QProcess openbox;
    openbox.start("openbox", {});
    QProcess chromium;
    // Chromium's stderr goes to this process's stderr, next to the results; its stdout stays
    // unread.
    chromium.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The resolver rule sends meet.google.com to the local server, so the real Meet address loads
    // the test page; --force-renderer-accessibility exposes the page's accessibility tree.
    chromium.start("chromium", {"--no-sandbox", "--user-data-dir=" + f + "/chromium",
                                "--no-first-run", "--disable-background-networking",
                                "--disable-component-update", "--disable-sync",
                                "--force-renderer-accessibility", "--ignore-certificate-errors",
                                "--host-resolver-rules=MAP meet.google.com 127.0.0.1:18443",
                                "https://meet.google.com/abc-defg-hij"});

    // Posted work runs here only when runPending is called, which settle and the poll wait below
    // do.
    vz::ManualLoop loop;
    vz::LiveModel live({.loop = loop,
                        .clock = vz::SystemClock::shared(),
                        .scripting = backend.media,
                        .volumeControl = vz::VolumeControl(backend.audio)});
    // An empty task synced on the service queue and the audio queue, followed by the loop's
    // pending work, lets results posted back reach the model before it is read.
    auto settle = [&] {
        live.service().queue().sync([] {});
        live.audioQueue().sync([] {});
        loop.runPending();
    };
    check(eventually(
              [&] {
                  // The refresh is repeated on each attempt, because mpv and the sink may show up
                  // later; two controls means both now playing and volume are offered.
                  live.refresh(std::nullopt, {});
                  settle();
                  return live.available()->size() == 2;
              },
              20),
          "now playing and volume are offered");
    live.expand(vz::LiveControlKind::nowPlaying);
    check(eventually([&] {
              settle();
              return live.nowPlaying().get().has_value();
          }),
          "now playing reads mpv");
    if (const auto& playing = live.nowPlaying().get()) {
        std::printf(
            "     player \"%s\", %s, %.1f of %.1f s\n", playing->playerName.value_or("").c_str(),
            playing->isPlaying ? "playing" : "paused", playing->position, playing->duration);
    }
    live.playPause();
    settle();
    check(eventually([] { return run("playerctl", {"status"}) == "Paused"; }),
          "play/pause pauses mpv");
    live.playPause();
    settle();
    check(eventually([] { return run("playerctl", {"status"}) == "Playing"; }),
          "and plays it again");

    live.expand(vz::LiveControlKind::volume);
    // 0.3 should show as 30% in pactl's output; it is read once, without retrying, right after
    // settle.
    live.setVolume(0.3f);
    settle();
    const QString volume = run("pactl", {"get-sink-volume", "@DEFAULT_SINK@"});
    check(volume.contains("30%"),
          "the slider sets the sink: " + volume.section('\n', 0, 0).toStdString());
    // The other direction: a change made outside the program must reach the model as 0.55, within
    // 0.01.
    run("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "55%"});
    check(eventually([&] {
              settle();
              return live.volume().get() && std::abs(*live.volume().get() - 0.55f) < 0.01f;
          }),
          "and follows a change made with pactl");

    // The meeting: Chromium's tab and the call's controls.
    auto tabs = std::make_shared<vz::BusChromeTabs>(backend.browserTabs, backend.workspaceEvents);
    vz::TabURLOutcome outcome;
    check(eventually(
              [&] {
                  QCoreApplication::processEvents();  // the window list follows the X server
                  outcome = tabs->run(2);
                  return outcome.kind == vz::TabURLOutcome::Kind::urls &&
                         !outcome.addresses.empty();
              },
              60),
          "Chromium's active tab is read from the bus");
    // Names for the outcome kind by its numeric value; at() throws for any value past the third.
    static constexpr std::array kinds{"addresses", "denied", "failed"};
    std::printf("     %s:", kinds.at(static_cast<std::size_t>(outcome.kind)));
    for (const auto& address : outcome.addresses) {
        std::printf(" %s", address.c_str());
    }
    std::printf("\n     running:");
    for (const auto& a : backend.workspaceEvents->runningApplications()) {
        std::printf(" %s", a.bundleIdentifier.value_or("?").c_str());
    }
    std::printf("\n");
    vz::MeetingDetector detector(backend.meetingAccessibility, ::getpid(), tabs, loop);
    std::optional<vz::MeetingCall> call;
    check(eventually(
              [&] {
                  QCoreApplication::processEvents();
                  std::vector<vz::RunningApp> apps;
                  for (const auto& a : backend.workspaceEvents->runningApplications()) {
                      apps.push_back({a.processIdentifier, a.bundleIdentifier});
                  }
                  bool done = false;
                  // Each attempt pumps the loop until the poll's callback has run or waitForPosted
                  // returns false; when several outcomes are calls, the last one is kept.
                  detector.poll(apps, true, [&](std::vector<vz::MeetingProbe::Outcome> outcomes) {
                      for (const auto& outcome : outcomes) {
                          if (const vz::MeetingCall* found = outcome.asCall()) {
                              call = *found;
                          }
                      }
                      done = true;
                  });
                  while (!done && loop.waitForPosted()) {
                      loop.runPending();
                  }
                  return call.has_value();
              },
              40),
          "the meeting is found in Chromium");
    if (call) {
        std::printf("     %s: microphone %s, camera %s, can leave %s\n",
                    call->app.displayName().c_str(),
                    call->mic == vz::MicState::live ? "live" : "not live",
                    call->camera == vz::CameraState::off ? "off" : "not off",
                    call->canLeave ? "yes" : "no");
    }
    detector.stopBrowserMeetings();

    // Chromium goes first and PulseAudio last, the reverse of the start order for the server, mpv
    // and PulseAudio.
    for (QProcess* process : {&chromium, &openbox, &server, &mpv, &pulse}) {
        process->kill();
        process->waitForFinished();
    }
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
