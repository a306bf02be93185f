// The now-playing control over the session bus's media players: each case runs in a private
// session bus (the executable's emulator is tools/private-bus.sh) with test players of its own.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <deque>
#include <memory>

#include "core/base/ManualLoop.hpp"
#include "core/live/NowPlayingService.hpp"
#include "platform/api/MediaScriptText.hpp"
#include "platform/desktop/MprisMediaScripting.hpp"
#include "tests/support/Eventually.hpp"

namespace vz {
namespace {

using Player = MprisMediaScripting::Player;
using vz::testing::eventually;

constexpr const char* music = "com.apple.Music";
constexpr const char* spotify = "com.spotify.client";

// A script's answer as text.
MediaScripting::Result text(const char* answer) {
    return std::optional<std::string>(answer);
}

// A test player on the bus; what it was asked to do arrives on its standard output.
class TestPlayer {
  public:
    explicit TestPlayer(const QStringList& arguments) {
        process_.start(VZ_MPRIS_TEST_PLAYER, arguments);
        const QString line = next();
        ready_ = line.startsWith("ready ");
        owner_ = line.section(' ', 1);
    }
    ~TestPlayer() {
        process_.kill();
        process_.waitForFinished();
    }
    bool ready() const { return ready_; }
    // Its first connection's name on the bus, where its object for the test is.
    const QString& owner() const { return owner_; }

    // The next line the player wrote; empty when none comes within the bound.
    QString next() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(20'000)) {
                return {};
            }
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

  private:
    QProcess process_;
    bool ready_ = false;
    QString owner_;
};

class MprisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            GTEST_SKIP() << "no session bus (CTest runs it under tools/private-bus.sh)";
        }
    }

    std::unique_ptr<TestPlayer> start(const QStringList& arguments) {
        auto player = std::make_unique<TestPlayer>(arguments);
        EXPECT_TRUE(player->ready()) << arguments.join(' ').toStdString();
        return player;
    }

    template <class T, class Start>
    T answer(Start begin) {
        std::optional<T> out;
        begin([&](T value) { out = std::move(value); });
        while (!out) {
            if (!loop.waitForPosted()) {
                ADD_FAILURE() << "no answer";
                return T{};
            }
        }
        return *out;
    }
    std::optional<NowPlaying> state() {
        return answer<std::optional<NowPlaying>>([&](auto done) { service.state(done); });
    }
    std::optional<MediaPlayer> chosen() {
        return answer<std::optional<MediaPlayer>>(
            [&](auto done) { service.availablePlayer(done); });
    }

    // Asks a test player's object: "Held" (calls it holds unanswered), "Received" (calls it got),
    // "Answer" (answers what it holds; how many), "Rotate" (gives up its names for fresh ones)
    // or "Take" (takes its names back); each answers with a count.
    static qlonglong ask(const TestPlayer& player, const char* question) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(player.owner(), "/org/vuviduzo/TestPlayer",
                                           "org.vuviduzo.TestPlayer", question),
            QDBus::Block, 20'000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << question;
        return reply.arguments().value(0).toLongLong();
    }

    ManualLoop loop;
    std::shared_ptr<MprisMediaScripting> scripting =
        std::make_shared<MprisMediaScripting>([this] { return loop.monotonic(); });
    NowPlayingService service{scripting, loop};
};

TEST_F(MprisTest, StatePlayPauseAndSeekReachThePlayer) {
    EXPECT_EQ(chosen(), std::nullopt) << "no player on the bus";
    auto player = start({"--name", "vlc", "--identity", "VLC media player", "--status", "Playing",
                         "--position", "12.5", "--length", "200"});
    EXPECT_EQ(chosen(), MediaPlayer::music) << "any player but Spotify answers for Music";
    EXPECT_EQ(state(), (NowPlaying{MediaPlayer::music, true, 12.5, 200, "VLC media player"}));

    EXPECT_TRUE(answer<bool>([&](auto done) { service.playPause(done); }));
    EXPECT_EQ(player->next(), "PlayPause");
    EXPECT_EQ(state()->isPlaying, false);

    EXPECT_TRUE(answer<bool>([&](auto done) { service.seek(61.25, done); }));
    EXPECT_EQ(player->next(), "SetPosition /org/vuviduzo/track/1 61250000");
    EXPECT_EQ(state(), (NowPlaying{MediaPlayer::music, false, 61.25, 200, "VLC media player"}));
}

TEST_F(MprisTest, APlayersOwnNameArrivesAsOneCleanShortLine) {
    // Line breaks, a bell, a terminal escape, an override that reverses what follows, and two
    // million letters: the row shows a short, clean name, cut with "…", and the main loop gets
    // only that.
    auto player =
        start({"--name", "hostile", "--identity", "Report\u202Egnp.exe\a\x1B[31m\nPlayer ",
               "--identity-padding", "2000000", "--status", "Playing"});
    const auto shown = state();
    ASSERT_TRUE(shown && shown->playerName);
    EXPECT_EQ(*shown->playerName, "Reportgnp.exe[31m Player xxxxxx…");
}

TEST_F(MprisTest, SpotifyAnswersForItsOwnIdInMilliseconds) {
    auto spotifyPlayer = start({"--name", "spotify", "--identity", "Spotify", "--status", "Paused",
                                "--position", "3", "--length", "180"});
    EXPECT_EQ(scripting->run(MediaScriptText::stateScript(spotify)), text("paused|3|180000"));
    EXPECT_EQ(chosen(), MediaPlayer::spotify) << "Spotify alone: Music has no player";
    EXPECT_EQ(state(), (NowPlaying{MediaPlayer::spotify, false, 3, 180, std::nullopt}))
        << "Spotify is the app it names: no stand-in name";

    // Its desktop entry marks Spotify too, whatever its bus name.
    auto other = start({"--name", "client.instance7", "--desktop-entry", "com.spotify.Client"});
    EXPECT_EQ(scripting->run(MediaScriptText::stateScript(music)), text("stopped|0|0"));
    auto mpv = start({"--name", "mpv", "--identity", "mpv", "--status", "Stopped"});
    EXPECT_EQ(chosen(), MediaPlayer::music);
    EXPECT_EQ(state(), (NowPlaying{MediaPlayer::music, false, 0, 0, "mpv"}));
}

TEST_F(MprisTest, AnswersOnlyItsTwoScriptsAndTellsRefusalsApart) {
    const auto syntax = unexpected(MediaScripting::ScriptError{MediaScriptText::syntaxError});
    // Nothing plays: the scripts answer as for an app that does not run.
    EXPECT_EQ(scripting->run(MediaScriptText::stateScript(music)), text("stopped|0|0"));
    EXPECT_EQ(scripting->run(MediaScriptText::commandScript(music, "playpause")), text(""));
    for (const std::string& text :
         {std::string("tell application \"Music\" to play"),
          MediaScriptText::commandScript(music, "do shell script \"true\""),
          MediaScriptText::commandScript(music, "set player position to 1e400"),
          MediaScriptText::commandScript(music, "set player position to 12.5"),
          MediaScriptText::commandScript(music, "set player position to -1.00"),
          MediaScriptText::commandScript(music, "set player position to +1.00"),
          MediaScriptText::commandScript(music, "set player position to 1e3.00"),
          MediaScriptText::commandScript(music, "set player position to .50"),
          MediaScriptText::commandScript(music, "playpause "),
          MediaScriptText::commandScript("com.example.player", "playpause"),
          MediaScriptText::stateScript(music) + "\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(scripting->run(text), MediaScripting::Result(syntax));
    }

    // A player without a track id is moved relative to where it is; one without a length reads
    // as the state script's fallback.
    auto player = start({"--name", "plain", "--no-track", "--no-length", "--position", "30"});
    EXPECT_EQ(scripting->run(MediaScriptText::stateScript(music)), text("playing|0|0"));
    EXPECT_EQ(scripting->run(MediaScriptText::commandScript(music, "set player position to 10.00")),
              text(""));
    EXPECT_EQ(player->next(), "Seek -20000000");
    player.reset();

    // A refusal by the bus is remembered as the refused script is.
    auto denying = start({"--name", "locked", "--deny"});
    EXPECT_EQ(scripting->run(MediaScriptText::stateScript(music)),
              MediaScripting::Result(
                  unexpected(MediaScripting::ScriptError{MprisMediaScripting::notPermitted})));
    EXPECT_EQ(state(), std::nullopt);
    EXPECT_EQ(service.deniedPlayers(), std::set<MediaPlayer::Value>{MediaPlayer::music});
}

TEST_F(MprisTest, APlayerThatNeverAnswersHoldsOneCallWhateverNamesItTakes) {
    auto honest = start({"--name", "vlc", "--identity", "VLC media player", "--status", "Playing",
                         "--position", "12.5", "--length", "200"});
    auto hung = start({"--name", "hung", "--names", "24", "--silent"});
    const NowPlaying playing{MediaPlayer::music, true, 12.5, 200, "VLC media player"};

    // A minute of polling while the silent player takes 24 fresh names every other second: it
    // is asked once, on one of its first names, and that call stays pending, while the player
    // beside it is read every second. (The silent player counts every call sent before the
    // honest player's last answer.)
    for (int poll = 0; poll < 60; ++poll) {
        ASSERT_EQ(state(), playing) << "poll " << poll;
        ASSERT_LE(ask(*hung, "Held"), 1) << "poll " << poll;
        ASSERT_LE(scripting->callsInFlight(), 1U) << "poll " << poll;
        if (poll % 2 == 1) {
            ASSERT_EQ(ask(*hung, "Rotate"), 24);
        }
        loop.advance(1.0);
    }
    EXPECT_EQ(ask(*hung, "Received"), 1);

    // Its call ends (answered late): it is asked again, and when it again does not answer, it
    // waits twice as long before the next question.
    auto ended = [&] { return eventually([&] { return scripting->callsInFlight() == 0; }, 20); };
    EXPECT_EQ(ask(*hung, "Answer"), 1);
    ASSERT_TRUE(ended());
    EXPECT_EQ(state(), playing);
    EXPECT_EQ(ask(*hung, "Received"), 2);
    EXPECT_EQ(ask(*hung, "Answer"), 1);
    ASSERT_TRUE(ended());
    loop.advance(2 * MprisMediaScripting::firstPause - 0.5);
    EXPECT_EQ(state(), playing);
    EXPECT_EQ(ask(*hung, "Received"), 2) << "asked again within the longer pause";
    loop.advance(0.5);
    EXPECT_EQ(state(), playing);
    EXPECT_EQ(ask(*hung, "Received"), 3);
    EXPECT_EQ(ask(*hung, "Held"), 1);
}

TEST_F(MprisTest, ANameHandedOnIsAskedOfItsNewOwnerAtOnce) {
    auto mpv = start({"--name", "mpv", "--identity", "mpv", "--status", "Paused"});
    auto hung = start({"--name", "handoff", "--silent"});
    const NowPlaying paused{MediaPlayer::music, false, 0, 0, "mpv"};
    const NowPlaying handed{MediaPlayer::music, true, 0, 0, "Hand-off Player"};
    EXPECT_EQ(state(), paused);
    EXPECT_EQ(ask(*hung, "Received"), 1);

    // Another player takes the name while the silent one stays on the bus: it is shown at the
    // next read. Then the two take the name back and forth.
    auto honest = start({"--name", "handoff", "--identity", "Hand-off Player"});
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(state(), handed);
        loop.advance(1.5);
        ASSERT_EQ(ask(*hung, "Take"), 1);
        EXPECT_EQ(state(), paused) << "the silent owner is no player";
        loop.advance(1.5);
        ASSERT_EQ(ask(*honest, "Take"), 1);
    }
    EXPECT_EQ(state(), handed);
    EXPECT_EQ(ask(*hung, "Received"), 1) << "the silent owner still holds its first call";
    EXPECT_EQ(scripting->callsInFlight(), 1U);
}

TEST_F(MprisTest, CallsHeldInAllStayBoundedWhenManyPlayersNeverAnswer) {
    constexpr auto most = MprisMediaScripting::mostCallsHeld;
    const QString owners = QString::number(most + 44);
    auto honest = start({"--name", "vlc", "--identity", "VLC media player", "--status", "Playing",
                         "--position", "12.5", "--length", "200"});
    const NowPlaying playing{MediaPlayer::music, true, 12.5, 200, "VLC media player"};
    EXPECT_EQ(state(), playing);

    // More silent players than calls may be held, each a connection of its own: the player that
    // answers is still read every second, and every silent one gets its turn.
    auto flood = start({"--name", "flood", "--names", owners, "--connections", owners, "--silent"});
    for (int poll = 0; poll < 15; ++poll) {
        ASSERT_EQ(state(), playing) << "poll " << poll;
        ASSERT_LE(scripting->callsInFlight(), most) << "poll " << poll;
        loop.advance(1.0);
    }
    EXPECT_GE(ask(*flood, "Received"), owners.toLongLong());
}

TEST(MprisChoice, MusicTakesThePlayerThatPlaysAndStaysWithIt) {
    const Player vlc{"org.mpris.MediaPlayer2.vlc", "Paused", "vlc", "VLC"};
    const Player mpv{"org.mpris.MediaPlayer2.mpv", "Playing", "", "mpv"};
    const Player spot{"org.mpris.MediaPlayer2.spotify", "Playing", "", "Spotify"};
    const Player spotByEntry{"org.mpris.MediaPlayer2.x", "Paused", "spotify", ""};
    auto pausedMpv = mpv;
    pausedMpv.status = "Paused";
    struct Case {
        std::vector<Player> players;
        const char* bundleID;
        std::optional<std::string> last;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {{}, music, std::nullopt, std::nullopt},
        {{spot}, music, std::nullopt, std::nullopt},
        {{spot}, spotify, std::nullopt, spot.service},
        {{spotByEntry}, spotify, std::nullopt, spotByEntry.service},
        {{vlc}, spotify, std::nullopt, std::nullopt},
        {{mpv, spot, vlc}, music, std::nullopt, mpv.service},
        {{pausedMpv, vlc}, music, std::nullopt, pausedMpv.service},
        {{pausedMpv, vlc}, music, vlc.service, vlc.service},
        {{mpv, vlc}, music, vlc.service, mpv.service},
        {{mpv, vlc}, "com.example.player", std::nullopt, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MprisMediaScripting::choose(cases[i].players, cases[i].bundleID, cases[i].last),
                  cases[i].expected);
    }
}

}  // namespace
}  // namespace vz
